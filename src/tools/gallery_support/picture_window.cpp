/*
 * Turns a widget into a picture through a window that is laid out but not put on screen. The
 * constructor shows the window at a fixed size, show gives the overlay host its content, and grab
 * settles before capturing, because layouts and opened surfaces can need several rounds of events.
 * After close the host is null, so show and grab have to come before it.
 */
#include "tools/gallery_support/picture_window.h"

#include "core/design_system/overlay/overlay_host.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace vevuvi::gallery {

void letTimePass(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void settle(OverlayHost *host, int turns)
{
    for (int pass = 0; pass < turns; ++pass) {
        QApplication::processEvents();
        if (host) {
            if (OverlaySurface *top = host->topSurface())
                top->relayout();
        }
    }
}

PictureWindow::PictureWindow(int width) : PictureWindow(width, width == 390 ? 844 : 900) {}

PictureWindow::PictureWindow(int width, int height) : _window(std::make_unique<QWidget>())
{
    _window->setAttribute(Qt::WA_DontShowOnScreen);
    _window->resize(width, height);
    _host = new OverlayHost(_window.get());
    _host->setGeometry(0, 0, width, height);
    _window->show();
    QApplication::processEvents();
}

PictureWindow::~PictureWindow()
{
    close();
}

void PictureWindow::show(QWidget *content)
{
    if (!content)
        return;
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Window);
    _host->setContent(content);
}

QPixmap PictureWindow::grab(int turns)
{
    settle(_host, turns);
    return _window->grab();
}

void PictureWindow::close()
{
    if (!_window)
        return;
    _host->dismissAll();
    settle(nullptr, 2);
    // The host is a child of the window and dies with it, so its surfaces are dismissed above
    // while it still exists.
    _window.reset();
    _host = nullptr;
    QApplication::processEvents();
    // Without a running event loop, widgets handed to deleteLater wait for one forever.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vevuvi::gallery
