#pragma once
// The application's style: the desktop's own, except that the standard
// pictures of title bars and tool bar extensions are fetched when first drawn.
// Menu bars and document frames ask for them when made, and fetching one reads
// picture files and loads every picture format plugin there is.
#include <QProxyStyle>

namespace widgets {

class AppStyle : public QProxyStyle {
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes an AppStyle the application's style (the application owns it).
void installAppStyle();

} // namespace widgets
