#include "gui/pages/alarmSelectionModel.h"

void AlarmSelectionModel::select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    select(index.isValid() ? QItemSelection(index, index) : QItemSelection(), command);
}

void AlarmSelectionModel::select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
{
    if (m_showing) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    // Clearing alone is no choice: the table can move the selection but never empty it. Deselecting a row, as
    // Ctrl+click does, chooses that row again, as any click on a row does.
    const QModelIndexList indexes = selection.indexes();
    if (indexes.isEmpty() ||
        !(command & (QItemSelectionModel::Select | QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))) {
        return;
    }
    emit rowChosen(indexes.first().row());
}

void AlarmSelectionModel::showRow(std::optional<int> row)
{
    m_showing = true;
    const QModelIndex index = row && model() ? model()->index(*row, 0) : QModelIndex();
    if (index.isValid()) {
        setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        clearSelection();
    }
    m_showing = false;
}
