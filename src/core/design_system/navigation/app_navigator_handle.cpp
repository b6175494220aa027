/*
 * Links a page stack to the widget tree through a dynamic property on its container. attach()
 * writes the property, and of() and root() find it by walking up from a widget, so pages need no
 * pointer to their stack.
 */
#include "core/design_system/navigation/app_navigator_handle.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vevuvi {
namespace {

constexpr char handleProperty[] = "vevuviNavigatorHandle";

AppNavigatorHandle *handleOn(const QWidget *widget)
{
    const QVariant value = widget->property(handleProperty);
    if (!value.isValid())
        return nullptr;
    // The cast gives null if the property holds some other kind of object.
    return qobject_cast<AppNavigatorHandle *>(value.value<QObject *>());
}

} // namespace

AppNavigatorHandle::AppNavigatorHandle(QObject *parent) : QObject(parent) {}

AppNavigatorHandle::~AppNavigatorHandle() = default;

void AppNavigatorHandle::popUntilFirst()
{
    while (canPop())
        pop();
}

void AppNavigatorHandle::attach(QWidget *container)
{
    // Stored as QObject *, the exact type handleOn() reads back.
    container->setProperty(handleProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    // The property must not outlive the handle.
    QPointer<QWidget> guard(container);
    connect(this, &QObject::destroyed, container, [guard] {
        if (guard)
            guard->setProperty(handleProperty, QVariant());
    });
}

AppNavigatorHandle *AppNavigatorHandle::of(const QWidget *widget)
{
    // Starts at the widget itself, so the container also finds its own handle.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (AppNavigatorHandle *handle = handleOn(w))
            return handle;
    }
    return nullptr;
}

AppNavigatorHandle *AppNavigatorHandle::root(const QWidget *widget)
{
    AppNavigatorHandle *outermost = nullptr;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (AppNavigatorHandle *handle = handleOn(w))
            outermost = handle;
    }
    return outermost;
}

} // namespace vevuvi
