#pragma once

#include "app/state/app_state.h"
#include "core/shared/state_machine.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AccountAvatarCubitPort;
class ServiceLocator;
struct PageContext;

// Gives the pages below it the account avatar cubit, bound to the session's user when it is
// created, and re-binds it as the app state changes: on a new user id, a changed avatar flag
// or the end of a refresh. When the bound account and its flag are still the same, a present
// avatar is loaded again and an absent one left alone.
class AccountAvatarSession final : public QWidget {
    Q_OBJECT

public:
    AccountAvatarSession(const AppState &state, std::shared_ptr<AccountAvatarCubitPort> cubit,
                         std::shared_ptr<Cubit<AppState>> appStates, QWidget *child, QWidget *parent = nullptr);

    const std::shared_ptr<AccountAvatarCubitPort> &cubit() const noexcept { return _cubit; }
    QWidget *child() const noexcept { return _child; }

    // The cubit of the nearest session above `widget`, or null.
    static std::shared_ptr<AccountAvatarCubitPort> cubitFor(const QWidget *widget);

private:
    void onAppState(const AppState &next);

    std::shared_ptr<AccountAvatarCubitPort> _cubit;
    std::shared_ptr<Cubit<AppState>> _appStates;
    QWidget *_child;
    std::optional<QString> _userId;
    bool _avatarPresent = false;
    bool _refreshing = false;
};

// The child in an avatar session of the context's state: the scope's avatar cubit (else the
// container's) and the scope's app state machine.
QWidget *withAccountAvatarSession(ServiceLocator &container, const PageContext &context, QWidget *child);

} // namespace vevuvi
