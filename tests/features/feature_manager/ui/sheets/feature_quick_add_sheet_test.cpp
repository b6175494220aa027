/*
 * Checks how quick-add entries are sorted into the create, quick-log and more groups, and how the
 * surface built from those groups behaves once it is opened over a window. The first tests call
 * quickAddGroupsOf and build a QuickAddSurface directly, with no window at all. The later ones use
 * a fixture that makes a right-to-left window with an overlay host, starts the sheet as a
 * coroutine and records in a shared flag when that call returns. There, makeWindow has to run
 * before open, because open takes its context widget from the host.
 */
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"

#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/row_lines.h"
#include "support/widget_events.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QuickAddEntry entryOf(QuickAddGroup group, const char16_t *id, const char16_t *label, bool emphasised = false,
                      std::function<void()> action = {})
{
    // The id and the label are UTF-16 literals ending in a zero, so fromUtf16 needs no length.
    QuickAddEntry entry{.group = group, .id = QString::fromUtf16(id), .label = QString::fromUtf16(label)};
    entry.icon = u"add_rounded"_s;
    entry.emphasised = emphasised;
    // An empty function must not be wrapped: the wrapper itself would count as callable, and
    // running the entry would then throw std::bad_function_call.
    if (action)
        entry.run = [action](const QuickAddContext &) { action(); };
    return entry;
}

// The program's create entries: the personal two emphasised.
QList<QuickAddEntry> createEntries(std::function<void()> onTask = {})
{
    // Only the task entry can carry an action. A test passes one either to count runs or to fail
    // when the wrong entry runs.
    return {entryOf(QuickAddGroup::create, u"task", u"کار برای من", true, std::move(onTask)),
            entryOf(QuickAddGroup::create, u"habit", u"عادت جدید", true),
            entryOf(QuickAddGroup::create, u"shared_task", u"کار برای ما"),
            entryOf(QuickAddGroup::create, u"focus", u"شروع تمرکز")};
}

// Keeps the order of the actions, so comparing the result checks their order as well as which ones
// are present.
QStringList idsOf(const QList<QuickAddAction> &actions)
{
    QStringList ids;
    for (const QuickAddAction &a : actions)
        ids.append(a.id);
    return ids;
}

TEST(FeatureQuickAddGroupsTest, CreateEntriesAloneGiveOnlyTheCreateGroup)
{
    const QuickAddGroups groups = quickAddGroupsOf(createEntries());
    EXPECT_EQ(idsOf(groups.create), (QStringList{u"task"_s, u"habit"_s, u"shared_task"_s, u"focus"_s}));
    EXPECT_TRUE(groups.quickLog.isEmpty());
    EXPECT_TRUE(groups.more.isEmpty());
    // Within the create group the emphasised flag picks the tone: the first two entries set it and
    // become primary, the other two fall back to secondary.
    EXPECT_EQ(groups.create[0].tone, QuickAddTone::primary);
    EXPECT_EQ(groups.create[1].tone, QuickAddTone::primary);
    EXPECT_EQ(groups.create[2].tone, QuickAddTone::secondary);
    EXPECT_EQ(groups.create[3].tone, QuickAddTone::secondary);

    const QuickAddSurface surface(groups);
    // Asserted rather than expected, because the next check reads element 0 and must not run on an
    // empty list. The two empty groups add no heading.
    ASSERT_EQ(surface.sectionLabels().size(), 1);
    EXPECT_PERSIAN_EQ(surface.sectionLabels()[0], u"ساختن"_s);
}

TEST(FeatureQuickAddGroupsTest, EntriesKeepTheirOrderInTheirGroups)
{
    QList<QuickAddEntry> entries = createEntries();
    entries << entryOf(QuickAddGroup::quickLog, u"water", u"آب") << entryOf(QuickAddGroup::quickLog, u"weight", u"وزن")
            << entryOf(QuickAddGroup::quickLog, u"nutrition", u"غذا")
            << entryOf(QuickAddGroup::quickLog, u"cycle", u"پریود")
            << entryOf(QuickAddGroup::more, u"note", u"یادداشت جدید")
            << entryOf(QuickAddGroup::more, u"goal", u"هدف جدید")
            << entryOf(QuickAddGroup::more, u"alarm", u"آلارم جدید");
    const QuickAddGroups groups = quickAddGroupsOf(entries);
    EXPECT_EQ(idsOf(groups.quickLog), (QStringList{u"water"_s, u"weight"_s, u"nutrition"_s, u"cycle"_s}));
    EXPECT_EQ(idsOf(groups.more), (QStringList{u"note"_s, u"goal"_s, u"alarm"_s}));
    // Outside the create group the tone follows the group; none of these entries is emphasised.
    EXPECT_EQ(groups.quickLog[0].tone, QuickAddTone::quickLog);
    EXPECT_EQ(groups.more[0].tone, QuickAddTone::tertiary);
    const QuickAddSurface surface(groups);
    EXPECT_EQ(surface.sectionLabels().size(), 3);
    // Dividers stand only between rows, so three rows in the last group give 3 - 1 = 2.
    EXPECT_EQ(surface.moreDividerCount(), 2);
}

TEST(FeatureQuickAddGroupsTest, AlarmsAloneGiveOneRowWithoutADivider)
{
    const QuickAddGroups groups =
        quickAddGroupsOf(createEntries() << entryOf(QuickAddGroup::more, u"alarm", u"آلارم جدید"));
    EXPECT_EQ(idsOf(groups.more), QStringList{u"alarm"_s});
    const QuickAddSurface surface(groups);
    EXPECT_PERSIAN_EQ(surface.sectionLabels().last(), u"بیشتر"_s);
    // A single row has no neighbour to be divided from, so the same rule gives 1 - 1 = 0.
    EXPECT_EQ(surface.moreDividerCount(), 0);
    ASSERT_TRUE(surface.entry(u"alarm"_s));
    EXPECT_PERSIAN_EQ(surface.entry(u"alarm"_s)->options().semanticLabel, u"آلارم جدید"_s);
}

// The sheet in a right-to-left window of a given width.
class FeatureQuickAddSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // This setting is static and shared by the whole process, so TearDown switches it off
        // again for the tests that follow.
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // The host is null when a test ends before makeWindow. Otherwise open surfaces are
        // dismissed first and the events pumped, so that a waiting coroutine can finish while its
        // widgets still exist; only then is the window destroyed.
        if (host)
            host->dismissAll();
        settle();
        window.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    // The default height of 900 is what the layout test's panel measurements are worked out from,
    // so changing it breaks those numbers.
    void makeWindow(int width, int height = 900)
    {
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        host = new OverlayHost(window.get());
        host->setContent(new QWidget);
        window->resize(width, height);
        host->setGeometry(0, 0, width, height);
        window->show();
        settle();
    }
    static void settle()
    {
        // Several passes let work queued by one pass run in the next. The count is fixed and waits
        // for no condition; tests that need a certain outcome use pumpUntil.
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }
    // Opens the sheet and notes when the call returns.
    void open(QList<QuickAddEntry> entries)
    {
        // The lambda captures nothing on purpose: a coroutine copies its parameters into its own
        // frame, but captures stay in the lambda object, which is gone once open returns while the
        // sheet is still showing.
        auto run = [](QWidget *context, QList<QuickAddEntry> given, std::shared_ptr<bool> done) -> QCoro::Task<void> {
            QCoro::Task<void> showing = showFeatureQuickAddSheet(context, std::move(given));
            co_await std::move(showing);
            *done = true;
        };
        // The task handle is dropped. A QCoro task starts at once and keeps running without it, so
        // the shared flag is how a test learns that the call has ended.
        run(host->content(), std::move(entries), returned);
        settle();
    }
    // Null when nothing is open, or when the top surface holds no quick-add content, so tests
    // assert on it before using it.
    QuickAddSurface *surface() const
    {
        return host->topSurface() ? host->topSurface()->findChild<QuickAddSurface *>() : nullptr;
    }

    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
    // Shared with the coroutine frame, which keeps its own reference, so the write at the end is
    // valid even if the fixture has already gone.
    std::shared_ptr<bool> returned = std::make_shared<bool>(false);
};

// One window width and the layout expected there: dialog or bottom sheet, one column or two.
struct LayoutCase {
    const char *name;
    int width;
    bool dialog;
    bool twoColumns;
};

class FeatureQuickAddLayoutTest : public FeatureQuickAddSheetTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FeatureQuickAddLayoutTest, PlacesTheSurfaceForTheWindowWidth)
{
    const LayoutCase &c = GetParam();
    makeWindow(c.width);
    open(createEntries());
    ASSERT_TRUE(surface());
    const QRect panel = host->topSurface()->panelGeometry();
    const QWidget *frame = host->topSurface()->panel();
    // The object name of the frame tells which of the two presentations was chosen.
    EXPECT_EQ(frame->objectName(), c.dialog ? u"quickAddDialog"_s : u"quickAddSheet"_s);
    if (c.dialog) {
        // Top-start corner: the right edge in a right-to-left window.
        EXPECT_EQ(panel.top(), 82);
        // QRect::right() is the last pixel inside the panel, hence the extra 1. In a 1024 wide
        // window a right edge at 999 gives 1023 - 999 = 24.
        EXPECT_EQ(c.width - 1 - panel.right(), 24);
        EXPECT_GE(panel.width(), 560);
        EXPECT_LE(panel.width(), 640);
        EXPECT_LE(panel.height(), 720);
    } else {
        // The sheet takes 78 percent of the 900 pixel window, 702, and rests on its last pixel
        // row, 899.
        EXPECT_EQ(panel.height(), int(900 * 0.78));
        EXPECT_EQ(panel.bottom(), 899);
    }
    EXPECT_EQ(surface()->isTwoColumn(), c.twoColumns);
}

// The widths 1023 and 1024 pin the exact switch from sheet to dialog. The change to two columns is
// only bracketed, between 480 and 600.
INSTANTIATE_TEST_SUITE_P(Cases, FeatureQuickAddLayoutTest,
                         ::testing::Values(LayoutCase{"narrow_sheet", 480, false, false},
                                           LayoutCase{"wide_sheet", 600, false, true},
                                           LayoutCase{"below_desktop", 1023, false, true},
                                           LayoutCase{"desktop", 1024, true, true},
                                           LayoutCase{"wide_desktop", 1600, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The quick-log chips read from the start edge, the right one in right-to-left, on every line.
TEST_F(FeatureQuickAddSheetTest, QuickLogChipsReadFromTheRightEdgeOnEveryLine)
{
    // Narrow enough for the six chips to wrap, which the check on the number of lines below
    // depends on.
    makeWindow(390);
    QList<QuickAddEntry> entries;
    for (const char16_t *label : {u"آب", u"وزن", u"خلق‌وخو", u"دارو", u"خواب", u"قدم"})
        entries.append(entryOf(QuickAddGroup::quickLog, label, label));
    open(entries);
    ASSERT_NE(surface(), nullptr);
    const auto *row = surface()->findChild<WrappingRow *>();
    ASSERT_NE(row, nullptr);
    const QList<int> gaps = testing::lineStartGaps(row);
    // With a single line the test would say nothing about the wrapped ones, so it stops here.
    ASSERT_GT(gaps.size(), 1);
    // One zero is expected for each line, so three lines must give 0, 0, 0.
    EXPECT_EQ(gaps, QList<int>(gaps.size(), 0));
}

TEST_F(FeatureQuickAddSheetTest, AnEntryClosesTheSheetAndItsCallbackRunsAfterTheClose)
{
    makeWindow(1100);
    int ran = 0;
    // Starts as true so that the final check passes only if the callback ran and found no modal
    // open.
    bool openWhenRun = true;
    // The task entry fails the test if it is run, which catches a tap that reaches the wrong
    // entry.
    QList<QuickAddEntry> entries = createEntries([] { ADD_FAILURE() << "another entry ran"; });
    entries << entryOf(QuickAddGroup::quickLog, u"water", u"آب", false, [&] {
        ++ran;
        openWhenRun = host->hasModal();
    });
    open(entries);
    ASSERT_TRUE(surface());
    AppTactileSurface *water = surface()->entry(u"water"_s);
    ASSERT_TRUE(water);
    testing::clickWidget(water);
    // Not inside the tap.
    EXPECT_EQ(ran, 0);
    // The callback arrives on a later turn of the event loop. By then the modal is gone and the
    // awaited call has returned.
    ASSERT_TRUE(testing::pumpUntil([&] { return ran == 1; }));
    EXPECT_FALSE(openWhenRun);
    EXPECT_TRUE(*returned);
}

// Closes the sheet in two ways, by its button and by dismissing the top surface, and expects no
// entry to run in either round.
TEST_F(FeatureQuickAddSheetTest, TheCloseButtonAndTheBarrierRunNothing)
{
    makeWindow(700);
    int ran = 0;
    const QList<QuickAddEntry> entries = createEntries([&] { ++ran; });
    // The list is copied into open, so the second round can use the same entries and the same
    // counter.
    open(entries);
    ASSERT_TRUE(surface());
    auto *close = qobject_cast<QAbstractButton *>(surface()->closeButton());
    ASSERT_TRUE(close);
    close->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return *returned; }));
    EXPECT_FALSE(host->hasModal());

    *returned = false;
    open(entries);
    host->topSurface()->dismiss();
    ASSERT_TRUE(testing::pumpUntil([&] { return *returned; }));
    // An entry's callback runs only after the sheet has closed, so a few more turns give a stray
    // one time to show up before the count is read.
    testing::pumpTurns();
    EXPECT_EQ(ran, 0);
}

} // namespace
} // namespace vevuvi
