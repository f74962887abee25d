// The yardstick of bench-startup: the least a Qt Widgets program does to show a main window
// with some text in it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.resize(1100, 760);
    window.show();
    return app.exec();
}
