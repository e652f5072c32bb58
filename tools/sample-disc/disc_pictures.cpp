// The two calligraphy picture sets and the picture shown when a unit has none.
#include "context.h"
#include "media.h"

#include "core/compressed_field.h"

#include <QFileInfo>
#include <algorithm>
#include <thread>

namespace disc {

namespace {

struct Picture {
    int unit;
    QByteArray stored; // packed BMP file
};

// The set's units: most have a picture, some not. The first set holds unit
// 385 and not 384 (a reader asking it for 384 is shown 385).
std::vector<int> unitsOfSet(bool second)
{
    Prng rng = Context::rng(second ? 502 : 501);
    std::vector<int> units;
    for (int u = 1; u <= core::kUnitCount; ++u) {
        bool has = rng.chance(second ? 25 : 50);
        if (!second && u == 384)
            has = false;
        if ((!second && u == 385) || (second && u == 384) || u == 1)
            has = true;
        if (has)
            units.push_back(u);
    }
    return units;
}

std::vector<Picture> drawSet(bool second)
{
    const std::vector<int> units = unitsOfSet(second);
    std::vector<Picture> out(units.size());
    // Each picture depends on its unit only, so the threads cannot change a byte.
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < threads; ++k)
        pool.emplace_back([&, k] {
            for (std::size_t i = k; i < units.size(); i += threads) {
                const int u = units[i];
                const int width = 360 + (u * 37) % 280;
                const QImage img = media::calligraphyPicture(std::uint64_t(u), width, 120, second);
                out[i] = {u, core::compressField(media::bmpFile(img))};
            }
        });
    for (std::thread& t : pool)
        t.join();
    return out;
}

} // namespace

void writePictures(Context& ctx)
{
    for (bool second : {false, true}) {
        const std::vector<Picture> pictures = drawSet(second);
        const QString file = second ? QStringLiteral("AKS_U.DB") : QStringLiteral("AKS_K.DB");
        Table t(ctx, ctx.dataDir() + QStringLiteral("/AKSHA/") + file, core::layouts::pictures(), {"NAME"});
        t.setCompression(false); // packed above, in parallel
        for (const Picture& p : pictures)
            t.add({QByteArray::number(p.unit), p.stored});
        t.finish();
        ctx.count(QStringLiteral("pictures AKSHA\\%1").arg(file), t.rows());
    }
    ctx.writeFile(ctx.dataDir() + QStringLiteral("/AKSHA/error.bmp"), media::bmpFile(media::missingPicture()));
}

} // namespace disc
