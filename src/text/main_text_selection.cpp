// The main text window's selection toggle and box (the list built in the
// selection window, walked from the tool bar) and its font panel.
#include "text/main_text_window.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "text/selection_entry.h"
#include "text/selection_window.h"
#include "widgets/font_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <stdexcept>

namespace text {

void TMATN_ASLY::setSelectionWindow(TForm3* window)
{
    // The pointer may stay null: the handlers here test it before asking for the list.
    m_selection = window;
}

void TMATN_ASLY::buildSelection()
{
    // The box shows the chosen entry as "number-kind name", not the entry itself.
    PopupBox1->setEditable(true);
    // Read-only stops typing, while setEditText from the handlers still works.
    PopupBox1->lineEdit()->setReadOnly(true);
    // activated comes from the user's choice and not from setCurrentIndex, so code that sets the
    // index calls PopupBox1Change itself.
    connect(PopupBox1, &QComboBox::activated, this, [this] { PopupBox1Change(); });
    connect(N_GOZINESHY, &QToolButton::clicked, this, &TMATN_ASLY::N_GOZINESHYClick);
    connect(N8, &QAction::triggered, this, &TMATN_ASLY::N8Click);
    for (QWidget* w : {static_cast<QWidget*>(N_GOZINESHY), static_cast<QWidget*>(PopupBox1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { itaPopupMenu4->popup(w->mapToGlobal(at)); });
    }
}

void TMATN_ASLY::buildFontPanel()
{
    // Needs UpperPane, MATN and TOZIHAT from bindParts and the FONT1 and FONT2 actions from
    // buildPopupMenus.
    ExFloatPanel1 = new widgets::FontPanel(widgets::FontPanel::Host::MainText, UpperPane);
    ExFloatPanel1->setMainTextMemos(MATN, TOZIHAT);
    connect(FONT1, &QAction::triggered, this, [this] {
        ExFloatPanel1->open(UpperPane->rect(), MATN, widgets::FontPanel::Markers::Follow);
    });
    connect(FONT2, &QAction::triggered, this, [this] {
        ExFloatPanel1->open(UpperPane->rect(), TOZIHAT, widgets::FontPanel::Markers::Leave);
    });
}

void TMATN_ASLY::fillSelectionBox(const QList<QByteArray>& entries)
{
    // Each item carries its raw entry bytes as data; the visible text is a converted copy and is
    // not read back.
    const QSignalBlocker quiet(PopupBox1);
    PopupBox1->clear();
    for (const QByteArray& entry : entries)
        PopupBox1->addItem(display::toScreen(entry), entry);
    PopupBox1->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void TMATN_ASLY::selectionConfirmed(const QList<QByteArray>& entries)
{
    fillSelectionBox(entries);
    // setChecked emits no clicked signal, so the handler is called by hand.
    N_GOZINESHY->setChecked(true);
    N_GOZINESHYClick();
}

void TMATN_ASLY::selectionShown()
{
    // A pressed toggle over an empty box has nothing to walk, so both are reset.
    if (N_GOZINESHY->isChecked() && PopupBox1->count() == 0)
        N8Click();
}

void TMATN_ASLY::N_GOZINESHYClick()
{
    if (!N_GOZINESHY->isChecked()) {
        // The items and the current index stay, so pressing the toggle again returns to the same
        // entry.
        PopupBox1->setEditText(QString());
        PopupBox1->setEnabled(false);
        return;
    }
    if (PopupBox1->count() == 0) {
        const QList<QByteArray> list = m_selection ? m_selection->selectionList() : QList<QByteArray>();
        if (list.isEmpty()) {
            // With nothing selected the toggle springs back and the selection window opens at its
            // 'K' titles.
            N_GOZINESHY->setChecked(false);
            if (m_selection)
                m_selection->showTitles('K');
            return;
        }
        fillSelectionBox(list);
    }
    if (PopupBox1->currentIndex() < 0)
        PopupBox1->setCurrentIndex(0);
    PopupBox1->setEnabled(true);
    PopupBox1Change();
}

void TMATN_ASLY::PopupBox1Change()
{
    const QByteArray entry = PopupBox1->currentData().toByteArray();
    // The list in the selection window is tested too, since the box may still hold entries after
    // that list was emptied.
    if (entry.trimmed().isEmpty() || !N_GOZINESHY->isChecked() || !m_selection || m_selection->selectionList().isEmpty())
        return;
    const QByteArray shown = selection::boxText(entry);
    // Replacing the edit text leaves the current index alone, so currentData still gives the
    // chosen entry next time.
    PopupBox1->setEditText(display::toScreen(shown));
    PopupBox1->setEnabled(true);
    try {
        const auto item = selection::chosenItem(shown);
        if (!item)
            return;
        // No unit for the code gives a number that is not positive, and the reading window stays
        // where it is.
        const int unit = core::unitMap().firstUnitOf(item->code());
        if (unit > 0)
            moveTo(unit);
    } catch (const std::invalid_argument& failure) {
        platform::ignoreFailure("selection entry without a number", failure);
    }
}

void TMATN_ASLY::N8Click()
{
    {
        // The blocker ends with this scope, so the box signals normally again afterwards.
        const QSignalBlocker quiet(PopupBox1);
        PopupBox1->clear();
        PopupBox1->setEditText(QString());
    }
    PopupBox1->setEnabled(false);
    N_GOZINESHY->setChecked(false);
}

} // namespace text
