#include "gui/pages/alarmTableView.h"

#include "gui/controls/focusRing.h"
#include "gui/controls/theme.h"
#include "gui/pages/alarmCheckBoxDelegate.h"
#include "gui/pages/alarmHeaderView.h"
#include "gui/pages/alarmSelectionModel.h"
#include "gui/pages/alarmTableModel.h"

#include <QColor>
#include <QHeaderView>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

AlarmTableView::AlarmTableView(QWidget *parent) : QTableView(parent), m_header(new AlarmHeaderView(this))
{
    QPalette light = palette();
    light.setColor(QPalette::WindowText, QColor(lightText));
    light.setColor(QPalette::Text, QColor(lightText));
    light.setColor(QPalette::Base, Qt::transparent);
    light.setColor(QPalette::Highlight, QColor::fromRgba(selectedRowOverlay));
    light.setColor(QPalette::HighlightedText, QColor(lightText));

    setObjectName(QStringLiteral("alarmTable"));
    setAccessibleName(tr("Alarms"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setPalette(light);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(40);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; color: white; font-size: 15px; }"
                                 "QTableView::item { border-bottom: 1px solid rgba(255, 255, 255, 40); }"
                                 "QTableView::item:selected { background: %1; color: white; }"
                                 "QHeaderView { background: transparent; font-size: 14px; }")
                      .arg(styleColour(selectedRowOverlay)) +
                  pageScrollBarStyle());

    m_header->setObjectName(QStringLiteral("alarmTableHeader"));
    // Its tab stop acts on the altitude column alone, so that is what a screen reader says it is.
    m_header->setAccessibleName(tr("Sort by Altitude"));
    m_header->setAccessibleDescription(tr("Space or Return sorts the alarms by altitude, low to high or high to low"));
    setHorizontalHeader(m_header);
    // Tab reaches the header right after the rows, where Space sorts as a click on the arrow's column does.
    setTabOrder(this, m_header);

    // Tab leaves the table instead of walking its cells.
    setTabKeyNavigation(false);
    // The ring goes round the row under the cursor, not round the whole table.
    setProperty("drawsOwnFocus", true);
}

void AlarmTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    setItemDelegateForColumn(AlarmTableModel::CheckColumn, new AlarmCheckBoxDelegate(this));
    // The view hides the arrow of a header it takes over while it does not sort; the page sorts by itself.
    m_header->setSortIndicatorShown(true);
    m_header->setSortSection(AlarmTableModel::AltitudeColumn);
    m_header->setSectionResizeMode(QHeaderView::Stretch);
    // The altitude title with its arrow is the longest; the other columns share what it leaves.
    m_header->setSectionResizeMode(AlarmTableModel::AltitudeColumn, QHeaderView::ResizeToContents);
    m_header->setSectionResizeMode(AlarmTableModel::CheckColumn, QHeaderView::Fixed);
    m_header->resizeSection(AlarmTableModel::CheckColumn, 48);
    m_header->setMinimumSectionSize(48);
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
