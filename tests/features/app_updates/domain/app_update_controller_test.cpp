// The update controller over the real server call, a scripted client and a store on disk.
#include "features/app_updates/domain/app_update_controller.h"

#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "features/app_updates/data/vevuvi_app_update_remote_data_source.h"
#include "support/event_pump.h"
#include "support/network/fake_api_client.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

const QString kUpdateCheckPath = u"/api/v1/app-updates/check"_s;

// Leaves the latestBuild key out altogether when given nullopt, so a test can play a server that
// names no build. currentBuild is fixed at 41, the same build that makeController() reports for
// the client.
Value updateAnswer(const QString &status, std::optional<qint64> latestBuild)
{
    ValueMap map{{u"status"_s, status},
                 {u"checkEnabled"_s, true},
                 {u"currentBuild"_s, qint64(41)},
                 {u"releaseNotes"_s, Value(ValueList{})},
                 {u"downloadSources"_s, Value(ValueList{})}};
    if (latestBuild)
        map.insert(u"latestBuild"_s, *latestBuild);
    return Value(map);
}

class AppUpdateControllerTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    // Builds a new remote source, repository and controller on every call, with api and database
    // as the shared parts. A second controller in the same test can therefore learn of an earlier
    // dismissal through the store, not through memory.
    std::shared_ptr<AppUpdateController> makeController()
    {
        auto remote = std::make_shared<VevuviAppUpdateRemoteDataSource>(api);
        auto repository = std::make_shared<AppUpdateRepositoryImpl>(remote);
        return std::make_shared<AppUpdateController>(repository, AppUpdateClientBuild{u"linux"_s, 41, u"1.0.0"_s},
                                                     database);
    }

    // The answer of every later check.
    void answer(const Value &body)
    {
        testing::FakeApiClient::Answer next;
        next.body = body;
        answerWith(next);
    }
    void answerWith(testing::FakeApiClient::Answer next)
    {
        // The handler keeps its own copy of the answer, because it runs long after this call's
        // parameter is gone. It stays in place until the next answer() or answerWith() replaces
        // it.
        api->setHandler([next](const HttpRequest &) { return std::optional(next); });
    }

    std::shared_ptr<testing::FakeApiClient> api = std::make_shared<testing::FakeApiClient>();
};

TEST_F(AppUpdateControllerTest, Check_SendsThisBuildOnTheStableChannel)
{
    answer(updateAnswer(u"up_to_date"_s, std::nullopt));
    auto controller = makeController();
    const std::optional<AppUpdateInfo> info = wait(controller->check());
    ASSERT_TRUE(info);
    // Fatal on purpose: first() below needs a non-empty list.
    ASSERT_EQ(api->requests().size(), 1);
    const HttpRequest &sent = api->requests().first();
    EXPECT_EQ(sent.path, kUpdateCheckPath);
    const QueryParameters expected{{u"platform"_s, Value(u"linux"_s)},
                                   {u"buildNumber"_s, Value(qint64(41))},
                                   {u"versionName"_s, Value(u"1.0.0"_s)},
                                   {u"channel"_s, Value(u"stable"_s)}};
    EXPECT_EQ(sent.queryParameters, expected);
    EXPECT_FALSE(controller->requiredUpdate());
    EXPECT_FALSE(controller->showOptionalBanner());
}

TEST_F(AppUpdateControllerTest, DismissedBuild_StaysHiddenAfterARestart_ANewerOneShows)
{
    answer(updateAnswer(u"optional_update"_s, 42));
    {
        // The inner scope ends the first controller and its subscription before the restart. The
        // subscription is declared after the counter it writes to, so it is destroyed first.
        auto controller = makeController();
        wait(controller->initialize());
        EXPECT_TRUE(controller->showOptionalBanner());
        int changes = 0;
        Subscription listening = controller->listen([&changes] { ++changes; });
        controller->dismissOptional();
        EXPECT_FALSE(controller->showOptionalBanner());
        EXPECT_EQ(changes, 1);
    }
    restart();
    initialize();
    // Made after initialize(), because makeController() passes on the database member as it stands
    // at that moment.
    auto again = makeController();
    wait(again->initialize());
    EXPECT_EQ(again->dismissedOptionalBuild(), 42);
    EXPECT_FALSE(again->showOptionalBanner()) << "build 42 was dismissed";

    // The dismissal holds for one build number: the stored 42 hides an answer of 42, while an
    // answer of 43 brings the banner back without any reset.
    answer(updateAnswer(u"optional_update"_s, 43));
    wait(again->check());
    EXPECT_TRUE(again->showOptionalBanner()) << "build 43 was not";

    answer(updateAnswer(u"optional_update"_s, std::nullopt));
    wait(again->check());
    EXPECT_FALSE(again->showOptionalBanner()) << "no build, no banner";
    // With no build in the latest answer there is no number to store, so the earlier 42 must
    // survive rather than be overwritten by an empty value.
    again->dismissOptional();
    EXPECT_EQ(again->dismissedOptionalBuild(), 42) << "nothing to dismiss without a build";
}

TEST_F(AppUpdateControllerTest, RequiredUpdate_CannotBeDismissed_AndOutlivesAFailedCheck)
{
    answer(updateAnswer(u"required_update"_s, 50));
    auto controller = makeController();
    wait(controller->check());
    controller->dismissOptional();
    EXPECT_EQ(controller->dismissedOptionalBuild(), std::nullopt);
    ASSERT_TRUE(controller->requiredUpdate());
    // The answer carries no version name, so the label falls back to the build number: 50 gives
    // "50".
    EXPECT_EQ(controller->requiredUpdate()->versionLabel, u"50"_s);

    testing::FakeApiClient::Answer failing;
    failing.failure = testing::networkFailure(NetworkFailureKind::noConnection);
    answerWith(failing);
    // A failed check gives nullopt to its caller but leaves the stored answer alone; otherwise
    // going offline would lift a required update. The checking flag has to be cleared on this path
    // too.
    EXPECT_EQ(wait(controller->check()), std::nullopt);
    EXPECT_TRUE(controller->requiredUpdate()) << "the last answer stays in force";
    EXPECT_FALSE(controller->isChecking());
}

TEST_F(AppUpdateControllerTest, MalformedAnswer_GivesNoneAndKeepsThePrevious)
{
    answer(updateAnswer(u"optional_update"_s, 42));
    auto controller = makeController();
    wait(controller->check());
    // Has a valid status but none of the other fields that updateAnswer() writes. Since up_to_date
    // differs from the earlier optional_update with build 42, finding 42 afterwards shows that the
    // broken answer was not taken over in part.
    answer(Value(ValueMap{{u"status"_s, u"up_to_date"_s}}));
    EXPECT_EQ(wait(controller->check()), std::nullopt);
    ASSERT_TRUE(controller->latest());
    EXPECT_EQ(controller->latest()->latestBuild, 42);
}

TEST_F(AppUpdateControllerTest, TwoChecksAtOnce_SendOneRequest_TheSecondGivesThePrevious)
{
    testing::FakeApiClient::Answer held;
    held.body = updateAnswer(u"optional_update"_s, 42);
    held.hold = true;
    answerWith(held);
    auto controller = makeController();
    // Kept without waiting, since the held answer leaves this check pending until release(). The
    // task starts running at the call, which is why isChecking() is already true on the next line.
    QCoro::Task<std::optional<AppUpdateInfo>> first = controller->check();
    EXPECT_TRUE(controller->isChecking());
    // The second call must return at once with the previous answer, here none. If it waited for
    // the first check, the test would hang, as release() comes later.
    EXPECT_EQ(wait(controller->check()), std::nullopt) << "none yet on the very first check";
    EXPECT_EQ(api->requests().size(), 1);
    api->release();
    const std::optional<AppUpdateInfo> answered = wait(std::move(first));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->latestBuild, 42);
    EXPECT_FALSE(controller->isChecking());
}

TEST_F(AppUpdateControllerTest, Initialize_RunsOnce_AndReadsOnlyAWholeNumber)
{
    // Stores the dismissed build as the string "42" instead of a number, before the controller
    // exists. If the string were read as 42, the banner for build 42 would be hidden below.
    database->put(QString::fromUtf16(DatabaseBoxes::metadata),
                  QString::fromUtf16(AppUpdateController::dismissedBuildKey), Value(u"42"_s), true);
    answer(updateAnswer(u"optional_update"_s, 42));
    auto controller = makeController();
    wait(controller->initialize());
    // The second call must not check again, so the request count stays at 1.
    wait(controller->initialize());
    EXPECT_EQ(api->requests().size(), 1);
    EXPECT_EQ(controller->dismissedOptionalBuild(), std::nullopt);
    EXPECT_TRUE(controller->showOptionalBanner());
}

} // namespace
} // namespace vevuvi
