/*
 * Links widgets to the shared machine: its change signal and state pass outward, events pass
 * inward, and events are dropped once the machine is closed.
 */
#include "features/auth/presentation/widgets/auth_state_host.h"

#include "features/auth/presentation/auth_bloc.h"

namespace vevuvi {

AuthBlocHost::AuthBlocHost(std::shared_ptr<AuthBloc> bloc, QObject *parent)
    : AuthStateHost(parent), _bloc(std::move(bloc))
{
    connect(_bloc.get(), &StateMachineBase::changed, this, &AuthStateHost::changed);
}

const AuthState &AuthBlocHost::state() const
{
    return _bloc->state();
}

void AuthBlocHost::add(AuthEvent event)
{
    if (!_bloc->isClosed())
        _bloc->add(std::move(event));
}

} // namespace vevuvi
