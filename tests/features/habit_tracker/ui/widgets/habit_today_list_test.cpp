/*
 * Checks that today's habit rows show progress, offer the right buttons and menu entries, and are
 * built only as far as the window reaches. Inputs go from the list to one tile per habit, and a
 * tile hands its count to a progress control; clicks come back through callbacks, so the tests
 * play the owner and feed new values in with setInputs or setProgress. The motion policy and
 * haptic player are process-wide state, set for a test by HapticLog. The scrolling tests must
 * settle after a change before they count rows.
 */
#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/habit_tracker/habit_samples.h"
#include "support/lazy_rows.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::completion;
using testing::habitFields;

Habit habitWith(const QString &id, double target, const QString &unit = u"بار"_s)
{
    HabitFields f = habitFields(id, u"مطالعه"_s);
    f.targetValue = target;
    f.unit = unit;
    return Habit(f);
}

// Records played haptics in order, with motion reduced so that changes need no animation time.
// Declare it before the widgets under test: destruction runs in reverse, so the player and the
// motion setting then stay in place until the widgets are gone.
struct HapticLog {
    HapticLog()
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppHaptics::setPlayer([this](AppHapticKind kind) { played.append(kind); });
    }
    ~HapticLog()
    {
        // The player lambda holds this, so it has to be removed before the log dies; otherwise the
        // next haptic would write into a destroyed list.
        AppHaptics::setPlayer({});
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    QList<AppHapticKind> played;
};

// One count against its target. fraction is the ring's share, kept within 0 and 1, while subtitle
// quotes the raw count even when it is negative or above the target.
struct RingCase {
    double target;
    double value;
    double fraction;
    bool done;
    bool minusShown;
    const char16_t *subtitle;
};

class HabitProgressTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(HabitProgressTest, RingShareDoneStateMinusAndSecondLine)
{
    const RingCase c = GetParam();
    HapticLog log;
    const Habit habit = habitWith(u"h"_s, c.target);
    HabitListTile tile({habit, completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20), c.value), true, false, false},
                       {});
    HabitProgressControl *control = tile.progressControl();
    EXPECT_DOUBLE_EQ(control->ring()->targetFraction(), c.fraction);
    EXPECT_EQ(control->isDone(), c.done);
    EXPECT_EQ(control->ring()->isEnabled(), !c.done);
    EXPECT_EQ(control->minusButton() != nullptr, c.minusShown);
    EXPECT_PERSIAN_EQ(tile.subtitleText()->text(), QString::fromUtf16(c.subtitle));
    EXPECT_EQ(tile.titleText()->effectiveStyle().strikeOut, c.done);
    EXPECT_PERSIAN_EQ(control->ring()->accessibleName(),
                      c.done ? u"هدف این عادت برای این روز کامل شده است"_s : u"ثبت یک بار از عادت"_s);
}

// 5 of 3 would be 1.67 and is held at 1.0; -1 of 3 is held at 0.0; 2 of 2.5 gives 0.8 and is not
// yet done. The minus depends on a count above zero and not on being done, so it shows for 5 and 2
// but not for -1 or 0.
INSTANTIATE_TEST_SUITE_P(Values, HabitProgressTest,
                         ::testing::Values(RingCase{3, 5, 1.0, true, true, u"انجام شد • ۵ از ۳ بار"},
                                           RingCase{3, -1, 0.0, false, false, u"-۱ از ۳ بار"},
                                           RingCase{1, 0, 0.0, false, false, u"۰ از ۱ بار"},
                                           RingCase{2.5, 2, 0.8, false, true, u"۲ از ۲٫۵ بار"}));

TEST(HabitProgressControl, TapThatCompletesPlaysNoSelectionHaptic_OtherStepsDo)
{
    HapticLog log;
    int ups = 0;
    int downs = 0;
    HabitProgressControl control(
        habitWith(u"h"_s, 2.5), 2, [&] { ++ups; }, [&] { ++downs; });
    // With 2 counted, one more makes 3, which passes 2.5, so this tap completes the day and the
    // control itself stays silent. The callback must still run, because the owner supplies the new
    // count.
    EXPECT_TRUE(HabitProgressControl::tapCompletes(habitWith(u"h"_s, 2.5), 2));
    control.ring()->click();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(log.played.isEmpty());

    // minusButton() gives null at zero, so callers must check it and fetch it again after
    // setProgress. A first tap towards 3 completes nothing, so it plays the selection haptic.
    control.setProgress(habitWith(u"h"_s, 3), 0);
    EXPECT_EQ(control.minusButton(), nullptr);
    control.ring()->click();
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(log.played, QList<AppHapticKind>{AppHapticKind::selection});
    // The first step shows the minus, which steps down with a haptic.
    control.setProgress(habitWith(u"h"_s, 3), 1);
    ASSERT_NE(control.minusButton(), nullptr);
    control.minusButton()->click();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(log.played.size(), 2);
    // A done day does not answer a tap.
    control.setProgress(habitWith(u"h"_s, 3), 3);
    // At 3 of 3 the ring is disabled, so click() does nothing and ups stays at 2.
    control.ring()->click();
    EXPECT_EQ(ups, 2);
}

TEST(HabitListTile, MenuWithoutEditHasTwoEntries_ActionsGoToTheOwner)
{
    QStringList calls;
    HabitRowActions actions;
    actions.onOpen = [&](const Habit &h) { calls << u"open:"_s + h.id(); };
    actions.onDelete = [&](const Habit &h) { calls << u"delete:"_s + h.id(); };
    HabitListTile tile({habitWith(u"h"_s, 1), std::nullopt, true, false, false}, actions);
    EXPECT_EQ(tile.objectName(), u"habit-h"_s);
    ASSERT_EQ(tile.menuLabels().size(), 2);
    EXPECT_PERSIAN_EQ(tile.menuLabels()[0], u"مشاهده جزئیات"_s);
    EXPECT_PERSIAN_EQ(tile.menuLabels()[1], u"حذف عادت"_s);
    tile.runMenuAction(HabitRowAction::details);
    tile.runMenuAction(HabitRowAction::delete_);
    EXPECT_EQ(calls, (QStringList{u"open:h"_s, u"delete:h"_s}));

    // With onEdit set, a tile built from the same actions gains a third entry, placed first, so an
    // entry's position depends on which callbacks the owner supplies.
    actions.onEdit = [&](const Habit &h) { calls << u"edit:"_s + h.id(); };
    HabitListTile editable({habitWith(u"h"_s, 1), std::nullopt, true, false, false}, actions);
    ASSERT_EQ(editable.menuLabels().size(), 3);
    EXPECT_PERSIAN_EQ(editable.menuLabels()[0], u"ویرایش"_s);
    editable.runMenuAction(HabitRowAction::edit);
    EXPECT_EQ(calls.last(), u"edit:h"_s);
}

TEST(HabitListTile, WithoutControlShowsTargetAndReminder)
{
    HabitFields f = habitFields(u"h"_s, u"آب"_s);
    f.targetValue = 8;
    f.unit = u"لیوان"_s;
    // All seven weekdays, at 21 hours plus 5 minutes; the subtitle must pad the minutes to give
    // 21:05 in Persian digits and not 21:5.
    f.schedule = testing::weekly({1, 2, 3, 4, 5, 6, 7}, std::chrono::hours(21) + std::chrono::minutes(5));
    HabitListTile tile({Habit(f), std::nullopt, false, false, false}, {});
    EXPECT_PERSIAN_EQ(tile.subtitleText()->text(), u"۸ لیوان • ساعت ۲۱:۰۵"_s);
    EXPECT_TRUE(tile.progressControl()->isHidden());
}

TEST(HabitTodayList, EmptyCardRowsByIdShareToggleOnlyWhereItApplies)
{
    HapticLog log;
    HabitTodayList::Inputs inputs;
    inputs.emptyMessage = u"برای امروز عادتی برنامه‌ریزی نشده است."_s;
    HabitTodayList list(inputs);
    ASSERT_NE(list.emptyCard(), nullptr);
    EXPECT_EQ(list.emptyText()->text(), inputs.emptyMessage);
    EXPECT_TRUE(list.tiles().isEmpty());

    QStringList toggled;
    inputs.habits = {habitWith(u"a"_s, 1), habitWith(u"b"_s, 2)};
    inputs.completionsByHabitId.insert(u"b"_s, completion(u"cb"_s, u"b"_s, DateTime::local(2024, 3, 20), 1));
    // Both questions are asked per habit. For a the toggle applies and sharing is on, so its
    // tooltip offers to stop; for b it doesn't apply, and the button exists but stays hidden.
    inputs.actions.isShared = [](const Habit &h) { return h.id() == u"a"_s; };
    inputs.actions.canToggleShare = [](const Habit &h) { return h.id() == u"a"_s; };
    inputs.actions.onToggleShare = [&](const Habit &h) { toggled << h.id(); };
    list.setInputs(inputs);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.emptyCard(), nullptr);
    HabitListTile *a = list.tileFor(u"a"_s);
    HabitListTile *b = list.tileFor(u"b"_s);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->shareButton(), nullptr);
    EXPECT_FALSE(a->shareButton()->isHidden());
    EXPECT_PERSIAN_EQ(a->shareButton()->toolTip(), u"توقف نمایش به همراه"_s);
    EXPECT_TRUE(b->shareButton()->isHidden());
    a->shareButton()->click();
    EXPECT_EQ(toggled, QStringList{u"a"_s});
    EXPECT_PERSIAN_EQ(b->subtitleText()->text(), u"۱ از ۲ بار"_s);

    // The same completion id with a new value updates the row in place.
    inputs.completionsByHabitId.insert(u"b"_s, completion(u"cb"_s, u"b"_s, DateTime::local(2024, 3, 20), 2));
    list.setInputs(inputs);
    EXPECT_EQ(list.tileFor(u"b"_s), b);
    EXPECT_TRUE(b->isDone());
    EXPECT_PERSIAN_EQ(b->subtitleText()->text(), u"انجام شد • ۲ از ۲ بار"_s);
}

// Many habits in a list inside a fixed-size scroll area.
class ManyHabitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Numbers are padded to three digits, h000 to h299, so an id names its starting row:
        // habits[200] is h200.
        for (int i = 0; i < 300; ++i) {
            HabitFields f = habitFields(u"h%1"_s.arg(i, 3, 10, QChar(u'0')), u"عادت "_s + QString::number(i));
            f.targetValue = 1;
            habits << Habit(f);
        }
        inputs.habits = habits;
        scroll.setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        // The scroll area comes to own content, and content owns the list, so the raw list pointer
        // is good as long as scroll lives.
        list = new HabitTodayList(inputs, content);
        column->addWidget(list);
        column->addStretch(1);
        scroll.setWidget(content);
        scroll.resize(420, 700);
        scroll.show();
        settle();
    }

    static void settle() { testing::lazy_rows::settle(); }
    AppMotionEntityListView *rows() const { return list->rowColumn(); }
    QStringList ids() const
    {
        QStringList out;
        for (const Habit &h : inputs.habits)
            out << h.id();
        return out;
    }
    // Every built row shows the list's habit at its place.
    void expectBuiltRowsMatch() const
    {
        // Built rows are a run from the top, so built index i is also habit index i. A failed
        // ASSERT returns only from this helper; the calling test goes on.
        const QStringList want = ids();
        for (int i = 0; i < rows()->builtCount(); ++i) {
            auto *tile = qobject_cast<HabitListTile *>(rows()->builtEntryAt(i));
            ASSERT_NE(tile, nullptr) << i;
            ASSERT_LT(i, want.size());
            EXPECT_EQ(tile->data().habit.id(), want[i]) << i;
        }
    }

    HapticLog log;
    QList<Habit> habits;
    HabitTodayList::Inputs inputs;
    QScrollArea scroll;
    HabitTodayList *list = nullptr;
};

TEST_F(ManyHabitsTest, OnlyTheVisibleRowsAreBuilt_OffScreenChangesShowWhenReached_TheEndIsShown)
{
    const int first = rows()->builtCount();
    EXPECT_EQ(rows()->entryCount(), 300);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 30) << "only the rows the window reaches";
    const int rangeBefore = scroll.verticalScrollBar()->maximum();

    // Far below the built rows: one habit renamed, another removed.
    HabitFields renamed = habits[200].fields();
    renamed.title = u"نام تازه"_s;
    inputs.habits[200] = Habit(renamed);
    // Removing one leaves 299 and moves every later habit up by one, so index 250 becomes h251
    // while the renamed habit stays at 200.
    inputs.habits.removeAt(250);
    list->setInputs(inputs);
    settle();
    EXPECT_EQ(rows()->builtCount(), first);
    EXPECT_EQ(rows()->entryCount(), 299);

    testing::lazy_rows::scrollToTheEnd(&scroll);
    ASSERT_EQ(rows()->builtCount(), 299);
    expectBuiltRowsMatch();
    auto *tile = qobject_cast<HabitListTile *>(rows()->builtEntryAt(200));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->titleText()->text(), u"نام تازه"_s);
    EXPECT_EQ(qobject_cast<HabitListTile *>(rows()->builtEntryAt(250))->data().habit.id(), u"h251"_s);
    EXPECT_NEAR(scroll.verticalScrollBar()->maximum(), rangeBefore, rangeBefore / 20)
        << "the stand-ins were sized from the built rows";
    QWidget *last = rows()->builtEntryAt(298);
    scroll.ensureWidgetVisible(last, 0, 0);
    settle();
    EXPECT_FALSE(last->visibleRegion().isEmpty());
}

TEST_F(ManyHabitsTest, ANarrowerListFromTheMiddleShowsItsHabitsInOrder)
{
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum() / 2);
    settle();
    ASSERT_GT(rows()->builtCount(), 60);

    QList<Habit> kept;
    // Every fourth habit, h000, h004 and so on to h296: 300 / 4 = 75. That can be fewer than the
    // rows already built, so surplus rows must go and the rest must show other habits.
    for (int i = 0; i < habits.size(); i += 4)
        kept << habits[i];
    inputs.habits = kept;
    scroll.verticalScrollBar()->setValue(0);
    list->setInputs(inputs);
    settle();
    EXPECT_EQ(rows()->entryCount(), 75);
    expectBuiltRowsMatch();
    testing::lazy_rows::scrollToTheEnd(&scroll);
    EXPECT_EQ(rows()->builtCount(), 75);
    expectBuiltRowsMatch();

    // Growing back puts three habits between each kept pair, so new rows have to go in the middle
    // and not only at the end.
    inputs.habits = habits;
    list->setInputs(inputs);
    settle();
    EXPECT_EQ(rows()->entryCount(), 300);
    expectBuiltRowsMatch();
}

// A row that isn't built has no widgets in Qt's focus chain, so Tab from the last built row would
// pass it by unless the list builds it in time.
TEST_F(ManyHabitsTest, TabPastTheLastBuiltRowGoesOnToTheNextHabit)
{
    const int first = rows()->builtCount();
    ASSERT_LT(first, 300);
    const QList<QWidget *> lastStops = testing::lazy_rows::tabStops(rows()->builtEntryAt(first - 1));
    ASSERT_FALSE(lastStops.isEmpty());
    scroll.activateWindow();
    lastStops.last()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lastStops.last()->hasFocus());
    QTest::keyClick(lastStops.last(), Qt::Key_Tab);
    settle();
    ASSERT_GT(rows()->builtCount(), first);
    const QList<QWidget *> nextStops = testing::lazy_rows::tabStops(rows()->builtEntryAt(first));
    ASSERT_FALSE(nextStops.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nextStops.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), lastStops.last());
    // Each row's last stop must lead straight to the next row's first. Starting at 1 compares a
    // row with the one above it, and the ASSERTs guard last() and first(), which may not be called
    // on an empty list.
    for (int i = 1; i < rows()->builtCount(); ++i) {
        const QList<QWidget *> above = testing::lazy_rows::tabStops(rows()->builtEntryAt(i - 1));
        const QList<QWidget *> below = testing::lazy_rows::tabStops(rows()->builtEntryAt(i));
        ASSERT_FALSE(above.isEmpty());
        ASSERT_FALSE(below.isEmpty());
        EXPECT_EQ(testing::lazy_rows::nextTabStop(above.last()), below.first()) << i;
    }
}

} // namespace
} // namespace vevuvi
