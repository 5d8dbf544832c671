/*
 * Decodes the cover picture on a background thread where possible, and works out its decoded size
 * and its place on screen. The constructor queues the first decode; imageFor() collects it once,
 * then decodes on the calling thread when another size is needed. Both decodes go through the
 * static decode(), which touches no members, so no lock is needed.
 */
#include "gui/connect/coverPhoto.h"

#include <QImageReader>
#include <QString>

CoverPhoto::CoverPhoto(const QSize &expectedDevicePixels)
{
    // Where no thread can be started, the decode runs when the picture is first asked for.
    m_pending = std::async(std::launch::async | std::launch::deferred,
                           [expectedDevicePixels]() { return decode(expectedDevicePixels); });
}

const QImage &CoverPhoto::imageFor(const QSize &devicePixels)
{
    _takePending();
    // An invalid size means the first decode could not read the picture's size; it is not tried
    // again.
    if (!m_fullSize.isValid()) {
        return m_image;
    }
    if (m_image.size() != decodedSize(m_fullSize, devicePixels)) {
        m_image = decode(devicePixels).image;
    }
    return m_image;
}

QSize CoverPhoto::decodedSize(const QSize &fullSize, const QSize &devicePixels)
{
    const QSize cover = fullSize.scaled(devicePixels, Qt::KeepAspectRatioByExpanding);
    int fraction = 1;
    // For 4000x3000 on 1000x800, cover is 1066x800: half (2000x1500) still covers it, a quarter
    // (1000x750) does not, so fraction stays 2.
    while (fraction < 8 && fullSize.width() / (2 * fraction) >= cover.width() &&
           fullSize.height() / (2 * fraction) >= cover.height()) {
        fraction *= 2;
    }
    return {fullSize.width() / fraction, fullSize.height() / fraction};
}

QRect CoverPhoto::coverRect(const QSize &imageSize, const QSize &screenSize)
{
    const QSize shown = imageSize.scaled(screenSize, Qt::KeepAspectRatioByExpanding);
    // Offsets go negative on the overflowing side: 2000x1500 on 1000x800 gives x = -33, width
    // 1066.
    return {(screenSize.width() - shown.width()) / 2, (screenSize.height() - shown.height()) / 2, shown.width(),
            shown.height()};
}

CoverPhoto::Decoded CoverPhoto::decode(const QSize &devicePixels)
{
    QImageReader reader(QString::fromLatin1(path));
    const QSize fullSize = reader.size();
    if (!fullSize.isValid()) {
        return {};
    }
    reader.setScaledSize(decodedSize(fullSize, devicePixels));
    return {fullSize, reader.read()};
}

void CoverPhoto::_takePending()
{
    // get() leaves the future invalid, so later calls skip this.
    if (m_pending.valid()) {
        Decoded decoded = m_pending.get();
        m_fullSize = decoded.fullSize;
        m_image = std::move(decoded.image);
    }
}
