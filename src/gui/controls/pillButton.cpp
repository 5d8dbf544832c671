/*
 * Paints a push button by hand as a pill whose fill follows the pressed, hovered and disabled
 * states, and sizes it from its text plus fixed padding. It draws its own focus marks, so the
 * constructor sets drawsOwnFocus to keep a second ring away.
 */
#include "gui/controls/pillButton.h"

#include "gui/controls/theme.h"

#include <QPainter>

namespace {

constexpr int horizontalPadding = 44;
constexpr int verticalPadding = 12;

} // namespace

PillButton::PillButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Has Qt repaint the button as the pointer enters or leaves, which the underMouse fill relies
    // on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("drawsOwnFocus", true);
}

QSize PillButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

QSize PillButton::minimumSizeHint() const
{
    return sizeHint();
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pixel left free on each side holds the outer half of the 2-pixel focus pen.
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = pill.height() / 2;

    QColor fill(255, 255, 255, 235);
    if (isDown()) {
        fill = QColor(0xd6, 0xe4, 0xf5);
    } else if (underMouse()) {
        fill = Qt::white;
    }
    painter.setPen(hasFocus() ? QPen(QColor(0x5a, 0xa9, 0xf0), 2) : QPen(Qt::NoPen));
    painter.setBrush(isEnabled() ? fill : QColor(255, 255, 255, 140));
    painter.drawRoundedRect(pill, radius, radius);
    if (hasFocus()) {
        // The light edge alone fades into a bright sky; the dark ring inside stands out on the pill's own white.
        const QRectF ring = pill.adjusted(4, 4, -4, -4);
        painter.setPen(QPen(QColor(focusRingInner), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }

    painter.setPen(QColor(pageColour));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
