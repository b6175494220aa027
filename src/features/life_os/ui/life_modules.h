#pragma once

#include "features/feature_manager/domain/entities/app_feature.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// One feature's entry on the Life hub, made afresh on every build.
struct LifeModule {
    QString id;
    // The feature's own title.
    QString title;
    QString subtitle;
    QString icon;
    // The route the entry opens.
    QString path;

    friend bool operator==(const LifeModule &, const LifeModule &) = default;
};

// The entry of a feature id, or none for an id without one (the core features among them).
std::optional<LifeModule> lifeModuleFor(const AppFeature &feature);

// The features' entries in their order, those without one left out.
QList<LifeModule> lifeModulesFor(const QList<AppFeature> &features);

// What the hub shows of a feature list: of the enabled features set to show there, the pinned
// ones and those of each domain, in the list's order.
struct LifeModuleLists {
    QList<LifeModule> pinned;
    QList<LifeModule> health;
    QList<LifeModule> growth;
    QList<LifeModule> personal;

    bool hasModules() const { return !health.isEmpty() || !growth.isEmpty() || !personal.isEmpty(); }

    static LifeModuleLists of(const QList<AppFeature> &features);
};

} // namespace vevuvi
