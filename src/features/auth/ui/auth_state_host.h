#pragma once

#include "features/auth/presentation/auth_event.h"
#include "features/auth/presentation/auth_state.h"

#include <QObject>

#include <memory>

namespace vevuvi {

class AuthBloc;

// What the sign-in pages need of the state machine: its state, its changes, a way in for events.
class AuthStateHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual const AuthState &state() const = 0;
    virtual void add(AuthEvent event) = 0;

Q_SIGNALS:
    void changed();
};

// The real state machine behind the pages.
class AuthBlocHost final : public AuthStateHost {
    Q_OBJECT

public:
    explicit AuthBlocHost(std::shared_ptr<AuthBloc> bloc, QObject *parent = nullptr);
    const AuthState &state() const override;
    void add(AuthEvent event) override;

private:
    std::shared_ptr<AuthBloc> _bloc;
};

} // namespace vevuvi
