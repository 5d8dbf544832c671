// The yardsticks for the tool's start-up: the least a Qt Widgets program does to show a window of the same size,
// and, with --labelled-button, the same window with one push button that has a text. The second shows what any text
// costs before a window can appear (the fonts, and the accessibility bridge that the first label wakes), which the
// bare window only pays after it is on screen, if ever.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(1100, 720);
    if (QApplication::arguments().contains(QStringLiteral("--labelled-button"))) {
        new QPushButton(QStringLiteral("Connect"), &window);
    }
    window.show();
    return QApplication::exec();
}
