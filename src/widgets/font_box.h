#pragma once
// The font box TWPopOutFntCBox: a drop-down list of the installed display
// faces ("name:label" entries) whose value FontName is the chosen entry. Used
// faces move to the top above a double line; while the list is open a preview
// window (TPForm) beside the box shows the attached memo's selected text in
// the highlighted face.
#include <QByteArray>
#include <QComboBox>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <optional>

class QLabel;

namespace widgets {

// The preview window: borderless, above other windows, never takes the focus.
class TPForm : public QWidget {
    Q_OBJECT
public:
    explicit TPForm(QWidget* owner);

    static constexpr QSize kSize{300, 75};

    void setPreviewText(const QByteArray& displayText);
    QByteArray previewText() const { return m_text; }
    void setFace(const QString& family);
    QString face() const;
    QLabel* panel() const { return m_panel; }

private:
    QLabel* m_panel;
    QByteArray m_text;
};

class TWPopOutFntCBox : public QComboBox {
    Q_OBJECT
public:
    explicit TWPopOutFntCBox(QWidget* parent = nullptr);

    // The value: "VELMTHULUTH1" at creation, afterwards the chosen entry.
    QByteArray fontName() const { return m_fontName; }
    // The face of a value: its part before the first ":", empty without one.
    static QString faceOf(const QByteArray& fontName);

    // The memo whose selected text is previewed. Qt's text edits give their
    // selection; another widget may offer a QByteArray property "selectedText"
    // in display-font bytes.
    void setAttachedEdit(QWidget* edit) { m_attached = edit; }
    QWidget* attachedEdit() const { return m_attached; }

    // The entries in list order, and the index of the last used face (-1: none).
    QList<QByteArray> entries() const;
    int usedBoundary() const { return m_boundary; }

    TPForm* previewWindow() const { return m_preview; }

    // The listed faces in the order of `installed`: each installed family
    // whose upper-cased name is one of the display text faces.
    static QList<QByteArray> fontEntries(const QStringList& installed);
    // The label part of an entry of `family` (":", blanks, the face's label).
    static QByteArray entrySuffix(const QString& family);
    // The fixed sample the preview shows when nothing is selected.
    static QByteArray sampleText();
    // Where the preview goes for a box at `boxOnScreen`: below right of it,
    // flipped to its left or above where the screen ends.
    static QRect previewGeometry(const QRect& boxOnScreen, const QRect& screen);

    void showPopup() override;
    void hidePopup() override;

signals:
    void clicked();
    void fontNameChanged(const QByteArray& fontName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void buildList();
    void chosen(int index);
    void highlight(int index);
    QByteArray selectedText() const;

    QByteArray m_fontName;
    int m_boundary = -1;
    bool m_closedChoice = false;
    QPointer<QWidget> m_attached;
    TPForm* m_preview;
};

// The size the size input takes for a font box value; none when no face
// name matches (the last match in the table wins).
std::optional<int> defaultSize(const QByteArray& fontName);

// Draws an entry right-aligned, `rightMargin` from the right edge: the face
// name in `nameFont` (display fonts hide some capitals), the label part in
// `labelFont`.
void drawFontEntry(QPainter& p, const QRect& r, const QByteArray& entry, const QFont& labelFont,
                   const QFont& nameFont, int rightMargin = 4);

} // namespace widgets
