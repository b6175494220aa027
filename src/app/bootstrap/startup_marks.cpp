/*
 * Prints timing lines as the start passes named points, if the environment variable is set. Direct
 * calls, the first-paint filter and the subscription to saved records all end in markStartup,
 * which drops repeated names and then calls the listener. whenFirstPainted watches paints in the
 * same way but runs its callback whether or not marks are on. The shared state is held in unlocked
 * function statics, so marking belongs on the GUI thread.
 */
#include "app/bootstrap/startup_marks.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/feature_data_changed_event.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vevuvi {

namespace {

// The variable is looked up once; changing it later in the process has no effect.
bool marksOn()
{
    static const bool on = std::getenv("VEVUVI_STARTUP_MARKS") != nullptr;
    return on;
}

double milliseconds(clockid_t clock)
{
    // For example, 2 s and 500000000 ns give 2000 + 500 = 2500 ms.
    timespec ts{};
    ::clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// Marks once, at the first paint of the widget or of anything inside it, and goes.
class FirstPaintMark : public QObject {
public:
    FirstPaintMark(QWidget *widget, const char *name) : QObject(widget), _widget(widget), _name(name)
    {
        // The filter sits on the application because a child's paint event is not sent to its
        // parent, and a paint of any descendant counts here. As a child of the widget, this object
        // goes with it if no paint ever comes.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && _widget
            && (watched == _widget || _widget->isAncestorOf(static_cast<QWidget *>(watched)))) {
            // Removed before marking, since deleteLater acts only later and further paints could
            // arrive until then.
            qApp->removeEventFilter(this);
            markStartup(_name.c_str());
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> _widget;
    std::string _name;
};

class FirstPaintThen : public QObject {
public:
    FirstPaintThen(QWidget *widget, std::function<void()> then)
        : QObject(widget), _widget(widget), _then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!_fired && event->type() == QEvent::Paint && watched->isWidgetType()
            && (watched == _widget || _widget->isAncestorOf(static_cast<QWidget *>(watched)))) {
            _fired = true;
            qApp->removeEventFilter(this);
            // The filter sees the event before the widget has painted, so the callback waits for
            // the next turn of the event loop. With this object as context, the timer is dropped
            // if the widget dies first.
            QTimer::singleShot(0, this, [this] {
                // Moved to a local because the callback may destroy the widget, and this object
                // and its members with it.
                const std::function<void()> then = std::move(_then);
                deleteLater();
                if (then)
                    then();
            });
        }
        return false;
    }

private:
    QWidget *_widget;
    std::function<void()> _then;
    bool _fired = false;
};

std::function<void(const char *)> &listener()
{
    static std::function<void(const char *)> f;
    return f;
}

} // namespace

void setStartupMarkListener(std::function<void(const char *name)> f)
{
    listener() = std::move(f);
}

void markStartup(const char *name)
{
    if (!marksOn())
        return;
    // Holds copies of the names and compares by content, so a temporary string such as the one
    // built in markSavesOf is a valid argument.
    static QSet<QByteArray> marked;
    if (marked.contains(name))
        return;
    marked.insert(name);
    std::fprintf(stderr, "vevuvi-startup %s wall_ms=%.3f cpu_ms=%.3f\n", name, milliseconds(CLOCK_REALTIME),
                 milliseconds(CLOCK_PROCESS_CPUTIME_ID));
    // The line must be out before the listener runs, as the listener may end the process.
    std::fflush(stderr);
    if (listener())
        listener()(name);
}

void markSavesOf(ServiceLocator &container)
{
    if (!marksOn() || !container.isRegistered<EventBus>())
        return;
    // Static, so that listening goes on after this call returns; a repeated start assigns its new
    // subscription over the old one.
    static Subscription saves;
    saves = container.get<EventBus>()->on<FeatureDataChangedEvent>().listen([](const FeatureDataChangedEvent &event) {
        markStartup(("saved-" + featureDataKindKey(event.kind()).toUtf8()).constData());
    });
}

void whenFirstPainted(QWidget *widget, std::function<void()> then)
{
    if (widget)
        new FirstPaintThen(widget, std::move(then));
}

void markFirstPaint(QWidget *widget, const char *name)
{
    if (marksOn() && widget)
        new FirstPaintMark(widget, name);
}

} // namespace vevuvi
