/*
 * Gives the main window its title and its initial size.
 */
#include "main_window.h"

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tervane Servicetool"));
    resize(1024, 720);
}
