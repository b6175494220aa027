#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/habit_tracker/habit_samples.h"
#include "support/persian_text.h"

#include <QApplication>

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

struct HapticLog {
    HapticLog()
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppHaptics::setPlayer([this](AppHapticKind kind) { played.append(kind); });
    }
    ~HapticLog()
    {
        AppHaptics::setPlayer({});
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    QList<AppHapticKind> played;
};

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

INSTANTIATE_TEST_SUITE_P(Values, HabitProgressTest,
                         ::testing::Values(RingCase{3, 5, 1.0, true, true, u"انجام شد • ۵ از ۳ بار"},
                                           RingCase{3, -1, 0.0, false, false, u"-۱ از ۳ بار"},
                                           RingCase{1, 0, 0.0, false, false, u"۰ از ۱ بار"},
                                           RingCase{2.5, 2, 0.8, false, true, u"۲ از ۲.۵ بار"}));

TEST(HabitProgressControl, TapThatCompletesPlaysNoSelectionHaptic_OtherStepsDo)
{
    HapticLog log;
    int ups = 0;
    int downs = 0;
    HabitProgressControl control(
        habitWith(u"h"_s, 2.5), 2, [&] { ++ups; }, [&] { ++downs; });
    EXPECT_TRUE(HabitProgressControl::tapCompletes(habitWith(u"h"_s, 2.5), 2));
    control.ring()->click();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(log.played.isEmpty());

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

} // namespace
} // namespace vevuvi
