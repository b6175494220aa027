#pragma once

#include <qcoro/qcorotask.h>

namespace vevuvi {

// Whether this installation has seen the current product intro.
class ProductIntroPreferenceStore {
public:
    static constexpr int currentVersion = 1;

    virtual ~ProductIntroPreferenceStore() = default;

    // True when the stored version is a number whose whole part is at least the current one.
    virtual bool hasSeenCurrentVersion() const = 0;
    // Records the current version as seen and flushes it.
    virtual QCoro::Task<void> markCurrentVersionSeen() = 0;
};

} // namespace vevuvi
