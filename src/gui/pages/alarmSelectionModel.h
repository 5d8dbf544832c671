#pragma once

#include <QItemSelectionModel>

#include <optional>

// The alarm table's selection, which only ever shows the AlarmProvider's: whatever asks to change it (a click,
// a right click, a drag, the keyboard, an accessibility client) is turned into rowChosen and changes nothing by
// itself. The page answers with selectAlarm, and its rebuild shows the result through showRow(). Two selections
// that could drift apart are thus never kept.
class AlarmSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    using QItemSelectionModel::QItemSelectionModel;

    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;

    // Highlights the whole row, or nothing when there is no such row.
    void showRow(std::optional<int> row);

signals:
    void rowChosen(int row);

private:
    bool m_showing = false;
};
