#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One entry of the local crash log, stored under "crash:" + id in the analytics box.
struct CrashReport {
    static constexpr const char16_t *kind = u"crashReport";

    QString id;
    // UTC.
    DateTime recordedAt;
    QString errorType;
    QString message;
    QString stackTrace;
    bool fatal = false;
    std::optional<QString> context;
    ValueMap metadata;

    // "kind", "id", "recordedAt" (UTC ISO-8601 text), "errorType", "message", "stackTrace",
    // "fatal", "context", "metadata".
    ValueMap toMap() const;
    // FormatError or TypeError when "id" or "recordedAt" is missing or not text, the time
    // does not parse, or a field has the wrong type. Missing or null fields default:
    // "Unknown", "Unknown error", "", false, none; metadata that is not a map reads as none.
    static CrashReport fromMap(const ValueMap &map);

    bool operator==(const CrashReport &other) const = default;
};

} // namespace vevuvi
