// The widget's pause and resume on a real store: only the session the widget showed changes.
#include "features/focus_timer/domain/services/focus_widget_action_performer.h"

#include "core/errors/core_error.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"

#include "../../focus_store_fixture.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Records the sessions the notification is asked to show; can fail.
class RecordingNotification final : public FocusNotificationCoordinator {
public:
    // Null is enough for the service and clock, because the sync below uses neither.
    RecordingNotification() : FocusNotificationCoordinator(nullptr, nullptr) {}
    QCoro::Task<void> sync(std::optional<FocusSession> session) override
    {
        // Recorded before the failure is raised, so a failing call is counted as well.
        synced.push_back(std::move(session));
        if (fails)
            throw StateError(u"no notifications"_s);
        // Makes this function a coroutine. The error above is therefore held in the task and
        // raised when it is awaited, not when sync is called.
        co_return;
    }
    std::vector<std::optional<FocusSession>> synced;
    bool fails = false;
};

class FocusWidgetActionTest : public testing::FocusStoreFixture {
protected:
    void SetUp() override
    {
        // Must run first: the lines below hand the base fixture's repository and clock to the use
        // cases.
        FocusStoreFixture::SetUp();
        performer = std::make_unique<FocusWidgetActionPerformer>(
            repository, std::make_shared<PauseFocusSession>(repository, clock),
            std::make_shared<ResumeFocusSession>(repository, clock), notification);
        // Started through the use case and not the performer, so the notification has recorded
        // nothing when a test begins.
        session = testing::waitFor(StartFocusSession(repository, clock).call({25min, 5min, 15min, 1}));
    }

    HomeWidgetActionResult act(const QString &type, const QString &id, bool current = true)
    {
        // The callback tells the performer whether the account is still the current one; false
        // plays an account change.
        return testing::waitFor(performer->perform({type, id, u"u1"_s, u"focus"_s}, [current] { return current; }));
    }
    // Reads the store anew, because the session member is a copy from the start and does not
    // follow later changes. The session must exist, since the result is dereferenced unchecked.
    FocusSessionStatus status() const { return repository->getSession(session.id)->status; }

    std::shared_ptr<RecordingNotification> notification = std::make_shared<RecordingNotification>();
    std::unique_ptr<FocusWidgetActionPerformer> performer;
    FocusSession session;
};

TEST_F(FocusWidgetActionTest, PauseThenResume_ChangeTheActiveSession_AndTheNotificationFollows)
{
    // Spaces around the action name and its upper case are ignored; the resume below uses the
    // plain form.
    const HomeWidgetActionResult paused = act(u" PAUSE_FOCUS "_s, session.id);
    EXPECT_TRUE(paused.performed);
    EXPECT_PERSIAN_EQ(paused.message.value_or(QString()), u"جلسه مکث شد."_s);
    EXPECT_EQ(status(), FocusSessionStatus::paused);
    ASSERT_EQ(notification->synced.size(), 1u);
    ASSERT_TRUE(notification->synced.back().has_value());
    EXPECT_EQ(notification->synced.back()->status, FocusSessionStatus::paused);

    clock->setNow(clock->now().add(3min));
    const HomeWidgetActionResult resumed = act(u"resume_focus"_s, session.id);
    EXPECT_TRUE(resumed.performed);
    EXPECT_PERSIAN_EQ(resumed.message.value_or(QString()), u"جلسه ادامه یافت."_s);
    EXPECT_EQ(status(), FocusSessionStatus::active);
    ASSERT_EQ(notification->synced.size(), 2u);
    EXPECT_EQ(notification->synced.back()->status, FocusSessionStatus::active);
}

TEST_F(FocusWidgetActionTest, AFailingNotification_StillReportsThePause)
{
    // The error from the notification neither undoes the stored pause nor turns the result into a
    // failure.
    notification->fails = true;
    const HomeWidgetActionResult paused = act(u"pause_focus"_s, session.id);
    EXPECT_TRUE(paused.performed);
    EXPECT_EQ(status(), FocusSessionStatus::paused);
}

TEST_F(FocusWidgetActionTest, AnotherSession_AFinishedOne_OrAnotherAccount_ChangeNothingSilently)
{
    struct Case {
        const char *name;
        QString id;
        bool current;
    };
    // Each row must come back not performed and without a message, so the user is told nothing
    // about a stale widget.
    const Case cases[] = {
        {"another session", u"s-other"_s, true},
        {"blank id", u"  "_s, true},
        {"account changed", session.id, false},
    };
    for (const Case &c : cases) {
        const HomeWidgetActionResult result = act(u"pause_focus"_s, c.id, c.current);
        EXPECT_FALSE(result.performed) << c.name;
        EXPECT_FALSE(result.message.has_value()) << c.name;
    }
    // One check after the loop is enough, because a pause let through by any row would still show
    // here.
    EXPECT_EQ(status(), FocusSessionStatus::active);

    // Now the id and account are right, but the session has ended, so resuming is refused. The
    // empty list below covers this attempt and the three rows above.
    testing::waitFor(EndFocusSession(repository, clock).call(session.id, FocusSessionStatus::stopped));
    EXPECT_FALSE(act(u"resume_focus"_s, session.id).performed);
    EXPECT_TRUE(notification->synced.empty());
}

} // namespace
} // namespace vevuvi
