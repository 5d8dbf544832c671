#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "fakeUrlOpener.h"
#include "gui/controls/theme.h"
#include "gui/pages/homepage.h"
#include "gui/widgets/linkRunner.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility Guidelines define them.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// A translucent colour laid over an opaque ground, as the screen shows it.
QColor over(QRgb top, const QColor &ground)
{
    const double alpha = qAlpha(top) / 255.0;
    const auto mix = [alpha](int front, int back) {
        return int(std::lround(alpha * front + (1 - alpha) * back));
    };
    return QColor(mix(qRed(top), ground.red()), mix(qGreen(top), ground.green()), mix(qBlue(top), ground.blue()));
}

// The page's gradient runs between these two; since luminance is convex along the run, a colour that contrasts
// enough with both ends contrasts enough with every colour in between.
const QList<QColor> pageGrounds{QColor(pageColour), QColor(gradientBottom)};

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void shouldKeepTextReadableOnItsGround_data();
    void shouldKeepTextReadableOnItsGround();
    void shouldKeepFocusMarksAndScrollBarsVisible_data();
    void shouldKeepFocusMarksAndScrollBarsVisible();
    void shouldPaintThePageWithTheCheckedGradient();
};

void TestContrast::shouldKeepTextReadableOnItsGround_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    const QPalette dialog = QApplication::palette();

    for (int end = 0; end < pageGrounds.size(); ++end) {
        const QColor ground = pageGrounds.at(end);
        const char *where = end == 0 ? "top" : "bottom";
        QTest::addRow("panel, table and quiet status line at the page's %s", where) << QColor(lightText) << ground;
        QTest::addRow("selected row at the page's %s", where) << QColor(lightText) << over(selectedRowOverlay, ground);
        QTest::addRow("table header at the page's %s", where) << QColor(lightText) << over(headerOverlay, ground);
        QTest::addRow("status details at the page's %s", where) << QColor(lightText) << over(detailsGround, ground);
    }
    QTest::newRow("status line: warning") << QColor(warningText) << QColor(warningGround);
    QTest::newRow("status line: failure") << QColor(failureText) << QColor(failureGround);
    QTest::newRow("connect status over a white sky") << QColor(lightText) << over(connectStatusGround, Qt::white);
    QTest::newRow("Connect pill button's text") << QColor(pageColour) << QColor(Qt::white);
    QTest::newRow("editor's messages and failed Test") << QColor(dialogErrorText) << dialog.color(QPalette::Window);
    QTest::newRow("dialog text") << dialog.color(QPalette::WindowText) << dialog.color(QPalette::Window);
    QTest::newRow("button label") << dialog.color(QPalette::ButtonText) << dialog.color(QPalette::Button);
}

void TestContrast::shouldKeepTextReadableOnItsGround()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    const double ratio = contrast(text, ground);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), ground.name()).arg(ratio)));
}

void TestContrast::shouldKeepFocusMarksAndScrollBarsVisible_data()
{
    QTest::addColumn<QList<QColor>>("marks");
    QTest::addColumn<QColor>("ground");
    const QPalette dialog = QApplication::palette();
    const QList<QColor> ring{QColor(focusRingOuter), QColor(focusRingInner)};

    for (int end = 0; end < pageGrounds.size(); ++end) {
        const QColor ground = pageGrounds.at(end);
        const char *where = end == 0 ? "top" : "bottom";
        QTest::addRow("focus ring at the page's %s", where) << ring << ground;
        QTest::addRow("table row's ring on a selected row at the page's %s", where)
            << ring << over(selectedRowOverlay, ground);
        QTest::addRow("scroll bar handle at the page's %s", where)
            << QList<QColor>{over(scrollHandle, ground)} << ground;
    }
    QTest::newRow("focus ring on a dialog") << ring << dialog.color(QPalette::Window);
    QTest::newRow("focus ring on a button") << ring << dialog.color(QPalette::Button);
    QTest::newRow("focus ring on a field") << ring << dialog.color(QPalette::Base);
}

void TestContrast::shouldKeepFocusMarksAndScrollBarsVisible()
{
    QFETCH(QList<QColor>, marks);
    QFETCH(QColor, ground);
    // One line of a two-tone mark is enough: it is the one that stands out on this ground.
    double best = 0;
    for (const QColor &mark : marks) {
        best = std::max(best, contrast(mark, ground));
    }
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("on %1: %2:1").arg(ground.name()).arg(best)));
}

void TestContrast::shouldPaintThePageWithTheCheckedGradient()
{
    const QByteArray key(16, '\0');
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    LinkRunner runner(link);
    FakeUrlOpener urlOpener;
    HomePage page(alarms, runner, urlOpener);
    page.resize(1100, 600);
    const QImage shot = page.grab().toImage();
    // Away from every control: the page's own ground at its top and bottom rows.
    const int x = page.width() / 2;
    QCOMPARE(shot.pixelColor(x, 0).name(), QColor(pageColour).name());
    const QColor bottom = shot.pixelColor(x, shot.height() - 1);
    QVERIFY2(contrast(bottom, QColor(gradientBottom)) < 1.05, qPrintable(bottom.name()));
    link.dispose();
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
