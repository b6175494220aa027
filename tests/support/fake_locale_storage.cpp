/*
 * Runs the hook before looking at `failure` and `code`, so the hook can still change either.
 */
#include "support/fake_locale_storage.h"

#include "core/errors/core_error.h"

namespace vevuvi::testing {

std::optional<QString> FakeLocaleStorage::readLocaleCode()
{
    ++readCount;
    if (duringRead)
        duringRead();
    if (failure)
        throw StateError(*failure);
    return code;
}

} // namespace vevuvi::testing
