#pragma once

#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

// Turns a local record into the form the server receives; FormatError when it must not be
// synced (too deep, a non-finite number, a forbidden or malformed key, an unsupported value).
class SyncPayloadSanitizer {
public:
    static constexpr int maxDepth = 16;
    static constexpr int maxKeyLength = 128;

    static Value sanitize(const Value &value);
    static ValueMap sanitizeMap(const ValueMap &map);
    // Lower-cased and with everything outside a-z and 0-9 removed, one of the sensitive names.
    static bool isSensitiveKey(const QString &key);
};

// SHA-256 hex of the canonical JSON (keys sorted at every level) of a sanitised record.
QString syncRecordHash(const ValueMap &sanitised);

} // namespace vevuvi
