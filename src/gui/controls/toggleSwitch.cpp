/*
 * Draws a checkable button as a fixed-size switch and leaves the toggling itself to
 * QAbstractButton. paintEvent reads the checked, enabled, focused and pressed states afresh and
 * paints from back to front: focus ring, track, the thumb's shadow, thumb.
 */
#include "gui/controls/toggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int trackWidth = 44;
constexpr int trackHeight = 24;
constexpr int margin = 3;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Its own ring hugs the track, which a square ring round the whole control would hide.
    setProperty("drawsOwnFocus", true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return {trackWidth + 2 * margin, trackHeight + 2 * margin};
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    // The margin round the track takes clicks too, not just the painted shape.
    return rect().contains(pos);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF track((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0, trackWidth, trackHeight);
    const qreal radius = trackHeight / 2.0;
    const bool on = isChecked();
    const qreal opacity = isEnabled() ? 1.0 : 0.45;
    // Applies to everything painted after it, so a disabled switch fades as a whole.
    painter.setOpacity(opacity);

    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2.5, -2.5, 2.5, 2.5), radius + 2.5, radius + 2.5);
    }

    painter.setPen(on ? QPen(Qt::NoPen) : QPen(QColor(255, 255, 255, 170), 1.5));
    painter.setBrush(on ? QColor(0x3d, 0xd6, 0x8c) : QColor(255, 255, 255, 45));
    // Drawn 0.75 inside, half the 1.5 pen, so that the outline stays within the track.
    painter.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), radius - 0.75, radius - 0.75);

    const qreal thumbDiameter = trackHeight - 6;
    // At the hinted size of 50 by 30 the track runs from 3 to 47, so the 18-wide thumb starts at
    // 26 when on and at 6 when off.
    const qreal thumbX = on ? track.right() - 3 - thumbDiameter : track.left() + 3;
    const QRectF thumb(thumbX, track.top() + 3, thumbDiameter, thumbDiameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(thumb.translated(0, 1));
    painter.setBrush(isDown() ? QColor(0xe3, 0xea, 0xf5) : QColor(Qt::white));
    painter.drawEllipse(thumb);
}
