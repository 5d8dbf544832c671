/*
 * Paints the tick column of the alarm table: the style draws the cell's ground, then a white box
 * goes over its centre, and the size hint keeps room for that box. The ticked state is read from
 * the model at each paint and nothing is stored here.
 */
#include "gui/pages/alarmCheckBoxDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int boxSize = 18;

} // namespace

void AlarmCheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    background.text.clear();
    // An option may come without a widget; the application's style then stands in.
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // QRect::center() gives the pixel before the middle of an even size, hence the + 1: in a row
    // 40 high from 0 the centre is 19, and the box runs from 11 to 29, 11 from either edge.
    const QRectF box(option.rect.center().x() - boxSize / 2.0 + 1, option.rect.center().y() - boxSize / 2.0 + 1,
                     boxSize, boxSize);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (ticked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(box, 3, 3);
        QPainterPath tick;
        tick.moveTo(box.left() + 0.22 * boxSize, box.top() + 0.52 * boxSize);
        tick.lineTo(box.left() + 0.42 * boxSize, box.top() + 0.72 * boxSize);
        tick.lineTo(box.left() + 0.80 * boxSize, box.top() + 0.30 * boxSize);
        painter->setPen(QPen(QColor(0x15, 0x65, 0xc0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else {
        painter->setPen(QPen(Qt::white, 2));
        painter->setBrush(Qt::NoBrush);
        // The pen, 2 wide, straddles its path: inset by 1, its outer edge matches the filled box.
        painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 2.5, 2.5);
    }
    painter->restore();
}

QSize AlarmCheckBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(boxSize + 16, boxSize + 12));
}
