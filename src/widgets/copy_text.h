#pragma once
// Copying from the reading bodies as Unicode. The bodies hold display-font
// codes in visual order, which nothing outside the program can read; what
// goes to the clipboard is the decoded text in reading order, the marker
// letters of marked text left out, and, when a whole unit is copied, a plain
// line saying where it comes from.
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace widgets {

class TExtColorMemo;

// Display-font codes (lines joined by CR LF, as a memo's text) to readable
// Unicode, one line per line joined by "\n", without the codes in `markers`.
QString unicodeFromCodes(const QByteArray& codes, QByteArrayView markers = {});

// Text as a widget shows it: screen characters of the display fonts are read
// back to codes and decoded; text without any (Latin in an ordinary font) is
// already readable and stays as it is. Paragraph separators become "\n".
QString unicodeFromScreen(const QString& screen);

// What a body offers: the selection (empty when there is none) and the whole
// unit it shows, both readable.
struct CopyContent {
    QString selection;
    QString whole;
};

// The clipboard text: the selection as it is, else the whole unit followed by
// the reference line (when there is one) on a line of its own.
QString clipboardText(const CopyContent& content, const QString& reference);

// The reference line of a whole unit: the work (when named), the item's kind
// and number, the unit and the page, those that are known (above zero), in
// Persian with ASCII digits.
QString unitReference(int unit, int page, const QString& work = {});

// Ctrl+C and a "copy" menu item on one reading body. The body's own copy of
// screen characters (a text edit's) is replaced by this one.
class BodyCopy : public QObject {
    Q_OBJECT
public:
    using Content = std::function<CopyContent()>;
    using Reference = std::function<QString()>;

    // `menu` is the body's right-click menu, which gets the item first; without
    // one the body gets a menu of its own holding the item.
    BodyCopy(QWidget* body, Content content, Reference reference, QMenu* menu);

    QWidget* body() const { return m_body; }
    QAction* action() const { return m_action; }
    // The text a copy would put on the clipboard now.
    QString text() const;

public slots:
    void copy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_body;
    Content m_content;
    Reference m_reference;
    QAction* m_action = nullptr;
};

// The usual bodies. A memo's codes lose the `markers` (the marked text's
// letters); a text edit's and a list's shown text is read back; a list's
// selection is its selected rows, its whole the rows in the order shown.
BodyCopy* offerCopy(TExtColorMemo* memo, QByteArrayView markers, BodyCopy::Reference reference, QMenu* menu);
BodyCopy* offerCopy(QPlainTextEdit* edit, BodyCopy::Reference reference, QMenu* menu);
BodyCopy* offerCopy(QTextEdit* edit, BodyCopy::Reference reference, QMenu* menu);
BodyCopy* offerCopy(QAbstractItemView* view, BodyCopy::Reference reference, QMenu* menu);

// The body copy a widget carries, if any (for tests and tooling).
BodyCopy* bodyCopy(const QWidget* body);

} // namespace widgets
