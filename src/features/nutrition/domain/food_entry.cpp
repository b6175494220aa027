/*
 * Gives each meal its Persian label, with a shared last return for other and for a value outside
 * the enum.
 */
#include "features/nutrition/domain/food_entry.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString mealTypeLabel(MealType meal)
{
    // Has no default, so a compiler that checks enum switches can warn when a new meal lacks a
    // label.
    switch (meal) {
    case MealType::breakfast:
        return u"صبحانه"_s;
    case MealType::snack:
        return u"میان‌وعده"_s;
    case MealType::lunch:
        return u"ناهار"_s;
    case MealType::afternoonSnack:
        return u"عصرانه"_s;
    case MealType::dinner:
        return u"شام"_s;
    case MealType::other:
        break;
    }
    return u"سایر"_s;
}

} // namespace vevuvi
