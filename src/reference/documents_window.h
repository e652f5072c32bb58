#pragma once
// The documents window: the code of every document in a grid, the chosen
// document's text beside it. It opens its table each time it is shown.
#include "core/table_store.h"
#include "shell/window_base.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace widgets {
class GradientPanel;
}

namespace reference {

class RecordGrid;

class TFormasanid : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TFormasanid(QWidget* parent = nullptr);
    ~TFormasanid() override;

    // Handlers.
    void FormShow();
    void LMDButton1Click(); // close

    QPlainTextEdit* DBMemo1 = nullptr;
    QWidget* MemoPane = nullptr;
    RecordGrid* DBGrid1 = nullptr;
    widgets::GradientPanel* LMDPanelFill1 = nullptr;
    QLabel* Caption = nullptr;
    QToolButton* LMDButton1 = nullptr;

    core::TableHandle Table1;

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBottomStrip();
};

} // namespace reference
