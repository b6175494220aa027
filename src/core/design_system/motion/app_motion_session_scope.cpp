#include "core/design_system/motion/app_motion_session_scope.h"

#include "core/design_system/motion/app_motion_visit_registry.h"

#include <QVBoxLayout>

namespace vevuvi {

AppMotionSessionScope::AppMotionSessionScope(QString userId, std::optional<QString> sessionId, QWidget *child,
                                             QWidget *parent)
    : QWidget(parent),
      _userId(std::move(userId)),
      _sessionId(std::move(sessionId)),
      _registry(new AppMotionVisitRegistry(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setChild(child);
}

AppMotionSessionScope::~AppMotionSessionScope() = default;

void AppMotionSessionScope::setSession(QString userId, std::optional<QString> sessionId)
{
    if (userId == _userId && sessionId == _sessionId)
        return;
    _userId = std::move(userId);
    _sessionId = std::move(sessionId);
    AppMotionVisitRegistry *old = _registry;
    _registry = new AppMotionVisitRegistry(this);
    delete old;
    Q_EMIT registryReplaced();
}

void AppMotionSessionScope::setChild(QWidget *child)
{
    if (child == _child)
        return;
    delete _child.data();
    _child = child;
    if (child)
        layout()->addWidget(child);
}

AppMotionSessionScope *AppMotionSessionScope::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *scope = qobject_cast<AppMotionSessionScope *>(const_cast<QWidget *>(w)))
            return scope;
    }
    return nullptr;
}

AppMotionVisitRegistry *AppMotionSessionScope::read(const QWidget *context)
{
    AppMotionSessionScope *scope = of(context);
    return scope ? scope->registry() : nullptr;
}

} // namespace vevuvi
