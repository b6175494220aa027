/*
 * Tests guided tours from stored progress up to the commands that ask for them. A controller steps
 * through its active guide and records start, completion and dismissal in a progress store, which
 * keeps them in a metadata box under a key of version, user, platform and guide id. Whether a tour
 * may be offered depends on those records and on a mark for the current run that controllers
 * share, so a test that plays a second run resets that mark first. The last tests cover the
 * command bus and the scope that holds a controller.
 */
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_registry.h"
#include "core/guides/app_guide_scope.h"
#include "guides_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

const AppGuideDefinition &mainTour()
{
    // Handed on by reference because tests compare activeGuide() with this address; a copy would
    // have another one.
    return AppGuideRegistry::mainTour();
}
const AppGuideDefinition &tasksGuide()
{
    // Relies on "tasks" being in the registry, since the lookup gives null for an unknown id.
    return *AppGuideRegistry::guideById(u"tasks"_s);
}

// Adds nothing to the fixture; the separate name gives the progress tests a suite of their own.
class AppGuideProgressStoreTest : public GuideStoreTest {};

TEST_F(AppGuideProgressStoreTest, Key_CarriesVersionUserPlatformAndId)
{
    // A blank user id falls back to "local-user", and " user-7 " below is trimmed, so stray spaces
    // do not split one user's progress over two keys.
    const auto blank = controller(u"   "_s);
    EXPECT_EQ(blank->progressStore().keyFor(mainTour()), u"guide:v1:local-user:windows:main_shell"_s);
    const auto named = controller(u" user-7 "_s);
    EXPECT_EQ(named->progressStore().keyFor(tasksGuide()), u"guide:v1:user-7:windows:tasks"_s);

    // Raising the version moves the key from v1 to v2. A status stored for the old version is then
    // no longer found, and the guide counts as never shown again.
    AppGuideDefinition raised = tasksGuide();
    raised.version = 2;
    EXPECT_EQ(named->progressStore().keyFor(raised), u"guide:v2:user-7:windows:tasks"_s);
}

TEST_F(AppGuideProgressStoreTest, ReadWriteReset_GoThroughTheMetadataBox)
{
    AppGuideProgressStore progress(u"local-user"_s, u"windows"_s, store.get());
    EXPECT_EQ(progress.read(mainTour()), AppGuideProgressStatus::neverShown);

    for (const auto status :
         {AppGuideProgressStatus::started, AppGuideProgressStatus::completed, AppGuideProgressStatus::dismissed}) {
        progress.write(mainTour(), status);
        EXPECT_EQ(progress.read(mainTour()), status);
    }
    // The three writes replaced each other under one key, and the status is stored by name, not by
    // number. Renaming a stored word would therefore orphan existing records.
    EXPECT_EQ(metadata->get(u"guide:v1:local-user:windows:main_shell"_s), Value(u"dismissed"_s));
    // Another user on the same device keeps its own record.
    EXPECT_EQ(AppGuideProgressStore(u"other"_s, u"windows"_s, store.get()).read(mainTour()),
              AppGuideProgressStatus::neverShown);

    progress.reset(mainTour());
    // Reset removes the entry rather than storing a "never shown" value.
    EXPECT_FALSE(metadata->containsKey(u"guide:v1:local-user:windows:main_shell"_s));
    EXPECT_EQ(progress.read(mainTour()), AppGuideProgressStatus::neverShown);

    // Anything but a known name reads as never shown.
    metadata->put(progress.keyFor(mainTour()), Value(u"finished"_s));
    EXPECT_EQ(progress.read(mainTour()), AppGuideProgressStatus::neverShown);
    // A value of the wrong type must not be taken for an index into the statuses.
    metadata->put(progress.keyFor(mainTour()), Value(qint64(2)));
    EXPECT_EQ(progress.read(mainTour()), AppGuideProgressStatus::neverShown);
}

TEST_F(AppGuideProgressStoreTest, ClosedOrFailingStore_ReadsNeverShownAndDropsWrites)
{
    AppGuideProgressStore progress(u"local-user"_s, u"windows"_s, store.get());
    progress.write(tasksGuide(), AppGuideProgressStatus::completed);
    // Closes the box behind the store's back. The later dismissed write and the reset must then
    // neither throw nor reach the data, which the reopened box proves by still holding
    // "completed".
    metadata->close();
    EXPECT_EQ(progress.read(tasksGuide()), AppGuideProgressStatus::neverShown);
    progress.write(tasksGuide(), AppGuideProgressStatus::dismissed);
    progress.reset(tasksGuide());

    const auto reopened = store->openBox(QString::fromUtf16(AppGuideProgressStore::metadataBoxName));
    EXPECT_EQ(reopened->get(progress.keyFor(tasksGuide())), Value(u"completed"_s));

    // The controller has to stay usable without working storage: starting and skipping do not
    // throw, and the status reads as if nothing had been saved.
    FailingStoreRoot failing;
    AppGuideController onFailing(u"u"_s, &failing);
    EXPECT_NO_THROW(onFailing.startGuide(tasksGuide()));
    EXPECT_NO_THROW(onFailing.skip());
    EXPECT_EQ(onFailing.progressStore().read(tasksGuide()), AppGuideProgressStatus::neverShown);
}

class AppGuideControllerTest : public GuideStoreTest {};

TEST_F(AppGuideControllerTest, Steps_MoveAndNotifyOnlyWhenSomethingChanges)
{
    const auto c = controller();
    int changes = 0;
    QObject::connect(c.get(), &AppGuideController::changed, [&] { ++changes; });
    // With no guide active, these three calls do nothing and send no signal.
    c->next();
    c->previous();
    c->skip();
    EXPECT_EQ(changes, 0);

    c->startGuide(mainTour());
    EXPECT_EQ(c->activeGuide(), &mainTour());
    EXPECT_EQ(c->activeStepIndex(), 0);
    EXPECT_EQ(c->progressStore().read(mainTour()), AppGuideProgressStatus::started);
    EXPECT_EQ(changes, 1);

    // There is no step before the first, so the index stays and no signal is sent.
    c->previous();
    EXPECT_EQ(changes, 1);
    // The tour has five steps, indexes 0 to 4, so the loop ends on the last one without finishing
    // the guide.
    for (int i = 1; i < 5; ++i) {
        c->next();
        EXPECT_EQ(c->activeStepIndex(), i);
    }
    c->previous();
    EXPECT_EQ(c->activeStepIndex(), 3);
    EXPECT_EQ(c->activeStep()->anchorId, u"main.analytics"_s);
    c->next();
    c->next(); // on the last step
    // Moving on from the last step ends the guide: the pointer is cleared, the index returns to 0
    // and completion is stored.
    EXPECT_EQ(c->activeGuide(), nullptr);
    EXPECT_EQ(c->activeStepIndex(), 0);
    EXPECT_EQ(c->progressStore().read(mainTour()), AppGuideProgressStatus::completed);
    // One signal for the start, four for the loop, one for going back, one for returning to the
    // last step and one for finishing make 8. Finishing thus signals once, although guide, index
    // and status change together.
    EXPECT_EQ(changes, 8);
}

TEST_F(AppGuideControllerTest, SkipStoresDismissed_ReplayResetsThenStoresStarted)
{
    const auto c = controller();
    c->startGuide(tasksGuide());
    c->next();
    c->skip();
    EXPECT_EQ(c->activeGuide(), nullptr);
    EXPECT_EQ(c->progressStore().read(tasksGuide()), AppGuideProgressStatus::dismissed);

    // Started again with the replay argument, the guide begins at step 0, and "started" takes the
    // place of the stored "dismissed".
    c->startGuide(tasksGuide(), true);
    EXPECT_EQ(c->activeStepIndex(), 0);
    EXPECT_EQ(c->progressStore().read(tasksGuide()), AppGuideProgressStatus::started);
}

// What a program start sees, given the stored statuses of the main tour and a feature guide.
struct OfferCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char *name;
    AppGuideProgressStatus main;
    AppGuideProgressStatus feature;
    bool mainOffered;
    bool featureOffered;
};

class AppGuideOfferPolicyTest : public GuideStoreTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(AppGuideOfferPolicyTest, StoredStatus_DecidesTheFirstOfferOfARun)
{
    const OfferCase &c = GetParam();
    AppGuideProgressStore progress(u"local-user"_s, u"windows"_s, store.get());
    // Never shown is the absence of a record, so that state is set up by writing nothing.
    if (c.main != AppGuideProgressStatus::neverShown)
        progress.write(mainTour(), c.main);
    if (c.feature != AppGuideProgressStatus::neverShown)
        progress.write(tasksGuide(), c.feature);
    const auto controllerOfRun = controller();
    EXPECT_EQ(controllerOfRun->canOfferMainTour(), c.mainOffered);
    EXPECT_EQ(controllerOfRun->canAutoOfferGuide(tasksGuide()), c.featureOffered);
}

// The main tour is offered until it is completed or dismissed, so an interrupted one, stored as
// started, comes back. While it is open, the feature guide waits. After that the feature guide
// follows the same rule for its own status: a dismissed main tour with a started feature guide
// gives no main offer but a feature offer, and with both completed neither is offered.
INSTANTIATE_TEST_SUITE_P(
    Table, AppGuideOfferPolicyTest,
    ::testing::Values(
        OfferCase{"fresh_main_first", AppGuideProgressStatus::neverShown, AppGuideProgressStatus::neverShown, true,
                  false},
        OfferCase{"main_interrupted", AppGuideProgressStatus::started, AppGuideProgressStatus::neverShown, true, false},
        OfferCase{"main_done", AppGuideProgressStatus::completed, AppGuideProgressStatus::neverShown, false, true},
        OfferCase{"main_refused", AppGuideProgressStatus::dismissed, AppGuideProgressStatus::started, false, true},
        OfferCase{"feature_done", AppGuideProgressStatus::completed, AppGuideProgressStatus::completed, false, false},
        OfferCase{"feature_refused", AppGuideProgressStatus::dismissed, AppGuideProgressStatus::dismissed, false,
                  false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppGuideControllerTest, OneAutomaticOfferPerRun_AcrossControllers)
{
    // The main tour is offered and answered "later": nothing else is offered this run.
    const auto shell = controller();
    ASSERT_TRUE(shell->canOfferMainTour());
    // Uses up the run's offer without recording an answer, so the tour is held back now but not
    // for good.
    shell->consumeOfferForSession();
    EXPECT_FALSE(shell->canOfferMainTour());
    // With the main tour completed, the stored records alone would allow the tasks guide. Its
    // refusal by the second controller therefore comes from the used-up offer, which is shared and
    // not kept in one controller.
    shell->progressStore().write(mainTour(), AppGuideProgressStatus::completed);
    const auto route = controller();
    EXPECT_FALSE(route->canOfferMainTour());
    EXPECT_FALSE(route->canAutoOfferGuide(tasksGuide()));

    // Next run: "later" kept the status, so after the main tour the feature guide may come.
    AppGuideController::resetOfferConsumedThisRunForTesting();
    const auto nextRun = controller();
    EXPECT_TRUE(nextRun->canAutoOfferGuide(tasksGuide()));
    // A feature offer draws on the same allowance as the main tour. Another guide with no record
    // of its own is then refused too, both here and by a controller made afterwards.
    nextRun->consumeFeatureAutoOfferForSession();
    EXPECT_FALSE(nextRun->canAutoOfferGuide(*AppGuideRegistry::guideById(u"habits"_s)));
    EXPECT_FALSE(controller()->canAutoOfferGuide(*AppGuideRegistry::guideById(u"habits"_s)));
}

TEST_F(AppGuideControllerTest, StartsAndDismissals_UseUpTheOffer)
{
    const auto c = controller();
    c->progressStore().write(mainTour(), AppGuideProgressStatus::completed);
    c->startGuide(*AppGuideRegistry::guideById(u"habits"_s), true);
    // Starting a guide directly counts as the run's offer, even though none was made.
    EXPECT_TRUE(AppGuideController::offerConsumedThisRun());
    EXPECT_FALSE(c->canAutoOfferGuide(tasksGuide())); // a guide is running, and the run's offer is gone
    c->skip();

    AppGuideController::resetOfferConsumedThisRunForTesting();
    const auto fresh = controller();
    fresh->dismissGuideAutoOffer(tasksGuide());
    EXPECT_EQ(fresh->progressStore().read(tasksGuide()), AppGuideProgressStatus::dismissed);
    EXPECT_FALSE(AppGuideController::offerConsumedThisRun());

    AppGuideController::resetOfferConsumedThisRunForTesting();
    const auto another = controller(u"someone"_s);
    another->dismissMainTourOffer();
    EXPECT_EQ(another->progressStore().read(mainTour()), AppGuideProgressStatus::dismissed);
    EXPECT_FALSE(controller(u"someone"_s)->canOfferMainTour());
    // The dismissal is stored under one user's key, so a different user still gets the main tour.
    EXPECT_TRUE(controller(u"someone-else"_s)->canOfferMainTour());
}

TEST(AppGuideCommandBus, DeliversSynchronouslyToPresentListeners)
{
    AppGuideCommandBus::replayMainTour(); // nobody listens: lost
    // The vectors are declared outside the block because the listeners write to them by reference
    // and must not outlive them.
    std::vector<AppGuideCommand> commands;
    std::vector<AppGuideFeatureRequest> requests;
    {
        // Listening lasts as long as the returned object. Both end with this block, so the offer
        // made after it reaches nobody and the request count stays at 2.
        auto a = AppGuideCommandBus::stream().listen([&](const AppGuideCommand &c) { commands.push_back(c); });
        auto b =
            AppGuideCommandBus::featureStream().listen([&](const AppGuideFeatureRequest &r) { requests.push_back(r); });
        AppGuideCommandBus::replayMainTour();
        AppGuideCommandBus::offerGuide(u"tasks"_s);
        AppGuideCommandBus::replayGuide(u"life"_s);
        // Checked straight after the calls, with no event loop in between, which shows that
        // delivery happens inside the call. Main tour commands and requests for a guide by id
        // travel on separate streams, hence 1 and 2.
        EXPECT_EQ(commands.size(), 1u);
        // Must stop the test on failure, because elements 0 and 1 are read below.
        ASSERT_EQ(requests.size(), 2u);
    }
    AppGuideCommandBus::offerGuide(u"tasks"_s);
    EXPECT_EQ(requests[0], (AppGuideFeatureRequest{AppGuideFeatureRequestKind::offer, u"tasks"_s}));
    EXPECT_EQ(requests[1], (AppGuideFeatureRequest{AppGuideFeatureRequestKind::replay, u"life"_s}));
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(AppGuideControllerTest, Scope_AnnouncesOnlyAnotherController)
{
    const auto first = controller();
    const auto second = controller();
    // Declared after both controllers, so it is destroyed before them and never holds a pointer to
    // a dead one.
    AppGuideScope scope(first.get());
    int spy = 0;
    QObject::connect(&scope, &AppGuideScope::controllerChanged, [&] { ++spy; });
    EXPECT_EQ(AppGuideScope::maybeOf(&scope), first.get());
    EXPECT_EQ(AppGuideScope::maybeOf(nullptr), nullptr);
    // Setting the controller it already has sends no signal, so listeners are not made to refresh
    // for nothing.
    scope.setController(first.get());
    EXPECT_EQ(spy, 0);
    scope.setController(second.get());
    EXPECT_EQ(spy, 1);
    EXPECT_EQ(AppGuideScope::maybeOf(&scope), second.get());
}

} // namespace
} // namespace vevuvi::testing
