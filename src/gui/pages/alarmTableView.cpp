#include "alarmTableView.h"

#include "alarmSelectionModel.h"

#include <QKeyEvent>

AlarmTableView::AlarmTableView(QWidget *parent) : QTableView(parent)
{
    // Tab leaves the table instead of walking its cells.
    setTabKeyNavigation(false);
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
    if (event->key() == Qt::Key_Space && current.isValid()) {
        emit rowChosen(current.row());
        return;
    }
    QTableView::keyPressEvent(event);
}
