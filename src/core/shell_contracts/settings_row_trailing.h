#pragma once

#include "core/di/service_locator.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

// Trailing elements other features give the settings page's destination rows, by the row's
// key ("support", …). A row with one shows it in place of its disclosure chevron.
class SettingsRowTrailing {
public:
    // Builds a fresh element for one row; the row takes ownership.
    using Build = std::function<QWidget *()>;

    // Adds the builder of `key`'s rows, or replaces the one there.
    void add(const QString &key, Build build) { _builds.insert(key, std::move(build)); }

    // A new element for a row of `key`; null when no feature gives one.
    QWidget *build(const QString &key) const
    {
        const auto found = _builds.constFind(key);
        return found != _builds.cend() && *found ? (*found)() : nullptr;
    }

    // The container's table, registered on first use.
    static std::shared_ptr<SettingsRowTrailing> of(ServiceLocator &container)
    {
        if (!container.isRegistered<SettingsRowTrailing>())
            container.registerSingleton(std::make_shared<SettingsRowTrailing>());
        return container.get<SettingsRowTrailing>();
    }

private:
    QHash<QString, Build> _builds;
};

} // namespace vevuvi
