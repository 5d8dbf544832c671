#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <future>

// The connect screen's background picture, decoded at the coarsest of the JPEG decoder's cheap fractions (1, 1/2,
// 1/4, 1/8) that still covers the screen without being enlarged, so it stays sharp. The stored picture is sized so
// that the default window needs half of it on a normal display and all of it on a 2x one.
//
// Decoding is the longest single step before the first window appears, so the decode for the size the screen is
// expected to open at runs on another thread from construction on, beside the rest of the window's construction;
// the first request, made before the window is shown, waits for it.
class CoverPhoto
{
public:
    static constexpr const char *path = ":/lib/images/cover_photo.jpg";

    // Starts decoding for a screen of expectedDevicePixels.
    explicit CoverPhoto(const QSize &expectedDevicePixels);
    CoverPhoto(const CoverPhoto &) = delete;
    CoverPhoto &operator=(const CoverPhoto &) = delete;
    ~CoverPhoto() = default;

    // The picture decoded to cover devicePixels; it is decoded again only when another fraction is needed. A null
    // image if the picture cannot be read.
    const QImage &imageFor(const QSize &devicePixels);

    // The size to decode a picture of fullSize at so that it covers devicePixels without being enlarged.
    [[nodiscard]] static QSize decodedSize(const QSize &fullSize, const QSize &devicePixels);

    // Where a picture of imageSize goes on a screen of screenSize: proportions kept until it covers the screen,
    // centred, the overflow cut equally on both sides.
    [[nodiscard]] static QRect coverRect(const QSize &imageSize, const QSize &screenSize);

private:
    struct Decoded
    {
        QSize fullSize;
        QImage image;
    };
    static Decoded decode(const QSize &devicePixels);
    void _takePending();

    // A future from std::async: destroyed while its decode still runs, it waits for it, so the thread never
    // outlives the screen; a decode that never started is dropped.
    std::future<Decoded> m_pending;
    QSize m_fullSize;
    QImage m_image;
};
