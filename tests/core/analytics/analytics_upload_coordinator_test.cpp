/*
 * Drives the upload coordinator with events in a temporary store, a fake API client and timers
 * that are advanced by hand, so no test waits for real time or a network. Events go from the
 * analytics box through LocalAnalyticsService into batches, which the exporter posts, and the
 * handler set up in the fixture answers with a count of accepted events. The tests compare both
 * ends: sentBatches() shows what was posted and storedIds() what is still in the box. The flags
 * failNext and holdNext and the function accepted steer the answers and are read when a request
 * arrives.
 */
#include "core/analytics/analytics_upload_coordinator.h"

#include "core/analytics/local_analytics_service.h"
#include "core/analytics/vevuvi_analytics_remote_exporter.h"
#include "core/errors/network_exception.h"

#include "analytics_store_fixture.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeApiClient;
using testing::FakeTimerSource;
using testing::kAnalyticsBox;
using testing::pumpUntil;

const DateTime kStart = DateTime::utc(2024, 3, 20, 8, 30);
const QString kPath = u"/api/v1/analytics/events"_s;

QString idAt(int index)
{
    // Pads with zeros to four digits, so 7 becomes e0007 and ids sort as text in the same order as
    // their numbers up to 9999.
    return u"e%1"_s.arg(index, 4, 10, QChar(u'0'));
}

AnalyticsEvent eventAt(int index)
{
    // Events lie one second apart, so a higher index is a newer event. The tests on batch order
    // rely on this.
    return AnalyticsEvent(idAt(index), u"open_screen"_s, u"navigation"_s, kStart.add(std::chrono::seconds(index)));
}

// Both ends are included: idRange(70, 119) holds 50 ids.
QStringList idRange(int first, int last)
{
    QStringList ids;
    for (int i = first; i <= last; ++i)
        ids.append(idAt(i));
    return ids;
}

class AnalyticsUploadCoordinatorTest : public testing::AnalyticsStoreFixture {
protected:
    AnalyticsUploadCoordinatorTest()
    {
        // The setting is written before the service is initialised; tests that change it later
        // call reloadActiveScope() afterwards.
        setCollection(true);
        analytics->initialize();
        // The server accounts for what `accepted` says, every event by default.
        api->setHandler([this](const HttpRequest &request) -> std::optional<FakeApiClient::Answer> {
            FakeApiClient::Answer answer;
            if (failNext) {
                // The flag is used up by one request, so the next one succeeds again without any
                // action by the test.
                failNext = false;
                answer.failure = testing::networkFailure(NetworkFailureKind::server, u"server_error"_s, 503, true);
                return answer;
            }
            // A held answer stays open until api->release(), which lets a test act in the middle
            // of an upload.
            answer.hold = holdNext;
            holdNext = false;
            const QStringList ids = idsIn(request);
            // The answer carries a count and no ids, so a partial answer does not tell which
            // events were left out.
            answer.body = ValueMap{{u"accepted"_s, accepted ? accepted(ids) : qint64(ids.size())}};
            return answer;
        });
    }

    // A request without a body or an event list gives an empty batch, which then shows up in a
    // comparison instead of stopping the test.
    static QStringList idsIn(const HttpRequest &request)
    {
        QStringList ids;
        for (const Value &item : request.body.value_or(Value()).get(u"events"_s).asList().value_or(ValueList{}))
            ids.append(item.get(u"clientEventId"_s).toString());
        return ids;
    }

    // Counts attempts and not successes: a batch answered with a failure is listed too.
    QList<QStringList> sentBatches() const
    {
        QList<QStringList> batches;
        for (const HttpRequest &request : api->requestsTo(u"POST"_s, kPath))
            batches.append(idsIn(request));
        return batches;
    }

    // Writes straight to the box, not through record(). The key form and the map must match what
    // readEvents() reads back.
    void storeEvents(int first, int last)
    {
        ValueMap entries;
        for (int i = first; i <= last; ++i)
            entries.insert(u"event:"_s + idAt(i), eventAt(i).toMap());
        database->putAll(kAnalyticsBox, entries);
    }

    QStringList storedIds()
    {
        QStringList ids;
        for (const AnalyticsEvent &event : analytics->readEvents())
            ids.append(event.id());
        return ids;
    }

    void flushNow() { testing::waitFor(coordinator->flush()); }

    // These three come before the coordinator because its initialiser uses them, and members are
    // initialised in the order of declaration.
    std::shared_ptr<LocalAnalyticsService> analytics = std::make_shared<LocalAnalyticsService>(database);
    std::shared_ptr<FakeApiClient> api = std::make_shared<FakeApiClient>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<AnalyticsUploadCoordinator> coordinator = std::make_shared<AnalyticsUploadCoordinator>(
        analytics, std::make_shared<VevuviAnalyticsRemoteExporter>(api), timers);
    std::function<qint64(const QStringList &)> accepted;
    bool failNext = false;
    bool holdNext = false;
};

TEST_F(AnalyticsUploadCoordinatorTest, Flush_SendsTheNewestBatchesOfFiftyAndDeletesAcceptedOnes)
{
    storeEvents(0, 119);
    testing::waitFor(coordinator->reconcileAuthenticated());

    const QList<QStringList> batches = sentBatches();
    ASSERT_EQ(batches.size(), 3);
    // The 120 events are taken from the newest end, 50 + 50 + 20, while inside a batch the oldest
    // comes first.
    EXPECT_EQ(batches.at(0), idRange(70, 119));
    EXPECT_EQ(batches.at(1), idRange(20, 69));
    EXPECT_EQ(batches.at(2), idRange(0, 19));
    EXPECT_TRUE(storedIds().isEmpty());
    EXPECT_FALSE(coordinator->isUploading());
}

TEST_F(AnalyticsUploadCoordinatorTest, Flush_SendsAtMostTenBatchesARun)
{
    storeEvents(0, 599);
    testing::waitFor(coordinator->reconcileAuthenticated());
    EXPECT_EQ(sentBatches().size(), 10);
    // Ten batches of 50 cover the newest 500 of the 600 events, so the oldest 100 wait for another
    // run.
    EXPECT_EQ(storedIds(), idRange(0, 99));
}

TEST_F(AnalyticsUploadCoordinatorTest, Flush_SendsNothingUnlessSignedInWithCollectionOn)
{
    storeEvents(0, 9);
    flushNow(); // never signed in
    EXPECT_TRUE(api->requests().isEmpty());

    setCollection(false);
    analytics->reloadActiveScope();
    // Signing in starts a flush by itself, so the disabled collection is what holds the events
    // back here.
    testing::waitFor(coordinator->reconcileAuthenticated());
    EXPECT_TRUE(api->requests().isEmpty());

    setCollection(true);
    analytics->reloadActiveScope();
    // Collection is on again, which leaves the missing sign-in as the only reason to send nothing.
    coordinator->markSignedOut();
    flushNow();
    EXPECT_TRUE(api->requests().isEmpty());

    // After disposal even a new sign-in sends nothing, and the ten events remain in the box.
    coordinator->dispose();
    testing::waitFor(coordinator->reconcileAuthenticated());
    EXPECT_TRUE(api->requests().isEmpty());
    EXPECT_EQ(storedIds().size(), 10);
}

TEST_F(AnalyticsUploadCoordinatorTest, Failures_LeaveTheEventsForALaterFlush)
{
    storeEvents(0, 9);
    failNext = true;
    testing::waitFor(coordinator->reconcileAuthenticated());
    EXPECT_EQ(sentBatches().size(), 1);
    EXPECT_EQ(storedIds().size(), 10);
    EXPECT_FALSE(coordinator->isUploading());

    // A store failure ends the run quietly as well.
    breakAnalyticsBox();
    // The wait returns without an error and no request goes out, since the events cannot be read
    // from the closed box.
    flushNow();
    EXPECT_EQ(sentBatches().size(), 1);
    vorrel.openBox(scopes->resolve(kAnalyticsBox));

    // The sign-in outlasts both failures, so a plain flush is enough to send the ten events.
    flushNow();
    EXPECT_EQ(sentBatches().size(), 2);
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(AnalyticsUploadCoordinatorTest, PartialAnswers_KeepTheBatchUntilTheThirdInARowForTheSameIds)
{
    // Of the 60 events the first batch takes e0010 to e0059 and is answered with 49 of 50. The run
    // ends there, so the ten older events are not sent and each flush adds only one request.
    storeEvents(0, 59);
    // The server never accounts for e0059.
    accepted = [](const QStringList &ids) { return qint64(ids.size() - ids.count(idAt(59))); };
    testing::waitFor(coordinator->reconcileAuthenticated());
    flushNow();
    EXPECT_EQ(sentBatches().size(), 2);
    EXPECT_EQ(storedIds().size(), 60);

    // A newer event changes the batch: counting starts again.
    storeEvents(60, 60);
    flushNow();
    flushNow();
    EXPECT_EQ(sentBatches().size(), 4);
    EXPECT_EQ(sentBatches().last(), idRange(11, 60));
    EXPECT_EQ(storedIds().size(), 61);

    // The third partial answer for the same ids sets the batch aside; the older events go on.
    flushNow();
    const QList<QStringList> batches = sentBatches();
    ASSERT_EQ(batches.size(), 6);
    EXPECT_EQ(batches.at(4), idRange(11, 60));
    EXPECT_EQ(batches.at(5), idRange(0, 10));
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(AnalyticsUploadCoordinatorTest, Timer_FlushesFifteenSecondsAfterTheLastEventWhileSignedIn)
{
    // Recorded while signed out: no upload is planned.
    coordinator->initialize();
    analytics->record(eventAt(0));
    EXPECT_FALSE(coordinator->hasPendingUpload());

    testing::waitFor(coordinator->reconcileAuthenticated());
    ASSERT_EQ(sentBatches().size(), 1);
    analytics->record(eventAt(1));
    timers->advance(10s);
    // The second event restarts the wait. At 24 seconds after the first event nothing has been
    // sent; one second later 15 have passed since the last.
    analytics->record(eventAt(2));
    timers->advance(14s);
    EXPECT_EQ(sentBatches().size(), 1);
    EXPECT_TRUE(coordinator->hasPendingUpload());
    timers->advance(1s);
    EXPECT_FALSE(coordinator->hasPendingUpload());
    // The timer has fired, but the upload is a coroutine that needs the event loop to finish.
    ASSERT_TRUE(pumpUntil([&] { return sentBatches().size() == 2 && !coordinator->isUploading(); }));
    EXPECT_EQ(sentBatches().at(1), (QStringList{idAt(1), idAt(2)}));
    EXPECT_TRUE(storedIds().isEmpty());

    // Signing out drops the planned upload.
    analytics->record(eventAt(3));
    EXPECT_TRUE(coordinator->hasPendingUpload());
    coordinator->markSignedOut();
    EXPECT_FALSE(coordinator->hasPendingUpload());
    // Passing the planned time and running the event loop would expose an upload that had survived
    // the sign-out.
    timers->advance(1min);
    QCoreApplication::processEvents();
    EXPECT_EQ(sentBatches().size(), 2);
    EXPECT_EQ(storedIds(), QStringList{idAt(3)});

    coordinator->dispose();
    analytics->record(eventAt(4));
    EXPECT_FALSE(coordinator->hasPendingUpload());
}

TEST_F(AnalyticsUploadCoordinatorTest, Flush_NeverRunsTwiceAtOnce)
{
    storeEvents(0, 9);
    holdNext = true;
    // The task is kept and not awaited, because its request stays open until release() is called
    // below.
    QCoro::Task<void> running = coordinator->reconcileAuthenticated();
    ASSERT_TRUE(pumpUntil([&] { return api->heldCount() == 1; }));
    EXPECT_TRUE(coordinator->isUploading());

    // A second flush, also one from the timer, does nothing while the first runs.
    flushNow();
    analytics->record(eventAt(10));
    timers->advance(15s);
    QCoreApplication::processEvents();
    EXPECT_EQ(api->requests().size(), 1);

    api->release();
    testing::waitFor(running);
    EXPECT_FALSE(coordinator->isUploading());
    EXPECT_EQ(sentBatches().size(), 1);
    // Event 10 was stored after the held batch had been read, so it is neither sent nor deleted by
    // this run.
    EXPECT_EQ(storedIds(), QStringList{idAt(10)});
}

TEST_F(AnalyticsUploadCoordinatorTest, Flush_StopsBeforeTheNextBatchOnceSignedOut)
{
    storeEvents(0, 119);
    holdNext = true;
    QCoro::Task<void> running = coordinator->reconcileAuthenticated();
    ASSERT_TRUE(pumpUntil([&] { return api->heldCount() == 1; }));
    // Signing out does not discard the open request: its 50 events are accepted and deleted, and
    // the 70 older ones stay.
    coordinator->markSignedOut();
    api->release();
    testing::waitFor(running);
    EXPECT_EQ(sentBatches().size(), 1);
    EXPECT_EQ(storedIds(), idRange(0, 69));
}

} // namespace
} // namespace vevuvi
