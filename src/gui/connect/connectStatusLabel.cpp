/*
 * Shows light text on a rounded ground in one of two ways that share the same measures. Until a
 * tooltip with text arrives, the constructor's font, palette and margins style the label and
 * paintEvent fills the ground; from then on a style sheet does both.
 */
#include "gui/connect/connectStatusLabel.h"

#include "gui/controls/theme.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

constexpr int radius = 6;
constexpr int verticalPadding = 6;
constexpr int horizontalPadding = 12;
constexpr int fontPixelSize = 15;

} // namespace

ConnectStatusLabel::ConnectStatusLabel(QWidget *parent) : QLabel(parent)
{
    // What the sheet's padding, font size and colour would set.
    setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    QFont sized = font();
    sized.setPixelSize(fontPixelSize);
    setFont(sized);
    QPalette light = palette();
    light.setColor(QPalette::WindowText, QColor(lightText));
    light.setColor(QPalette::Text, QColor(lightText));
    setPalette(light);
}

QString ConnectStatusLabel::styleSheetText()
{
    return QStringLiteral("color: %1; background-color: %2; border-radius: %3px; font-size: %4px; padding: %5px %6px;")
        .arg(QColor(lightText).name(), styleColour(connectStatusGround))
        .arg(radius)
        .arg(fontPixelSize)
        .arg(verticalPadding)
        .arg(horizontalPadding);
}

bool ConnectStatusLabel::event(QEvent *event)
{
    // The sheet set here also ends this condition, so later tooltips do not set it again, and
    // emptying the tooltip leaves it in place.
    if (event->type() == QEvent::ToolTipChange && !toolTip().isEmpty() && styleSheet().isEmpty()) {
        // The sheet's padding takes the place of the margins.
        setContentsMargins(0, 0, 0, 0);
        setStyleSheet(styleSheetText());
    }
    return QLabel::event(event);
}

void ConnectStatusLabel::paintEvent(QPaintEvent *event)
{
    if (styleSheet().isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath ground;
        ground.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(ground, QColor::fromRgba(connectStatusGround));
    }
    // The painter above has to end with its block before QLabel paints on the same widget; the
    // text then lands over the ground.
    QLabel::paintEvent(event);
}
