// Loaded into the packaged executable with LD_PRELOAD by scripts/check-package.sh, so that the very binary a user
// installs is driven, through its own main() and command line. Once the window is up it presses Connect and ends
// the tool: status 0 when the alarm page opened, 3 when the error dialog came instead (its text on standard error),
// 4 when neither happened in time.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int pollMs = 50;
constexpr int attemptLimitMs = 20000;

template <typename Widget> Widget *visibleWidget(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return qobject_cast<Widget *>(widget);
        }
    }
    return nullptr;
}

void watchAttempt(int remainingMs)
{
    if (visibleWidget<QWidget>(QStringLiteral("homePage"))) {
        std::fputs("probe: connected, the alarm page is open\n", stdout);
        QCoreApplication::exit(0);
    } else if (auto *dialog = visibleWidget<QMessageBox>(QStringLiteral("connectErrorDialog"))) {
        // The details name the library's file and where its path came from.
        std::fprintf(stderr, "probe: %s\n%s\n%s\n", qPrintable(dialog->text()), qPrintable(dialog->informativeText()),
                     qPrintable(dialog->detailedText()));
        QCoreApplication::exit(3);
    } else if (remainingMs <= 0) {
        std::fputs("probe: Connect led neither to the alarm page nor to the error dialog\n", stderr);
        QCoreApplication::exit(4);
    } else {
        QTimer::singleShot(pollMs, qApp, [remainingMs]() { watchAttempt(remainingMs - pollMs); });
    }
}

void pressConnect(int remainingMs)
{
    auto *button = visibleWidget<QPushButton>(QStringLiteral("connectButton"));
    if (!button && remainingMs > 0) {
        QTimer::singleShot(pollMs, qApp, [remainingMs]() { pressConnect(remainingMs - pollMs); });
        return;
    }
    if (!button) {
        std::fputs("probe: no Connect button was shown\n", stderr);
        QCoreApplication::exit(4);
        return;
    }
    button->click();
    watchAttempt(attemptLimitMs);
}

void start()
{
    QTimer::singleShot(0, qApp, []() { pressConnect(attemptLimitMs); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
