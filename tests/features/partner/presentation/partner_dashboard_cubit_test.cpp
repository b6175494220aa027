// The partner dashboard machine over scripted partner services, and the avatar source over a
// scripted server client.
#include "features/partner/presentation/partner_dashboard_cubit.h"

#include "core/errors/network_exception.h"
#include "features/partner/data/vevuvi_partner_avatar_source.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Saturday 15 June 2025, 10:00 local.
const DateTime dashboardNow = DateTime::local(2025, 6, 15, 10, 0);

// Every task gets the same update time and no dates, so a test changes just the field whose effect
// on the order it checks.
PartnerSharedTask dashboardTask(const QString &id, PartnerSharedTaskStatus status = PartnerSharedTaskStatus::open)
{
    return PartnerSharedTask{.id = id, .title = id, .status = status, .updatedAt = dashboardNow};
}

PartnerShareItem dashboardItem(const QString &featureId, const QString &recordId, const DateTime &updatedAt)
{
    return PartnerShareItem{.featureId = featureId, .recordId = recordId, .updatedAt = updatedAt};
}

// The avatar pass as the machine sees it: each load counted, failing when told.
class ScriptedAvatars final : public PartnerAvatarSource {
public:
    // Counted before the failure is thrown, so failed loads are included.
    int loads = 0;
    bool fail = false;
    PartnerAvatarBundle bundle{.self = QByteArray("me"), .partner = std::nullopt};

    QCoro::Task<PartnerAvatarBundle> load() override
    {
        ++loads;
        if (fail)
            throw std::runtime_error("no pictures");
        co_return bundle;
    }
};

class PartnerDashboardCubitTest : public ::testing::Test {
protected:
    // Builds a cubit over the fixture's fakes and records its status at each change, which makes a
    // brief `loading` visible after the load has ended. Cubits made in the same test write to the
    // same list.
    std::shared_ptr<PartnerDashboardCubit> make()
    {
        auto cubit = std::make_shared<PartnerDashboardCubit>(
            avatars, invalidations, std::make_shared<testing::FakeSharedLife>(&server),
            std::make_shared<testing::FakeSharing>(&server), timers, clock);
        // The lambda captures a raw pointer, since a shared one would be held by the cubit's own
        // connection and keep the cubit alive for good. The cubit is also the context object, so
        // the connection ends with it.
        QObject::connect(cubit.get(), &StateMachineBase::changed, cubit.get(),
                         [this, raw = cubit.get()] { statuses.append(raw->state().status); });
        return cubit;
    }

    // The fakes made in `make` hold its address, so it has to outlive each cubit.
    testing::PartnerServer server;
    std::shared_ptr<ScriptedAvatars> avatars = std::make_shared<ScriptedAvatars>();
    std::shared_ptr<testing::FakeInvalidations> invalidations = std::make_shared<testing::FakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(dashboardNow);
    QList<PartnerDashboardStatus> statuses;
};

// The sort looks at the rules in turn. T3 waits for my answer and leads. T2, due in 24 h, and T6,
// scheduled in 48 h, follow by date. T5 and T4 have no date, so the later update goes first. T1 is
// completed and comes last, although it was updated as recently as T5.
TEST(PartnerDashboardTaskOrderTest, OpenBeforeDone_WaitingForMeFirst_ThenDatedEarliest_ThenLatestUpdate)
{
    PartnerSharedTask t1 = dashboardTask(u"T1"_s, PartnerSharedTaskStatus::completed);
    PartnerSharedTask t2 = dashboardTask(u"T2"_s);
    t2.dueAt = dashboardNow.add(24h);
    PartnerSharedTask t3 = dashboardTask(u"T3"_s);
    t3.assignedToMe = true;
    t3.assignmentStatus = PartnerSharedAssignmentStatus::pending;
    PartnerSharedTask t4 = dashboardTask(u"T4"_s);
    t4.updatedAt = dashboardNow.add(-24h);
    PartnerSharedTask t5 = dashboardTask(u"T5"_s);
    // A cancelled task counts as open.
    PartnerSharedTask t6 = dashboardTask(u"T6"_s, PartnerSharedTaskStatus::cancelled);
    // A scheduled time ranks on the same scale as a due time; that is how T6 compares with T2.
    t6.scheduledAt = dashboardNow.add(48h);
    // Shuffled on purpose, as a stable sort would leave an already ordered list alone even if the
    // comparison did nothing.
    QList<PartnerSharedTask> tasks{t1, t4, t6, t2, t5, t3};
    std::stable_sort(tasks.begin(), tasks.end(), &partnerDashboardTaskBefore);
    QStringList order;
    for (const PartnerSharedTask &task : std::as_const(tasks))
        order.append(task.id);
    EXPECT_EQ(order, (QStringList{u"T3"_s, u"T2"_s, u"T6"_s, u"T5"_s, u"T4"_s, u"T1"_s}));
}

// Spaces around an id are tolerated, but an id made of spaces counts as blank. The dashboard's
// feed drops such items, as the next test shows.
TEST(PartnerDashboardTaskOrderTest, ASurfaceFeatureIsAnyIdNotBlank)
{
    const QList<std::pair<QString, bool>> cases{
        {u"tasks"_s, true}, {u" notes "_s, true}, {u""_s, false}, {u"   "_s, false}};
    for (const auto &[id, expected] : cases)
        EXPECT_EQ(isPartnerSurfaceFeature(id), expected) << id.toStdString();
}

TEST_F(PartnerDashboardCubitTest, APassOrdersAndFiltersTheLists_AndTheAvatarsLoadOnceUnlessAskedAgain)
{
    server.sharedTasks = {dashboardTask(u"done"_s, PartnerSharedTaskStatus::completed), dashboardTask(u"open"_s)};
    server.sharedGoals = {PartnerSharedGoal{.id = u"old"_s, .updatedAt = dashboardNow.add(-48h)},
                          PartnerSharedGoal{.id = u"new"_s, .updatedAt = dashboardNow}};
    // Three items go in and two come out: b has a blank feature and is dropped, and c, an hour
    // newer than a, moves to the front.
    server.feed = {dashboardItem(u"tasks"_s, u"a"_s, dashboardNow.add(-1h)),
                   dashboardItem(u"   "_s, u"b"_s, dashboardNow), dashboardItem(u"goals"_s, u"c"_s, dashboardNow)};
    const std::shared_ptr<PartnerDashboardCubit> cubit = make();
    wait(cubit->load(true));
    // A silent load on the first state still shows loading.
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first(), PartnerDashboardStatus::loading);
    const PartnerDashboardState &s = cubit->state();
    EXPECT_EQ(s.status, PartnerDashboardStatus::ready);
    ASSERT_EQ(s.sharedTasks.size(), 2);
    EXPECT_EQ(s.sharedTasks.first().id, u"open"_s);
    ASSERT_EQ(s.sharedGoals.size(), 2);
    EXPECT_EQ(s.sharedGoals.first().id, u"new"_s);
    ASSERT_EQ(s.partnerFeed.size(), 2);
    EXPECT_EQ(s.partnerFeed.first().recordId, u"c"_s);
    EXPECT_EQ(s.partnerFeed.last().recordId, u"a"_s);
    EXPECT_TRUE(s.avatarsLoaded);
    EXPECT_EQ(s.selfAvatarBytes, QByteArray("me"));
    EXPECT_FALSE(s.partnerAvatarBytes);
    EXPECT_EQ(avatars->loads, 1);
    // The five reads, one page of the feed across every feature.
    EXPECT_TRUE(server.calls.contains(u"events"_s));
    EXPECT_TRUE(server.calls.contains(u"feed  0"_s));

    // The pictures were loaded once, so an ordinary reload leaves them alone.
    wait(cubit->load());
    EXPECT_EQ(avatars->loads, 1);
    avatars->bundle.self.reset();
    // The second argument asks for the pictures again. The new bundle replaces the old one as a
    // whole, so a picture that is now absent is cleared rather than kept.
    wait(cubit->load(true, true));
    EXPECT_EQ(avatars->loads, 2);
    EXPECT_FALSE(cubit->state().selfAvatarBytes);
}

// A pass is all or nothing: a failure in one read discards what the others brought. Whether it
// shows depends on what was there before.
TEST_F(PartnerDashboardCubitTest, AFailedPassKeepsEarlierContentReady_OrFailsAFreshDashboard)
{
    const std::shared_ptr<PartnerDashboardCubit> fresh = make();
    server.failures.insert(u"goals"_s, testing::partnerNetworkError());
    wait(fresh->load());
    EXPECT_EQ(fresh->state().status, PartnerDashboardStatus::failure);
    // No avatar pass follows a failed one.
    EXPECT_EQ(avatars->loads, 0);

    server.sharedTasks = {dashboardTask(u"kept"_s)};
    // The failure was used up by the first cubit, so this one loads normally.
    const std::shared_ptr<PartnerDashboardCubit> cubit = make();
    wait(cubit->load());
    server.sharedTasks = {dashboardTask(u"lost"_s)};
    // The task list now has "lost" to offer, but the failed habits read keeps it out, and "kept"
    // stays on screen.
    server.failures.insert(u"habits"_s, testing::partnerNetworkError());
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, PartnerDashboardStatus::ready);
    ASSERT_EQ(cubit->state().sharedTasks.size(), 1);
    EXPECT_EQ(cubit->state().sharedTasks.first().id, u"kept"_s);

    // With nothing to show, the next load that is not silent shows loading again.
    server.sharedTasks.clear();
    wait(cubit->load());
    // The pictures are loaded by now, yet they do not count as content.
    EXPECT_FALSE(cubit->state().hasContent());
    // Without this the first entry would be from an earlier load, and the check below would prove
    // nothing.
    statuses.clear();
    wait(cubit->load());
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first(), PartnerDashboardStatus::loading);
}

TEST_F(PartnerDashboardCubitTest, ALoadDuringAPassIsDropped_AndAResetDuringAPassLetsThePassLand)
{
    server.sharedTasks = {dashboardTask(u"t"_s)};
    SharedFuture<void> gate;
    server.gates.insert(u"tasks"_s, gate);
    const std::shared_ptr<PartnerDashboardCubit> cubit = make();
    QCoro::Task<void> first = cubit->load();
    ASSERT_TRUE(cubit->isLoadRunning());
    const qsizetype calls = server.calls.size();
    // Dropped rather than queued: it returns at once, although the first pass is still held, and
    // sends no calls.
    wait(cubit->load());
    EXPECT_EQ(server.calls.size(), calls);

    // A reset clears what is shown but does not cancel the pass. When the gate opens, its lists
    // are applied over the initial state and the dashboard becomes ready.
    cubit->reset();
    EXPECT_EQ(cubit->state().status, PartnerDashboardStatus::initial);
    gate.complete();
    wait(std::move(first));
    EXPECT_FALSE(cubit->isLoadRunning());
    EXPECT_EQ(cubit->state().status, PartnerDashboardStatus::ready);
    EXPECT_EQ(cubit->state().sharedTasks.size(), 1);
}

TEST_F(PartnerDashboardCubitTest, AFailedAvatarPassChangesNothing_AndTheNextLoadTriesAgain)
{
    // The lists have arrived by the time the pictures fail, so the dashboard is ready all the
    // same. Since `avatarsLoaded` stays false, the next load tries again without being asked to.
    avatars->fail = true;
    const std::shared_ptr<PartnerDashboardCubit> cubit = make();
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, PartnerDashboardStatus::ready);
    EXPECT_FALSE(cubit->state().avatarsLoaded);
    avatars->fail = false;
    wait(cubit->load(true));
    EXPECT_EQ(avatars->loads, 2);
    EXPECT_TRUE(cubit->state().avatarsLoaded);
}

TEST_F(PartnerDashboardCubitTest, TheLiveRefreshReloadsSilentlyOnSharedTopics)
{
    const std::shared_ptr<PartnerDashboardCubit> cubit = make();
    wait(cubit->load());
    cubit->startAutoRefresh();
    // Changed after the first load, so the task can appear only through a reload.
    server.sharedTasks = {dashboardTask(u"fresh"_s)};
    invalidations->stream.add(PartnerInvalidation{.topics = {u"shared_tasks"_s}});
    timers->advance(349ms);
    // Lets pending work run, so that the empty list shows the debounce is still waiting and not
    // merely that the reload has yet to land.
    testing::pumpTurns();
    EXPECT_TRUE(cubit->state().sharedTasks.isEmpty());
    timers->advance(1ms);
    ASSERT_TRUE(testing::pumpUntil([&] { return cubit->state().sharedTasks.size() == 1; }));
    cubit->close();
}

// The avatar source: what each answer of the server gives, and how many requests it took.
TEST(VevuviPartnerAvatarSourceTest, EachAnswerGivesItsPictureOrNone)
{
    using Answer = testing::FakeApiClient::Answer;
    // `requests` counts the calls to the partner path; 1 means that the answer was taken as final
    // without a second try.
    struct Case {
        const char *name;
        Answer answer;
        std::optional<QByteArray> expected;
        int requests;
    };
    // A list of whole numbers is read as bytes and keeps the low 8 bits of each: 257 - 256 = 1, so
    // {1, 2, 257} gives 01 02 01. A fraction or a text is no picture, and an empty body counts as
    // none.
    const QList<Case> cases{
        {"bytes", Answer{.body = Value::bytes(QByteArray("png"))}, QByteArray("png"), 1},
        {"whole numbers", Answer{.body = Value::intList({1, 2, 257})}, QByteArray("\x01\x02\x01", 3), 1},
        {"not found", Answer{.failure = testing::networkFailure(NetworkFailureKind::notFound, u"not_found"_s, 404)},
         std::nullopt, 1},
        {"empty body", Answer{.body = Value::bytes(QByteArray())}, std::nullopt, 1},
        {"a fraction", Answer{.body = Value::doubleList({1.5})}, std::nullopt, 1},
        {"a text", Answer{.body = Value(u"png"_s)}, std::nullopt, 1},
        {"refused", Answer{.failure = testing::networkFailure(NetworkFailureKind::forbidden, u"forbidden"_s, 403)},
         std::nullopt, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto client = std::make_shared<testing::FakeApiClient>();
        client->script(u"GET"_s, QString::fromUtf16(VevuviPartnerAvatarSource::partnerPath), c.answer);
        // The own picture is missing in each case, so the partner's answer is the one thing that
        // varies.
        client->scriptFailure(u"GET"_s, QString::fromUtf16(VevuviPartnerAvatarSource::selfPath),
                              testing::networkFailure(NetworkFailureKind::notFound, u"not_found"_s, 404));
        // Nothing advances these timers, so a case that waited for a second try would not finish.
        VevuviPartnerAvatarSource source(client, std::make_shared<testing::FakeTimerSource>());
        const PartnerAvatarBundle bundle = wait(source.load());
        EXPECT_FALSE(bundle.self);
        EXPECT_EQ(bundle.partner, c.expected);
        EXPECT_EQ(client->requestsTo(u"GET"_s, QString::fromUtf16(VevuviPartnerAvatarSource::partnerPath)).size(),
                  c.requests);
    }
}

// A server error is worth one retry. The path keeps failing, so the second request fails as well;
// the picture is then left out instead of failing the load.
TEST(VevuviPartnerAvatarSourceTest, AServerErrorIsAskedOnceMore180msLater_ThenLeftEmpty)
{
    auto client = std::make_shared<testing::FakeApiClient>();
    auto timers = std::make_shared<testing::FakeTimerSource>();
    const QString path = QString::fromUtf16(VevuviPartnerAvatarSource::selfPath);
    client->scriptFailure(u"GET"_s, path, testing::networkFailure(NetworkFailureKind::server, u"server"_s, 500, true));
    client->scriptBody(u"GET"_s, QString::fromUtf16(VevuviPartnerAvatarSource::partnerPath),
                       Value::bytes(QByteArray("them")));
    VevuviPartnerAvatarSource source(client, timers);
    // The load is kept as a running task, since it cannot finish until the timers are advanced.
    QCoro::Task<PartnerAvatarBundle> loading = source.load();
    testing::pumpTurns();
    EXPECT_EQ(client->requestsTo(u"GET"_s, path).size(), 1);
    const HttpRequest sent = client->requestsTo(u"GET"_s, path).first();
    EXPECT_EQ(headerValue(sent.headers, "Accept"), QByteArray("image/*"));
    // 179 ms is one short of the pause; the next millisecond sends the second request.
    timers->advance(179ms);
    testing::pumpTurns();
    EXPECT_EQ(client->requestsTo(u"GET"_s, path).size(), 1);
    timers->advance(1ms);
    const PartnerAvatarBundle bundle = wait(std::move(loading));
    EXPECT_EQ(client->requestsTo(u"GET"_s, path).size(), 2);
    EXPECT_FALSE(bundle.self);
    // The partner's picture arrives although the own one failed twice: each is settled separately.
    EXPECT_EQ(bundle.partner, QByteArray("them"));
}

TEST(VevuviPartnerAvatarSourceTest, AnErrorOutsideTheServerClientFailsThePass)
{
    auto client = std::make_shared<testing::FakeApiClient>();
    client->scriptFailure(u"GET"_s, QString::fromUtf16(VevuviPartnerAvatarSource::selfPath),
                          std::make_exception_ptr(std::runtime_error("broken")));
    client->scriptBody(u"GET"_s, QString::fromUtf16(VevuviPartnerAvatarSource::partnerPath),
                       Value::bytes(QByteArray("them")));
    VevuviPartnerAvatarSource source(client, std::make_shared<testing::FakeTimerSource>());
    // An error that is not a network failure is passed on, even though the partner's picture could
    // be had. The dashboard copes with such a failed pass by leaving its state alone.
    EXPECT_THROW(wait(source.load()), std::runtime_error);
}

} // namespace
} // namespace vevuvi
