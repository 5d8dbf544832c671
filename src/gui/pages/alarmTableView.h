#pragma once

#include <QTableView>

#include <optional>

class AlarmHeaderView;
class AlarmSelectionModel;

// The alarm table's view, with the page's look: light text on the page's gradient, one line between rows, and its
// own header, whose tab stop sorts by altitude. Every way of choosing a row (a click or right click, a drag, the arrow
// keys, Space, an accessibility client's selection) ends in rowChosen; the highlight shows only what showSelectedRow()
// is given, so the page decides what choosing means and the view never selects on its own.
class AlarmTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AlarmTableView(QWidget *parent = nullptr);

    // model: an AlarmTableModel, whose columns the view sizes.
    void setModel(QAbstractItemModel *model) override;
    [[nodiscard]] AlarmHeaderView *alarmHeader() const { return m_header; }
    // Highlights the row, or none when there is no such row.
    void showSelectedRow(std::optional<int> row);

signals:
    void rowChosen(int row);
    // Return, Enter or a double click on the row: the user wants to edit its alarm.
    void rowOpened(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The view repaints only the cells these touch; the ring spans the row.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    AlarmHeaderView *const m_header;
    AlarmSelectionModel *m_selection = nullptr;
};
