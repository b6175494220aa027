#pragma once

#include "core/shared/state_machine.h"

#include <utility>

namespace vevuvi {

// What a screen needs of a feature's state machine: the state it reads and the events it
// sends. The feature's machine implements the port; where a feature registers none, an empty
// one stands in (see SilentMachine).
template <typename S, typename E>
class MachinePort : public Cubit<S> {
public:
    using State = S;
    using Event = E;

    virtual void add(Event event) = 0;

protected:
    explicit MachinePort(S initial = S{}) : Cubit<S>(std::move(initial)) {}
};

// A machine that keeps its first state and ignores every event.
template <typename Port>
class SilentMachine final : public Port {
public:
    void add(typename Port::Event) override {}
};

// What a screen needs of a feature's cubit: a load and the live refresh the router starts.
class LoadingCubitPort : public StateMachineBase {
public:
    virtual void load() = 0;
    virtual void startAutoRefresh() {}
};

template <typename Port>
class SilentCubit final : public Port {
public:
    void load() override {}
};

} // namespace vevuvi
