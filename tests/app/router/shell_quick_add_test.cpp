#include "app/router/app_router.h"
#include "app/router/quick_add_sheet.h"
#include "app/router/shell_quick_add.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shared/shared_future.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "router_test_fixture.h"
#include "support/pending_answer.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::TestPageScope;

// ---- Fakes ------------------------------------------------------------------------------

using testing::PendingAnswer;

class FakeWaterAmount final : public WaterAmountPresenter {
public:
    QCoro::Task<std::optional<double>> show(QWidget *) override { return pending.wait(); }
    PendingAnswer<std::optional<double>> pending;
};

class FakeWeightEntry final : public WeightEntryPresenter {
public:
    QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *, WeightUnit unit) override
    {
        units.push_back(unit);
        return pending.wait();
    }
    PendingAnswer<std::optional<WeightEntryDraft>> pending;
    std::vector<WeightUnit> units;
};

class FakeSharedTaskEditor final : public SharedTaskEditorPresenter {
public:
    QCoro::Task<void> showCreate(QWidget *, std::shared_ptr<TaskPartnerCubit> given) override
    {
        cubit = given;
        ++shown;
        if (fail)
            throw std::runtime_error("editor failed");
        co_return;
    }
    std::shared_ptr<TaskPartnerCubit> cubit;
    int shown = 0;
    bool fail = false;
};

// Answers WaterIntakeAdded with the configured outcome (or not at all).
class FakeWaterBloc final : public WaterBlocPort {
public:
    enum class Answer { saved, failed, silent };

    void add(WaterEvent event) override
    {
        events.push_back(event);
        if (!std::holds_alternative<WaterIntakeAdded>(event))
            return;
        WaterMachineState next = state();
        switch (answer) {
        case Answer::saved:
            next.status = WaterStatus::ready;
            next.undoableWaterEntryId = u"intake-%1"_s.arg(events.size());
            next.message = u"آب ثبت شد."_s;
            emitState(next);
            break;
        case Answer::failed:
            next.status = WaterStatus::failure;
            next.message = u"ثبت آب ناموفق بود."_s;
            emitState(next);
            break;
        case Answer::silent:
            break;
        }
    }
    void set(WaterMachineState next) { emitState(std::move(next)); }

    int count(auto probe) const
    {
        int n = 0;
        for (const WaterEvent &event : events)
            n += std::holds_alternative<decltype(probe)>(event) ? 1 : 0;
        return n;
    }

    Answer answer = Answer::saved;
    std::vector<WaterEvent> events;
};

class FakeWeightBloc final : public WeightBlocPort {
public:
    void add(WeightEvent event) override { events.push_back(event); }
    void set(WeightMachineState next) { emitState(std::move(next)); }
    std::vector<WeightEvent> events;
};

class FakePartners final : public PartnerRepository {
public:
    enum class Answer { none, active, paused, networkError };
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        ++asked;
        if (answer == Answer::networkError)
            throw std::runtime_error("offline");
        if (answer == Answer::none)
            co_return std::nullopt;
        co_return PartnerSpace{u"space-1"_s,
                               answer == Answer::active ? PartnerSpaceStatus::active : PartnerSpaceStatus::paused,
                               std::nullopt, false};
    }
    Answer answer = Answer::active;
    int asked = 0;
};

// ---- Fixture ----------------------------------------------------------------------------

class ShellQuickAddTest : public ::testing::Test {
protected:
    ShellQuickAddTest()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        clock = std::make_shared<testing::FakeClockService>();
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
        navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
        navigation->navigatorKey()->attach(&navigator);
        scope = std::make_shared<TestPageScope>();
        scope->put<WaterBlocPort>(water);
        scope->put<WeightBlocPort>(weight);

        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        stack = new testing::TestPageStack(window.get());
        shell = new QWidget;
        stack->setRoot(shell);
        resize(1300);
        window->show();
    }

    ~ShellQuickAddTest() override
    {
        waterAmount->pending.answer.complete(std::nullopt);
        weightEntry->pending.answer.complete(std::nullopt);
        delete quickAdd.data();
        window.reset();
        testing::pumpTurns(5);
        timers->advance(std::chrono::seconds(30));
        navigation->navigatorKey()->detach(&navigator);
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    void resize(int width)
    {
        window->resize(width, 800);
        stack->host()->resize(width, 800);
        QCoreApplication::processEvents();
    }

    ShellQuickAdd &make()
    {
        ShellQuickAdd::Options options;
        options.shell = shell;
        options.context = PageContext{scope, navigation, std::make_shared<const AppState>(), u"u1"_s};
        options.timers = timers;
        options.presenters.waterAmount = waterAmount;
        options.presenters.weightEntry = weightEntry;
        options.presenters.sharedTaskEditor = sharedEditor;
        quickAdd = new ShellQuickAdd(container, std::move(options));
        return *quickAdd;
    }

    void registerPartners()
    {
        container.registerSingleton<PartnerRepository>(partners);
        container.registerSingleton<PartnerSharedLifeRepository>(std::make_shared<NoPartnerSharedLifeRepository>());
        container.registerSingleton<PartnerSharingRepository>(std::make_shared<NoPartnerSharingRepository>());
        container.registerSingleton<PartnerInvalidationSource>(std::make_shared<SilentPartnerInvalidationSource>());
    }

    QString feedbackText() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    ServiceLocator container;
    std::shared_ptr<testing::FakeClockService> clock;
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    testing::RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
    std::shared_ptr<TestPageScope> scope;
    std::shared_ptr<FakeWaterBloc> water = std::make_shared<FakeWaterBloc>();
    std::shared_ptr<FakeWeightBloc> weight = std::make_shared<FakeWeightBloc>();
    std::shared_ptr<FakeWaterAmount> waterAmount = std::make_shared<FakeWaterAmount>();
    std::shared_ptr<FakeWeightEntry> weightEntry = std::make_shared<FakeWeightEntry>();
    std::shared_ptr<FakeSharedTaskEditor> sharedEditor = std::make_shared<FakeSharedTaskEditor>();
    std::shared_ptr<FakePartners> partners = std::make_shared<FakePartners>();
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
    QWidget *shell = nullptr;
    QPointer<ShellQuickAdd> quickAdd;
};

FeatureManagerState featuresWith(std::initializer_list<AppFeature> features)
{
    return FeatureManagerState{FeatureManagerStatus::ready, QList<AppFeature>(features)};
}

AppFeature shown(const char16_t *id)
{
    return AppFeature{.id = QString::fromUtf16(id), .enabled = true, .showInToday = false, .showInQuickAdd = true};
}

QStringList entryIds(const FeatureQuickAddRequest &request)
{
    QStringList ids;
    for (const QuickAddEntry &entry : featureQuickAddEntries(request))
        ids.append(entry.id);
    return ids;
}

// ---- Entries ----------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, EntriesFollowTheQuickAddFlagsOfTheFeatures)
{
    ShellQuickAdd &add = make();
    const QStringList create{u"task"_s, u"habit"_s, u"shared_task"_s, u"focus"_s};
    struct Case {
        const char *name;
        FeatureManagerState features;
        QStringList extra;
    };
    const Case cases[] = {
        {"no features", featuresWith({}), {}},
        {"notes disabled",
         featuresWith({AppFeature{.id = u"notes"_s, .enabled = false, .showInToday = true, .showInQuickAdd = true}}),
         {}},
        {"notes enabled, not in quick add",
         featuresWith({AppFeature{.id = u"notes"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}),
         {}},
        {"goals enabled, not in quick add",
         featuresWith({AppFeature{.id = u"goals"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}),
         {}},
        {"notes and goals", featuresWith({shown(u"notes"), shown(u"goals")}), {u"note"_s, u"goal"_s}},
        {"water only", featuresWith({shown(u"water")}), {u"water"_s}},
        {"every flag",
         featuresWith({shown(u"alarms"), shown(u"cycle"), shown(u"nutrition"), shown(u"water"), shown(u"weight"),
                       shown(u"notes"), shown(u"goals")}),
         {u"water"_s, u"weight"_s, u"nutrition"_s, u"cycle"_s, u"note"_s, u"goal"_s, u"alarm"_s}},
        {"alarms disabled",
         featuresWith({AppFeature{.id = u"alarms"_s, .enabled = false, .showInToday = false, .showInQuickAdd = true}}),
         {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(entryIds(add.request(c.features)), create + c.extra) << c.name;
    }
}

TEST_F(ShellQuickAddTest, EntriesCarryTheSheetLabelsInTheirGroups)
{
    ShellQuickAdd &add = make();
    const QList<QuickAddEntry> entries =
        featureQuickAddEntries(add.request(featuresWith({shown(u"water"), shown(u"notes"), shown(u"alarms")})));
    ASSERT_EQ(entries.size(), 7);
    EXPECT_PERSIAN_EQ(entries[0].label, u"کار برای من"_s);
    EXPECT_PERSIAN_EQ(entries[2].subtitle, u"یک کار مشترک در فضای «ما» بساز"_s);
    EXPECT_EQ(entries[4].group, QuickAddGroup::quickLog);
    EXPECT_PERSIAN_EQ(entries[4].label, u"آب"_s);
    EXPECT_EQ(entries[5].group, QuickAddGroup::more);
    EXPECT_PERSIAN_EQ(entries[5].subtitle, u"فکر یا نکته‌ای را سریع ثبت کن"_s);
    EXPECT_PERSIAN_EQ(entries[6].label, u"آلارم جدید"_s);

    const QuickAddSheetView view(entries);
    EXPECT_EQ(view.groupTitles(), (QStringList{u"ساختن"_s, u"ثبت سریع"_s, u"بیشتر"_s}));
    EXPECT_NE(view.tile(u"water"_s), nullptr);
    EXPECT_EQ(view.tile(u"goal"_s), nullptr);
}

TEST_F(ShellQuickAddTest, PushEntriesOpenTheirPathsWithoutArguments)
{
    ShellQuickAdd &add = make();
    const FeatureQuickAddRequest request = add.request(featuresWith({shown(u"nutrition"), shown(u"cycle")}));
    request.onFocus();
    request.onNutrition();
    request.onCycle();
    ASSERT_EQ(navigator.calls.size(), 3u);
    EXPECT_EQ(navigator.calls[0].path, u"/focus"_s);
    EXPECT_EQ(navigator.calls[1].path, u"/nutrition"_s);
    EXPECT_EQ(navigator.calls[2].path, u"/life/cycle"_s);
    EXPECT_FALSE(navigator.calls[0].arguments.has_value());
}

TEST_F(ShellQuickAddTest, TheSheetRunsTheChosenEntryAfterItCloses)
{
    ShellQuickAdd &add = make();
    QCoro::Task<void> opened = add.open(featuresWith({}));
    QCoreApplication::processEvents();
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    auto *view = surface->findChild<QuickAddSheetView *>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->entries().at(3).id, u"focus"_s);
    surface->close(std::any(3));
    testing::pumpTurns(5);
    EXPECT_TRUE(opened.isReady());
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].path, u"/focus"_s);
}

// ---- Editors ----------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, CreateActionsPushTheirRouteBelowDesktopWidth)
{
    resize(1023);
    ShellQuickAdd &add = make();
    const std::pair<void (ShellQuickAdd::*)(), QString> actions[] = {
        {&ShellQuickAdd::openTaskCreate, u"/tasks/new"_s},   {&ShellQuickAdd::openHabitCreate, u"/habits/new"_s},
        {&ShellQuickAdd::openGoalCreate, u"/goals/new"_s},   {&ShellQuickAdd::openNoteCreate, u"/notes/new"_s},
        {&ShellQuickAdd::openAlarmCreate, u"/alarms/new"_s},
    };
    for (const auto &[action, path] : actions) {
        navigator.calls.clear();
        (add.*action)();
        ASSERT_EQ(navigator.calls.size(), 1u) << path.toStdString();
        EXPECT_EQ(navigator.calls[0].path, path);
        EXPECT_FALSE(stack->host()->hasModal());
    }
}

TEST_F(ShellQuickAddTest, CreateActionsOpenTheEditorSurfaceAtTheirWidthOnDesktop)
{
    resize(1600);
    auto tasks = std::make_shared<std::vector<TaskEditorPageInputs>>();
    PageRegistry::of(container)->registerPage<TaskEditorPageInputs>(AppRouteKind::taskCreate,
                                                                    [tasks](const TaskEditorPageInputs &inputs) {
                                                                        tasks->push_back(inputs);
                                                                        auto *page = new QWidget;
                                                                        page->setObjectName(u"taskEditor"_s);
                                                                        return page;
                                                                    });
    ShellCreateEditors::of(container)->createHabit = [](const PageContext &) {
        auto *page = new QWidget;
        page->setObjectName(u"habitEditor"_s);
        return page;
    };
    ShellQuickAdd &add = make();
    struct Case {
        void (ShellQuickAdd::*action)();
        int width;
        const char16_t *editor;
    };
    const Case cases[] = {
        {&ShellQuickAdd::openTaskCreate, 780, u"taskEditor"},
        {&ShellQuickAdd::openHabitCreate, 820, u"habitEditor"},
        {&ShellQuickAdd::openGoalCreate, 900, u"placeholderPage"},
        {&ShellQuickAdd::openNoteCreate, 860, u"placeholderPage"},
        {&ShellQuickAdd::openAlarmCreate, 780, u"placeholderPage"},
    };
    for (const Case &c : cases) {
        (add.*c.action)();
        QCoreApplication::processEvents();
        OverlaySurface *surface = stack->host()->topSurface();
        ASSERT_NE(surface, nullptr) << c.width;
        EXPECT_EQ(surface->panelGeometry().width(), c.width);
        EXPECT_TRUE(navigator.calls.empty());
        EXPECT_NE(surface->findChild<QWidget *>(QString::fromUtf16(c.editor)), nullptr)
            << QString::fromUtf16(c.editor).toStdString();
        surface->close(std::any());
        testing::pumpTurns(5);
    }
    ASSERT_EQ(tasks->size(), 1u);
    EXPECT_FALSE(tasks->front().task.has_value());
    EXPECT_EQ(tasks->front().context.userKey, u"u1"_s);
}

TEST_F(ShellQuickAddTest, TheTaskActionSwitchesBetween1023And1024)
{
    resize(1024);
    ShellQuickAdd &add = make();
    add.openTaskCreate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(stack->host()->hasModal());
    EXPECT_TRUE(navigator.calls.empty());
    stack->host()->topSurface()->close(std::any());
    testing::pumpTurns(5);

    resize(1023);
    add.openTaskCreate();
    EXPECT_FALSE(stack->host()->hasModal());
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].path, u"/tasks/new"_s);
}

// ---- Water ------------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, LoggedWaterShowsTheRoundedAmountWithUndo)
{
    feedback->show(u"پیام قبلی"_s);
    ShellQuickAdd &add = make();
    QCoro::Task<void> flow = add.quickAddWater();
    EXPECT_EQ(waterAmount->pending.shown, 1);
    waterAmount->pending.answer.complete(249.6);
    ASSERT_TRUE(flow.isReady());

    ASSERT_EQ(water->count(WaterIntakeAdded{}), 1);
    const auto &added = std::get<WaterIntakeAdded>(water->events.front());
    EXPECT_DOUBLE_EQ(added.amountMl, 249.6);
    EXPECT_FALSE(added.consumedAt.has_value());
    EXPECT_EQ(added.source, HealthRecordSource::manual);

    ASSERT_TRUE(feedback->currentItem().has_value());
    EXPECT_PERSIAN_EQ(feedbackText(), u"250 میلی‌لیتر اضافه شد."_s);
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    feedback->currentItem()->onAction();
    EXPECT_EQ(water->count(WaterIntakeUndoRequested{}), 1);
}

TEST_F(ShellQuickAddTest, WaterOutcomesOtherThanTheSavedMessageShowNothing)
{
    struct Case {
        const char *name;
        FakeWaterBloc::Answer answer;
        bool advanceToLimit;
    };
    for (const Case &c : {Case{"failure", FakeWaterBloc::Answer::failed, false},
                          Case{"no answer within 10 s", FakeWaterBloc::Answer::silent, true}}) {
        water->answer = c.answer;
        waterAmount->pending = {};
        ShellQuickAdd &add = make();
        QCoro::Task<void> flow = add.quickAddWater();
        waterAmount->pending.answer.complete(300.0);
        if (c.advanceToLimit) {
            timers->advance(std::chrono::milliseconds(9999));
            EXPECT_FALSE(flow.isReady()) << c.name;
            timers->advance(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(flow.isReady()) << c.name;
        EXPECT_FALSE(feedback->currentItem().has_value()) << c.name;
        delete quickAdd.data();
    }
}

TEST_F(ShellQuickAddTest, ClosedWaterSheetOrStateThatKeepsTheEntryEndsTheWait)
{
    // The answer "ready" with the same undoable entry is not the add's answer.
    water->set(WaterMachineState{true, WaterStatus::ready, u"old"_s, std::nullopt});
    water->answer = FakeWaterBloc::Answer::silent;
    ShellQuickAdd &add = make();
    QCoro::Task<void> flow = add.quickAddWater();
    waterAmount->pending.answer.complete(200.0);
    water->set(WaterMachineState{true, WaterStatus::ready, u"old"_s, u"آب ثبت شد."_s});
    EXPECT_FALSE(flow.isReady());
    water->set(WaterMachineState{true, WaterStatus::ready, u"new"_s, u"آب ثبت شد."_s});
    EXPECT_TRUE(flow.isReady());
    EXPECT_PERSIAN_EQ(feedbackText(), u"200 میلی‌لیتر اضافه شد."_s);

    waterAmount->pending = {};
    QCoro::Task<void> closed = add.quickAddWater();
    waterAmount->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(closed.isReady());
    EXPECT_EQ(water->count(WaterIntakeAdded{}), 1);
}

TEST_F(ShellQuickAddTest, AShellDestroyedWhileWaitingEndsTheWaterFlowSilently)
{
    water->answer = FakeWaterBloc::Answer::silent;
    ShellQuickAdd &add = make();
    QCoro::Task<void> flow = add.quickAddWater();
    waterAmount->pending.answer.complete(250.0);
    ASSERT_FALSE(flow.isReady());
    window.reset();
    EXPECT_TRUE(flow.isReady());
    EXPECT_EQ(timers->activeTimerCount(), 0);
    water->set(WaterMachineState{true, WaterStatus::ready, u"late"_s, u"آب ثبت شد."_s});
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(ShellQuickAddTest, AShellDestroyedWhileTheWaterSheetIsOpenAddsNothing)
{
    ShellQuickAdd &add = make();
    QCoro::Task<void> flow = add.quickAddWater();
    window.reset();
    waterAmount->pending.answer.complete(250.0);
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(water->events.empty());
}

// ---- Weight -----------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, WeightUsesTheBlocsUnitAndAddsTheDraft)
{
    weight->set(WeightMachineState{true, WeightSettings{WeightUnit::pound}});
    ShellQuickAdd &add = make();
    QCoro::Task<void> flow = add.quickAddWeight();
    ASSERT_EQ(weightEntry->units, std::vector<WeightUnit>{WeightUnit::pound});
    const WeightEntryDraft draft{72.4, DateTime::utc(2024, 3, 20, 7, 0), u"صبح"_s};
    weightEntry->pending.answer.complete(draft);
    ASSERT_TRUE(flow.isReady());
    ASSERT_EQ(weight->events.size(), 1u);
    const auto &added = std::get<WeightEntryAdded>(weight->events.front());
    EXPECT_DOUBLE_EQ(added.weightKg, 72.4);
    EXPECT_EQ(added.recordedAt, draft.recordedAt);
    EXPECT_EQ(added.note, draft.note);
    EXPECT_EQ(added.source, HealthRecordSource::manual);
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(ShellQuickAddTest, NoWeightDraftOrAGoneShellAddsNothing)
{
    ShellQuickAdd &add = make();
    QCoro::Task<void> cancelled = add.quickAddWeight();
    weightEntry->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(cancelled.isReady());

    weightEntry->pending = {};
    QCoro::Task<void> orphaned = add.quickAddWeight();
    window.reset();
    weightEntry->pending.answer.complete(WeightEntryDraft{70, DateTime::utc(2024, 3, 20), {}});
    EXPECT_TRUE(orphaned.isReady());
    EXPECT_TRUE(weight->events.empty());
}

// ---- Shared task ------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, SharedTaskNeedsAnActiveSpace)
{
    registerPartners();
    ShellQuickAdd &add = make();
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
        feedback->show(u"پیام قبلی"_s);
        partners->answer = c.answer;
        QCoro::Task<void> flow = add.openSharedTaskQuickAdd();
        ASSERT_TRUE(flow.isReady()) << c.name;
        EXPECT_PERSIAN_EQ(feedbackText(), c.message) << c.name;
        EXPECT_EQ(sharedEditor->shown, 0) << c.name;
        // The pill keeps a message for its duration plus the morph out.
        timers->advance(std::chrono::milliseconds(3999) + AppFeedbackController::morphLength);
        EXPECT_TRUE(feedback->currentItem().has_value()) << c.name;
        timers->advance(std::chrono::milliseconds(1));
        EXPECT_FALSE(feedback->currentItem().has_value()) << c.name << ": shown for 4 s";
    }
}

TEST_F(ShellQuickAddTest, SharedTaskEditorGetsAFreshCubitThatIsClosedAfterwards)
{
    registerPartners();
    ShellQuickAdd &add = make();
    QCoro::Task<void> flow = add.openSharedTaskQuickAdd();
    ASSERT_TRUE(flow.isReady());
    ASSERT_EQ(sharedEditor->shown, 1);
    ASSERT_NE(sharedEditor->cubit, nullptr);
    EXPECT_FALSE(sharedEditor->cubit->isLoadRunning());
    EXPECT_TRUE(sharedEditor->cubit->isClosed());

    sharedEditor->fail = true;
    QCoro::Task<void> failing = add.openSharedTaskQuickAdd();
    ASSERT_TRUE(failing.isReady());
    EXPECT_TRUE(sharedEditor->cubit->isClosed());
    EXPECT_THROW(testing::waitFor(failing), std::runtime_error);
}

} // namespace
} // namespace vevuvi
