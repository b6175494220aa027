#pragma once

#include "core/shared/state_machine.h"
#include "features/feature_manager/presentation/feature_manager_state.h"

#include <variant>

namespace vevuvi {

struct FeatureManagerStarted {};
using FeatureManagerEvent = std::variant<FeatureManagerStarted>;

// The feature registry's state machine as the shell and the router read it.
class FeatureManagerBlocPort : public Cubit<FeatureManagerState> {
public:
    virtual void add(FeatureManagerEvent event) = 0;

protected:
    FeatureManagerBlocPort() : Cubit<FeatureManagerState>(FeatureManagerState{}) {}
};

// Knows no features: starting ends ready with an empty list.
class EmptyFeatureManagerBloc final : public FeatureManagerBlocPort {
public:
    void add(FeatureManagerEvent) override { emitState(FeatureManagerState{FeatureManagerStatus::ready, {}, {}}); }
};

} // namespace vevuvi
