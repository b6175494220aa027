#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QMainWindow window;
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
