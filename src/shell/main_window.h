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

    // Document windows, in the order the window commands treat them.
    void setDocumentWindows(QWidget* mainText, QWidget* translation1, QWidget* translation2);

    // Commands that show other windows; each does its work once its window
    // is part of the program.
    void khotbeha1Click(); // selection window with the sermons list
    void nameha1Click();   // ... the letters list
    void kalamat1Click();  // ... the sayings list
    void N4Click();        // ... the fourth-kind list
    void N5Click();        // topic index
    void namayeshmojamClick(); // dictionary
    void sharh1Click();    // book list of commentaries
    void tarjomeh1Click(); // book list of translations
    void KHATIClick();     // calligraphy of the current unit

    // Window commands.
    void N24Click(); // show the main text window, tile
    void N25Click(); // arrange the icons of minimised windows
    void N26Click(); // activate the next document window
    void N27Click(); // minimise the active document window and restore it
    void N28Click(); // restore the three document windows, tile
    void N29Click(); // minimise the three document windows, arrange icons
    void exit2Click(); // end the program

private:
    QMdiArea* m_mdi = nullptr;
    QWidget* m_mainText = nullptr;
    QWidget* m_translation1 = nullptr;
    QWidget* m_translation2 = nullptr;
};
