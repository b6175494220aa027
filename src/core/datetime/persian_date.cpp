/*
 * Renders a date as text and JSON and hashes it, using the fields as stored.
 */
#include "core/datetime/persian_date.h"

#include "core/shared/value.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString PersianDate::toString() const
{
    // Pads but does not cut, so a longer number keeps its digits.
    const auto pad = [](int value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    return pad(_year, 4) + u'/' + pad(_month, 2) + u'/' + pad(_day, 2);
}

Value PersianDate::toJson() const
{
    return Value(ValueMap{{u"year"_s, _year}, {u"month"_s, _month}, {u"day"_s, _day}});
}

std::size_t PersianDate::hash() const noexcept
{
    // Multiplying between fields makes their order count.
    std::size_t h = 17;
    for (int field : {_year, _month, _day})
        h = h * 31 + std::hash<int>{}(field);
    return h;
}

} // namespace vevuvi
