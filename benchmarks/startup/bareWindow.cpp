// The yardstick for the tool's start-up: the least a Qt Widgets program does to show a window of the same size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(1100, 720);
    window.show();
    return QApplication::exec();
}
