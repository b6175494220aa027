#include "core/design_system/inputs/app_wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>

namespace vevuvi {

namespace {

QPointer<AppWheelGuard> &installed()
{
    static QPointer<AppWheelGuard> guard;
    return guard;
}

} // namespace

void AppWheelGuard::install()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || installed())
        return;
    auto *guard = new AppWheelGuard(app);
    app->installEventFilter(guard);
    installed() = guard;
}

bool AppWheelGuard::isInstalled()
{
    return !installed().isNull();
}

bool AppWheelGuard::guards(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget);
}

bool AppWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (type == QEvent::Polish) {
        // The wheel must not give them the focus on its way in.
        if (guards(widget) && (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    // A wheel over a line edit inside one of them reaches it next, as the edit leaves it. A
    // scroll bar is a slider, but the wheel is what it is for.
    QWidget *guarded = widget;
    if (!guards(guarded) || guarded->inherits("QScrollBar"))
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == guarded || guarded->isAncestorOf(focus)))
        return false;
    // Ignored and not handled here: the application hands it on to the parent.
    event->ignore();
    return true;
}

} // namespace vevuvi
