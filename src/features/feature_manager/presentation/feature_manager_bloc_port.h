#pragma once

#include "core/shared/state_machine.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// One feature of the registry with its switches.
struct AppFeature {
    QString id;
    bool enabled = false;
    bool showInToday = false;
    bool showInQuickAdd = false;

    friend bool operator==(const AppFeature &, const AppFeature &) = default;
};

enum class FeatureManagerStatus { initial, loading, ready, failure };

struct FeatureManagerState {
    FeatureManagerStatus status = FeatureManagerStatus::initial;
    QList<AppFeature> features;

    std::optional<AppFeature> feature(const QString &id) const
    {
        for (const AppFeature &f : features) {
            if (f.id == id)
                return f;
        }
        return std::nullopt;
    }
    // False for an unknown id.
    bool isEnabled(const QString &id) const
    {
        const auto f = feature(id);
        return f && f->enabled;
    }
    // False when the feature is unknown or disabled, else its flag.
    bool showInToday(const QString &id) const
    {
        const auto f = feature(id);
        return f && f->enabled && f->showInToday;
    }
    bool showInQuickAdd(const QString &id) const
    {
        const auto f = feature(id);
        return f && f->enabled && f->showInQuickAdd;
    }

    friend bool operator==(const FeatureManagerState &, const FeatureManagerState &) = default;
};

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
    void add(FeatureManagerEvent) override { emitState(FeatureManagerState{FeatureManagerStatus::ready, {}}); }
};

// The registry's default of a feature id (its `enabled`), none for an id it does not know.
// The registry itself is not built yet, so it knows none.
inline std::optional<bool> featureRegistryDefault(const QString &)
{
    return std::nullopt;
}

} // namespace vevuvi
