#include "app/applicationIdentity.h"

#include <QApplication>
#include <QFile>
#include <QTest>

// The desktop pairs a window with its menu entry through names the entry repeats; a change on either side alone
// leaves the window without its icon and with a second entry in the dock.
class TestApplicationIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shouldNameTheDesktopEntryItInstalls();
    void shouldCarryItsWindowIconInTheSizesWindowManagersDraw();

private:
    QHash<QString, QString> m_entry;
};

void TestApplicationIdentity::initTestCase()
{
    applyApplicationIdentity();
    QFile file(QStringLiteral(CORVANE_DATA_DIR "/%1.desktop").arg(QGuiApplication::desktopFileName()));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            m_entry.insert(line.left(equals), line.mid(equals + 1));
        }
    }
}

void TestApplicationIdentity::shouldNameTheDesktopEntryItInstalls()
{
    // X11 desktops match the window class, which Qt takes from the application name.
    QCOMPARE(m_entry.value(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
    QCOMPARE(m_entry.value(QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    QCOMPARE(m_entry.value(QStringLiteral("Exec")), QStringLiteral("corvane-classic"));
}

void TestApplicationIdentity::shouldCarryItsWindowIconInTheSizesWindowManagersDraw()
{
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {48, 64}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Transparent corners, an opaque middle: the square of the artwork, not an empty or broken picture.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

QTEST_MAIN(TestApplicationIdentity)
#include "tst_applicationidentity.moc"
