/*
 * Plain decisions for the calligraphy window, with no state and no widgets. PictureSet is the
 * common key: the table name, caption, picture unit and background all follow from it, and
 * setOfTable leads back from a table name to the set. The other functions turn numbers or an image
 * into a result for the caller to apply.
 */
#include "shell/calligraphy_rules.h"

#include "display/display_text.h"

#include <cmath>

namespace shell::calligraphy {

QString tableName(PictureSet set)
{
    return set == PictureSet::First ? QStringLiteral("AKS_K.DB") : QStringLiteral("AKS_U.DB");
}

PictureSet setOfTable(const QString& name)
{
    return name.compare(tableName(PictureSet::First), Qt::CaseInsensitive) == 0 ? PictureSet::First
                                                                                : PictureSet::Second;
}

QByteArray setCaption(PictureSet set)
{
    return display::caption(set == PictureSet::First ? "خوشنویسی ۱" : "خوشنویسی ۲");
}

int pictureUnit(int mainTextUnit, PictureSet set)
{
    return set == PictureSet::First && mainTextUnit == 384 ? 385 : mainTextUnit;
}

QColor background(PictureSet set)
{
    return set == PictureSet::First ? QColor(220, 219, 193) : QColor(228, 204, 180);
}

PagingButtons pagingButtons(int recordNumber, int recordCount)
{
    return {recordNumber != 1, recordNumber != recordCount};
}

// One pixel a press, with both bounds exclusive. With a limit of 400, Right at 398 gives 399 and
// at 399 gives nothing; Left at 2 gives 1 and at 1 gives nothing.
std::optional<int> arrowMove(Arrow arrow, int position, int limit)
{
    if (arrow == Arrow::Left || arrow == Arrow::Up)
        return position - 1 > 0 ? std::optional<int>(position - 1) : std::nullopt;
    return position + 1 < limit ? std::optional<int>(position + 1) : std::nullopt;
}

QPoint printOrigin(double marginLeftMm, double marginTopMm, int dpiX, int dpiY)
{
    // The margin is rounded before the conversion, so 25.4 mm counts as 25 mm: at 300 dpi that is
    // 295 pixels, not 300.
    const auto pixels = [](double mm, int dpi) { return int(std::lround(std::round(mm) * dpi / 25.4)); };
    return {pixels(marginLeftMm, dpiX), pixels(marginTopMm, dpiY)};
}

QImage withoutWhite(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00ffffffu) == 0x00ffffffu)
                line[x] = 0;
    }
    return out;
}

} // namespace shell::calligraphy
