#pragma once
// The search edit of the topic index and the dictionary: the user types or pastes Persian
// or Arabic (Unicode, reading order, the desktop's own keyboard layout) and the edit holds
// the display-font text of it, as the search rules read it (docs/decisions.md, "Typing
// Persian").
#include <QByteArray>
#include <QLineEdit>
#include <QString>
#include <QStringView>

namespace widgets {

// The display-font text of typed text: a leading run of "(", "/" and blanks stays first,
// in typed order (the search rules look at the first codes); the rest is encoded as
// display::encode does (positional forms, ligatures, visual order), Latin letters all
// kept as their own codes.
QByteArray typedCodes(QStringView typed);

// Typed text that gives back `codes` (the inverse of typedCodes where one exists).
QString typedText(const QByteArray& codes);

// What the edit keeps of typed or pasted text: line breaks, tabs and other spaces become
// blanks, and the program's own screen text (pasted from a pane, an 8-bit font's
// Windows-1252 characters included) reads as the Unicode it stands for, so that it
// encodes back to its codes. `cursor`, when given, moves with the text.
QString readTypedText(QStringView typed, int* cursor = nullptr);

class PersianEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PersianEdit(QWidget* parent = nullptr);

    // The display-font text the edit holds, in the order the search rules expect.
    QByteArray codes() const;
    // From code (stored settings, tests): the edit holds exactly these codes and emits
    // codesChanged when they differ from what it held.
    void setCodes(const QByteArray& codes);
    // The display font the text is drawn in, e.g. "sarv_nur_mnu1".
    void setDisplayFamily(const QString& family, qreal pointSize);
    QString displayFamily() const { return m_family; }

    // What is drawn: the typed text with any text an input method is composing, and it in
    // visual order; where the caret of a cursor position stands, and the position nearest
    // to a point (x in the edit's coordinates).
    QString shownText() const;
    QByteArray shownCodes() const;
    qreal caretX(int position) const;
    int positionAt(qreal x) const;

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Every change of codes(): typed, pasted, edited or set from code.
    void codesChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void applyDisplayFont();
    void textWasChanged();
    QRectF textArea() const;
    qreal textWidth(const QByteArray& codes) const;
    qreal scrollFor(qreal fullWidth) const;

    QString m_family;
    qreal m_pointSize = 0;
    QByteArray m_codes;
    QString m_preedit;
    bool m_fontPending = false;
    bool m_settingCodes = false;
    bool m_reading = false;
    qreal m_scroll = 0;   // how far text wider than the edit is moved right
    int m_dragAnchor = 0;
};

} // namespace widgets
