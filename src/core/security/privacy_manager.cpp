/*
 * Tracks the privacy switch and the window's lifecycle state and announces changes through
 * changed(). start() loads the switch from storage and then subscribes to the window, whose events
 * arrive in didChangeAppLifecycleState(). Coroutines that resume after a storage call check a
 * QPointer before touching members, as the manager may be gone by then.
 */
#include "core/security/privacy_manager.h"

#include "core/security/clipboard.h"
#include "core/security/secure_storage_service.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

PrivacyManager::PrivacyManager(std::shared_ptr<SecureStorageService> storage,
                               std::shared_ptr<WindowLifecycle> lifecycle, std::shared_ptr<Clipboard> clipboard,
                               QObject *parent)
    : QObject(parent), _storage(std::move(storage)), _lifecycle(std::move(lifecycle)), _clipboard(std::move(clipboard))
{
}

PrivacyManager::~PrivacyManager() = default;

QCoro::Task<void> PrivacyManager::start()
{
    // A second call during the read returns at once, without waiting for the first to finish.
    if (_started || _starting)
        co_return;
    _starting = true;
    QPointer<PrivacyManager> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await _storage->read(QString::fromUtf16(enabledKey));
    } catch (...) {
        // Cleared so that start() can be tried again after a failed read.
        if (self)
            _starting = false;
        throw;
    }
    if (!self)
        co_return;
    _starting = false;
    // Only the exact text "true" switches the mode on; a missing entry leaves it off.
    _privacyModeEnabled = stored == u"true"_s;
    if (_lifecycle) {
        _lifecycleState = _lifecycle->currentState();
        _subscription = _lifecycle->observe([this](AppLifecycleState state) { didChangeAppLifecycleState(state); });
    }
    _started = true;
    Q_EMIT changed();
}

void PrivacyManager::didChangeAppLifecycleState(AppLifecycleState state)
{
    _lifecycleState = state;
    if (isBackgroundState(state) && _clipboard) {
        try {
            if (_clipboard->ownsContent())
                _clipboard->setText(QString());
        } catch (...) {
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> PrivacyManager::setPrivacyModeEnabled(bool enabled)
{
    if (enabled == _privacyModeEnabled)
        co_return;
    _privacyModeEnabled = enabled;
    QPointer<PrivacyManager> self(this);
    co_await _storage->write(QString::fromUtf16(enabledKey), enabled ? u"true"_s : u"false"_s);
    if (self)
        Q_EMIT changed();
}

void PrivacyManager::dispose()
{
    if (_started) {
        _subscription.cancel();
        _started = false;
    }
}

} // namespace vevuvi
