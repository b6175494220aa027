#include "features/tasks/ui/partner/shared_task_quick_add.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/partner/shared_task_editor_presenter.h"
#include "features/tasks/ui/register_tasks_pages.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FakeSharedTaskEditor final : public SharedTaskEditorPresenter {
public:
    QCoro::Task<void> showCreate(QWidget *, std::shared_ptr<TaskPartnerCubit> given) override
    {
        // Stored before the possible throw, so a failing run also leaves its cubit behind. The
        // shared pointer keeps the cubit alive after the flow ends, which lets a test ask whether
        // it was closed.
        cubit = given;
        ++shown;
        if (fail)
            throw std::runtime_error("editor failed");
        // Makes this function a coroutine: the exception above is then kept in the returned task
        // and surfaces when that task is awaited, not at the call.
        co_return;
    }
    std::shared_ptr<TaskPartnerCubit> cubit;
    int shown = 0;
    bool fail = false;
};

class FakePartners final : public PartnerRepository {
public:
    enum class Answer { none, active, paused, networkError };
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        // Counted before any outcome is chosen, so a failed request counts too.
        ++asked;
        if (answer == Answer::networkError)
            throw std::runtime_error("offline");
        if (answer == Answer::none)
            co_return std::nullopt;
        // The none and networkError answers have left by now, so a status other than active can
        // here be just paused.
        co_return PartnerSpace{u"space-1"_s,
                               answer == Answer::active ? PartnerSpaceStatus::active : PartnerSpaceStatus::paused,
                               std::nullopt, false};
    }
    Answer answer = Answer::active;
    int asked = 0;
};

// A shell with the feedback pill, the container's partner repositories and shared-task editor.
class SharedTaskQuickAddTest : public ::testing::Test {
protected:
    SharedTaskQuickAddTest()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        clock = std::make_shared<testing::FakeClockService>();
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
        container.registerSingleton<SharedTaskEditorPresenter>(sharedEditor);
        container.registerSingleton<PartnerRepository>(partners);
        container.registerSingleton<PartnerSharedLifeRepository>(std::make_shared<NoPartnerSharedLifeRepository>());
        container.registerSingleton<PartnerSharingRepository>(std::make_shared<NoPartnerSharingRepository>());
        container.registerSingleton<PartnerInvalidationSource>(std::make_shared<SilentPartnerInvalidationSource>());
        window = std::make_unique<QWidget>();
        window->resize(1300, 800);
        window->show();
        QCoreApplication::processEvents();
    }

    // The window goes first, while the controller and timers still exist. Advancing 30 s then runs
    // out a message that lasts 4 s before the two process-wide settings are put back for the next
    // test.
    ~SharedTaskQuickAddTest() override
    {
        window.reset();
        testing::pumpTurns(5);
        timers->advance(std::chrono::seconds(30));
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    QuickAddContext context()
    {
        // Each call builds a new context but shares the fixture's timer source, the same one the
        // feedback controller runs on.
        QuickAddContext made = recorder.context(container, PageContext{}, window.get());
        made.timers = timers;
        return made;
    }

    // Gives an empty text when no message is showing, so a missing message fails the comparison
    // instead of reading an empty optional.
    QString feedbackText() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    ServiceLocator container;
    testing::QuickAddRecorder recorder;
    std::shared_ptr<testing::FakeClockService> clock;
    // Initialised here because the constructor body already uses it to build the feedback
    // controller.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<FakeSharedTaskEditor> sharedEditor = std::make_shared<FakeSharedTaskEditor>();
    std::shared_ptr<FakePartners> partners = std::make_shared<FakePartners>();
    std::unique_ptr<QWidget> window;
};

TEST_F(SharedTaskQuickAddTest, SharedTaskNeedsAnActiveSpace)
{
    struct Case {
        const char *name;
        FakePartners::Answer answer;
        QString message;
    };
    const Case cases[] = {
        {"no space", FakePartners::Answer::none, u"برای ساخت کار مشترک، ابتدا فضای «ما» را فعال کن."_s},
        {"paused space", FakePartners::Answer::paused, u"برای ساخت کار مشترک، ابتدا فضای «ما» را فعال کن."_s},
        {"network error", FakePartners::Answer::networkError,
         u"کارهای شخصی آفلاین در دسترس‌اند؛ کار مشترک بعد از اتصال دوباره قابل ساخت است."_s},
    };
    for (const Case &c : cases) {
        clock->advance(std::chrono::seconds(1)); // past the messenger's repeat window
        // An older message is on screen first, so the check below also proves that the flow's
        // message takes its place at once.
        feedback->show(u"پیام قبلی"_s);
        partners->answer = c.answer;
        QCoro::Task<void> flow = openSharedTaskQuickAdd(context());
        ASSERT_TRUE(flow.isReady()) << c.name;
        EXPECT_PERSIAN_EQ(feedbackText(), c.message) << c.name;
        EXPECT_EQ(sharedEditor->shown, 0) << c.name;
        // The pill keeps a message for its duration plus the morph out.
        timers->advance(std::chrono::milliseconds(3999) + AppFeedbackController::morphLength);
        // At 3999 ms plus the morph the message must still be there; the next millisecond
        // completes 4000 ms plus the morph and it must be gone.
        EXPECT_TRUE(feedback->currentItem().has_value()) << c.name;
        timers->advance(std::chrono::milliseconds(1));
        EXPECT_FALSE(feedback->currentItem().has_value()) << c.name << ": shown for 4 s";
    }
}

TEST_F(SharedTaskQuickAddTest, SharedTaskEditorGetsAFreshCubitThatIsClosedAfterwards)
{
    QCoro::Task<void> flow = openSharedTaskQuickAdd(context());
    ASSERT_TRUE(flow.isReady());
    ASSERT_EQ(sharedEditor->shown, 1);
    ASSERT_NE(sharedEditor->cubit, nullptr);
    EXPECT_FALSE(sharedEditor->cubit->isLoadRunning());
    EXPECT_TRUE(sharedEditor->cubit->isClosed());

    sharedEditor->fail = true;
    QCoro::Task<void> failing = openSharedTaskQuickAdd(context());
    ASSERT_TRUE(failing.isReady());
    // The second showCreate has overwritten the recorded cubit, so this looks at the cubit of the
    // failing run: it must be closed although the editor threw.
    EXPECT_TRUE(sharedEditor->cubit->isClosed());
    // The editor's exception must reach the caller; waiting on the finished task rethrows it.
    EXPECT_THROW(testing::waitFor(failing), std::runtime_error);
}

TEST_F(SharedTaskQuickAddTest, TheTasksRegistrationAddsThePersonalAndTheSharedTaskEntries)
{
    registerTasksPages(container, *PageRegistry::of(container));
    const std::shared_ptr<QuickAddEntries> entries = QuickAddEntries::of(container);
    const QuickAddEntry *task = entries->find(u"task"_s);
    const QuickAddEntry *shared = entries->find(u"shared_task"_s);
    ASSERT_NE(task, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(task->emphasised);
    EXPECT_FALSE(shared->emphasised);
    EXPECT_TRUE(shared->featureId.isEmpty());
    EXPECT_EQ(shared->icon, u"groups_rounded"_s);
    // The tasks registration keeps the editor the test registered first.
    shared->run(context());
    // Both counts show that running the entry went through the fixture's fakes: one question for
    // the space, then one editor.
    EXPECT_EQ(sharedEditor->shown, 1);
    EXPECT_EQ(partners->asked, 1);
}

} // namespace
} // namespace vevuvi
