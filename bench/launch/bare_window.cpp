// The yardstick of the launch benchmark: the least a Qt Widgets program does
// to put a window of the game's size on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(783, 526);
    window.show();
    return app.exec();
}
