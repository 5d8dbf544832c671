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
    while (fraction < 8 && fullSize.width() / (2 * fraction) >= cover.width() &&
           fullSize.height() / (2 * fraction) >= cover.height()) {
        fraction *= 2;
    }
    return {fullSize.width() / fraction, fullSize.height() / fraction};
}

CoverPhoto::Decoded CoverPhoto::decode(const QSize &devicePixels)
{
    QImageReader reader(QString::fromLatin1(path));
    const QSize fullSize = reader.size();
    if (!fullSize.isValid()) {
        return {};
    }
    reader.setScaledSize(decodedSize(fullSize, devicePixels));
    return {fullSize, threeBytesAPixel(reader.read())};
}

QImage CoverPhoto::threeBytesAPixel(const QImage &decoded)
{
    // The decoder gives four bytes a pixel; an opaque photograph needs three. That is a quarter less for the largest
    // thing the window holds, and painting converts on the fly in well under a frame. Qt's own conversion would
    // split a picture this large over a pool of one thread per core, each of which keeps its stack and its heap
    // for as long as the pool keeps the thread; this runs on the decode thread, beside the window's construction.
    if (decoded.format() != QImage::Format_RGB32 && decoded.format() != QImage::Format_ARGB32) {
        return decoded.convertToFormat(QImage::Format_RGB888);
    }
    QImage packed(decoded.size(), QImage::Format_RGB888);
    if (packed.isNull()) {
        return packed;
    }
    const int width = decoded.width();
    for (int y = 0; y < decoded.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(decoded.constScanLine(y));
        uchar *out = packed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<uchar>(qRed(in[x]));
            *out++ = static_cast<uchar>(qGreen(in[x]));
            *out++ = static_cast<uchar>(qBlue(in[x]));
        }
    }
    return packed;
}

void CoverPhoto::_takePending()
{
    if (m_pending.valid()) {
        Decoded decoded = m_pending.get();
        m_fullSize = decoded.fullSize;
        m_image = std::move(decoded.image);
    }
}
