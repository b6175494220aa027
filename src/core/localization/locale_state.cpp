/*
 * Compares two locale states through LocaleConstants::sameLocale, then requires equal status and
 * equal optional error message.
 */
#include "core/localization/locale_state.h"

#include "core/localization/locale_constants.h"

namespace vevuvi {

bool operator==(const LocaleState &a, const LocaleState &b)
{
    return LocaleConstants::sameLocale(a.locale, b.locale) && a.status == b.status && a.errorMessage == b.errorMessage;
}

} // namespace vevuvi
