#include "widgets/persian_edit.h"

#include "display/display_text.h"
#include "persian_edit_window.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <vector>

namespace {

using testsupport::show;

QByteArray reversed(QByteArray b)
{
    std::reverse(b.begin(), b.end());
    return b;
}

class PersianEdit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }
    void SetUp() override
    {
        ASSERT_TRUE(window.activate());
    }
    // As a keyboard layout types: a key event carrying each character's text.
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, window.edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
    QByteArray codes() const { return window.edit->codes(); }

    testsupport::PersianEditWindow window;
};

// A word typed letter by letter holds what the encoder gives the whole word; the search
// leading codes stay first whatever the encoder would do with them.
TEST_F(PersianEdit, TypedTextHoldsTheDisplayCodesInSearchOrder)
{
    for (const auto& c : testsupport::typedCases()) {
        window.edit->clear();
        type(c.typed);
        EXPECT_EQ(codes(), c.expected) << c.typed.toStdString() << ": " << show(codes());
        EXPECT_EQ(window.edit->text(), c.typed);
    }
}

// The last letter typed shows its end form (a code of the rules' first table); with its
// joined form in its place the typed word is the start of the stored word in reading
// order: the end of a title in visual order, the start of a dictionary key reversed.
TEST_F(PersianEdit, LastTypedLetterCarriesTheEndFormTheRulesExpect)
{
    const struct {
        QString typed, stored;
        int endForm, joinedForm;
    } cases[] = {
        {u"کت"_qs, u"کتاب"_qs, 150, 151},
        {u"پ"_qs, u"پدر"_qs, 148, 149},
        {u"ال"_qs, u"الم"_qs, 241, 243},
        {u"ک"_qs, u"کتاب"_qs, 237, 238},
        {u"ك"_qs, u"كتب"_qs, 197, 238},
        {u"خانه"_qs, u"خانه"_qs, 249, 250},
        {u"سخ"_qs, u"سخن"_qs, 160, 161},
    };
    for (const auto& c : cases) {
        window.edit->clear();
        type(c.typed);
        const QByteArray typed = codes();
        ASSERT_FALSE(typed.isEmpty());
        EXPECT_EQ(uchar(typed[0]), c.endForm) << c.typed.toStdString() << ": " << show(typed);
        const QByteArray stored = display::encode(c.stored);
        const QByteArray joined = char(c.joinedForm) + typed.mid(1);
        const bool asTyped = stored.endsWith(typed), asJoined = stored.endsWith(joined);
        EXPECT_TRUE(asTyped || asJoined) << c.typed.toStdString() << ": " << show(stored);
        EXPECT_EQ(reversed(stored).startsWith(reversed(asTyped ? typed : joined)), true);
    }
}

TEST_F(PersianEdit, BackspaceAndCursorEditingKeepTheCodesInStep)
{
    type(u"کتاب"_qs);
    QTest::keyClick(window.edit, Qt::Key_Backspace);
    EXPECT_EQ(codes(), display::encode(u"کتا"));
    QTest::keyClick(window.edit, Qt::Key_Home);
    type(u"/"_qs);
    EXPECT_EQ(codes(), "/" + display::encode(u"کتا"));
    // Right-to-left: the right arrow goes back towards the start of the text.
    QTest::keyClick(window.edit, Qt::Key_End);
    QTest::keyClick(window.edit, Qt::Key_Right);
    type(u"ن"_qs);
    EXPECT_EQ(window.edit->text(), u"/کتنا"_qs);
    EXPECT_EQ(codes(), "/" + display::encode(u"کتنا"));
    QTest::keyClick(window.edit, Qt::Key_Home);
    QTest::keyClick(window.edit, Qt::Key_Delete);
    EXPECT_EQ(codes(), display::encode(u"کتنا"));
    QTest::keyClick(window.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.edit, Qt::Key_Backspace);
    EXPECT_TRUE(codes().isEmpty());
    QTest::keyClick(window.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(codes(), display::encode(u"کتنا"));
}

// Text given by an input method, dropped or pasted over several lines is typed text too.
TEST_F(PersianEdit, InputMethodDropsAndLinesGiveTypedText)
{
    // Text being composed is drawn at the cursor but is not yet the edit's.
    QInputMethodEvent composing(u"کتا"_qs, {});
    QApplication::sendEvent(window.edit, &composing);
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(window.edit->shownCodes(), display::encode(u"کتا"));
    QInputMethodEvent commit;
    commit.setCommitString(u"کتاب"_qs);
    QApplication::sendEvent(window.edit, &commit);
    EXPECT_EQ(codes(), display::encode(u"کتاب"));
    EXPECT_EQ(window.edit->shownCodes(), codes());
    const QRect caret = window.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_NEAR(caret.x(), window.edit->caretX(window.edit->cursorPosition()), 1.0);

    QMimeData dropped;
    dropped.setText(u"ها"_qs);
    const QPointF at(window.edit->caretX(0), window.edit->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.edit, &drop);
    EXPECT_EQ(window.edit->text(), u"هاکتاب"_qs) << "dropped at the start, on the right";

    window.edit->clear();
    QGuiApplication::clipboard()->setText(u"سلام\nدنیا\t"_qs);
    QTest::keyClick(window.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(codes(), display::encode(u"سلام دنیا ")) << show(codes());
}

// The caret of each position where a reader expects it: right to left through the words,
// left to right through a number, the end of the text at its left edge.
TEST_F(PersianEdit, TheCaretStandsWhereReadingReachedIt)
{
    type(u"سل ۱۲"_qs);
    EXPECT_EQ(window.edit->cursorPosition(), 5);
    const auto x = [this](int pos) { return window.edit->caretX(pos); };
    EXPECT_GT(x(0), x(1));
    EXPECT_GT(x(1), x(2));
    EXPECT_GT(x(2), x(3)) << "the blank";
    EXPECT_GT(x(3), x(4)) << "after the number's first digit: between its digits";
    EXPECT_GT(x(4), x(5)) << "the end: left of the number";
}

// A click puts the cursor where the caret of that position is drawn; a drag selects.
TEST_F(PersianEdit, ClicksAndDragsFollowTheDrawnText)
{
    type(u"کتاب نو ۱۲"_qs);
    window.edit->repaint();
    const int y = window.edit->height() / 2;
    for (int pos = 0; pos <= window.edit->text().size(); ++pos) {
        QTest::mouseClick(window.edit, Qt::LeftButton, {}, QPoint(qRound(window.edit->caretX(pos)), y));
        EXPECT_EQ(window.edit->cursorPosition(), pos);
    }
    QTest::mouseClick(window.edit, Qt::LeftButton, {}, QPoint(qRound(window.edit->caretX(0)), y));
    EXPECT_EQ(window.edit->cursorPosition(), 0);
    QTest::mouseClick(window.edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(qRound(window.edit->caretX(4)), y));
    EXPECT_EQ(window.edit->selectedText(), u"کتاب"_qs);
    QTest::mousePress(window.edit, Qt::LeftButton, {}, QPoint(qRound(window.edit->caretX(5)), y));
    QMouseEvent move(QEvent::MouseMove, QPointF(window.edit->caretX(7), y), window.edit->mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.edit, &move);
    QTest::mouseRelease(window.edit, Qt::LeftButton, {}, QPoint(qRound(window.edit->caretX(7)), y));
    EXPECT_EQ(window.edit->selectedText(), u"نو"_qs);
}

// Text wider than the edit scrolls so that the caret stays in view.
TEST_F(PersianEdit, LongTextKeepsTheCaretInView)
{
    const auto shownWidth = [this] {
        return window.edit->caretX(0) - window.edit->caretX(int(window.edit->text().size()));
    };
    for (int i = 0; i < 100 && shownWidth() < 2 * window.edit->width(); ++i)
        type(u"کتاب "_qs);
    const auto caretInView = [this] {
        window.edit->repaint();
        const qreal x = window.edit->caretX(window.edit->cursorPosition());
        return x >= 0 && x <= window.edit->width();
    };
    EXPECT_TRUE(caretInView());
    ASSERT_GE(shownWidth(), 2 * window.edit->width());
    QTest::keyClick(window.edit, Qt::Key_Home);
    EXPECT_TRUE(caretInView());
    QTest::keyClick(window.edit, Qt::Key_End);
    EXPECT_TRUE(caretInView());
}

TEST_F(PersianEdit, PastedUnicodeAndPastedScreenTextReadAsTyped)
{
    const QByteArray word = display::encode(u"سلام دنیا");
    const QString pasted[] = {u"سلام دنیا"_qs, display::toScreen(word, window.edit->displayFamily())};
    for (const QString& text : pasted) {
        window.edit->clear();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(codes(), word) << show(codes());
        EXPECT_EQ(window.edit->text(), u"سلام دنیا"_qs);
        EXPECT_EQ(window.edit->cursorPosition(), window.edit->text().size());
    }
}

TEST_F(PersianEdit, SetCodesRoundTripsAndSignalsOncePerChange)
{
    QSignalSpy spy(window.edit, &widgets::PersianEdit::codesChanged);
    const QByteArray word = display::encode(u"کتاب");
    const QByteArray set[] = {word, "(" + word, "/" + word, " " + word, display::encode(u"نو کتاب 12"),
                              word + " ", testsupport::bytes({134, 250, 97})};
    int expected = 0;
    for (const QByteArray& c : set) {
        window.edit->setCodes(c);
        EXPECT_EQ(codes(), c) << show(c);
        EXPECT_EQ(spy.count(), ++expected);
        window.edit->setCodes(c);
        EXPECT_EQ(spy.count(), expected) << "the same codes again are no change";
    }
    // ASCII set from code is typed on as ASCII.
    window.edit->setCodes("word");
    QTest::keyClick(window.edit, Qt::Key_End);
    type(u"s"_qs);
    EXPECT_EQ(codes(), "words");
    window.edit->setCodes("/" + display::encode(u"کتا"));
    spy.clear();
    QTest::keyClick(window.edit, Qt::Key_End);
    type(u"ب"_qs);
    EXPECT_EQ(codes(), "/" + word);
    EXPECT_EQ(spy.count(), 1);
    type(u"ها"_qs);
    EXPECT_EQ(spy.count(), 3);
    window.edit->setCodes(QByteArray());
    EXPECT_TRUE(window.edit->text().isEmpty());
    EXPECT_EQ(spy.count(), 4);
}

// Keys the edit has no use for reach the window; Enter is reported.
TEST_F(PersianEdit, KeysTheEditDoesNotUseReachTheWindow)
{
    QSignalSpy enter(window.edit, &QLineEdit::returnPressed);
    type(u"کتاب"_qs);
    for (int key : {Qt::Key_Escape, Qt::Key_F1, Qt::Key_Up, Qt::Key_Down, Qt::Key_F3}) {
        window.keys.clear();
        QTest::keyClick(window.edit, Qt::Key(key));
        EXPECT_EQ(window.keys, std::vector<int>{key}) << key;
    }
    QTest::keyClick(window.edit, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(codes(), display::encode(u"کتاب"));
}

// Characters that are display-font codes themselves stay those codes.
TEST(PersianEditReading, DirectCodesReadAsTheirCodes)
{
    const QByteArray word = display::encode(u"کتاب");
    const testsupport::TypedCase cases[] = {
        {display::toScreen(word, "VELMTRAFIC"), word},
        {display::toScreen(display::encode(u"بَ"), "VELMTRAFIC"), display::encode(u"بَ")},   // a mark, then its letter
        {u"AB 7"_qs, "AB 7"},
        {u"("_qs + display::toScreen(word, "sarv_nur_mnu1"), "(" + word},
        // An 8-bit font's screen text: Latin-1 characters, the no-break space a letter.
        {QString::fromLatin1(display::encode(u"خ کتاب")), display::encode(u"خ کتاب")},
        {u"کتاب\u00a0نو"_qs, display::encode(u"کتاب نو")},
    };
    for (const auto& c : cases) {
        int cursor = int(c.typed.size());
        const QString read = widgets::readTypedText(c.typed, &cursor);
        EXPECT_EQ(widgets::typedCodes(read), c.expected) << show(widgets::typedCodes(read));
        EXPECT_EQ(cursor, read.size());
    }
    int cursor = 1;
    const QString text = u"ز"_qs + display::toScreen(word, "VELMTRAFIC") + u"ز"_qs;
    const QString read = widgets::readTypedText(text, &cursor);
    EXPECT_EQ(cursor, 1) << "a cursor before a run stays";
    cursor = int(text.size());
    widgets::readTypedText(text, &cursor);
    EXPECT_EQ(cursor, read.size());
    // Two runs of other lengths: a cursor between them lands between their readings.
    const QString allah = display::toScreen(display::encode(u"الله"), "VELMTRAFIC");   // one code, four letters
    cursor = 2;
    EXPECT_EQ(widgets::readTypedText(allah + u"ز"_qs + allah, &cursor), u"اللهزالله"_qs);
    EXPECT_EQ(cursor, 5);
}

// The text is drawn right-aligned, in the display font, and follows what was typed.
TEST_F(PersianEdit, DrawsTheTypedTextRightAligned)
{
    auto inkColumns = [this] {
        const QImage img = window.edit->grab().toImage();
        const QRgb background = img.pixel(img.width() / 2, 2);
        int left = img.width(), right = -1;
        for (int x = 4; x < img.width() - 4; ++x)
            for (int y = 4; y < img.height() - 4; ++y)
                if (qGray(img.pixel(x, y)) < qGray(background) - 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    window.edit->clearFocus();
    type(u"کتاب"_qs);
    const auto [left, right] = inkColumns();
    ASSERT_GT(right, 0) << "nothing drawn";
    EXPECT_GT(left, window.edit->width() / 2);
    EXPECT_GT(right, window.edit->width() - 16);
    type(u" کتاب"_qs);
    EXPECT_LT(inkColumns().first, left) << "the longer text reaches further left";
    // The caret of the end of the text stands left of it; of the start, right of it.
    EXPECT_LT(window.edit->caretX(int(window.edit->text().size())), window.edit->caretX(0));
    EXPECT_EQ(window.edit->positionAt(window.edit->caretX(4)), 4);
}

} // namespace
