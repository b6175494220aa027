#pragma once

#include "features/fitness/domain/entities/routine.h"

#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class PreferencesPort;

// The routine draft a user has open, with the stored routine it came from, kept under a local
// key of the user so a closed window or a sign-out loses no edit. Never synced. A failing
// preferences box loses the copy, never the edit on screen.
class RoutineDraftStore {
public:
    struct Kept {
        Routine draft;
        std::optional<Routine> original;
    };

    explicit RoutineDraftStore(std::shared_ptr<PreferencesPort> preferences);

    static QString keyFor(const QString &userId);

    std::optional<Kept> read(const QString &userId) const;
    void write(const QString &userId, const Kept &kept) const;
    void clear(const QString &userId) const;

private:
    std::shared_ptr<PreferencesPort> _preferences;
};

} // namespace vevuvi
