/*
 * Gives a label, a line edit and a text edit to setupDisplayWidget and checks that the face, a
 * left-to-right direction and right alignment reach them.
 */
#include "widgets/display_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace {

TEST(DisplayWidgets, FontDirectionAndRightAlignment)
{
    QLabel label;
    widgets::setupDisplayWidget(&label, "VELMTRAFIC", 14);
    EXPECT_EQ(label.font().family(), QStringLiteral("VELMTRAFIC"));
    EXPECT_EQ(label.layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);

    QLineEdit edit;
    // Set the other way on purpose: the check below then proves that the call changes the
    // direction instead of leaving Qt's default.
    edit.setLayoutDirection(Qt::RightToLeft);
    widgets::setupDisplayWidget(&edit, "sarv_nur_mnu1", 10, true);
    EXPECT_EQ(edit.layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    EXPECT_TRUE(edit.font().bold());

    QTextEdit text;
    widgets::setupDisplayWidget(&text, "VELMSADEH", 12);
    const QTextOption opt = text.document()->defaultTextOption();
    EXPECT_TRUE(opt.alignment() & Qt::AlignRight);
    EXPECT_EQ(opt.textDirection(), Qt::LeftToRight);
}

} // namespace
