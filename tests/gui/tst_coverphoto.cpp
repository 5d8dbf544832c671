#include "gui/connect/coverPhoto.h"

#include <QImageReader>
#include <QTest>

// The picture decoded ahead for the expected size must never stand in for another size: too small it is enlarged
// and blurred, too large it wastes memory on every window.
class TestCoverPhoto : public QObject
{
    Q_OBJECT

private slots:
    void shouldDecodeForTheSizeAskedWhateverWasExpected_data();
    void shouldDecodeForTheSizeAskedWhateverWasExpected();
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
    QCOMPARE(photo.imageFor(asked).size(), decoded);
    // Asked again after another size, it follows the new size.
    QCOMPARE(photo.imageFor(QSize(1100, 720)).size(), QSize(1152, 720));
    QCOMPARE(photo.imageFor(asked).size(), decoded);
}

void TestCoverPhoto::shouldMatchTheDecodeOfThePictureAtThatSize()
{
    CoverPhoto photo(QSize(1100, 720));
    const QImage image = photo.imageFor(QSize(1100, 720));
    QImageReader reader(QString::fromLatin1(CoverPhoto::path));
    reader.setScaledSize(QSize(1152, 720));
    const QImage direct = reader.read();
    QVERIFY(!direct.isNull());
    // Three bytes a pixel: the largest thing the window holds.
    QCOMPARE(image.format(), QImage::Format_RGB888);
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32), direct.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestCoverPhoto)
#include "tst_coverphoto.moc"
