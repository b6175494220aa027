// The travel changes: validation, the trip's days, the packing order, and that a failed
// itinerary save leaves no mirror behind.
#include "features/travel/domain/travel_use_cases.h"

#include "core/errors/app_exception.h"
#include "features/travel/domain/travel_memory.h"
#include "features/travel/domain/travel_validator.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Mirrors kept as a set of live ids; each new one gets the next number.
class KeptMirrors final : public TravelPlannerPort {
public:
    // Public so that a test can drop an id, as if the mirror had been deleted elsewhere, and
    // compare the set before and after a call.
    QSet<QString> live;
    // Only goes up and is shared by tasks and events, so the id of a deleted mirror isn't handed
    // out again.
    int made = 0;

    // Answers with the ids the item should now carry; a side whose flag is off stays unset.
    QCoro::Task<TravelPlannerLink> syncLinks(TravelItineraryItem item, Trip) override
    {
        TravelPlannerLink link;
        if (item.addToPlanner)
            link.taskId = keep(item.linkedTaskId, u"task"_s);
        if (item.addToCalendar)
            link.calendarEventId = keep(item.linkedCalendarEventId, u"event"_s);
        co_return link;
    }
    QCoro::Task<void> deleteLinks(TravelItineraryItem item) override
    {
        if (item.linkedTaskId)
            live.remove(*item.linkedTaskId);
        if (item.linkedCalendarEventId)
            live.remove(*item.linkedCalendarEventId);
        co_return;
    }

private:
    // Keeps an id that is still live and makes a new mirror otherwise. A first item gets "task1"
    // and "event2"; if "task1" then vanishes, the next sync makes "task3".
    QString keep(const std::optional<QString> &id, const QString &kind)
    {
        if (id && live.contains(*id))
            return *id;
        // The local hides the counter of the same name, hence the this-> on the right.
        const QString made = kind + QString::number(++this->made);
        live.insert(made);
        return made;
    }
};

// Runs a call and returns the message of its AppException, or an empty string when it went
// through, so {} in the tables below means "accepted". Exceptions of other types pass on and fail
// the test.
QString messageOf(const std::function<void()> &run)
{
    try {
        run();
    } catch (const AppException &error) {
        return error.message();
    }
    return {};
}

class TravelUseCasesTest : public ::testing::Test {
protected:
    // The default member initializers have run by the time this body starts, so the services share
    // the very store, mirrors and clock that the tests inspect.
    TravelUseCasesTest()
    {
        services = {travel, std::make_shared<TravelValidator>(), mirrors, std::make_shared<testing::FakeUuidService>(),
                    clock};
        // The trip most tests work on, 10 to 14 June with both days included. It goes straight
        // into the map, without the checks of CreateTrip.
        Trip june;
        june.id = u"t"_s;
        june.title = u"شیراز"_s;
        june.destination = u"شیراز"_s;
        june.startDate = DateTime::local(2025, 6, 10);
        june.endDate = DateTime::local(2025, 6, 14);
        june.createdAt = DateTime::local(2025, 6, 1);
        travel->trips.insert(june.id, june);
    }

    // Leaves the planner and calendar flags at their defaults; the mirror tests count on both
    // being on, which gives each added item two mirrors.
    NewItineraryItem at(DateTime start, DateTime end) const
    {
        return NewItineraryItem{.tripId = u"t"_s, .title = u"بازدید"_s, .startAt = start, .endAt = end};
    }

    std::shared_ptr<testing::MemoryTravel> travel = std::make_shared<testing::MemoryTravel>();
    std::shared_ptr<KeptMirrors> mirrors = std::make_shared<KeptMirrors>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 1, 10));
    TravelServices services;
};

TEST_F(TravelUseCasesTest, ATripLastsAtMost366CalendarDays_AndGetsItsRules)
{
    const DateTime start = DateTime::local(2025, 3, 1);
    struct Case {
        const char *name;
        NewTrip trip;
        QString message;
    };
    const QString title81(81, u'س');
    // The limit counts both end days. 1 March 2025 to 1 March 2026 is 365 days on, so 366 calendar
    // days, and passes; one day more is refused. A destination of blanks counts as missing, and a
    // name may have exactly 80 characters.
    for (const Case &c : std::vector<Case>{
             {"365 days on", {u"سفر"_s, u"شیراز"_s, start, DateTime::local(2026, 3, 1)}, {}},
             {"366 days on",
              {u"سفر"_s, u"شیراز"_s, start, DateTime::local(2026, 3, 2)},
              u"مدت یک سفر نمی‌تواند بیشتر از ۳۶۶ روز باشد."_s},
             {"no destination", {u"سفر"_s, u"  "_s, start, start}, u"مقصد سفر را وارد کنید."_s},
             {"80 characters", {QString(80, u'س'), u"شیراز"_s, start, start}, {}},
             {"81 characters", {title81, u"شیراز"_s, start, start}, u"نام سفر بیش از حد طولانی است."_s},
             {"back before it starts",
              {u"سفر"_s, u"شیراز"_s, start, DateTime::local(2025, 2, 28)},
              u"تاریخ برگشت نمی‌تواند قبل از تاریخ شروع باشد."_s},
             {"101 companions",
              {u"سفر"_s, u"شیراز"_s, start, start, TripStatus::planning, {}, 101},
              u"تعداد همسفران معتبر نیست."_s},
         }) {
        EXPECT_EQ(messageOf([&] { wait(CreateTrip(services).call(c.trip)); }), c.message) << c.name;
    }
    // The table above already proves that this name is refused; this looks at the text attached to
    // the title field.
    try {
        wait(CreateTrip(services).call({title81, u"شیراز"_s, start, start}));
    } catch (const ValidationException &error) {
        EXPECT_EQ(error.fieldErrors().value(u"title"_s), u"حداکثر ۸۰ نویسه."_s);
    }
    // The start is at 15:00 and the return at 00:00 of the same day. It passes because the dates
    // are compared as days, and the stored start is cut to midnight.
    const Trip made = wait(CreateTrip(services).call({u" سفر "_s, u"شیراز"_s, DateTime::local(2025, 3, 1, 15), start}));
    EXPECT_EQ(made.title, u"سفر"_s);
    EXPECT_EQ(made.startDate.hour(), 0);
    EXPECT_EQ(made.currencyCode, u"IRR"_s);
}

TEST_F(TravelUseCasesTest, ItineraryTimesMustBeOrderedShortAndInsideTheTrip)
{
    struct Case {
        const char *name;
        DateTime start;
        DateTime end;
        QString message;
    };
    // The trip's last moment is midnight after 14 June: an item may end exactly there, but 23:00
    // to 01:00 is refused although it is only two hours long. Exactly 24 hours is allowed, one
    // minute more isn't, and an item without any length is refused.
    for (const Case &c : {
             Case{"09:00 to 09:00", DateTime::local(2025, 6, 11, 9), DateTime::local(2025, 6, 11, 9),
                  u"زمان پایان نمی‌تواند قبل از شروع باشد."_s},
             Case{"09:00 to 09:00 the next day", DateTime::local(2025, 6, 11, 9), DateTime::local(2025, 6, 12, 9), {}},
             Case{"24 h and a minute", DateTime::local(2025, 6, 11, 9), DateTime::local(2025, 6, 12, 9, 1),
                  u"هر برنامه سفر باید حداکثر ۲۴ ساعت باشد."_s},
             Case{"23:00 on the last day to 01:00", DateTime::local(2025, 6, 14, 23), DateTime::local(2025, 6, 15, 1),
                  u"برنامه روزانه باید داخل بازه سفر باشد."_s},
             Case{"to midnight after the last day", DateTime::local(2025, 6, 14, 23), DateTime::local(2025, 6, 15), {}},
             Case{"the day before", DateTime::local(2025, 6, 9, 10), DateTime::local(2025, 6, 9, 11),
                  u"برنامه روزانه باید داخل بازه سفر باشد."_s},
         }) {
        EXPECT_EQ(messageOf([&] { wait(AddItineraryItem(services).call(at(c.start, c.end))); }), c.message) << c.name;
    }
}

TEST_F(TravelUseCasesTest, ExpensesAndReservationsFollowTheirRules)
{
    struct Case {
        const char *name;
        std::function<void()> run;
        QString message;
    };
    // The helpers wait for the task to finish, so a refusal is thrown out of the call and reaches
    // messageOf.
    const auto expense = [this](double amount) {
        wait(AddTravelExpense(services).call({u"t"_s, u"ناهار"_s, amount, DateTime::local(2025, 6, 11, 13)}));
    };
    const auto reservation = [this](std::optional<DateTime> start, std::optional<DateTime> end) {
        wait(
            AddTravelReservation(services).call({.tripId = u"t"_s, .title = u"هتل"_s, .startAt = start, .endAt = end}));
    };
    const DateTime noon = DateTime::local(2025, 6, 11, 12);
    // Any amount above zero will do, even 0.5. A reservation may end at the moment it starts,
    // unlike an itinerary item, and may have no end at all.
    for (const Case &c : std::vector<Case>{
             {"expense 0", [&] { expense(0); }, u"مبلغ هزینه باید بیشتر از صفر باشد."_s},
             {"expense 0.5", [&] { expense(0.5); }, {}},
             {"reservation without an end", [&] { reservation(noon, std::nullopt); }, {}},
             {"reservation ending as it starts", [&] { reservation(noon, noon); }, {}},
             {"reservation ending before", [&] { reservation(noon, noon.subtract(std::chrono::minutes(1))); },
              u"زمان پایان رزرو نمی‌تواند قبل از شروع باشد."_s},
         }) {
        EXPECT_EQ(messageOf(c.run), c.message) << c.name;
    }
}

TEST_F(TravelUseCasesTest, ShorteningATripAroundAnItemIsRefusedAndKeepsTheTrip)
{
    // Sits on the trip's last day, so moving the end back to 13 June would leave it outside.
    wait(AddItineraryItem(services).call(at(DateTime::local(2025, 6, 14, 10), DateTime::local(2025, 6, 14, 11))));
    // value() returns a copy, so editing it doesn't touch the stored trip that is checked further
    // down.
    Trip shorter = travel->trips.value(u"t"_s);
    shorter.endDate = DateTime::local(2025, 6, 13);
    try {
        wait(UpdateTrip(services).call(shorter));
        // Without this an accepted update would slip past the catch unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const ValidationException &error) {
        EXPECT_EQ(
            error.message(),
            u"بازه جدید سفر با بعضی برنامه‌های روزانه سازگار نیست. ابتدا آن برنامه‌ها را جابه‌جا یا حذف کن."_s);
        // Both dates are marked, though only the end was moved.
        EXPECT_EQ(error.fieldErrors().value(u"startDate"_s),
                  u"برنامه‌ای خارج از بازه جدید وجود دارد."_s);
        EXPECT_EQ(error.fieldErrors().value(u"endDate"_s),
                  u"برنامه‌ای خارج از بازه جدید وجود دارد."_s);
    }
    // The refusal has to come before the save, so the old end date is still stored.
    EXPECT_EQ(travel->trips.value(u"t"_s).endDate, DateTime::local(2025, 6, 14));
    // With the old end back, the item on 14 June fits again and the update passes, with the title
    // trimmed.
    shorter.endDate = DateTime::local(2025, 6, 14);
    shorter.title = u" تازه "_s;
    EXPECT_EQ(wait(UpdateTrip(services).call(shorter)).title, u"تازه"_s);
}

TEST_F(TravelUseCasesTest, PackingItemsTakeTheCountAsTheirPlace_AndAGoneItemIsNotWrittenBack)
{
    QList<TravelChecklistItem> added;
    for (int i = 0; i < 3; ++i)
        added.append(
            wait(AddChecklistItem(services).call(u"t"_s, u"گذرنامه"_s, TravelChecklistCategory::documents, true)));
    // Three adds take the places 0, 1 and 2. After one delete two items are left, so the next add
    // gets 2 as well, the same place as the last of the first three.
    EXPECT_EQ(added[2].sortOrder, 2);
    wait(DeleteChecklistItem(services).call(added[0].id));
    EXPECT_EQ(wait(AddChecklistItem(services).call(u"t"_s, u"کلاه"_s, TravelChecklistCategory::other, false)).sortOrder,
              2);

    // The toggle works from the stored state, so a second call with the same id undoes the first.
    const TravelChecklistItem packed = wait(ToggleChecklistItem(services).call(added[1].id));
    EXPECT_TRUE(packed.isPacked);
    EXPECT_FALSE(wait(ToggleChecklistItem(services).call(added[1].id)).isPacked);

    // A copy of the row deleted above. The store's save would insert it again, so the update must
    // look it up first and refuse.
    TravelChecklistItem gone = added[0];
    gone.title = u"عینک"_s;
    EXPECT_EQ(messageOf([&] { wait(UpdateChecklistItem(services).call(gone)); }), u"آیتم موردنظر پیدا نشد."_s);
    EXPECT_FALSE(travel->checklist.contains(gone.id));
}

TEST_F(TravelUseCasesTest, AFailedItemSaveLeavesNoMirrorBehind)
{
    const NewItineraryItem item = at(DateTime::local(2025, 6, 11, 10), DateTime::local(2025, 6, 11, 11));
    struct Case {
        const char *name;
        // Item saves that pass before one fails.
        int savesBefore;
        std::function<void(const TravelItineraryItem &)> change;
    };
    // Saved while no limit is set; it makes one task and one event mirror, the state each case
    // starts from.
    const TravelItineraryItem stored = wait(AddItineraryItem(services).call(item));
    const QSet<QString> before = mirrors->live;
    ASSERT_EQ(before.size(), 2);
    // An add saves the item more than once, so a limit of 1 lets the row in and fails afterwards;
    // the row must then be taken out again along with its mirrors. The other two fail on their
    // first save, after new mirrors were made.
    for (const Case &c : std::vector<Case>{
             {"add, second save", 1, [&](const TravelItineraryItem &) { wait(AddItineraryItem(services).call(item)); }},
             {"update making mirrors", 0,
              [&](const TravelItineraryItem &s) {
                  // Without its link ids the copy looks unmirrored, so the sync makes two new
                  // mirrors beside the stored ones.
                  TravelItineraryItem edited = s;
                  edited.linkedTaskId.reset();
                  edited.linkedCalendarEventId.reset();
                  wait(UpdateItineraryItem(services).call(edited));
              }},
             {"toggle after its mirror vanished", 0,
              [&](const TravelItineraryItem &s) {
                  // The row still names this task, but it is no longer live, so the sync replaces
                  // it with a new one before the save fails.
                  mirrors->live.remove(*s.linkedTaskId);
                  wait(ToggleItineraryItem(services).call(s.id));
              }},
         }) {
        SCOPED_TRACE(c.name);
        // Taken before the call, since the toggle case removes a mirror itself. That is why the
        // check below asks for a subset and not for equal sets: no id may be new, but one may be
        // gone.
        const QSet<QString> kept = mirrors->live;
        const int items = int(travel->items.size());
        // The add that set up the stored item has already been counted, and the limit is compared
        // with the running total.
        travel->itemSaves = 0;
        travel->itemSavesBeforeFailure = c.savesBefore;
        EXPECT_THROW(c.change(stored), std::runtime_error);
        travel->itemSavesBeforeFailure = -1;
        EXPECT_TRUE(kept.contains(mirrors->live)) << "a mirror made by the failed call stayed";
        EXPECT_EQ(travel->items.size(), items);
        // Brings back the task mirror the toggle case dropped and clears away whatever else a case
        // changed.
        mirrors->live = before;
    }
    // After all three failures the stored row still points at its first task, so no id of a
    // removed mirror was written.
    EXPECT_EQ(travel->items.value(stored.id).linkedTaskId, stored.linkedTaskId);
}

TEST_F(TravelUseCasesTest, DeletingATripTakesItsMirrorsFirst)
{
    wait(AddItineraryItem(services).call(at(DateTime::local(2025, 6, 11, 10), DateTime::local(2025, 6, 11, 11))));
    wait(AddItineraryItem(services).call(at(DateTime::local(2025, 6, 12, 10), DateTime::local(2025, 6, 12, 11))));
    // Two items with a task and an event each.
    ASSERT_EQ(mirrors->live.size(), 4);
    // The store drops a trip's itinerary rows together with the trip, and those rows hold the
    // mirror ids, so the mirrors have to be deleted while the rows can still be read.
    wait(DeleteTrip(services).call(u"t"_s));
    EXPECT_TRUE(mirrors->live.isEmpty());
    EXPECT_TRUE(travel->trips.isEmpty());
    EXPECT_EQ(messageOf([&] { wait(GetTripDetails(services).call(u"t"_s)); }), u"سفر موردنظر پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi
