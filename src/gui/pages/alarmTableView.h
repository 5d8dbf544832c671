#pragma once

#include <QTableView>

#include <optional>

class AlarmSelectionModel;

// The alarm table's view. Every way of choosing a row (a click or right click, a drag, the arrow keys, Space, an
// accessibility client's selection) ends in rowChosen; the highlight shows only what showSelectedRow() is given,
// so the page decides what choosing means and the view never selects on its own.
class AlarmTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AlarmTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // Highlights the row, or none when there is no such row.
    void showSelectedRow(std::optional<int> row);

signals:
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    AlarmSelectionModel *m_selection = nullptr;
};
