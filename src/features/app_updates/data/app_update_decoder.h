#pragma once

#include "features/app_updates/domain/app_update_info.h"

namespace vevuvi {

class Value;

// Decodes the update check's answer strictly; every fault throws FormatError with an English
// text, which the API client reports as "malformed_response".
AppUpdateInfo decodeAppUpdate(const Value &json);

} // namespace vevuvi
