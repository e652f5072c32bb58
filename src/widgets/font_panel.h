#pragma once
// The floating font panel ExFloatPanel1: a font box, a size input, text and
// background colour buttons, apply and close. The main text window hosts it
// for its text body and explanation memo, the translation windows for their
// memo.
#include "widgets/panels.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QPushButton>

class QAction;
class QLabel;
class QMenu;
class QSpinBox;

namespace widgets {

class TExtColorMemo;
class TWPopOutFntCBox;

// A button showing a colour (none: an empty face); a click opens the colour
// choice with its twelve custom colours.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    // `customColours`: "ColorE=EABCCA" entries, the hex number blue, green, red.
    ColorButton(const QStringList& customColours, QWidget* parent = nullptr);

    // Invalid: no colour.
    QColor colour() const { return m_colour; }
    void setColour(const QColor& c);
    const QList<QColor>& customColours() const { return m_custom; }

    // The colour an entry names; invalid when it does not read.
    static QColor parseCustomColour(const QString& entry);

signals:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    QColor m_colour;
    QList<QColor> m_custom;
};

class FontPanel : public FloatPanel {
    Q_OBJECT
public:
    // The main text window's panel is 125 wide, starts with black text and
    // has the reset menu; the translation windows' is 123 wide, starts
    // without a text colour and applies only while its memo is shown.
    enum class Host { MainText, Translation };
    // Whether applying a background also sets the hot spot's marker colour
    // (the text body, so markers stay invisible).
    enum class Markers { Follow, Leave };

    explicit FontPanel(Host host, QWidget* parent = nullptr);

    Host host() const { return m_host; }

    // The open command: centred in `area` (halves rounded down) when hidden,
    // then shown and raised. A null target keeps the attached one.
    void open(const QRect& area, QWidget* target = nullptr, Markers markers = Markers::Leave);
    // The memo apply changes and the font box previews: a colour memo, or a
    // Qt text widget (font and palette).
    void attach(QWidget* target, Markers markers = Markers::Leave);
    QWidget* target() const { return m_target; }

    // The main text window's two memos, for the reset of its display.
    void setMainTextMemos(TExtColorMemo* body, TExtColorMemo* explanation);
    // Reset of the main text display: the design font and colours on both
    // memos, and the controls from the body.
    void resetDisplay();

    // Button1 and Button6.
    void apply();
    void close();
    void setVisible(bool visible) override;

    TWPopOutFntCBox* fontBox() const { return built(WPopOutFntCBox1); }
    QSpinBox* sizeInput() const { return built(SpinEdit1); }
    ColorButton* textColourButton() const { return built(ColorButton1); }
    ColorButton* backgroundButton() const { return built(ColorButton2); }
    QPushButton* applyButton() const { return built(Button1); }
    QPushButton* closeButton() const { return built(Button6); }
    // The controls' context menu with MenuItem2 (main text window only).
    QMenu* defaultMenu() const { return built(default_menu); }
    QAction* resetItem() const { return built(MenuItem2); }

    static QStringList textColourEntries();
    static QStringList backgroundColourEntries();

signals:
    // After an apply changed the target.
    void applied(QWidget* target);
    void closed();
    void displayReset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ensureBuilt() const;
    // A control, made first if need be (read after the build, hence the reference).
    template <class T>
    T* built(T* const& control) const
    {
        ensureBuilt();
        return control;
    }
    void build();
    void buildMenu();

    Host m_host;
    QPointer<QWidget> m_target;
    Markers m_markers = Markers::Leave;
    bool m_built = false;
    QPointer<TExtColorMemo> m_body;
    QPointer<TExtColorMemo> m_explanation;

    QLabel* Label2 = nullptr;
    TWPopOutFntCBox* WPopOutFntCBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    ColorButton* ColorButton1 = nullptr;
    ColorButton* ColorButton2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button6 = nullptr;
    QMenu* default_menu = nullptr;
    QAction* MenuItem2 = nullptr;
};

} // namespace widgets
