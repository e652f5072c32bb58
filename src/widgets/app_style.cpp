/*
 * Puts off fetching costly standard pictures. For the listed title bar and extension pictures the
 * style hands out an icon whose engine holds only what the later request needs: the base style,
 * the picture's number and the layout direction. The first call for a pixmap, a size or a paint
 * fetches the real icon, and the engine passes that call and later ones on to it.
 */
#include "widgets/app_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace widgets {

namespace {

bool deferred(QStyle::StandardPixmap sp)
{
    switch (sp) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return true;
    default:
        return false;
    }
}

// Asks the style for the real picture the first time anything needs it.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(const QStyle* style, QStyle::StandardPixmap sp, Qt::LayoutDirection direction)
        : m_style(style), m_sp(sp), m_direction(direction)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    // The copy takes over an icon already fetched; otherwise it fetches its own later.
    QIconEngine* clone() const override { return new DeferredIcon(*this); }
    QString key() const override { return QStringLiteral("talveran-deferred"); }

private:
    const QIcon& real()
    {
        // Asks at most once, even if the style returns an empty icon. If the style is gone before
        // the first use, the icon stays empty.
        if (!m_fetched && m_style) {
            m_fetched = true;
            QStyleOption option;
            option.direction = m_direction;
            m_real = m_style->standardIcon(m_sp, &option, nullptr);
        }
        return m_real;
    }

    // An icon can outlive the style it came from, so the pointer clears itself.
    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_sp;
    Qt::LayoutDirection m_direction;
    bool m_fetched = false;
    QIcon m_real;
};

} // namespace

AppStyle::AppStyle() = default;

QIcon AppStyle::standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const
{
    if (!deferred(sp))
        return QProxyStyle::standardIcon(sp, option, widget);
    // The option may be gone by the time the picture is fetched, so its direction is copied now.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    // The base style is asked, as this style would only answer with another deferred icon.
    return QIcon(new DeferredIcon(baseStyle(), sp, direction));
}

void installAppStyle()
{
    if (!dynamic_cast<AppStyle*>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
}

} // namespace widgets
