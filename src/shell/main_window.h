#pragma once
// The main window: the frame that holds the document windows.
#include <QMainWindow>

class QMdiArea;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

    // Creation handler: works out where the program and its data live and
    // fills the unit map. Runs once, before any other window is created.
    void FormCreate();

private:
    QMdiArea* m_mdi = nullptr;
};
