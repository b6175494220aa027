// The widget's packing tick and the offer the travel registration makes for it.
#include "features/travel/domain/toggle_travel_checklist_performer.h"

#include "core/di/service_locator.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/travel/domain/travel_repository.h"
#include "features/travel/travel_feature.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/travel_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Only the lookup and save of a checklist item are overridden here; the other repository calls
// fall to the stub.
class MemoryTravel final : public testing::TravelRepositoryStub {
public:
    QList<TravelChecklistItem> items;
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString itemId) override
    {
        // The answer is a copy, so a change to it reaches the list only through saveChecklistItem.
        // Stays empty when no id matches.
        std::optional<TravelChecklistItem> found;
        for (const TravelChecklistItem &item : items) {
            if (item.id == itemId)
                found = item;
        }
        co_return found;
    }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) override
    {
        // Replaces rows that are already there; an item with an unknown id is dropped, so a save
        // can't add a row.
        for (TravelChecklistItem &stored : items) {
            if (stored.id == item.id)
                stored = item;
        }
        co_return;
    }
};

template <typename T>
T await(QCoro::Task<T> task)
{
    return testing::waitForTask(std::move(task));
}

// Only the type and the item id vary between the calls; the last two fields are fixed.
HomeWidgetActionPayload payload(const QString &type, const QString &itemId)
{
    return HomeWidgetActionPayload{type, itemId, u"a"_s, u"travel"_s};
}

TEST(ToggleTravelChecklistTest, PacksOnce_TheSameLinkAgainChangesNothing_AndStampsTheChange)
{
    auto travel = std::make_shared<MemoryTravel>();
    // The clock stands months after the item's own updatedAt of 1 January, so a stamp taken from
    // it can't be mistaken for the old value.
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::utc(2026, 12, 15, 10));
    travel->items = {
        {.id = u"i1"_s, .tripId = u"t1"_s, .title = u"Passport"_s, .updatedAt = DateTime::utc(2026, 1, 1)}};
    ToggleTravelChecklistPerformer performer(travel, clock);

    // While the item is unpacked there is something to confirm, and the question names it by
    // title.
    const HomeWidgetActionQuestion question = await(performer.describe(payload(u"toggle_travel_checklist"_s, u"i1"_s)));
    EXPECT_TRUE(question.ask);
    EXPECT_TRUE(question.text.value_or(QString()).contains(u"Passport"_s));

    // The id comes with spaces around it, and the lookup above compares ids exactly, so the
    // performer has to trim it to find "i1". The callback's true lets the change go ahead.
    const HomeWidgetActionResult packed =
        await(performer.perform(payload(u"toggle_travel_checklist"_s, u" i1 "_s), [] { return true; }));
    EXPECT_TRUE(packed.performed);
    EXPECT_PERSIAN_EQ(packed.message.value_or(QString()), u"وسیله برای سفر آماده شد."_s);
    EXPECT_TRUE(travel->items.front().isPacked);
    EXPECT_TRUE(travel->items.front().updatedAt->isAtSameMomentAs(DateTime::utc(2026, 12, 15, 10)));

    // The same link again: nothing to ask, nothing changed.
    EXPECT_FALSE(await(performer.describe(payload(u"toggle_travel_checklist"_s, u"i1"_s))).ask);
    // Despite its name the action works one way: a second run leaves the item packed and reports
    // that nothing was performed.
    const HomeWidgetActionResult again =
        await(performer.perform(payload(u"toggle_travel_checklist"_s, u"i1"_s), [] { return true; }));
    EXPECT_FALSE(again.performed);
    EXPECT_PERSIAN_EQ(again.message.value_or(QString()), u"این وسیله قبلاً آماده شده است."_s);
    EXPECT_TRUE(travel->items.front().isPacked);

    // Unpacked again, so that the refusal for "i1" below can only come from the callback's false
    // and not from the item being packed already.
    travel->items.front().isPacked = false;
    EXPECT_FALSE(
        await(performer.perform(payload(u"toggle_travel_checklist"_s, u"missing"_s), [] { return true; })).performed);
    EXPECT_FALSE(
        await(performer.perform(payload(u"toggle_travel_checklist"_s, u"i1"_s), [] { return false; })).performed);
    EXPECT_FALSE(travel->items.front().isPacked);
}

// The registration offers the tick under the travel feature, confirmed first.
TEST(TravelWidgetActionTest, TheOfferNamesTheTravelFeature)
{
    ServiceLocator container;
    registerTravelFeature(container);
    const HomeWidgetActionPerformers::Entry *entry =
        homeWidgetActionPerformers(container)->find(u"toggle_travel_checklist"_s);
    // Stops the test here on a missing entry, since the next lines dereference it.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->featureId, u"travel"_s);
    EXPECT_TRUE(entry->needsConfirmation);
    EXPECT_NE(entry->performer, nullptr);
}

} // namespace
} // namespace vevuvi
