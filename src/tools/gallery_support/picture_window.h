#pragma once

#include <QPixmap>

#include <memory>

class QWidget;

namespace vevuvi {
class OverlayHost;
}

namespace vevuvi::gallery {

// Lets the events run `turns` times, laying the host's open surface out again after each.
void settle(OverlayHost *host, int turns = 8);

// Lets the events and timers run for `ms` of wall time, sleeping while nothing is due (a busy
// loop would take the processor from everything else running).
void letTimePass(int ms);

// The window a picture is taken in: `width` wide, a phone's 844 high at 390 and 900 otherwise,
// shown offscreen, with an overlay host over all of it.
class PictureWindow {
public:
    explicit PictureWindow(int width);
    // `height` high instead.
    PictureWindow(int width, int height);
    ~PictureWindow();
    PictureWindow(const PictureWindow &) = delete;
    PictureWindow &operator=(const PictureWindow &) = delete;

    OverlayHost *host() const noexcept { return _host; }
    // Shows `content` in the host over the window colour; none leaves the host as it is (a
    // scene that opened a surface over it).
    void show(QWidget *content);
    // The window after `turns` settling passes.
    QPixmap grab(int turns = 8);
    // Closes the host's surfaces and the window, and lets the events run; the destructor does
    // it when not done before.
    void close();

private:
    std::unique_ptr<QWidget> _window;
    OverlayHost *_host = nullptr;
};

} // namespace vevuvi::gallery
