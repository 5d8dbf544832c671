#include "gui/connect/coverPhoto.h"

#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The picture decoded ahead for the expected size must never stand in for another size: too small it is enlarged
// and blurred, too large it wastes memory on every window.
class TestCoverPhoto : public QObject
{
    Q_OBJECT

private slots:
    void shouldDecodeForTheSizeAskedWhateverWasExpected_data();
    void shouldDecodeForTheSizeAskedWhateverWasExpected();
    void shouldMatchTheDecodeOfThePictureAtThatSize_data();
    void shouldMatchTheDecodeOfThePictureAtThatSize();
};

void TestCoverPhoto::shouldDecodeForTheSizeAskedWhateverWasExpected_data()
{
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("as expected") << QSize(1100, 720) << QSize(1100, 720) << QSize(1152, 720);
    QTest::newRow("expected at 2x, shown at 1x") << QSize(2200, 1440) << QSize(1100, 720) << QSize(1152, 720);
    QTest::newRow("expected at 1x, shown at 2x") << QSize(1100, 720) << QSize(2200, 1440) << QSize(2304, 1440);
    QTest::newRow("small screen") << QSize(1100, 720) << QSize(500, 300) << QSize(576, 360);
    QTest::newRow("no size yet") << QSize(1100, 720) << QSize(0, 0) << QSize(288, 180);
}

void TestCoverPhoto::shouldDecodeForTheSizeAskedWhateverWasExpected()
{
    QFETCH(QSize, expected);
    QFETCH(QSize, asked);
    QFETCH(QSize, decoded);
    CoverPhoto photo(expected);
    QCOMPARE(photo.pictureFor(asked).size(), decoded);
    // Asked again after another size, it follows the new size.
    QCOMPARE(photo.pictureFor(QSize(1100, 720)).size(), QSize(1152, 720));
    QCOMPARE(photo.pictureFor(asked).size(), decoded);
}

void TestCoverPhoto::shouldMatchTheDecodeOfThePictureAtThatSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("decoded");
    // Half the stored size: the decoder gives colour for every pixel, the picture holds it per block of four.
    QTest::newRow("1x") << QSize(1100, 720) << QSize(1152, 720);
    // The stored size: the file itself holds colour per block of four.
    QTest::newRow("2x") << QSize(2200, 1440) << QSize(2304, 1440);
}

void TestCoverPhoto::shouldMatchTheDecodeOfThePictureAtThatSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, decoded);
    CoverPhoto photo(screen);
    const CoverPicture &picture = photo.pictureFor(screen);
    QImageReader reader(QString::fromLatin1(CoverPhoto::path));
    reader.setScaledSize(decoded);
    const QImage direct = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!direct.isNull());
    QCOMPARE(picture.size(), decoded);
    // A byte and a half a pixel: the largest thing the window holds.
    QVERIFY2(picture.byteCount() <=
                 qsizetype(decoded.width()) * decoded.height() * 3 / 2 + decoded.width() + decoded.height(),
             qPrintable(QString::number(picture.byteCount())));

    const QImage painted = picture.toImage();
    QCOMPARE(painted.size(), direct.size());
    qint64 total = 0;
    qint64 beyondFour = 0;
    int largest = 0;
    for (int y = 0; y < direct.height(); ++y) {
        const auto *expected = reinterpret_cast<const QRgb *>(direct.constScanLine(y));
        const auto *actual = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
        for (int x = 0; x < direct.width(); ++x) {
            const int difference = std::max({std::abs(qRed(expected[x]) - qRed(actual[x])),
                                             std::abs(qGreen(expected[x]) - qGreen(actual[x])),
                                             std::abs(qBlue(expected[x]) - qBlue(actual[x]))});
            total += difference;
            beyondFour += difference > 4 ? 1 : 0;
            largest = std::max(largest, difference);
        }
    }
    const qint64 pixels = qint64(direct.width()) * direct.height();
    const QString figures = QStringLiteral("mean %1, beyond 4 levels %2 of %3 pixels, largest %4")
                                .arg(double(total) / double(pixels))
                                .arg(beyondFour)
                                .arg(pixels)
                                .arg(largest);
    // What a JPEG decoder's own choices change: only at sharp edges of colour, and not on average.
    QVERIFY2(double(total) / double(pixels) < 0.6, qPrintable(figures));
    QVERIFY2(beyondFour * 200 < pixels, qPrintable(figures));
    qInfo("%s", qPrintable(figures));
}

QTEST_MAIN(TestCoverPhoto)
#include "tst_coverphoto.moc"
