#include "alarmTableView.h"

#include <QKeyEvent>

AlarmTableView::AlarmTableView(QWidget *parent) : QTableView(parent)
{
    // Tab leaves the table instead of walking its cells.
    setTabKeyNavigation(false);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) { emit rowChosen(index.row()); });
}

void AlarmTableView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex before = currentIndex();
    if (event->key() == Qt::Key_Space && before.isValid()) {
        emit rowChosen(before.row());
        return;
    }
    QTableView::keyPressEvent(event);
    // Only a real move chooses: focusing the table or a reset of its model must not select an alarm.
    const QModelIndex after = currentIndex();
    if (after.isValid() && after.row() != before.row()) {
        emit rowChosen(after.row());
    }
}
