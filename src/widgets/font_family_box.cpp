/*
 * Fills a combo box with the installed font families once, at the Polish event, showPopup or
 * setCurrentFont, whichever comes first. Index changes go out as currentFontChanged, except those
 * fill causes while it blocks signals. Until it is filled, currentFont returns a default QFont.
 */
#include "widgets/font_family_box.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalBlocker>

namespace widgets {

FontFamilyBox::FontFamilyBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit currentFontChanged(currentFont());
    });
}

QFont FontFamilyBox::currentFont() const
{
    const QString family = currentText();
    return family.isEmpty() ? QFont() : QFont(family);
}

void FontFamilyBox::setCurrentFont(const QFont& font)
{
    fill();
    int index = findText(font.family(), Qt::MatchFixedString);
    // The name asked for may not be installed, so the second try uses the family Qt really
    // resolves it to. If that is not listed either, the selection stays as it was.
    if (index < 0)
        index = findText(QFontInfo(font).family(), Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
}

void FontFamilyBox::showPopup()
{
    fill();
    QComboBox::showPopup();
}

bool FontFamilyBox::event(QEvent* e)
{
    if (e->type() == QEvent::Polish)
        fill();
    return QComboBox::event(e);
}

void FontFamilyBox::fill()
{
    if (m_filled)
        return;
    m_filled = true;
    // Filling picks the first family; like the platform's box, this one starts
    // on its own font.
    const QSignalBlocker quiet(this);
    addItems(QFontDatabase::families());
    int index = findText(font().family(), Qt::MatchFixedString);
    if (index < 0)
        index = findText(QFontInfo(font()).family(), Qt::MatchFixedString);
    setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace widgets
