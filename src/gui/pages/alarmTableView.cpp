#include "gui/pages/alarmTableView.h"

#include "gui/controls/focusRing.h"
#include "gui/pages/alarmSelectionModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

AlarmTableView::AlarmTableView(QWidget *parent) : QTableView(parent)
{
    // Tab leaves the table instead of walking its cells.
    setTabKeyNavigation(false);
    // The ring goes round the row under the cursor, not round the whole table.
    setProperty("drawsOwnFocus", true);
}

void AlarmTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    // The view made a plain selection model for the new model; ours takes its place.
    QItemSelectionModel *plain = selectionModel();
    m_selection = new AlarmSelectionModel(model, this);
    connect(m_selection, &AlarmSelectionModel::rowChosen, this, &AlarmTableView::rowChosen);
    setSelectionModel(m_selection);
    delete plain;
}

void AlarmTableView::showSelectedRow(std::optional<int> row)
{
    if (m_selection) {
        m_selection->showRow(row);
    }
}

void AlarmTableView::keyPressEvent(QKeyEvent *event)
{
    // Space chooses the row under the cursor again, as a click on it would.
    const QModelIndex current = currentIndex();
    const int key = event->key();
    if (key == Qt::Key_Space && current.isValid()) {
        emit rowChosen(current.row());
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
        emit rowOpened(current.row());
        return;
    }
    // The view puts its cursor on the first row when it takes the focus, without choosing it; the first arrow then
    // chooses that row instead of skipping it.
    const bool arrow = key == Qt::Key_Down || key == Qt::Key_Up;
    if (arrow && event->modifiers() == Qt::NoModifier && !selectionModel()->hasSelection() && model() &&
        model()->rowCount() > 0) {
        const int row = current.isValid() ? current.row() : 0;
        setCurrentIndex(model()->index(row, current.isValid() ? current.column() : 0));
        emit rowChosen(row);
        return;
    }
    QTableView::keyPressEvent(event);
}

void AlarmTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        emit rowOpened(index.row());
    }
}

void AlarmTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) {
        return;
    }
    const QRect first = visualRect(model()->index(current.row(), 0));
    const QRect last = visualRect(model()->index(current.row(), model()->columnCount() - 1));
    QPainter painter(viewport());
    FocusRing::paint(painter, QRectF(first.united(last)));
}

void AlarmTableView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void AlarmTableView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void AlarmTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
}
