#pragma once

#include "core/alarm.h"

#include <QAbstractTableModel>
#include <QSet>

class AlarmProvider;

// The alarm list of the AlarmProvider as table rows, in list order, with the selected row's box ticked.
// It keeps no copy: each refresh() reads the provider again.
class AlarmTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CheckColumn,
        AltitudeColumn,
        DurationColumn,
        ToneColumn,
        VolumeColumn,
        ColumnCount
    };

    explicit AlarmTableModel(AlarmProvider &alarms, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Rereads the provider after it changed or its list was reordered in place.
    void refresh();
    // The rows whose alarm the altimeter does not hold: their altitude carries a mark, and its description says so.
    void setUnsentRows(const QSet<int> &rows);

private:
    [[nodiscard]] bool _isMetric() const;

    AlarmProvider &m_alarms;
    // The enabled alarms in list order: row i stands for the i-th of them, as the selection counts.
    AlarmList m_rows;
    QSet<int> m_unsentRows;
};
