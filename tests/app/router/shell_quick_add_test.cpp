/*
 * Exercises the shell's quick add from registration to result: which entries are listed for a set
 * of feature flags, how they look, and what running one does. The fixture builds a window with a
 * page stack and a shell; most tests then register entries in the container, get the quick-add
 * object from make(), and list entries, run one by id or open the sheet. Outcomes show up either
 * as calls recorded by the navigator or as a surface on the stack's overlay host. For editors the
 * window width decides between the two, so width-sensitive tests call resize() first. Opening and
 * closing surfaces needs event-loop turns, which is why checks follow a pump.
 */
#include "app/router/app_router.h"
#include "app/router/quick_add_sheet.h"
#include "app/router/shell_quick_add.h"
#include "composition/register_pages.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"
#include "router_test_fixture.h"

#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::TestPageScope;

// ---- A feature of the test ----------------------------------------------------------------

// What the test feature's entry saw when it ran.
struct SampleRuns {
    // Counts runs, so a test can wait for the first one and tell a missed run from a repeated one.
    int count = 0;
    QWidget *shell = nullptr;
    QString userKey;
    bool desktop = false;
};

// A feature's registration as a feature writes it: one entry in "more", after the alarm,
// shown by its own switch.
void registerSampleQuickAdd(ServiceLocator &container, std::shared_ptr<SampleRuns> runs)
{
    // The switch is looked up by featureId and the entry by id. Both are "sample" here, but they
    // need not match: the notes feature shows an entry called "note".
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::more,
        .id = u"sample"_s,
        .label = u"نمونه"_s,
        .subtitle = u"یک نمونه بساز"_s,
        .icon = u"add_rounded"_s,
        .featureId = u"sample"_s,
        .run =
            [runs](const QuickAddContext &context) {
                // The lambda holds its own shared_ptr, so the record lives as long as the
                // registered entry does. The context is only a reference, so what the test needs
                // is copied out during the call.
                ++runs->count;
                runs->shell = context.shell;
                runs->userKey = context.page.userKey;
                runs->desktop = context.isDesktop();
            },
        .order = 40,
    });
}

// ---- Fixture ----------------------------------------------------------------------------

class ShellQuickAddTest : public ::testing::Test {
protected:
    ShellQuickAddTest()
    {
        // This is a static setting that outlives the fixture, so the destructor sets it back to
        // false for the tests that follow.
        AppMotionPolicy::setPlatformReduceMotion(true);
        navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
        // Pushes travel from the navigation service through the key to this recorder. Without the
        // attachment, navigator.calls would have nothing to check.
        navigation->navigatorKey()->attach(&navigator);
        scope = std::make_shared<TestPageScope>();

        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        // The stack is a child of the window and dies with it, so neither this raw pointer nor its
        // host may be used after window.reset().
        stack = new testing::TestPageStack(window.get());
        shell = new QWidget;
        stack->setRoot(shell);
        // The starting width lies above the 1024 boundary, so a test that never resizes runs in
        // the desktop form.
        resize(1300);
        window->show();
    }

    // Teardown order matters: quick add goes first, while the shell and window it works on still
    // exist. Then the window goes, the event loop and the fake timers run off what is left, and
    // the navigator is detached before it is destroyed as a member.
    ~ShellQuickAddTest() override
    {
        // The pointer is null in tests that never call make(), and deleting null does nothing.
        delete quickAdd.data();
        window.reset();
        testing::pumpTurns(5);
        // Fake time moves only when told to, so timers still pending would otherwise never come
        // due.
        timers->advance(std::chrono::seconds(30));
        navigation->navigatorKey()->detach(&navigator);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // The overlay host is sized explicitly along with the window, so both agree on the width
    // before the next step. Processing events lets the resize take effect first.
    void resize(int width)
    {
        window->resize(width, 800);
        stack->host()->resize(width, 800);
        QCoreApplication::processEvents();
    }

    // The program's feature registrations, whose entries the sheet lists.
    void registerFeatures() { registerFeaturePages(container, *PageRegistry::of(container)); }

    // Quick add on the shell; the sheet is the shell's own form unless `presenter` is given.
    ShellQuickAdd &make(std::shared_ptr<FeatureQuickAddPresenter> presenter = makeEmptyFeatureQuickAddPresenter())
    {
        // Call this once per test: the fixture remembers a single object and its destructor
        // deletes just that one.
        ShellQuickAdd::Options options;
        options.shell = shell;
        // The user key "u1" is what an entry later sees as context.page.userKey.
        options.context = PageContext{scope, navigation, std::make_shared<const AppState>(), u"u1"_s};
        options.timers = timers;
        options.presenters.quickAdd = std::move(presenter);
        quickAdd = new ShellQuickAdd(container, std::move(options));
        return *quickAdd;
    }

    ServiceLocator container;
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    testing::RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
    std::shared_ptr<TestPageScope> scope;
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
    QWidget *shell = nullptr;
    // A QPointer turns null when its object is destroyed elsewhere, which keeps the delete in the
    // destructor from hitting a dead object.
    QPointer<ShellQuickAdd> quickAdd;
};

// A feature left out of the list counts as not shown, so an empty list leaves just the entries
// that have no switch.
FeatureManagerState featuresWith(std::initializer_list<AppFeature> features)
{
    return FeatureManagerState{FeatureManagerStatus::ready, QList<AppFeature>(features)};
}

// showInToday is false on purpose of the check: enabled plus showInQuickAdd is enough to list an
// entry.
AppFeature shown(const char16_t *id)
{
    return AppFeature{.id = QString::fromUtf16(id), .enabled = true, .showInToday = false, .showInQuickAdd = true};
}

// The state is captured by value, so the predicate stays valid after the temporary it was built
// from is gone.
ShellQuickAdd::FeatureShown shownBy(FeatureManagerState features)
{
    return [features](const QString &id) { return features.showInQuickAdd(id); };
}

// Keeps the order of the entries, so comparing two id lists checks their order as well as their
// content.
QStringList idsOf(const QList<QuickAddEntry> &entries)
{
    QStringList ids;
    for (const QuickAddEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

// ---- Entries ----------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, EntriesFollowTheQuickAddFlagsOfTheFeatures)
{
    registerFeatures();
    ShellQuickAdd &add = make();
    // These four have no switch and are expected at the front of the list in each case.
    const QStringList create{u"task"_s, u"habit"_s, u"shared_task"_s, u"focus"_s};
    struct Case {
        const char *name;
        FeatureManagerState features;
        QStringList extra;
    };
    // Both flags must be set: notes with enabled false and showInQuickAdd true stays hidden, and
    // so does the reverse. The case with seven features lists goals first and still expects water
    // first, so the order comes from the entries and not from the feature state.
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
        {"every flag, in another order",
         featuresWith({shown(u"goals"), shown(u"alarms"), shown(u"weight"), shown(u"cycle"), shown(u"nutrition"),
                       shown(u"water"), shown(u"notes")}),
         {u"water"_s, u"weight"_s, u"nutrition"_s, u"cycle"_s, u"note"_s, u"goal"_s, u"alarm"_s}},
        {"alarms disabled",
         featuresWith({AppFeature{.id = u"alarms"_s, .enabled = false, .showInToday = false, .showInQuickAdd = true}}),
         {}},
    };
    for (const Case &c : cases) {
        // For "notes and goals" the expected list is task, habit, shared_task, focus, note, goal:
        // the four fixed ids, then the extras.
        EXPECT_EQ(idsOf(add.entries(shownBy(c.features))), create + c.extra) << c.name;
    }
    // Without the registry's state only the entries without a switch are shown.
    EXPECT_EQ(idsOf(add.entries({})), create);
}

TEST_F(ShellQuickAddTest, EntriesCarryTheSheetTextsIconsAndGroups)
{
    registerFeatures();
    ShellQuickAdd &add = make();
    const QList<QuickAddEntry> entries =
        add.entries(shownBy(featuresWith({shown(u"water"), shown(u"notes"), shown(u"alarms")})));
    // Four fixed entries plus water, note and alarm make seven. The check has to stop the test,
    // because the loop below indexes the expected rows by entry position.
    ASSERT_EQ(entries.size(), 7);
    struct Expected {
        QuickAddGroup group;
        const char16_t *label;
        const char16_t *subtitle;
        const char16_t *icon;
        bool emphasised;
    };
    // Rows are matched by position, so they must stay in the order in which the entries are
    // listed.
    const Expected expected[] = {
        {QuickAddGroup::create, u"کار برای من", u"یک کار شخصی بساز", u"add_task_rounded", true},
        {QuickAddGroup::create, u"عادت جدید", u"یک عادت روزانه یا هفتگی بساز", u"repeat_rounded", true},
        {QuickAddGroup::create, u"کار برای ما", u"یک کار مشترک در فضای «ما» بساز", u"groups_rounded", false},
        {QuickAddGroup::create, u"شروع تمرکز", u"یک جلسه تمرکز را همین حالا آغاز کن", u"center_focus_strong_rounded",
         false},
        {QuickAddGroup::quickLog, u"آب", u"ثبت سریع", u"water_drop_rounded", false},
        {QuickAddGroup::more, u"یادداشت جدید", u"فکر یا نکته‌ای را سریع ثبت کن",
         u"edit_note_rounded", false},
        {QuickAddGroup::more, u"آلارم جدید", u"یک بیدارباش یا یادآور مهم بساز", u"alarm_rounded", false},
    };
    for (int i = 0; i < entries.size(); ++i) {
        const std::string at = entries[i].id.toStdString();
        EXPECT_EQ(entries[i].group, expected[i].group) << at;
        EXPECT_PERSIAN_EQ(entries[i].label, QString::fromUtf16(expected[i].label)) << at;
        EXPECT_PERSIAN_EQ(entries[i].subtitle, QString::fromUtf16(expected[i].subtitle)) << at;
        EXPECT_EQ(entries[i].icon, QString::fromUtf16(expected[i].icon)) << at;
        EXPECT_EQ(entries[i].emphasised, expected[i].emphasised) << at;
    }
    // The first list left out these four features. Here only the icons are compared, found by id,
    // so positions play no part.
    const QList<QuickAddEntry> every =
        add.entries(shownBy(featuresWith({shown(u"weight"), shown(u"nutrition"), shown(u"cycle"), shown(u"goals")})));
    const std::pair<QString, QString> icons[] = {{u"weight"_s, u"monitor_weight_rounded"_s},
                                                 {u"nutrition"_s, u"restaurant_menu_rounded"_s},
                                                 {u"cycle"_s, u"autorenew_rounded"_s},
                                                 {u"goal"_s, u"flag_rounded"_s}};
    for (const auto &[id, icon] : icons) {
        // The init-capture turns the structured binding into an ordinary variable that the lambda
        // can use.
        const auto found =
            std::find_if(every.begin(), every.end(), [&, id = id](const QuickAddEntry &e) { return e.id == id; });
        // Must be an ASSERT, since the next line dereferences the iterator.
        ASSERT_NE(found, every.end()) << id.toStdString();
        EXPECT_EQ(found->icon, icon) << id.toStdString();
    }

    // The view is built straight from the first list, without opening a sheet. That list has no
    // goals feature, so asking for the goal tile gives null.
    const QuickAddSheetView view(entries);
    EXPECT_EQ(view.groupTitles(), (QStringList{u"ساختن"_s, u"ثبت سریع"_s, u"بیشتر"_s}));
    EXPECT_NE(view.tile(u"water"_s), nullptr);
    EXPECT_EQ(view.tile(u"goal"_s), nullptr);
}

TEST_F(ShellQuickAddTest, PushEntriesOpenTheirPathsWithoutArguments)
{
    registerFeatures();
    ShellQuickAdd &add = make();
    // run() takes an id and no feature predicate, so nutrition and cycle run here although nothing
    // has switched them on.
    add.run(u"focus"_s);
    add.run(u"nutrition"_s);
    add.run(u"cycle"_s);
    ASSERT_EQ(navigator.calls.size(), 3u);
    EXPECT_EQ(navigator.calls[0].path, u"/focus"_s);
    EXPECT_EQ(navigator.calls[1].path, u"/nutrition"_s);
    EXPECT_EQ(navigator.calls[2].path, u"/life/cycle"_s);
    EXPECT_FALSE(navigator.calls[0].arguments.has_value());
}

TEST_F(ShellQuickAddTest, TheSheetRunsTheChosenEntryAfterItCloses)
{
    registerFeatures();
    ShellQuickAdd &add = make();
    // The task is kept in a variable so the test can check below that opening has finished. With
    // no features on, the sheet holds the four fixed entries.
    QCoro::Task<void> opened = add.open(shownBy(featuresWith({})));
    QCoreApplication::processEvents();
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    auto *view = surface->findChild<QuickAddSheetView *>();
    ASSERT_NE(view, nullptr);
    // Pins down what index 3 means before the surface is closed with it.
    ASSERT_EQ(view->entries().at(3).id, u"focus"_s);
    // The result of the surface is the index of the chosen entry: 3 is focus, which leads to the
    // single push of /focus.
    surface->close(std::any(3));
    testing::pumpTurns(5);
    EXPECT_TRUE(opened.isReady());
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].path, u"/focus"_s);
}

TEST_F(ShellQuickAddTest, AnEntryAFeatureAddsShowsInTheSheetByItsSwitchAndRunsWithTheShell)
{
    registerFeatures();
    auto runs = std::make_shared<SampleRuns>();
    registerSampleQuickAdd(container, runs);
    // With the container's presenter the sheet holds a QuickAddSurface, whereas the default
    // presenter of make() gives a QuickAddSheetView.
    ShellQuickAdd &add = make(container.get<FeatureQuickAddPresenter>());

    EXPECT_FALSE(idsOf(add.entries(shownBy(featuresWith({shown(u"alarms")})))).contains(u"sample"_s));
    const FeatureManagerState features = featuresWith({shown(u"alarms"), shown(u"sample")});
    // mid(4) drops the four fixed ids, leaving the switched ones: alarm, then sample.
    EXPECT_EQ(idsOf(add.entries(shownBy(features))).mid(4), (QStringList{u"alarm"_s, u"sample"_s}));

    QCoro::Task<void> opened = add.open(shownBy(features));
    testing::pumpTurns(5);
    ASSERT_NE(stack->host()->topSurface(), nullptr);
    auto *sheet = stack->host()->topSurface()->findChild<QuickAddSurface *>();
    ASSERT_NE(sheet, nullptr);
    AppTactileSurface *tile = sheet->entry(u"sample"_s);
    ASSERT_NE(tile, nullptr);
    EXPECT_PERSIAN_EQ(tile->options().semanticLabel, u"نمونه"_s);
    // The "more" group has two entries here, alarm and sample, with one divider between them.
    EXPECT_EQ(sheet->moreDividerCount(), 1);
    testing::clickWidget(tile);
    // The entry does not have to run within the click itself, so the loop is pumped until the run
    // is recorded.
    ASSERT_TRUE(testing::pumpUntil([&] { return runs->count == 1; }));
    EXPECT_TRUE(opened.isReady());
    EXPECT_EQ(runs->shell, shell);
    EXPECT_EQ(runs->userKey, u"u1"_s);
    // The window still has its starting width of 1300, which counts as desktop.
    EXPECT_TRUE(runs->desktop);

    // Registered again (services, then pages), it replaces its entry.
    registerSampleQuickAdd(container, runs);
    // Entries are keyed by id, so a second add leaves one "sample" in the list and not two.
    EXPECT_EQ(idsOf(add.entries(shownBy(features))).count(u"sample"_s), 1);
}

// ---- Editors ----------------------------------------------------------------------------

TEST_F(ShellQuickAddTest, CreateEntriesOpenTheirEditorsAtTheirWidths)
{
    registerFeatures();
    struct Case {
        const char16_t *id;
        int width;
        const char16_t *path;
    };
    const Case cases[] = {
        {u"task", 780, u"/tasks/new"}, {u"habit", 820, u"/habits/new"}, {u"goal", 900, u"/goals/new"},
        {u"note", 860, u"/notes/new"}, {u"alarm", 780, u"/alarms/new"},
    };
    for (const Case &c : cases) {
        const QString id = QString::fromUtf16(c.id);
        // A fresh recorder per case keeps the counts exact. It takes the entry from the container
        // by id, so no ShellQuickAdd is made and the editor request itself is checked: width, path
        // and builder.
        testing::QuickAddRecorder recorder;
        ASSERT_TRUE(recorder.run(container, id)) << id.toStdString();
        ASSERT_EQ(recorder.editors.size(), 1u) << id.toStdString();
        EXPECT_EQ(recorder.editors[0].width, c.width) << id.toStdString();
        EXPECT_EQ(recorder.editors[0].path, QString::fromUtf16(c.path));
        // Checks only that a builder is set; it is not called, so no editor page is created.
        EXPECT_TRUE(recorder.editors[0].build) << id.toStdString();
        EXPECT_TRUE(recorder.pushes.empty());
    }
}

TEST_F(ShellQuickAddTest, CreateActionsPushTheirRouteBelowDesktopWidth)
{
    registerFeatures();
    // The widest window that still pushes a route instead of opening a surface.
    resize(1023);
    ShellQuickAdd &add = make();
    const std::pair<QString, QString> actions[] = {
        {u"task"_s, u"/tasks/new"_s}, {u"habit"_s, u"/habits/new"_s}, {u"goal"_s, u"/goals/new"_s},
        {u"note"_s, u"/notes/new"_s}, {u"alarm"_s, u"/alarms/new"_s},
    };
    for (const auto &[id, path] : actions) {
        // Cleared on each pass, so index 0 is the call made by this entry.
        navigator.calls.clear();
        add.run(id);
        ASSERT_EQ(navigator.calls.size(), 1u) << path.toStdString();
        EXPECT_EQ(navigator.calls[0].path, path);
        // Below the boundary the route takes the place of the surface; the two must not appear
        // together.
        EXPECT_FALSE(stack->host()->hasModal());
    }
}

// Entries whose editor is built or missing.
void registerEditorEntries(ServiceLocator &container)
{
    // Makes an entry that asks for an editor. Its builder runs after the entry has returned
    // control to the shell, so the values it needs are captured by copy.
    const auto editorEntry = [](QString id, int width, QString path, bool built) {
        return QuickAddEntry{
            .group = QuickAddGroup::create,
            .id = id,
            .run =
                [width, path, built, id](const QuickAddContext &context) {
                    context.openEditor({width, path, [built, id]() -> QWidget * {
                                            // A null page is a valid answer from a builder: the
                                            // surface then shows the placeholder of the route,
                                            // which the test below looks for.
                                            if (!built)
                                                return nullptr;
                                            auto *page = new QWidget;
                                            // The test finds the page by this name, for example
                                            // "builtEditor" for the id "built".
                                            page->setObjectName(id + u"Editor"_s);
                                            return page;
                                        }});
                },
        };
    };
    const std::shared_ptr<QuickAddEntries> entries = QuickAddEntries::of(container);
    entries->add(editorEntry(u"built"_s, 820, u"/built/new"_s, true));
    entries->add(editorEntry(u"missing"_s, 900, u"/missing/new"_s, false));
}

TEST_F(ShellQuickAddTest, OnDesktopTheEditorOpensInTheSurfaceAtItsWidthOrItsRoutesPlaceholder)
{
    // 1600 leaves room for both panels, 820 and 900, so each can take its full width.
    resize(1600);
    registerEditorEntries(container);
    ShellQuickAdd &add = make();
    struct Case {
        const char16_t *id;
        int width;
        const char16_t *shown;
    };
    for (const Case &c : {Case{u"built", 820, u"builtEditor"}, Case{u"missing", 900, u"placeholderPage"}}) {
        add.run(QString::fromUtf16(c.id));
        QCoreApplication::processEvents();
        OverlaySurface *surface = stack->host()->topSurface();
        ASSERT_NE(surface, nullptr) << c.width;
        EXPECT_EQ(surface->panelGeometry().width(), c.width);
        // A missing editor does not fall back to a push on desktop; it stays in the surface.
        EXPECT_TRUE(navigator.calls.empty());
        EXPECT_NE(surface->findChild<QWidget *>(QString::fromUtf16(c.shown)), nullptr)
            << QString::fromUtf16(c.shown).toStdString();
        // Closed and pumped before the next pass, so that topSurface() then gives the new surface
        // and not this one.
        surface->close(std::any());
        testing::pumpTurns(5);
    }
}

TEST_F(ShellQuickAddTest, TheEditorSwitchesBetween1023And1024)
{
    // One quick-add object serves both halves of the test, so the width has to be read when an
    // entry runs and not when the object is made: 1024 opens a surface, 1023 pushes.
    resize(1024);
    registerEditorEntries(container);
    ShellQuickAdd &add = make();
    add.run(u"built"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stack->host()->hasModal());
    EXPECT_TRUE(navigator.calls.empty());
    // The first surface must be gone before the second run, or hasModal() below would still see
    // it.
    stack->host()->topSurface()->close(std::any());
    testing::pumpTurns(5);

    resize(1023);
    add.run(u"built"_s);
    EXPECT_FALSE(stack->host()->hasModal());
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].path, u"/built/new"_s);
}

} // namespace
} // namespace vevuvi
