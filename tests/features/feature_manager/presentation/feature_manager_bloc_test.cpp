/*
 * Drives the feature manager's bloc with events and checks the statuses it emits, the list it ends
 * with, what reached the repository and which reminders remain scheduled. Tests first load the
 * list, then send toggles, visibility changes or resets through the fixture. Where overlap matters
 * they add events directly and pump the loop themselves, which lets them see queued and running
 * events. Failures come from the gated repository, and the state queries are tested on their own
 * without a bloc.
 */
#include "features/feature_manager/presentation/feature_manager_bloc.h"

#include "core/errors/app_database_exception.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/feature_manager_bloc_fixture.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::GatedFeatureRepository;

// A feature stored with every placement off.
AppFeature hidden(const QString &id, bool enabled)
{
    AppFeature f = *FeatureRegistry::byId(id);
    f.enabled = enabled;
    // Clears the pin too, so the feature starts from nothing shown and nothing pinned.
    f.showInToday = f.showInQuickAdd = f.showInLife = f.pinnedInLife = false;
    return f;
}

class FeatureManagerBlocTest : public testing::FeatureManagerBlocFixture {
protected:
    // An education reminder in the pending table.
    int scheduleEducationReminder()
    {
        const QString key = u"education_agenda:1"_s;
        // Two hours past the fixture's clock, so the reminder lies in the future and stays
        // pending.
        testing::waitFor(scheduler->scheduleEducationReminder(key, u"education_agenda"_s, u"1"_s, u"t"_s, u"b"_s,
                                                              clock->now() + std::chrono::hours(2)));
        // The id is derived from the key, which lets a test look the reminder up in the facility
        // later.
        return NotificationScheduler::notificationId(key);
    }
};

using S = FeatureManagerStatus;

TEST_F(FeatureManagerBlocTest, StartLoadsTheFeaturesAndAStartWhileOneIsQueuedOrRunningIsDropped)
{
    EXPECT_EQ(bloc->state().status, S::initial);
    EXPECT_TRUE(bloc->state().features.isEmpty());

    SharedFuture<void> gate;
    // Holds the first load open so that the other starts arrive while it is still running.
    gated->loadGate = gate;
    bloc->add(FeatureManagerStarted{});
    bloc->add(FeatureManagerStarted{}); // queued behind the first
    // The load counter rises before the gate is awaited, so at this point the first start is in
    // progress and cannot finish yet.
    ASSERT_TRUE(testing::pumpUntil([this] { return gated->loads == 1; }));
    bloc->add(FeatureManagerStarted{}); // the first is running
    // One pending event is the running start itself; neither the queued start nor the one just
    // added is counted.
    EXPECT_EQ(bloc->pendingEvents(), 1);
    gate.complete();
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
    EXPECT_EQ(gated->loads, 1);
    EXPECT_EQ(statuses, (QList<S>{S::loading, S::ready}));
    EXPECT_EQ(bloc->state().features, FeatureRegistry::defaults());

    // Once done, a new start loads again.
    run(FeatureManagerStarted{});
    EXPECT_EQ(gated->loads, 2);
}

TEST_F(FeatureManagerBlocTest, AFailedLoadKeepsTheListAndGivesTheErrorText)
{
    started();
    gated->failLoads = true;
    run(FeatureManagerStarted{});
    EXPECT_EQ(statuses, (QList<S>{S::loading, S::failure}));
    // The list from the earlier successful load survives the failure, so the screen can go on
    // showing features.
    EXPECT_EQ(bloc->state().features.size(), 18);
    ASSERT_TRUE(bloc->state().errorMessage);
    EXPECT_TRUE(bloc->state().errorMessage->contains(u"load failed"_s));

    // The error is not carried into the next state.
    gated->failLoads = false;
    // The toggle is only there to produce a new state, on which the old error text must be gone.
    run(FeatureToggleRequested{u"travel"_s, true});
    EXPECT_FALSE(bloc->state().errorMessage);
}

TEST_F(FeatureManagerBlocTest, TogglesOfAnAlwaysEnabledOrUnknownFeatureEmitNothing)
{
    started();
    run(FeatureToggleRequested{u"tasks"_s, false});
    run(FeatureToggleRequested{u"unknown"_s, true});
    run(FeatureVisibilityChanged{u"tasks"_s, false});
    run(FeatureVisibilityChanged{u"unknown"_s, true});
    EXPECT_TRUE(statuses.isEmpty());
    // Together with the empty status list this shows that the requests are dropped before a save
    // is tried, not saved and then undone.
    EXPECT_EQ(gated->saves, 0);
    EXPECT_TRUE(feature(u"tasks"_s).enabled);
}

// Switching on: placements come back only for a feature that shows nowhere it can.
struct ToggleCase {
    const char *name;
    AppFeature stored;
    // The placements expected after switching on.
    bool today, quickAdd, life;
};

class FeatureManagerToggleTest : public FeatureManagerBlocTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(FeatureManagerToggleTest, SwitchingOnRestoresPlacementsOnlyWhenHidden)
{
    startedWith(GetParam().stored);
    run(FeatureToggleRequested{GetParam().stored.id, true});
    EXPECT_EQ(statuses, (QList<S>{S::saving, S::ready}));
    const AppFeature f = feature(GetParam().stored.id);
    EXPECT_TRUE(f.enabled);
    EXPECT_EQ(f.showInToday, GetParam().today);
    EXPECT_EQ(f.showInQuickAdd, GetParam().quickAdd);
    EXPECT_EQ(f.showInLife, GetParam().life);
    // Stored as shown.
    for (const AppFeature &stored : testing::waitFor(repository->getFeatures())) {
        if (stored.id == f.id)
            EXPECT_EQ(stored, f);
    }
}

AppFeature travelShowingQuickAddOnly()
{
    // Travel cannot show in quick add: a stored quick-add choice counts as hidden and stays.
    AppFeature f = *FeatureRegistry::byId(u"travel"_s);
    f.enabled = false;
    f.showInToday = false;
    f.showInLife = false;
    f.showInQuickAdd = true;
    return f;
}

AppFeature nutritionOnTodayOnly()
{
    // The registry default already shows nutrition on today, so clearing the other two leaves
    // exactly one supported placement.
    AppFeature f = *FeatureRegistry::byId(u"nutrition"_s);
    f.showInQuickAdd = false;
    f.showInLife = false;
    return f;
}

// Travel hidden gets back today and life but not quick add, which it does not support. With only
// the unsupported quick-add flag set it still counts as hidden: today and life return and the
// stored flag stays true. Nutrition is still visible on today, so its cleared placements stay
// cleared.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureManagerToggleTest,
    ::testing::Values(ToggleCase{"travel_hidden", hidden(u"travel"_s, false), true, false, true},
                      ToggleCase{"travel_quick_add_unsupported", travelShowingQuickAddOnly(), true, true, true},
                      ToggleCase{"water_hidden", hidden(u"water"_s, false), true, true, true},
                      ToggleCase{"nutrition_still_on_today", nutritionOnTodayOnly(), true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FeatureManagerBlocTest, TurningTheLifeHubOffUnpinsInTheSameSave)
{
    AppFeature notes = *FeatureRegistry::byId(u"notes"_s);
    notes.pinnedInLife = true;
    startedWith(notes);
    // Without this check the unpinned result below could pass simply because the pin was never
    // stored.
    ASSERT_TRUE(feature(u"notes"_s).pinnedInLife);

    // Only the life flag is given; placements left out of the event keep their value, as the
    // quick-add check at the end confirms.
    run(FeatureVisibilityChanged{.featureId = u"notes"_s, .showInLife = false});
    // Hiding and unpinning share one save, so no stored state in between has a pin on a hidden
    // feature.
    EXPECT_EQ(gated->saves, 1);
    EXPECT_FALSE(feature(u"notes"_s).showInLife);
    EXPECT_FALSE(feature(u"notes"_s).pinnedInLife);
    EXPECT_TRUE(feature(u"notes"_s).showInQuickAdd);
}

TEST_F(FeatureManagerBlocTest, TwoChangesInARowEachReplaceOnlyTheirFeature)
{
    started();
    // Both events are added before either is handled. The second must start from the list the
    // first produced, or it would put travel back to off.
    bloc->add(FeatureToggleRequested{u"travel"_s, true});
    bloc->add(FeatureVisibilityChanged{.featureId = u"goals"_s, .showInQuickAdd = false});
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));

    QList<AppFeature> expected = FeatureRegistry::defaults();
    for (AppFeature &f : expected) {
        if (f.id == u"travel"_s)
            f.enabled = true;
        if (f.id == u"goals"_s)
            f.showInQuickAdd = false;
    }
    EXPECT_EQ(bloc->state().features, expected);
    // Two complete rounds in sequence: the second save begins only after the first has reached
    // ready.
    EXPECT_EQ(statuses, (QList<S>{S::saving, S::ready, S::saving, S::ready}));
}

// Education's reminders go with it, also when the save fails; no other feature touches them.
struct EducationCase {
    const char *name;
    const char16_t *id;
    // The value the toggle asks for, not the state before it.
    bool enabled;
    bool failSave;
    bool cancelled;
};

class FeatureManagerEducationTest : public FeatureManagerBlocTest,
                                    public ::testing::WithParamInterface<EducationCase> {};

TEST_P(FeatureManagerEducationTest, SwitchingEducationOffCancelsItsReminders)
{
    AppFeature education = *FeatureRegistry::byId(u"education"_s);
    education.enabled = true;
    // Books has to be on, so that switching it off is a real change which still leaves education's
    // reminder alone.
    AppFeature books = *FeatureRegistry::byId(u"books"_s);
    books.enabled = true;
    testing::waitFor(repository->updateFeature(books));
    startedWith(education);
    const int reminder = scheduleEducationReminder();
    // The reminder must be there beforehand, or the cancelled cases would pass with nothing to
    // cancel.
    ASSERT_TRUE(facility->findScheduled(reminder));

    // Set only now; the preparation above saves through the inner repository and is not affected
    // either way.
    gated->failSaves = GetParam().failSave;
    run(FeatureToggleRequested{QString::fromUtf16(GetParam().id), GetParam().enabled});
    // Finding nothing means cancelled. In the failing case the reminder goes although the save did
    // not succeed, so cancelling does not wait on the outcome.
    EXPECT_EQ(facility->findScheduled(reminder) == nullptr, GetParam().cancelled);
    EXPECT_EQ(bloc->state().status, GetParam().failSave ? S::failure : S::ready);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureManagerEducationTest,
                         ::testing::Values(EducationCase{"education_off", u"education", false, false, true},
                                           EducationCase{"education_off_save_fails", u"education", false, true, true},
                                           EducationCase{"books_off", u"books", false, false, false},
                                           EducationCase{"education_on", u"education", true, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FeatureManagerBlocTest, AFailedSaveKeepsTheListAndShowsTheErrorText)
{
    started();
    gated->failSaves = true;
    run(FeatureToggleRequested{u"travel"_s, true});
    EXPECT_EQ(statuses, (QList<S>{S::saving, S::failure}));
    // The requested value is not kept: after the failure the list still shows travel as it was
    // before the toggle.
    EXPECT_FALSE(feature(u"travel"_s).enabled);
    ASSERT_TRUE(bloc->state().errorMessage);
    EXPECT_TRUE(bloc->state().errorMessage->contains(u"save failed"_s));

    // The same failure again is a new message.
    const quint64 number = bloc->state().messageNumber;
    run(FeatureToggleRequested{u"travel"_s, true});
    EXPECT_EQ(bloc->state().messageNumber, number + 1);
}

TEST_F(FeatureManagerBlocTest, ResetGivesTheDefaultsAndCancelsEducationReminders)
{
    AppFeature education = *FeatureRegistry::byId(u"education"_s);
    education.enabled = true;
    startedWith(education);
    const int reminder = scheduleEducationReminder();

    run(FeatureSettingsResetRequested{});
    EXPECT_EQ(statuses, (QList<S>{S::saving, S::ready}));
    EXPECT_EQ(bloc->state().features, FeatureRegistry::defaults());
    EXPECT_FALSE(feature(u"education"_s).enabled);
    // Reset switches education off without a toggle for it, so the reminders have to be cancelled
    // on this path too.
    EXPECT_FALSE(facility->findScheduled(reminder));

    // The gated repository uses the save flag for resets as well, with its own error text.
    gated->failSaves = true;
    statuses.clear();
    run(FeatureSettingsResetRequested{});
    EXPECT_EQ(statuses, (QList<S>{S::saving, S::failure}));
    EXPECT_TRUE(bloc->state().errorMessage->contains(u"reset failed"_s));
}

TEST(FeatureManagerStateTest, QueriesAnswerFromTheListOnly)
{
    FeatureManagerState state;
    AppFeature water = *FeatureRegistry::byId(u"water"_s);
    water.enabled = false;
    AppFeature notes = *FeatureRegistry::byId(u"notes"_s);
    state.features = {water, notes};
    EXPECT_FALSE(state.isEnabled(u"unknown"_s));
    EXPECT_FALSE(state.feature(u"unknown"_s));
    // Water's own today flag is on by default; the answer is no because the feature is disabled.
    EXPECT_FALSE(state.showInToday(u"water"_s));
    EXPECT_FALSE(state.showInQuickAdd(u"water"_s));
    EXPECT_TRUE(state.showInQuickAdd(u"notes"_s));
    // Notes is enabled but not placed on today by default, so both the feature and the placement
    // must be on for a yes.
    EXPECT_FALSE(state.showInToday(u"notes"_s));

    state.errorMessage = u"x"_s;
    // A message is not carried along: a copy made without one has none, even though the source
    // state did.
    EXPECT_FALSE(state.copyWith(FeatureManagerStatus::ready).errorMessage);
    EXPECT_EQ(state.copyWith(FeatureManagerStatus::failure, std::nullopt, u"y"_s).errorMessage, u"y"_s);
    // The last argument clears the message and wins over the text passed beside it.
    EXPECT_FALSE(state.copyWith(FeatureManagerStatus::failure, std::nullopt, u"y"_s, true).errorMessage);
    EXPECT_EQ(state.copyWith(FeatureManagerStatus::saving).features.size(), 2);
}

} // namespace
} // namespace vevuvi
