/*
 * Makes one panel's draw callback throw and checks from the rendered pixels that the other panels
 * still come out. Each of the four panels takes its turn to fail on a new bar, so a failure in the
 * first, middle and last place is covered.
 */
#include "widgets/status_bar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace {

std::string str(const QColor& c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

TEST(StatusBarDrawing, APanelWhoseDrawingFailsLeavesTheOthersDrawn)
{
    const QColor fills[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(90, 90, 0)};
    for (int failing = 0; failing < 4; ++failing) {
        SCOPED_TRACE(failing);
        widgets::StatusBar bar;
        bar.resize(260, 19);
        // The panel of width -1 takes what is left: 260 - 60 - 70 - 50 = 80 pixels.
        bar.setPanels({{60, true, {}}, {70, false, {}}, {50, true, {}}, {-1, false, {}}});
        std::vector<int> drawn;
        bar.setDrawPanel([&](QPainter& p, int index, const QRect& r, const QByteArray&) {
            // Noted before the throw, so the failing panel is in the list too and all four must
            // have been called in order.
            drawn.push_back(index);
            if (index == failing) {
                // State that must not reach the next panel.
                p.translate(1000, 1000);
                p.setClipping(false);
                throw std::runtime_error("no picture");
            }
            p.fillRect(r.adjusted(1, 1, -1, -1), fills[index]);
        });
        QImage img(bar.size(), QImage::Format_RGB32);
        bar.render(&img);
        EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
        const QColor back = bar.palette().color(QPalette::Window);
        for (int i = 0; i < 4; ++i) {
            // The fill stops a pixel short of the panel's edges, so the centre is sampled, clear
            // of borders. The failing panel must show the plain background there.
            const QPoint centre = bar.panelRect(i).center();
            EXPECT_EQ(str(img.pixelColor(centre)), str(i == failing ? back : fills[i])) << "panel " << i;
        }
    }
}

} // namespace
