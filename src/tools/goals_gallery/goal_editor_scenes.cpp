/*
 * Turns a list of named scenes into pictures of the goal editor. Each scene is a builder that gets
 * the overlay host and a fresh world of in-memory services, and drives the editor through its
 * cubit to the state to be shown. A builder either returns the page for render() to show, or sets
 * the host's content itself, opens a dialog or sheet over it and returns null. The world lives for
 * one picture, so a draft stored in one never reaches the next.
 */
#include "tools/goals_gallery/goal_editor_scenes.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/ui/editor/goal_advanced_settings_sheet.h"
#include "features/goals/ui/editor/goal_editor_page.h"
#include "features/goals/ui/editor/goal_milestones_step.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {
namespace {

using goal_editor::GoalMilestoneDraft;

// Time stands still, so text that depends on today is the same on each run. Both methods give the
// same instant, since the UTC time is derived from the local one.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    DateTime utcNow() const override { return now().toUtc(); }
};

// Drafts in memory; writes can be made to fail for the exit dialog without a stored draft.
class MemoryDrafts final : public GoalEditorDraftLocalDataSource {
public:
    std::optional<GoalEditorDraftRecord> read(const QString &key) override
    {
        // QHash::value() would give a default record for a missing key, so absence is checked
        // first and reported as nullopt.
        if (!records.contains(key))
            return std::nullopt;
        return records.value(key);
    }
    void save(const QString &key, const ValueMap &payload) override
    {
        // Throws before the insert, so a draft already stored under the key stays as it was.
        if (failWrites)
            throw StateError(u"closed"_s);
        // The stamp is fixed at 09:40, twenty minutes before the gallery clock, whenever the save
        // happens.
        records.insert(key, {DateTime::local(2025, 6, 15, 9, 40).toUtc(), payload});
    }
    void remove(const QString &key) override { records.remove(key); }

    QHash<QString, GoalEditorDraftRecord> records;
    bool failWrites = false;
};

// The milestone weights add up to 100 (30 + 40 + 30) and the orders run from 0 in list order. Keep
// both when adding a milestone.
Goal editedGoal()
{
    GoalFields f;
    f.id = u"g1"_s;
    f.title = u"آمادگی برای آزمون کارشناسی ارشد"_s;
    f.description = u"مرور منابع اصلی و حل تست‌های سال‌های قبل"_s;
    f.importanceReason = u"برای ادامه تحصیل در رشته‌ای که دوستش دارم."_s;
    f.category = GoalCategory::education;
    f.type = GoalType::milestoneBased;
    f.successCriteria = {GoalSuccessCriterion::allMilestones};
    f.startDate = DateTime::local(2025, 6, 1);
    f.targetDate = DateTime::local(2025, 12, 20);
    f.colorValue = 0xFF6E78A8;
    f.iconCodePoint = 2;
    f.milestones = {
        Milestone({.id = u"m1"_s, .title = u"جمع‌آوری منابع"_s, .order = 0, .weight = 30}),
        Milestone({.id = u"m2"_s, .title = u"مطالعه اول"_s, .order = 1, .weight = 40}),
        Milestone({.id = u"m3"_s, .title = u"آزمون‌های آزمایشی"_s, .order = 2, .weight = 30})};
    f.createdAt = DateTime::utc(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Goal::create(f);
}

// The page shares these objects with the world, so a scene can store a draft before it builds the
// page, or make writes fail afterwards.
struct World {
    std::shared_ptr<MemoryDrafts> drafts = std::make_shared<MemoryDrafts>();
    std::shared_ptr<QtTimerSource> timers = std::make_shared<QtTimerSource>();

    // Without a goal the editor starts a new one; with a goal it edits that one. The world keeps
    // no pointer to the page, so the caller has to hand it to the host or the window.
    GoalEditorPage *page(std::optional<Goal> goal = std::nullopt)
    {
        GoalEditorPageServices services;
        services.drafts = drafts;
        services.timers = timers;
        services.clock = std::make_shared<GalleryClock>();
        // A save request ends here, so no scene changes any stored goal.
        services.send = [](GoalEditorSaveRequest) {};
        services.newRequestId = [] { return u"gallery"_s; };
        return new GoalEditorPage(std::move(goal), services);
    }
};

using Build = std::function<QWidget *(OverlayHost *, World &)>;

struct Scene {
    QString name;
    Build build;
};

// Fills the first step, moves on once and fills the progress step, where it leaves the cubit. The
// title and category come before nextStep() because they belong to the step being left. The
// amounts go in as typed text: 2 of 40.
void numeric(GoalEditorCubit &cubit)
{
    cubit.updateTitle(u"پس‌انداز برای سفر"_s);
    cubit.updateCategory(GoalCategory::financial);
    cubit.nextStep();
    cubit.selectProgressMethod(GoalProgressMethod::numeric);
    cubit.updateSimpleCurrentValue(u"2"_s);
    cubit.updateTargetValue(u"40"_s);
    cubit.updateUnit(u"میلیون تومان"_s);
}

QList<Scene> scenes()
{
    return {
        {u"editor_identity"_s, [](OverlayHost *, World &w) -> QWidget * { return w.page(); }},
        {u"editor_banner"_s,
         [](OverlayHost *, World &w) -> QWidget * {
             GoalEditorPage *page = w.page();
             // Tries to leave the first step with a title of two letters and no category chosen,
             // where numeric() sets both first.
             page->cubit()->updateTitle(u"سف"_s);
             page->cubit()->nextStep();
             return page;
         }},
        {u"editor_progress"_s,
         [](OverlayHost *, World &w) -> QWidget * {
             GoalEditorPage *page = w.page();
             numeric(*page->cubit());
             return page;
         }},
        {u"editor_review"_s,
         [](OverlayHost *, World &w) -> QWidget * {
             GoalEditorPage *page = w.page();
             numeric(*page->cubit());
             // numeric() has moved one step already, so this second move leads from progress to
             // review.
             page->cubit()->nextStep();
             page->cubit()->updatePostCreateAction(GoalPostCreateAction::task);
             return page;
         }},
        {u"editor_edit_review"_s,
         [](OverlayHost *, World &w) -> QWidget * {
             GoalEditorPage *page = w.page(editedGoal());
             page->cubit()->goToStep(GoalEditorStep::review);
             return page;
         }},
        {u"editor_restore_dialog"_s,
         [](OverlayHost *, World &w) -> QWidget * {
             GoalEditorState typed = GoalEditorState::initial(std::nullopt, DateTime::local(2025, 6, 15, 9, 0));
             typed.title = u"دویدن ۵ کیلومتر"_s;
             // The draft is stored before the page is made, so it is there whenever the page first
             // looks. The key has to match the one the editor uses for a new goal.
             w.drafts->records.insert(u"new-goal"_s, {DateTime::local(2025, 6, 15, 9, 40).toUtc(), typed.toDraftMap()});
             return w.page();
         }},
        {u"editor_exit_dialog"_s,
         [](OverlayHost *host, World &w) -> QWidget * {
             GoalEditorPage *page = w.page();
             host->setContent(page);
             settle(host);
             page->cubit()->updateTitle(u"یادگیری گیتار"_s);
             spawnBestEffort(page->requestClose());
             return nullptr;
         }},
        {u"editor_exit_unsaved_dialog"_s,
         [](OverlayHost *host, World &w) -> QWidget * {
             GoalEditorPage *page = w.page();
             host->setContent(page);
             settle(host);
             // Set after the page has settled and before the edit, so a draft write caused by this
             // title throws.
             w.drafts->failWrites = true;
             page->cubit()->updateTitle(u"یادگیری گیتار"_s);
             spawnBestEffort(page->requestClose());
             return nullptr;
         }},
        {u"editor_advanced"_s,
         [](OverlayHost *host, World &w) -> QWidget * {
             GoalEditorPage *page = w.page(editedGoal());
             host->setContent(page);
             settle(host);
             page->openAdvancedSettings();
             // Gives the sheet time to open before it is asked for. Without a sheet the picture
             // shows the page alone.
             settle(host);
             if (GoalAdvancedSettingsSheet *sheet = page->advancedSheet()) {
                 for (GoalAdvancedSection *section : sheet->sections())
                     section->setExpanded(true);
             }
             return nullptr;
         }},
        {u"editor_milestone_sheet"_s,
         [](OverlayHost *host, World &w) -> QWidget * {
             GoalEditorPage *page = w.page(editedGoal());
             host->setContent(page);
             settle(host);
             GoalMilestoneDraft item = GoalMilestoneDraft::fromMilestone(editedGoal().milestones()[1]);
             item.description = u"فصل‌های یک تا پنج"_s;
             item.targetDate = DateTime::local(2025, 9, 1);
             // This coroutine lambda captures nothing and takes its data as parameters. Parameters
             // are copied into the coroutine frame, while captures would die with the temporary
             // lambda as soon as the coroutine first suspends.
             spawnBestEffort([](QWidget *context, GoalMilestoneDraft draft) -> QCoro::Task<void> {
                 co_await GoalMilestoneEditorSheet::open(context, draft, draft.weight);
             }(page, item));
             return nullptr;
         }},
    };
}

QPixmap render(const Scene &scene, int width)
{
    PictureWindow window(width);
    OverlayHost *host = window.host();
    QPixmap picture;
    {
        // Declared inside the block, so the world ends after the window is closed but before the
        // window object is destroyed.
        World world;
        window.show(scene.build(host, world));
        settle(host, 16);
        picture = window.grab();
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace

QList<Picture> goalEditorPictures()
{
    QList<Picture> pictures;
    // The scene is captured by value because the list is gone after the loop. The builder runs
    // again for each width.
    for (const Scene &scene : scenes())
        pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
    return pictures;
}

} // namespace vevuvi::gallery
