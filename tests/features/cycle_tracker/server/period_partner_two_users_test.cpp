// Cycle sharing between the two members of a partner space on the local test server, through
// the real server client: the owner's flags decide which parts of her synced cycle the viewer's
// snapshot holds, and the shares outlive a server restart.
#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/period_partner_routes.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// One signed-in device with the partner space and cycle-sharing clients.
struct PeriodSharingDevice {
    // Declared first because both repositories are built from its apiClient. Members are destroyed
    // in reverse order, so the stack also outlives the device's own references to them.
    NetworkStack stack;
    std::shared_ptr<PartnerRepositoryImpl> partners;
    std::shared_ptr<PeriodPartnerRepositoryImpl> sharing;

    // Signs the device in as userId, then builds its clients. Two devices in one test share the
    // clock and timers, but each gets its own secure storage, so the owner's session and the
    // viewer's session never mix.
    PeriodSharingDevice(const QUrl &base, FakeAuthRoutes &auth, const QString &userId,
                        const std::shared_ptr<FakeClockService> &clock, const std::shared_ptr<FakeTimerSource> &timers)
    {
        stack = buildNetworkStack({.baseUrl = base, .fullVersion = u"1.0.0+1"_s}, std::make_shared<FakeSecureStorage>(),
                                  clock, timers, std::make_shared<FakeNetworkInfo>(),
                                  [](const QString &, const StackTrace *) {});
        // The wait ends only when the session is stored, so the first call a test makes through
        // either repository already runs as userId.
        wait(stack.tokenManager->saveSession(auth.sessionOf(auth.signInAs(userId), clock->utcNow())));
        partners =
            std::make_shared<PartnerRepositoryImpl>(std::make_shared<VevuviPartnerRemoteDataSource>(stack.apiClient));
        // Uses the same apiClient as the partner repository, so joining a space and sharing a
        // cycle are done by the same signed-in user.
        sharing = std::make_shared<PeriodPartnerRepositoryImpl>(
            std::make_shared<VevuviPeriodPartnerRemoteDataSource>(stack.apiClient));
    }
};

// Her periods as her device syncs them: each linked to the next one's start.
QList<MenstrualCycle> periodsOf(const QString &owner, const QList<QDate> &starts)
{
    // Ids count up from c1 in list order, and the links are right only if the starts are
    // ascending. Starts of 20 April and 22 May give c1, ending 24 April with its next start on 22
    // May, and c2 with no next start. An empty list gives no cycles.
    QList<MenstrualCycle> cycles;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const QDate start = starts[i];
        // The last period has no successor. The check keeps starts[i + 1] from reading past the
        // end of the list.
        const bool last = i + 1 == starts.size();
        const DateTime day = DateTime::local(start.year(), start.month(), start.day());
        const std::optional<DateTime> next =
            last ? std::nullopt
                 : std::optional(DateTime::local(starts[i + 1].year(), starts[i + 1].month(), starts[i + 1].day()));
        // Every period is marked as ended, the latest one too. Adding 4 to the start makes five
        // days of bleeding, counting both ends.
        cycles.append(MenstrualCycle({.id = u"c"_s + QString::number(i + 1),
                                      .userId = owner,
                                      .startDate = day,
                                      .periodEndDate = addCalendarDays(day, 4),
                                      .periodEndStatus = PeriodEndStatus::ended,
                                      .nextCycleStartDate = next,
                                      .createdAt = day,
                                      .updatedAt = day}));
    }
    return cycles;
}

// An invalid date becomes an empty string, which matches the text the overload below gives for a
// missing day.
QString dayText(QDate day)
{
    return day.toString(Qt::ISODate);
}

// The snapshot holds plain days while the owner's calculation gives optional DateTimes. Turning
// both into ISO text lets the prediction test compare them directly.
QString dayText(const std::optional<DateTime> &day)
{
    // Only year, month and day are taken, so the time of day never affects a comparison.
    return day ? dayText(QDate(day->year(), day->month(), day->day())) : QString();
}

// Holds one server whose state lives in a file in a temporary folder. The folder stays for the
// whole test, so the server can be dropped and mounted again on the same data.
class PeriodPartnerTwoUsersTest : public ::testing::Test {
protected:
    // The folder is checked first because the store's file goes into it. The owner's id can be
    // read only after mount() has filled routes.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        mount();
        owner = routes.accounts->seededUserId();
    }

    // Run once by SetUp and again by the restart test, which lets go of the old routes, server and
    // store first. The store must exist before the routes that receive it, and the routes are
    // mounted before the server starts.
    void mount()
    {
        // The file name is the same on every mount, which is what lets a second server find what
        // the first one saved.
        store = std::make_shared<SqliteSyncStore>(folder.filePath(u"state.sqlite"_s));
        VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        server = std::make_unique<FakeApiServer>();
        // Lines the server prints are collected in printed, the only way an invite code reaches
        // these tests. The server's time is fixed at 15 June 2025, 06:30 UTC, and the expected
        // cycle days and predictions below count from that day.
        routes = mountAllRoutes(*server, {.seededUser = account,
                                          .googleIssuer = u"accounts.vevuvi.test"_s,
                                          .print = [this](const QString &line) { printed.append(line); },
                                          .syncStore = store,
                                          .now = [] { return DateTime::utc(2025, 6, 15, 6, 30); }});
        ASSERT_TRUE(server->start());
    }

    // Gives the code of the newest invite, or an empty string if no invite line was printed. The
    // server must therefore have handled createInvite() before this is called.
    QString printedCode() const
    {
        // The 19 characters are four groups of four plus three dashes, as in ABCD-EFGH-JKLM-NPQR.
        // The pattern checks the length and the character set, not where the dashes stand.
        const QRegularExpression line(u"^invite code for .*: ([A-Z0-9-]{19})$"_s);
        // Reads backwards because printed is never cleared. A test that invites twice must get the
        // second code, not the first.
        for (qsizetype i = printed.size() - 1; i >= 0; --i)
            if (const QRegularExpressionMatch match = line.match(printed[i]); match.hasMatch())
                return match.captured(1);
        return {};
    }

    // Declared before the store, so it is destroyed after it and the folder is removed once the
    // fixture has let go of the database.
    QTemporaryDir folder;
    std::shared_ptr<SqliteSyncStore> store;
    std::unique_ptr<FakeApiServer> server;
    LocalServerRoutes routes;
    QStringList printed;
    QString owner;
    const QString viewer = u"local-partner-user"_s;
    // Starts at the real current time and is used for the devices' sessions and network stacks. It
    // is separate from the fixed time given to the server, so it does not move the expected cycle
    // days.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::now());
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
};

TEST_F(PeriodPartnerTwoUsersTest, TheOwnersFlagsShapeTheViewersSnapshot_AndSharesSurviveARestart)
{
    PeriodSharingDevice her(server->baseUrl(), *routes.auth, owner, clock, timers);
    PeriodSharingDevice him(server->baseUrl(), *routes.auth, viewer, clock, timers);
    // The order matters: the invite has to be printed before printedCode() can find it, and he has
    // to accept before she can share with a current partner.
    wait(her.partners->createInvite());
    const PartnerSpace space = wait(him.partners->acceptInvite(printedCode()));

    // The two starts are 28 days apart, which is the cycle length behind the predicted date
    // checked below.
    const DateTime first = DateTime::local(2025, 5, 14);
    const DateTime second = DateTime::local(2025, 6, 11);
    // The records go straight into the sync store under the owner's id, so the test needs no cycle
    // sync on her device.
    routes.sync->writeAsOtherDevice(
        owner, u"menstrual_cycle"_s, u"c1"_s,
        MenstrualCycleModel::toMap(MenstrualCycle({.id = u"c1"_s,
                                                   .userId = owner,
                                                   .startDate = first,
                                                   .periodEndDate = DateTime::local(2025, 5, 18),
                                                   .periodEndStatus = PeriodEndStatus::ended,
                                                   .nextCycleStartDate = second,
                                                   .createdAt = first,
                                                   .updatedAt = first})));
    // This period has no end date and no next start, so it is still open on the server's day.
    routes.sync->writeAsOtherDevice(
        owner, u"menstrual_cycle"_s, u"c2"_s,
        MenstrualCycleModel::toMap(MenstrualCycle(
            {.id = u"c2"_s, .userId = owner, .startDate = second, .createdAt = second, .updatedAt = second})));
    // The log holds both a mood and a symptom, so a later snapshot can show that one is shared
    // while the other is held back.
    routes.sync->writeAsOtherDevice(owner, u"cycle_day_log"_s, u"d1"_s,
                                    {{u"date"_s, u"2025-06-15"_s},
                                     {u"moodTags"_s, Value(ValueList{Value(u"calm"_s)})},
                                     {u"symptoms"_s, Value(ValueList{Value(ValueMap{{u"type"_s, u"fatigue"_s}})})},
                                     {u"pain"_s, Value(ValueList{})}});

    // Only the phase, the prediction and the calendar are switched on. Mood is added later as the
    // single change.
    const PeriodPartnerPermissions timing{
        .shareCyclePhase = true, .sharePredictedPeriod = true, .shareGeneralCalendar = true};
    const PeriodPartnerConnection shared = wait(her.sharing->enableSharingWithCurrentPartner(timing));
    EXPECT_TRUE(shared.partnerSpaceLinked);
    EXPECT_EQ(shared.partnerSpaceId, space.id);
    EXPECT_EQ(shared.role, PeriodPartnerRole::owner);
    // Enabling again for the same space must return the existing share, so repeating the call is
    // harmless to the viewer's list, which is checked next.
    EXPECT_EQ(wait(her.sharing->enableSharingWithCurrentPartner(timing)).id, shared.id) << "one share per space";

    const QList<PeriodPartnerConnection> seen = wait(him.sharing->listConnections());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().role, PeriodPartnerRole::viewer);
    EXPECT_EQ(seen.first().partnerSpaceStatus, PeriodPartnerSpaceStatus::active);
    PeriodPartnerSnapshot snapshot = wait(him.sharing->getSnapshot(shared.id));
    // The open period began on 11 June, which counts as day 1, so 15 June is day 5 and still in
    // the menstrual phase.
    EXPECT_EQ(snapshot.today.currentPhase, u"menstrual"_s);
    EXPECT_EQ(snapshot.today.cycleDay, 5);
    ASSERT_TRUE(snapshot.prediction);
    // 11 June plus the 28 days between the two starts gives 9 July.
    EXPECT_EQ(snapshot.prediction->mostLikelyStart, QDate(2025, 7, 9));
    ASSERT_EQ(snapshot.calendar.size(), 2);
    EXPECT_EQ(snapshot.calendar.last().periodEndDate, std::nullopt);
    EXPECT_TRUE(snapshot.dailyInsights.isEmpty()) << "no mood, symptoms or pain shared";
    // The share exists, but the snapshot is for the viewer, so its owner is refused with 403. A
    // share that has ended gives 404 instead, as the next test checks.
    EXPECT_EQ(expectThrows<NetworkException>([&] { wait(her.sharing->getSnapshot(shared.id)); }).statusCode(), 403);

    // Copied from timing so that only the mood flag differs, and any change in the snapshot comes
    // from that flag.
    PeriodPartnerPermissions mood = timing;
    mood.shareMood = true;
    EXPECT_EQ(wait(her.sharing->updatePermissions(shared.id, mood)).permissions, mood);
    // The new flag applies to the existing share at the next read. The symptoms are absent rather
    // than an empty list, although the log holds fatigue, so the viewer can tell nothing about
    // them.
    snapshot = wait(him.sharing->getSnapshot(shared.id));
    ASSERT_EQ(snapshot.dailyInsights.size(), 1);
    EXPECT_EQ(snapshot.dailyInsights.first().moodTags, QStringList{u"calm"_s});
    EXPECT_EQ(snapshot.dailyInsights.first().symptoms, std::nullopt);

    // The old routes, server and store are let go before mount() opens the same file again, so the
    // share found afterwards has come from the saved state.
    routes = {};
    server.reset();
    store.reset();
    mount();
    // The earlier devices were built with the old server's address and auth routes, so the viewer
    // needs a new device signed in at the new server.
    PeriodSharingDevice again(server->baseUrl(), *routes.auth, viewer, clock, timers);
    ASSERT_EQ(wait(again.sharing->listConnections()).size(), 1);
    // The id from before the restart still names the share, and the viewer may end it himself.
    wait(again.sharing->revokeConnection(shared.id));
    EXPECT_TRUE(wait(again.sharing->listConnections()).isEmpty());
    // The code has the right shape, but this test never registered it as an invite, so the server
    // answers 404.
    EXPECT_EQ(expectThrows<NetworkException>([&] {
                  wait(again.sharing->acceptInvite(u"ABCD-EFGH-JKLM-NPQR"_s));
              }).statusCode(),
              404);
}

// A share made through the partner space ends with it, on a disconnect and on a block, and a
// state kept from before the end does not bring it back; an old share by code stays.
TEST_F(PeriodPartnerTwoUsersTest, AShareOfThePartnerSpaceEndsWithTheSpace_AnOldShareByCodeStays)
{
    PeriodSharingDevice her(server->baseUrl(), *routes.auth, owner, clock, timers);
    PeriodSharingDevice him(server->baseUrl(), *routes.auth, viewer, clock, timers);
    // Registers an invite by code directly on the server and accepts it before any partner space
    // is made. This share therefore hangs on no space and must outlast both rounds below.
    routes.periodPartner->addLegacyInvite(owner, u"ABCD-EFGH-JKLM-NPQR"_s);
    const PeriodPartnerConnection legacy = wait(him.sharing->acceptInvite(u"ABCD-EFGH-JKLM-NPQR"_s));
    // Comparing whole id lists also catches an extra share, which a search for the old one would
    // miss.
    const auto ids = [](const QList<PeriodPartnerConnection> &connections) {
        QStringList list;
        for (const PeriodPartnerConnection &connection : connections)
            list.append(connection.id);
        return list;
    };
    const PeriodPartnerPermissions phase{.shareCyclePhase = true};

    // Each round makes its own invite, space and share, so the second one starts after the first
    // space has already ended.
    for (const bool block : {false, true}) {
        SCOPED_TRACE(block ? "block" : "disconnect");
        wait(her.partners->createInvite());
        const PartnerSpace space = wait(him.partners->acceptInvite(printedCode()));
        const PeriodPartnerConnection shared = wait(her.sharing->enableSharingWithCurrentPartner(phase));
        EXPECT_EQ(wait(him.sharing->getSnapshot(shared.id)).connectionId, shared.id);
        // Taken while the share is still live, so putting it back later is a real attempt to
        // revive it.
        const ValueMap kept = routes.periodPartner->keptState();

        // The owner disconnects in one round and the viewer blocks in the other, so the end is
        // tried from both sides.
        if (block)
            wait(him.partners->blockPartner(space.id));
        else
            wait(her.partners->disconnectSpace(space.id));
        EXPECT_EQ(ids(wait(him.sharing->listConnections())), QStringList{legacy.id});
        EXPECT_EQ(ids(wait(her.sharing->listConnections())), QStringList{legacy.id});
        EXPECT_EQ(expectThrows<NetworkException>([&] { wait(him.sharing->getSnapshot(shared.id)); }).statusCode(), 404);
        EXPECT_EQ(wait(him.sharing->getSnapshot(legacy.id)).connectionId, legacy.id);

        // The restored state still lists the share as it was before the end. It must stay out of
        // the viewer's list because its space is gone.
        routes.periodPartner->restoreKeptState(kept);
        EXPECT_EQ(ids(wait(him.sharing->listConnections())), QStringList{legacy.id});
    }
}

// The viewer's next period is the one her own cycle pages show, never another estimate: the same
// likely day, window and confidence from the records her device synced, and none where her own
// pages show the partner none.
TEST_F(PeriodPartnerTwoUsersTest, TheViewersPredictionIsTheOwnersOwn)
{
    PeriodSharingDevice her(server->baseUrl(), *routes.auth, owner, clock, timers);
    PeriodSharingDevice him(server->baseUrl(), *routes.auth, viewer, clock, timers);
    wait(her.partners->createInvite());
    wait(him.partners->acceptInvite(printedCode()));
    const PeriodPartnerConnection shared =
        wait(her.sharing->enableSharingWithCurrentPartner({.shareCyclePhase = true, .sharePredictedPeriod = true}));
    // The same calendar day as the server's fixed time. With another day here the two estimates
    // could differ for no fault of the server.
    const DateTime today = DateTime::local(2025, 6, 15);
    const CycleContraceptivePillPlan pill({.displayName = u"LD"_s, .startedOn = DateTime::local(2025, 3, 1)});

    // Each case gives the owner's records and says whether the viewer may see a prediction. The
    // gaps in the irregular year run from 26 to 36 days. The pregnant and pill cases use the same
    // two starts, 32 days apart, so only the mode or the pill can be what hides the prediction.
    const struct {
        const char *name;
        QList<QDate> starts;
        CycleTrackingMode mode;
        std::optional<int> typicalLength;
        bool onThePill;
        bool shared;
    } cases[] = {
        // Her first estimate from one period: a wide window, not a day and two either side.
        {"one period", {QDate(2025, 5, 20)}, CycleTrackingMode::cycleTracking, std::nullopt, false, true},
        {"one period and the length she told", {QDate(2025, 5, 20)}, CycleTrackingMode::cycleTracking, 33, false, true},
        {"an irregular year",
         {QDate(2025, 1, 2), QDate(2025, 2, 5), QDate(2025, 3, 3), QDate(2025, 4, 8), QDate(2025, 5, 4),
          QDate(2025, 6, 2)},
         CycleTrackingMode::cycleTracking,
         std::nullopt,
         false,
         true},
        {"pregnant",
         {QDate(2025, 4, 20), QDate(2025, 5, 22)},
         CycleTrackingMode::pregnancy,
         std::nullopt,
         false,
         false},
        {"on the pill",
         {QDate(2025, 4, 20), QDate(2025, 5, 22)},
         CycleTrackingMode::cycleTracking,
         std::nullopt,
         true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<MenstrualCycle> cycles = periodsOf(owner, c.starts);
        for (const MenstrualCycle &cycle : cycles)
            routes.sync->writeAsOtherDevice(owner, u"menstrual_cycle"_s, cycle.id(), MenstrualCycleModel::toMap(cycle));
        const CycleProfile profile({.id = u"p1"_s,
                                    .userId = owner,
                                    .mode = c.mode,
                                    .typicalCycleLengthDays = c.typicalLength,
                                    .createdAt = today,
                                    .updatedAt = today});
        // Off the pill, the method and plan keep their defaults, so the pill case differs from the
        // others in these two fields only.
        CycleSettings::Fields fields{.userId = owner};
        if (c.onThePill) {
            fields.contraceptionMethod = CycleContraceptionMethod::combinedPill;
            fields.pillPlan = pill;
        }
        const CycleSettings settings(fields);
        // Profile and settings use the owner's id as record id, so each case overwrites the one
        // before and needs no clean-up.
        routes.sync->writeAsOtherDevice(owner, u"cycle_profile"_s, owner, CycleProfileModel::toMap(profile));
        routes.sync->writeAsOtherDevice(owner, u"cycle_setting"_s, owner, CycleSettingsModel::toMap(settings));

        const std::optional<PeriodPartnerPrediction> seen = wait(him.sharing->getSnapshot(shared.id)).prediction;
        if (!c.shared) {
            EXPECT_FALSE(seen.has_value());
        } else {
            // Runs the app's own calculation on the very objects that were written to the server,
            // so the expected values are not typed in by hand and follow any change to the
            // calculation.
            const CyclePrediction own = CalculateCyclePrediction().call(cycles, today, {}, profile, settings);
            ASSERT_TRUE(seen.has_value());
            EXPECT_EQ(dayText(seen->mostLikelyStart), dayText(own.mostLikelyNextPeriodStart()));
            EXPECT_EQ(dayText(seen->windowStart), dayText(own.nextPeriodWindowStart()));
            EXPECT_EQ(dayText(seen->windowEnd), dayText(own.nextPeriodWindowEnd()));
            // The snapshot carries the confidence as text, so the enum is compared by its name.
            EXPECT_EQ(seen->confidence, enumName(own.confidence()));
        }
        // The number of cycles changes between cases. Without this, c3 to c6 of the irregular year
        // would remain beside the two periods of the pregnant case.
        for (const MenstrualCycle &cycle : cycles)
            routes.sync->deleteAsOtherDevice(owner, u"menstrual_cycle"_s, cycle.id());
    }
}

} // namespace
} // namespace vevuvi::testing
