#pragma once
// The credits window: texts about the work and its makers scrolling slowly
// beside a star field, three texts to choose from and two hidden extras. It
// closes as soon as another window becomes active.
#include "shell/credits_rules.h"
#include "shell/window_base.h"

#include <QTimer>
#include <QWidget>

class QToolButton;

namespace widgets {
class GradientPanel;
}

namespace shell {

class CaptionButton;
class Fire;
class ScrollingText;
class StarField;

class Tabout3_4_form : public QWidget, public WindowBase {
    Q_OBJECT
public:
    explicit Tabout3_4_form(QWidget* parent = nullptr);

    // The main window's two commands: the window shown on its first or second text.
    void showText(credits::Text text);

    void LMDExplorerButton1Click(); // the first text
    void LMDExplorerButton2Click(); // the second text
    void LMDOfficeButton1Click();   // the third text, or a hidden extra
    void LMDPanelFill3Click();      // the side strip
    void about3_4Click();           // the scrolling text

    // Where the scrolling stands, what it shows and the hidden sequences.
    const credits::Scroll& scroll() const { return m_scroll; }
    credits::Text shownText() const { return m_text; }
    bool hiddenMode() const { return m_text == credits::Text::Hidden; }
    const credits::ClickSequence& clickSequence() const { return m_clicks; }
    const credits::KeySequence& keySequence() const { return m_keys; }
    int interval() const { return m_stepTimer.interval(); }
    // One tick of the scrolling timer (tests step it without waiting).
    void scrollStep();

    StarField* LightSpeed1 = nullptr;
    ScrollingText* about3_4 = nullptr;
    widgets::GradientPanel* ButtonBar = nullptr;
    CaptionButton* LMDExplorerButton1 = nullptr;
    CaptionButton* LMDExplorerButton2 = nullptr;
    QToolButton* LMDOfficeButton1 = nullptr;
    widgets::GradientPanel* LMDPanelFill3 = nullptr;
    Fire* Fire1 = nullptr;

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildParts();
    void startText(credits::Text text);
    void applyScroll();
    void stopMoving();
    void centreOnScreen();

    credits::Scroll m_scroll;
    credits::Text m_text = credits::Text::First;
    credits::ClickSequence m_clicks;
    credits::KeySequence m_keys;
    QTimer m_stepTimer;
};

} // namespace shell
