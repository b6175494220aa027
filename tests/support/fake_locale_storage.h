#pragma once

#include "core/localization/locale_storage.h"

#include <functional>

namespace vevuvi::testing {

// A stored locale code in memory, with a failing mode and a hook that runs inside a read.
class FakeLocaleStorage final : public LocaleStorage {
public:
    std::optional<QString> code;
    // When set, reads throw a StateError with this message.
    std::optional<QString> failure;
    // Runs inside each read, before the answer.
    std::function<void()> duringRead;
    int readCount = 0;

    std::optional<QString> readLocaleCode() override;
};

} // namespace vevuvi::testing
