// Draws one sentence of each stand-in display font, from display-font text, the way the
// concordance grid draws its cells: code by code from the last to the first, the word
// between "}" and "{" in red and the marks (codes "a" to "r") in blue. With "--marks"
// after the file name, vowelled words drawn as whole strings instead.
#include "display/display_text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Sample sentences of our own; the braces mark one word.
const char* const kSentences[] = {
    "پرنده‌ای کوچک روی {شاخه} نشست و آواز خواند.",
    "مادرم هر صبح چایِ {تازه} دم می‌کند.",
    "قطار ساعت 8 از {ایستگاه} شهر حرکت کرد.",
    "این نامه را با خطّی {زیبا} نوشته‌اند.",
    "شَب آرام بود و {ماه} در آسمان می‌درخشید.",
    "لاله‌های سرخ در {دشت} روییده‌اند.",
    "ذَهَبَ الوَلَدُ إِلَى {المَدْرَسَةِ} صَبَاحًا.",
    "باغبان {گل‌ها} را با دقّت آب داد.",
    "کودکان در کوچه {توپ} بازی می‌کنند.",
    "هوای پاییز {خنک} و دلپذیر است.",
};

void drawCell(QPainter& p, const QByteArray& text, qreal right, qreal baseline)
{
    const QFontMetricsF fm(p.font());
    QColor colour = Qt::black;
    qreal drawn = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char c = text[i];
        if (c == '}')
            colour = Qt::red;
        if (c == '{')
            colour = QColor(0, 90, 0);
        const QString glyph = display::toScreen(QByteArray(1, c), p.font());
        drawn += fm.horizontalAdvance(glyph);
        p.setPen(c >= 'a' && c <= 'r' ? QColor(Qt::blue) : colour);
        p.drawText(QPointF(right - drawn, baseline), glyph);
    }
}

// Vowelled words of our own, for the picture of the marks: short and tall letters under
// the same vowels.
const char* const kVowelled[] = {
    "بَنَى", "كَتَبَ", "لَبِسَ", "سُنَنٌ", "مِنْ", "قُلْتُ", "عِلْمٌ", "بِئْرٍ", "أُمَّةٌ",
};

// The marks picture: each family draws the words as whole strings, so the font's mark
// positioning applies, as in the program's text panes.
int drawMarks(const QString& out)
{
    const int rowHeight = 70, width = 1000;
    QImage image(width, rowHeight * int(display::displayFamilies().size()) + 16, QImage::Format_RGB32);
    image.fill(QColor(192, 220, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QByteArray line;
    for (const char* w : kVowelled)
        line = display::encode(QString::fromUtf8(w)) + (line.isEmpty() ? QByteArray() : "  " + line);
    int row = 0;
    for (const QString& family : display::displayFamilies()) {
        const qreal baseline = 16 + row * rowHeight + rowHeight * 0.62;
        p.setPen(Qt::darkGray);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.drawText(QPointF(10, baseline), family);
        display::setupDisplayPainter(p, family, 22);
        p.setPen(Qt::black);
        p.drawText(QRectF(200, baseline - rowHeight, width - 214, rowHeight * 1.3), Qt::AlignRight | Qt::AlignVCenter,
                   display::toScreen(line, family));
        ++row;
    }
    p.end();
    return image.save(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("display-fonts.png");
    const int loaded = display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    if (loaded != display::displayFamilies().size()) {
        std::fprintf(stderr, "font_sheet: %d of %d display fonts found\n", loaded,
                     int(display::displayFamilies().size()));
        return 1;
    }
    if (argc > 2 && QByteArray(argv[2]) == "--marks")
        return drawMarks(out);
    const int rowHeight = 64, width = 1100;
    QImage image(width, rowHeight * int(display::displayFamilies().size()) + 16, QImage::Format_RGB32);
    image.fill(QColor(192, 220, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    int row = 0;
    int substituted = 0;
    for (const QString& family : display::displayFamilies()) {
        const qreal baseline = 16 + row * rowHeight + rowHeight * 0.62;
        p.setPen(Qt::darkGray);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.drawText(QPointF(10, baseline), family);
        int subs = 0;
        const QByteArray text = display::encode(QString::fromUtf8(kSentences[row]), &subs);
        substituted += subs;
        display::setupDisplayPainter(p, family, 20);
        drawCell(p, text, width - 14, baseline);
        ++row;
    }
    p.end();
    if (substituted) {
        std::fprintf(stderr, "font_sheet: %d characters outside the layout\n", substituted);
        return 1;
    }
    return image.save(out) ? 0 : 1;
}
