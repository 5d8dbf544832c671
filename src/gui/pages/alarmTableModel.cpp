#include "gui/pages/alarmTableModel.h"

#include "core/deviceLimits.h"
#include "core/providers/alarmProvider.h"
#include "core/units.h"
#include "gui/controls/paintedIcon.h"

#include <QIcon>
#include <QPainter>

AlarmTableModel::AlarmTableModel(AlarmProvider &alarms, QObject *parent) : QAbstractTableModel(parent), m_alarms(alarms)
{
    refresh();
}

int AlarmTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int AlarmTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// A filled dot with a dark rim: a shape that tells a changed row without relying on colour, readable on the page's
// blue and on a selected row's lighter ground.
QIcon unsentMark()
{
    static const QIcon icon = paintedIcon(QSize(12, 12), [](QPainter &painter) {
        painter.setPen(QPen(QColor(0x10, 0x20, 0x40), 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    });
    return icon;
}

} // namespace

QVariant AlarmTableModel::data(const QModelIndex &index, int role) const
{
    // This also rejects another model's index and a row that is gone, so m_rows.at() below stays
    // within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Alarm &alarm = *m_rows.at(index.row());
    if (role == Qt::CheckStateRole && index.column() == CheckColumn) {
        // With nothing selected the optional is empty, and every box is unticked.
        const auto selected = m_alarms.selectedAlarmIndex();
        return selected && *selected == index.row() ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole && index.column() != CheckColumn) {
        return QVariant::fromValue(Qt::AlignCenter);
    }
    if (role == Qt::AccessibleTextRole && index.column() == CheckColumn) {
        return tr("Select alarm %1").arg(index.row() + 1);
    }
    // Other roles fall through, so a marked cell still shows its altitude.
    if (index.column() == AltitudeColumn && m_unsentRows.contains(index.row())) {
        if (role == Qt::DecorationRole) {
            return unsentMark();
        }
        if (role == Qt::AccessibleDescriptionRole || role == Qt::ToolTipRole) {
            return tr("Changed, not on the altimeter yet");
        }
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case AltitudeColumn:
        return QString::number(Units::displayAltitude(alarm.altitude, _isMetric()));
    case DurationColumn:
        return Units::formatDuration(alarm.duration);
    case ToneColumn:
        return QString::number(alarm.tone);
    case VolumeColumn:
        return QString::number(alarm.volume);
    default:
        return {};
    }
}

// HomePage passes the set at each rebuild; an equal one returns early and repaints nothing.
// Otherwise just the altitude column and the roles that carry the mark are announced.
void AlarmTableModel::setUnsentRows(const QSet<int> &rows)
{
    if (rows == m_unsentRows) {
        return;
    }
    m_unsentRows = rows;
    // Without rows the last index would be row -1; the set is kept all the same.
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, AltitudeColumn), index(int(m_rows.size()) - 1, AltitudeColumn),
                         {Qt::DecorationRole, Qt::AccessibleDescriptionRole, Qt::ToolTipRole});
    }
}

QVariant AlarmTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::AccessibleTextRole && section == CheckColumn) {
        return tr("Selected alarm");
    }
    if (role == Qt::AccessibleDescriptionRole && section == AltitudeColumn) {
        // Said when the header's tab stop takes the focus, which Space or Return then presses.
        return tr("Space or Return sorts the alarms by altitude, low to high or high to low");
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        // The headers' texts are fixed; what they mean goes where it changes no layout.
        switch (section) {
        case CheckColumn:
            return tr("The one selected alarm: Edit and Delete act on it");
        case DurationColumn:
            return tr("How long the alarm sounds, in seconds");
        case ToneColumn:
            return tr("Which of the altimeter's tones, %1 to %2, the alarm plays")
                .arg(DeviceLimits::lowestEditorTone)
                .arg(DeviceLimits::highestEditorTone);
        case VolumeColumn:
            return tr("How loud the alarm sounds, from 0 to %1").arg(DeviceLimits::highestFrameVolume);
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case AltitudeColumn:
        return _isMetric() ? tr("Altitude (m)") : tr("Altitude (ft)");
    case DurationColumn:
        return tr("Duration");
    case ToneColumn:
        return tr("Tone");
    case VolumeColumn:
        return tr("Volume");
    default:
        return {};
    }
}

Qt::ItemFlags AlarmTableModel::flags(const QModelIndex &index) const
{
    // Not user-checkable: a click on the box selects the row like a click anywhere else on it.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void AlarmTableModel::refresh()
{
    AlarmList rows;
    for (const AlarmPtr &alarm : *m_alarms.alarms()) {
        if (alarm->enabled) {
            rows.append(alarm);
        }
    }
    // Only the counts are compared: going from 3 alarms to 4 resets the model, while sorting 3
    // does not. After a sort the view's highlight thus stays on its row number, and
    // HomePage::_rebuild() moves it to the selected alarm through showSelectedRow(). A reset makes
    // the view reread the headers too, so this branch does not announce them.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // Same rows, new contents: a refresh can come while the view is choosing a row, and a reset there would pull
    // the indexes of that choice from under it.
    m_rows = rows;
    // An empty list has no first or last cell to name.
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

bool AlarmTableModel::_isMetric() const
{
    return Units::isMetric(m_alarms.deviceSettings().get());
}
