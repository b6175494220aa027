#pragma once

#include <QString>

namespace vevuvi {

// A quick action a home-screen widget asked for: what to do, on which record, for which
// account, and the destination it came with.
struct HomeWidgetActionPayload {
    QString type;
    QString itemId;
    QString userId;
    QString family;

    bool operator==(const HomeWidgetActionPayload &) const = default;
};

} // namespace vevuvi
