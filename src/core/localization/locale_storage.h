#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// Where the interface language chosen for the active data scope is kept. Read only: nothing
// in the application writes the choice.
class LocaleStorage {
public:
    virtual ~LocaleStorage() = default;
    // The stored locale code ("fa", "en-US", "en_us", …), or none; throws on a failing read.
    virtual std::optional<QString> readLocaleCode() = 0;
};

} // namespace vevuvi
