#pragma once

#include <QTableView>

// The alarm table's view. Moving through the rows with the keyboard, or pressing Space on one, chooses that row
// as a click would; the page decides what choosing means.
class AlarmTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AlarmTableView(QWidget *parent = nullptr);

signals:
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
