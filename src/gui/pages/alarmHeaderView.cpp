/*
 * Draws a horizontal table header and lets one of its sections, m_sortSection, be worked from the
 * keyboard. setSortSection() stores that section; from then on it decides which title gets room
 * for the arrow, which section Space or Enter clicks, where the focus ring is painted and which
 * column title is announced to a screen reader. The arrow itself follows QHeaderView's own sort
 * indicator, a separate state, so the two can differ. Measuring and painting share the same bold
 * font and arrow constants and must change together.
 */
#include "gui/pages/alarmHeaderView.h"

#include "gui/controls/theme.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int arrowWidth = 9;
constexpr int arrowHeight = 5;
constexpr int arrowGap = 7;

QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

AlarmHeaderView::AlarmHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // A header built by hand is not clickable by default, and without this a mouse click would
    // emit no sectionClicked.
    setSectionsClickable(true);
    setHighlightSections(false);
    viewport()->setAutoFillBackground(false);
    // Tab reaches the header, but a mouse click on it leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

QSize AlarmHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    // The title stays centred, so the arrow's room is kept on both of its sides; only the sorting column has an arrow,
    // and the others leave their room to a small window.
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The sorting section gets 2 * (7 + 9) + 8 = 40 pixels, so each side of the title has the gap,
    // the arrow and 4 to spare.
    const int room = logicalIndex == m_sortSection ? 2 * (arrowGap + arrowWidth) + 8 : 24;
    const int width = QFontMetrics(boldFont(font())).horizontalAdvance(title) + room;
    return {width, sizeHint().height()};
}

// Fixed sections count at their present size, the others at what their title needs, so stretched
// columns do not inflate the result.
int AlarmHeaderView::contentsWidth() const
{
    int width = 0;
    for (int section = 0; section < count(); ++section) {
        width += sectionResizeMode(section) == QHeaderView::Fixed
                     ? sectionSize(section)
                     : std::max(minimumSectionSize(), sectionSizeFromContents(section).width());
    }
    return width;
}

void AlarmHeaderView::setSortSection(int section)
{
    m_sortSection = section;
    viewport()->update();
}

void AlarmHeaderView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a valid section, as with the initial -1, the key goes on to the base class. The
        // signal alone does not flip the sort indicator, as a mouse click may.
        if (m_sortSection >= 0 && m_sortSection < count()) {
            emit sectionClicked(m_sortSection);
            return;
        }
        break;
    default:
        break;
    }
    QHeaderView::keyPressEvent(event);
}

void AlarmHeaderView::focusInEvent(QFocusEvent *event)
{
    QHeaderView::focusInEvent(event);
    viewport()->update();
    // After Qt has told of the header widget's own focus, which a screen reader would otherwise hear last.
    QMetaObject::invokeMethod(this, &AlarmHeaderView::_tellFocusToScreenReader, Qt::QueuedConnection);
}

void AlarmHeaderView::_tellFocusToScreenReader()
{
    // The call was queued, so the focus may have moved on by now.
    if (!hasFocus()) {
        return;
    }
    if (QAccessibleInterface *cell = sortColumnCell()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

QAccessibleInterface *AlarmHeaderView::sortColumnCell() const
{
    // A screen reader finds the header as a child of the table only by its column titles: told of the header widget
    // itself, Orca finds it nowhere in the table and says nothing. The column that sorts is what the stop acts on.
    QAccessibleInterface *table = parentWidget() ? QAccessible::queryAccessibleInterface(parentWidget()) : nullptr;
    if (!table || m_sortSection < 0) {
        return nullptr;
    }
    int columnHeadersSeen = 0;
    for (int at = 0; at < table->childCount(); ++at) {
        QAccessibleInterface *child = table->child(at);
        // The counter advances only on column headers, since && stops at other children. With
        // m_sortSection 1, the first header compares 0 and the second compares 1 and is returned.
        if (child && child->role() == QAccessible::ColumnHeader && columnHeadersSeen++ == m_sortSection) {
            return child;
        }
    }
    return nullptr;
}

void AlarmHeaderView::focusOutEvent(QFocusEvent *event)
{
    QHeaderView::focusOutEvent(event);
    viewport()->update();
}

QSize AlarmHeaderView::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    hint.setHeight(QFontMetrics(boldFont(font())).height() + 20);
    return hint;
}

void AlarmHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rect, QColor::fromRgba(headerOverlay));
    painter->setPen(QPen(QColor(255, 255, 255, 130), 1));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QFont font = boldFont(this->font());
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, title);

    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const int titleWidth = QFontMetrics(font).horizontalAdvance(title);
        // A 80 pixel title centred at x = 100 ends at 140, so the arrow spans 147 to 156.
        const qreal left = rect.center().x() + titleWidth / 2.0 + arrowGap;
        const qreal middle = rect.center().y() + 0.5;
        const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
        QPainterPath arrow;
        // y grows downwards: pointing up, the base lies 2.5 below the middle and the tip 2.5 above
        // it.
        arrow.moveTo(left, up ? middle + arrowHeight / 2.0 : middle - arrowHeight / 2.0);
        arrow.lineTo(left + arrowWidth, up ? middle + arrowHeight / 2.0 : middle - arrowHeight / 2.0);
        arrow.lineTo(left + arrowWidth / 2.0, up ? middle - arrowHeight / 2.0 : middle + arrowHeight / 2.0);
        arrow.closeSubpath();
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawPath(arrow);
    }
    if (hasFocus() && logicalIndex == m_sortSection) {
        painter->setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        painter->setBrush(Qt::NoBrush);
        // The bottom is inset one pixel more, for the line drawn along that edge.
        painter->drawRoundedRect(QRectF(rect).adjusted(3, 3, -3, -4), 3, 3);
    }
    painter->restore();
}
