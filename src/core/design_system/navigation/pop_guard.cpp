/*
 * Finds a guard that holds back under a widget and puts its leave question to the user's code as a
 * coroutine. The guards hang in the page's object tree, and _asking is the state that keeps a
 * second question from opening.
 */
#include "core/design_system/navigation/pop_guard.h"

#include <QPointer>
#include <QWidget>

namespace vevuvi {

PopGuard::PopGuard(QWidget *page, HoldsBack holdsBack, ConfirmLeave confirmLeave)
    : QObject(page), _holdsBack(std::move(holdsBack)), _confirmLeave(std::move(confirmLeave))
{
}

PopGuard *PopGuard::install(QWidget *page, HoldsBack holdsBack, ConfirmLeave confirmLeave)
{
    return new PopGuard(page, std::move(holdsBack), std::move(confirmLeave));
}

PopGuard *PopGuard::holdingBack(const QWidget *root)
{
    if (!root)
        return nullptr;
    for (PopGuard *guard : root->findChildren<PopGuard *>()) {
        if (guard->holdsBack())
            return guard;
    }
    return nullptr;
}

bool PopGuard::holdsBack() const
{
    return _holdsBack && _holdsBack();
}

QCoro::Task<bool> PopGuard::confirmLeave()
{
    // Without a question to ask the answer is also false, so the page stays.
    if (_asking || !_confirmLeave)
        co_return false;
    // The guard may be destroyed with its page while the answer is awaited; the guarded pointer
    // keeps the resumed code from writing to it.
    QPointer<PopGuard> self(this);
    _asking = true;
    bool leave = false;
    try {
        QCoro::Task<bool> asked = _confirmLeave();
        leave = co_await std::move(asked);
    } catch (...) {
        if (self)
            self->_asking = false;
        throw;
    }
    if (self)
        _asking = false;
    co_return leave;
}

} // namespace vevuvi
