#pragma once
// The window the Persian edit tests type into: the edit, and the keys that reach the window.
#include "display/display_text.h"
#include "test_support.h"
#include "widgets/persian_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace testsupport {

// Text typed into the edit, and the codes it must hold.
struct TypedCase {
    QString typed;
    QByteArray expected;
};

// Words as typed with their leading search codes, numbers, Latin, a non-joiner.
inline const std::vector<TypedCase>& typedCases()
{
    static const QByteArray word = display::encode(u"کتاب");
    static const std::vector<TypedCase> cases = {
        {u"کتاب"_qs, word},
        {u"(کتاب"_qs, "(" + word},
        {u"/کتاب"_qs, "/" + word},
        {u" کتاب"_qs, " " + word},
        {u"/(کتاب"_qs, "/(" + word},
        {u"کتاب "_qs, " " + word},   // a blank typed after the word is its first code too
        {u"کتاب نو"_qs, display::encode(u"نو") + " " + word},
        {u"لا"_qs, testsupport::bytes({242})},
        {u"الله"_qs, testsupport::bytes({222})},
        {u"12"_qs, "12"},
        {u"۱۲"_qs, "12"},
        {u"کتاب 12"_qs, display::encode(u"کتاب 12")},
        {u"xyz"_qs, "xyz"},
        {u"word"_qs, "word"},   // a to r too stay Latin letters, in their order
        {u"abc کتاب de"_qs, display::encode(u"sss کتاب tt").replace("sss", "abc").replace("tt", "de")},
        {u"می\u200cروم"_qs, display::encode(u"می\u200cروم")},   // the non-joiner of Persian keyboards
    };
    return cases;
}

class PersianEditWindow : public QWidget
{
public:
    PersianEditWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        resize(340, 60);
    }

    // Shown, active, the edit holding the focus; false when the window system did not follow.
    bool activate()
    {
        show();
        QApplication::setActiveWindow(this);
        activateWindow();
        if (!QTest::qWaitForWindowActive(this))
            return false;
        edit->setFocus();
        return QTest::qWaitFor([this] { return edit->hasFocus(); });
    }

    widgets::PersianEdit* edit = new widgets::PersianEdit(this);
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

} // namespace testsupport
