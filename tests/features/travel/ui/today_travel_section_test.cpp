// The Today travel card: which trip it picks, the loading lines until the four lists arrive,
// the missing essentials, the day label, and a packing change reaching the card live.
#include "features/travel/ui/today_travel_section.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"

#include "features/travel/ui/travel_ui_fixture.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/travel_repository_stub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::testNow;
using testing::tripOn;

// Packing lists kept by trip; the listeners of a trip hear each change. The other lists are empty;
// a trip in `silent` never delivers its reservations.
class LiveTravel final : public testing::TravelRepositoryStub {
public:
    // Rows of all trips in one list; of() picks those of one trip. Tests fill it before opening
    // the card, because a new listener gets the current rows at once.
    QList<TravelChecklistItem> checklist;
    QSet<QString> silent;
    // Each listener is kept with the trip it asked for, so pack() can hand it that trip's rows and
    // no others.
    QList<std::pair<QString, TravelListListener<TravelChecklistItem>>> listeners;

    WatchHandle watchChecklistItems(QString tripId, TravelListListener<TravelChecklistItem> onData,
                                    TravelWatchErrorListener) override
    {
        // Delivered before the call returns, so the packing list has reached the card by the time
        // it is built, with no loop turn needed.
        onData(of(tripId));
        listeners.append({tripId, onData});
        return {};
    }
    WatchHandle watchReservations(QString tripId, TravelListListener<TravelReservation> onData,
                                  TravelWatchErrorListener) override
    {
        // An empty list is still an answer. For a silent trip the listener is not called at all,
        // which is what keeps the card waiting.
        if (!silent.contains(tripId))
            onData({});
        return {};
    }
    // Marks the item first and notifies afterwards, so every listener gets rows that already hold
    // the change. Listeners are called even when the id matches nothing.
    void pack(const QString &id)
    {
        for (TravelChecklistItem &item : checklist) {
            if (item.id == id)
                item.isPacked = true;
        }
        for (const auto &[tripId, listener] : listeners)
            listener(of(tripId));
    }

private:
    // Returns a fresh list in stored order, empty for an unknown trip.
    QList<TravelChecklistItem> of(const QString &tripId) const
    {
        QList<TravelChecklistItem> rows;
        for (const TravelChecklistItem &item : checklist) {
            if (item.tripId == tripId)
                rows.append(item);
        }
        return rows;
    }
};

TEST(TodayTravelSectionTest, Choosing_TodayOrTomorrowFirstActiveThenEarliestThenFirstCreated)
{
    const DateTime now = testNow();
    // The trip created later stands first in the list and both start tomorrow, so only createdAt,
    // not the list order, can put the early one in front.
    Trip tomorrowLate = tripOn(u"late"_s, u"یزد"_s, 1, 2);
    tomorrowLate.createdAt = DateTime::local(2025, 6, 2);
    Trip tomorrowEarly = tripOn(u"early"_s, u"قم"_s, 1, 2);
    tomorrowEarly.createdAt = DateTime::local(2025, 6, 1);
    struct Case {
        QList<Trip> trips;
        std::optional<QString> priority;
        std::optional<QString> standard;
    };
    // The last two numbers of tripOn are the start in days from today and the length in days. A
    // start of 0 or 1 belongs to the priority place. A trip under way since yesterday, or one nine
    // days off, belongs to the standard place, and cancelled or completed trips to neither. No
    // case here fills both places.
    const QList<Case> cases = {
        {{tripOn(u"tomorrow"_s, u"رشت"_s, 1, 2), tripOn(u"today"_s, u"شیراز"_s, 0, 5)}, u"today"_s, std::nullopt},
        {{tomorrowLate, tomorrowEarly}, u"early"_s, std::nullopt},
        {{tripOn(u"underway"_s, u"دماوند"_s, -1, 3)}, std::nullopt, u"underway"_s},
        {{tripOn(u"c"_s, u"کیش"_s, 1, 2, TripStatus::cancelled)}, std::nullopt, std::nullopt},
        {{tripOn(u"d"_s, u"کیش"_s, 1, 2, TripStatus::completed)}, std::nullopt, std::nullopt},
        {{tripOn(u"far"_s, u"تبریز"_s, 9, 2)}, std::nullopt, u"far"_s},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto priority = TodayTravelSection::selectTrip(c.trips, TodayTravelPlacement::priority, now);
        const auto standard = TodayTravelSection::selectTrip(c.trips, TodayTravelPlacement::standard, now);
        // Compares ids only, and keeps "no trip" as an empty optional, so a missing choice differs
        // from a wrong one.
        EXPECT_EQ(priority ? std::optional(priority->id) : std::nullopt, c.priority);
        EXPECT_EQ(standard ? std::optional(standard->id) : std::nullopt, c.standard);
    }
}

TEST(TodayTravelSectionTest, Labels_DayOfTheTripAndDaysLeft)
{
    // A start two days ago makes today the third day, since the first day counts as 1. Before the
    // start the label counts the days left instead.
    EXPECT_EQ(TodayTravelSection::standardLabel(tripOn(u"a"_s, u"شیراز"_s, -2, 5), testNow()), u"روز ۳ از ۵"_s);
    EXPECT_EQ(TodayTravelSection::standardLabel(tripOn(u"a"_s, u"شیراز"_s, 9, 5), testNow()), u"۹ روز مانده"_s);
    EXPECT_PERSIAN_EQ(TodayTravelSection::priorityHeadline(tripOn(u"a"_s, u"شیراز"_s, 1, 2), testNow()),
                      u"فردا راهی شیراز می‌شی ✈️"_s);
    EXPECT_PERSIAN_EQ(TodayTravelSection::priorityHeadline(tripOn(u"a"_s, u"شیراز"_s, 0, 2), testNow()),
                      u"امروز روز سفره ✈️"_s);
}

class TodayTravelCardTest : public ::testing::Test {
protected:
    // The trips go into the stream before the card is created, so it has a list to choose from at
    // once. The stream is kept so that a test can send another list later, and the caller owns the
    // returned widget.
    std::unique_ptr<QWidget> open(QList<Trip> trips)
    {
        TodayTravelSectionInputs inputs;
        inputs.trips = std::make_shared<TravelTripsStream>();
        inputs.trips->add(std::move(trips));
        inputs.travelRepository = travel;
        inputs.clock = clock;
        inputs.onOpenTrip = [this](const QString &id) { opened = id; };
        stream = inputs.trips;
        return std::unique_ptr<QWidget>(createTodayTravelSection(inputs));
    }

    std::shared_ptr<LiveTravel> travel = std::make_shared<LiveTravel>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(testNow());
    std::shared_ptr<TravelTripsStream> stream;
    QString opened;
};

TEST_F(TodayTravelCardTest, MissingEssentials_ThenTheBuildersTipOncePacked_Live)
{
    // Two required and unpacked items, which gives the count of 2 in the guidance line below.
    for (int i = 0; i < 2; ++i) {
        TravelChecklistItem item;
        item.id = u"i%1"_s.arg(i);
        item.tripId = u"soon"_s;
        item.title = u"مدارک"_s;
        item.isRequired = true;
        travel->checklist.append(item);
    }
    auto widget = open({tripOn(u"soon"_s, u"شیراز"_s, 1, 3)});
    auto *card = static_cast<TodayTravelSection *>(widget.get());
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(card->chosenTripId(), u"soon"_s);
    EXPECT_EQ(card->guidanceText(), u"۲ وسیله ضروری هنوز باقی مانده"_s);
    const QString before = card->readinessText();
    // Each call passes through the stored listeners straight to the open card. After the first,
    // one essential is still missing; only after the second is none left.
    travel->pack(u"i0"_s);
    travel->pack(u"i1"_s);
    // Checks only that the line changed and is not empty, so the wording of the tip can change
    // without breaking this test.
    EXPECT_NE(card->guidanceText(), u"۲ وسیله ضروری هنوز باقی مانده"_s);
    EXPECT_FALSE(card->guidanceText().isEmpty());
    EXPECT_NE(card->readinessText(), before);
}

TEST_F(TodayTravelCardTest, AChangedGuidanceCrossFades_UnlessMotionIsReduced)
{
    for (const bool reduced : {false, true}) {
        // Set before the card is built, so each round runs wholly under one setting.
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        // Both rounds use the same repository, so the item packed in the first round has to be
        // replaced by an unpacked one.
        travel->checklist.clear();
        TravelChecklistItem item;
        item.id = u"i0"_s;
        item.tripId = u"soon"_s;
        item.title = u"مدارک"_s;
        item.isRequired = true;
        travel->checklist.append(item);
        auto widget = open({tripOn(u"soon"_s, u"شیراز"_s, 1, 3)});
        widget->resize(390, 400);
        widget->show();
        auto *card = static_cast<TodayTravelSection *>(widget.get());
        ASSERT_NE(card->guidanceSwitch(), nullptr);
        EXPECT_EQ(card->guidanceSwitch()->leavingCount(), 0) << "the first line shows at once";
        travel->pack(u"i0"_s);
        ASSERT_NE(card->guidanceSwitch(), nullptr);
        // The old line counts as leaving while it fades out, hence 1 right after the change. With
        // reduced motion the lines are swapped at once and nothing is left behind.
        EXPECT_EQ(card->guidanceSwitch()->leavingCount(), reduced ? 0 : 1) << reduced;
        // Searches only inside the current entry. During the fade the old line is still there and
        // could be found under the same name.
        const auto *shown = card->guidanceSwitch()->current()->findChild<AppText *>(u"todayTravelGuidance"_s);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), card->guidanceText());
    }
    // The setting is static and outlives this test, so it is put back for those that follow.
    AppMotionPolicy::setPlatformReduceMotion(false);
}

TEST_F(TodayTravelCardTest, UntilAllFourListsArrive_TheLinesSayTheyAreChecking)
{
    // Only the reservations stay out. One missing list is enough to keep both lines at "checking",
    // even though the packing list has arrived.
    travel->silent.insert(u"soon"_s);
    auto widget = open({tripOn(u"soon"_s, u"شیراز"_s, 0, 3)});
    auto *card = static_cast<TodayTravelSection *>(widget.get());
    EXPECT_EQ(card->readinessText(), u"در حال بررسی…"_s);
    EXPECT_PERSIAN_EQ(card->guidanceText(),
                      u"جزئیات آمادگی سفر در حال به‌روزرسانی است."_s);
}

TEST_F(TodayTravelCardTest, NoFittingTrip_HidesTheCard_AndANewListShowsIt)
{
    // Under way since yesterday, so the trip would suit the standard place but not this card.
    auto widget = open({tripOn(u"underway"_s, u"دماوند"_s, -1, 3)});
    EXPECT_TRUE(widget->isHidden());
    stream->add({tripOn(u"soon"_s, u"شیراز"_s, 1, 3)});
    // No loop turn lies between the new list and this check, and the test never calls show(), so
    // the card itself must react to the stream at once.
    EXPECT_FALSE(widget->isHidden());
    EXPECT_EQ(static_cast<TodayTravelSection *>(widget.get())->chosenTripId(), u"soon"_s);
}

} // namespace
} // namespace vevuvi
