#pragma once

#include "core/shared/json.h"
#include "core/shared/value.h"
#include "fuzz_support.h"

namespace vevuvi::fuzz {

// The input read as a server answer, as the client reads one, handed to `check`; input that is no
// JSON at all ends there.
template <typename Check>
int checkJsonAnswer(const uint8_t *data, size_t size, Check check)
{
    quietApplication();
    Value body;
    try {
        body = parseJsonUtf8(bytesOf(data, size));
    } catch (...) {
        return 0;
    }
    check(body);
    return 0;
}

} // namespace vevuvi::fuzz
