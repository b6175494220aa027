/*
 * Turns reservation types and expense categories into Persian labels for display. The names in the
 * enum tables are separate, so changing a label here does not touch them.
 */
#include "features/travel/domain/travel_records.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString travelReservationTypeLabel(TravelReservationType type)
{
    switch (type) {
    case TravelReservationType::flight:
        return u"پرواز"_s;
    case TravelReservationType::train:
        return u"قطار"_s;
    case TravelReservationType::bus:
        return u"اتوبوس"_s;
    case TravelReservationType::hotel:
        return u"اقامت"_s;
    case TravelReservationType::car:
        return u"خودرو"_s;
    case TravelReservationType::activity:
        return u"تفریح و بلیت"_s;
    case TravelReservationType::other:
        // The switch has no default, which lets a compiler that checks enum switches point out a
        // new type without a label.
        break;
    }
    // Reached for other and for a value outside the enum, so the result is never an empty string.
    return u"سایر"_s;
}

QString travelExpenseCategoryLabel(TravelExpenseCategory category)
{
    switch (category) {
    case TravelExpenseCategory::transport:
        return u"رفت‌وآمد"_s;
    case TravelExpenseCategory::stay:
        return u"اقامت"_s;
    case TravelExpenseCategory::food:
        return u"غذا"_s;
    case TravelExpenseCategory::activity:
        return u"تفریح و بازدید"_s;
    case TravelExpenseCategory::shopping:
        return u"خرید"_s;
    case TravelExpenseCategory::other:
        break;
    }
    // As above, also the answer for a value that matches no category.
    return u"سایر"_s;
}

} // namespace vevuvi
