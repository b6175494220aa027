/*
 * Checks a zone registry on three points: the four zones it holds from the start, with Asia/Tehran
 * current; the refusal of an id that is already taken unless replacement is asked for; and the
 * rejection of blank ids. Each test builds its own service, so a zone registered in one is not
 * seen in another.
 */
#include "core/notifications/timezone_service.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

TEST(TimezoneService_Construct, RegistersFixedZonesWithTehranCurrent)
{
    const DateTime fixedNow = DateTime::utc(2024, 3, 20, 8, 30);
    TimezoneService service([fixedNow] { return fixedNow; });
    EXPECT_EQ(service.zoneIds(), (QStringList{u"UTC"_s, u"Etc/UTC"_s, u"Asia/Tehran"_s, u"device-local"_s}));
    EXPECT_EQ(service.currentZoneId(), u"Asia/Tehran"_s);
    // 12600 seconds is 3 h 30 min, the offset of Tehran ahead of UTC.
    EXPECT_EQ(service.currentZone().offsetAt(fixedNow), Duration(std::chrono::seconds(12600)));
    EXPECT_EQ(service.zone(u"UTC"_s)->offsetAt(fixedNow), Duration::zero());
    EXPECT_TRUE(service.zone(u"device-local"_s)->isDeviceLocal());
    EXPECT_EQ(service.utcNow(), fixedNow);
}

TEST(TimezoneService_Register, TakenIdNeedsReplaceAndIdsAreTrimmed)
{
    TimezoneService service({});
    try {
        service.registerZone(AppTimeZone::fixed(u" UTC "_s, 1h));
        FAIL() << "registered twice";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Timezone \"UTC\" is already registered."_s);
    }
    // The refused call left the first zone in place: its offset is still zero, not one hour.
    EXPECT_EQ(service.zone(u"UTC"_s)->offsetAt(DateTime()), Duration::zero());

    service.registerZone(AppTimeZone::fixed(u" UTC "_s, 1h), true);
    EXPECT_EQ(service.zone(u"UTC"_s)->offsetAt(DateTime()), Duration(1h));
    // Replacing swaps the zone under its id, so the count stays at the initial four.
    EXPECT_EQ(service.zoneIds().size(), 4);

    service.registerZone(AppTimeZone::fixed(u"\tEurope/Berlin "_s, 1h));
    EXPECT_TRUE(service.isRegistered(u"Europe/Berlin"_s));
}

TEST(TimezoneService_Register, BlankId_FailsWithZoneIdError)
{
    TimezoneService service({});
    for (const QString &id : {u""_s, u"   "_s}) {
        try {
            service.registerZone(AppTimeZone(id));
            FAIL() << "blank id accepted";
        } catch (const ArgumentValueError &error) {
            EXPECT_EQ(error.name(), u"zone.id"_s);
            EXPECT_EQ(error.message(), u"Zone id cannot be empty."_s);
            // The error carries the id as it was given, spaces included.
            EXPECT_EQ(error.invalidValue(), Value(id));
        }
    }
    EXPECT_EQ(service.zoneIds().size(), 4);
}

} // namespace
} // namespace vevuvi
