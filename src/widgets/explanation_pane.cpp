#include "widgets/explanation_pane.h"

#include "widgets/colour_memo.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace widgets {

void anchorRight(QWidget* body, int width)
{
    const QWidget* pane = body->parentWidget();
    body->setGeometry(pane->width() - width, 0, width, pane->height());
}

ExplanationPane::ExplanationPane(QWidget* parent)
    : QWidget(parent)
    , m_memo(new TExtColorMemo(this))
    , m_list(new QTreeWidget(this))
{
    m_memo->setBackground(theme::panelColour());
    m_memo->resize(kWideBodyWidth, m_memo->height());
    m_memo->hide();
    m_memo->viewport()->installEventFilter(this);
    m_list->setColumnCount(1);
    m_list->header()->hide();
    m_list->hide();
}

void ExplanationPane::showMemo()
{
    m_list->hide();
    m_memo->show();
    anchor();
}

void ExplanationPane::showList()
{
    m_memo->hide();
    m_list->show();
    anchor();
}

void ExplanationPane::anchor()
{
    if (m_list->isVisibleTo(this)) {
        m_list->setGeometry(0, 0, width(), height());
        // Room for the vertical scroll bar.
        m_list->setColumnWidth(0, std::max(0, width() - 16));
    }
    anchorRight(m_memo);
}

void ExplanationPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anchor();
}

bool ExplanationPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_memo->viewport() && event->type() == QEvent::MouseButtonDblClick)
        emit memoDoubleClicked();
    return QWidget::eventFilter(watched, event);
}

} // namespace widgets
