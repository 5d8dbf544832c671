/*
 * Renders one drawing at two pixel densities and collects both in a single icon.
 */
#include "gui/controls/paintedIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon paintedIcon(const QSize &size, const std::function<void(QPainter &painter)> &paint)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(size * ratio);
        // A 16-pixel size at ratio 2 has 32 pixels, still addressed as 16.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
