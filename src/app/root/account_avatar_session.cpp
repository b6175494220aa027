/*
 * Wraps a page in a widget that keeps an avatar cubit in step with the signed-in user.
 * withAccountAvatarSession picks the cubit and the app state machine, the constructor binds the
 * first user, and onAppState compares each later state with the remembered one. Widgets below
 * reach the cubit by walking up their parents in cubitFor. Without a cubit the wrapper still shows
 * its child.
 */
#include "app/root/account_avatar_session.h"

#include "app/state/app_bloc.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/account/presentation/account_avatar_cubit_port.h"

#include <QVBoxLayout>

namespace vevuvi {
namespace {

std::optional<User> userOf(const AppState &state)
{
    return state.session ? std::optional<User>(state.session->user) : std::nullopt;
}

} // namespace

QWidget *withAccountAvatarSession(ServiceLocator &container, const PageContext &context, QWidget *child)
{
    // Stands in when the context has no state. The constructor reads the state without keeping a
    // reference to it.
    static const AppState none;
    std::shared_ptr<AccountAvatarCubitPort> cubit = scopedMachine<AccountAvatarCubitPort>(context);
    if (!cubit)
        cubit = registeredOrNull<AccountAvatarCubitPort>(container);
    std::shared_ptr<Cubit<AppState>> appStates = scopedMachine<AppBloc>(context);
    return new AccountAvatarSession(context.state ? *context.state : none, std::move(cubit), std::move(appStates),
                                    child);
}

AccountAvatarSession::AccountAvatarSession(const AppState &state, std::shared_ptr<AccountAvatarCubitPort> cubit,
                                           std::shared_ptr<Cubit<AppState>> appStates, QWidget *child, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _appStates(std::move(appStates)), _child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the child a child widget of this session, which then owns it.
    layout->addWidget(child);

    const std::optional<User> user = userOf(state);
    _userId = user ? std::optional<QString>(user->id) : std::nullopt;
    _avatarPresent = user && user->avatarPresent;
    _refreshing = state.isRefreshing;
    // An empty user is passed on too, so a signed-out start clears the binding rather than
    // skipping it.
    if (_cubit)
        _cubit->bindAccount(user);
    if (_appStates) {
        connect(_appStates.get(), &StateMachineBase::changed, this, [this] { onAppState(_appStates->state()); });
    }
}

void AccountAvatarSession::onAppState(const AppState &next)
{
    const std::optional<User> user = userOf(next);
    const std::optional<QString> userId = user ? std::optional<QString>(user->id) : std::nullopt;
    const bool avatarPresent = user && user->avatarPresent;
    // True only on the step from refreshing to not refreshing: true then false counts, true then
    // true does not.
    const bool refreshEnded = _refreshing && !next.isRefreshing;
    const bool react = userId != _userId || avatarPresent != _avatarPresent || refreshEnded;
    // Remembered before the early return, so the next state is compared with this one even when
    // nothing is done now.
    _userId = userId;
    _avatarPresent = avatarPresent;
    _refreshing = next.isRefreshing;
    if (!react || !_cubit)
        return;
    // Asks the cubit what it holds, since the fields above already carry the new values. If it is
    // bound to user A with an avatar and a refresh ends unchanged, it loads again; if A's flag has
    // turned false, it is bound anew.
    if (user && _cubit->boundAccountId() == user->id && _cubit->boundAvatarPresent() == user->avatarPresent) {
        if (user->avatarPresent)
            _cubit->retryLoad();
        return;
    }
    _cubit->bindAccount(user);
}

std::shared_ptr<AccountAvatarCubitPort> AccountAvatarSession::cubitFor(const QWidget *widget)
{
    // The search starts at the widget itself and stops at the first session, even if that
    // session's cubit is null.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *session = qobject_cast<const AccountAvatarSession *>(w))
            return session->cubit();
    }
    return nullptr;
}

} // namespace vevuvi
