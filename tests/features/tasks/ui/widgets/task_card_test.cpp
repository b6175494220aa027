/*
 * Builds TaskCard and TaskEnergyChip widgets from sample values and reads back their labels,
 * colours and layout. Two parameterised suites run the same checks over a table, one entry per
 * status and one per schedule and deferral case, while plain tests cover the title, the
 * description, a replaced task and right-to-left wrapping. The cards get their task from taskWith,
 * which varies a few fields of one shared sample.
 */
#include "features/tasks/ui/widgets/task_card.h"

#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/widgets/task_chip.h"
#include "features/tasks/ui/widgets/task_energy_chip.h"
#include "support/persian_text.h"
#include "support/row_lines.h"

#include <QCoreApplication>

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Overrides four fields of the sample and leaves the rest alone. Energy and priority therefore
// come from the sample, which is why each chip case below starts with "معمولی" and "متوسط".
Task taskWith(TaskStatus status, std::optional<DateTime> scheduledAt = std::nullopt, int deferCount = 0,
              QString description = {})
{
    TaskFields fields = testing::sampleFields(u"t"_s, u"نوشتن گزارش"_s);
    fields.status = status;
    fields.scheduledAt = scheduledAt;
    fields.deferCount = deferCount;
    fields.description = std::move(description);
    return Task(fields);
}

QStringList chipTexts(const TaskCard &card)
{
    QStringList texts;
    // Direct children only, so a chip nested deeper would not be counted. findChildren lists them
    // in child order, and the tests compare that order with the expected one.
    for (TaskChip *chip : card.chipRow()->findChildren<TaskChip *>(Qt::FindDirectChildrenOnly))
        texts << chip->label();
    return texts;
}

struct StatusCase {
    TaskStatus status;
    QString label;
    // Needs the 0xFF alpha byte, because QColor::rgb() returns an opaque value.
    QRgb color;
    // In the order of the buttons; an empty list also means that the action row is hidden.
    QStringList actions;
};

class TaskCardStatus : public ::testing::TestWithParam<StatusCase> {};

// The card receives a task and nothing else, and its buttons come out disabled. The card is not
// shown here, so the last check uses isVisibleTo, which tells whether the row would appear with
// the card; isVisible would be false for each status.
TEST_P(TaskCardStatus, ShowsItsStyleAndItsActionsDisabled)
{
    const StatusCase &c = GetParam();
    TaskCard card(taskWith(c.status));
    const TaskCard::StatusStyle style = TaskCard::statusStyle(c.status);
    // The label is checked in the static style and again in the built card, so the two cannot
    // drift apart.
    EXPECT_PERSIAN_EQ(style.label, c.label);
    EXPECT_EQ(style.color.rgb(), c.color);
    EXPECT_PERSIAN_EQ(card.findChild<AppText *>(u"taskCardStatusLabel"_s)->text(), c.label);

    QStringList labels;
    for (QAbstractButton *button : card.actionButtons()) {
        labels << button->text();
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        // Shown as disabled: the label in the faint text colour, not in the status tone.
        auto *caption = button->findChild<AppText *>();
        ASSERT_TRUE(caption);
        // A caption without a colour yields an invalid QColor, whose alpha is 1, so the opacity
        // check below fails instead of passing by chance.
        const QColor ink = caption->effectiveStyle().color.value_or(QColor());
        const QColor text = AppTheme::of(&card).colorScheme.onSurface;
        // rgb() leaves out the alpha, so this compares the base colour alone and the next line
        // checks the opacity.
        EXPECT_EQ(ink.rgb(), text.rgb()) << button->text().toStdString();
        // QColor keeps alpha in whole steps, so the value read back can differ slightly from 0.38;
        // for example 97 of 255 is 0.3804.
        EXPECT_NEAR(ink.alphaF(), 0.38, 0.01) << button->text().toStdString();
    }
    // Stops here on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(labels.size(), c.actions.size());
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_PERSIAN_EQ(labels.at(i), c.actions.at(i));
    // An archived task has nothing in its action row.
    EXPECT_EQ(card.actionRow()->isVisibleTo(&card), !c.actions.isEmpty());
}

// The actions are compared by position, so a new order in the card needs the same new order here.
// Nothing checks that the table is complete: a status added later is tested only once it has an
// entry.
INSTANTIATE_TEST_SUITE_P(
    EveryStatus, TaskCardStatus,
    ::testing::Values(
        StatusCase{TaskStatus::inbox,
                   u"بدون زمان"_s,
                   0xFF78909C,
                   {u"برنامه‌ریزی"_s, u"شروع"_s, u"انجام شد"_s, u"لغو"_s}},
        StatusCase{TaskStatus::planned,
                   u"برنامه‌ریزی‌شده"_s,
                   0xFF7986CB,
                   {u"شروع"_s, u"انجام شد"_s, u"لغو"_s}},
        StatusCase{TaskStatus::inProgress,
                   u"در حال انجام"_s,
                   0xFFE0A84E,
                   {u"تمرکز"_s, u"انجام شد"_s, u"انجام نشده"_s, u"لغو"_s}},
        StatusCase{TaskStatus::notCompleted, u"انجام نشده"_s, 0xFF9A8F7A, {u"شروع دوباره"_s, u"انجام شد"_s, u"لغو"_s}},
        StatusCase{TaskStatus::completed,
                   u"انجام‌شده"_s,
                   0xFF67B99A,
                   {u"بازگردانی به در حال انجام"_s, u"تغییر به انجام نشده"_s}},
        StatusCase{TaskStatus::cancelled, u"لغوشده"_s, 0xFFC98787, {u"فعال‌سازی دوباره"_s}},
        StatusCase{TaskStatus::archived, u"بایگانی"_s, 0xFF8D8D8D, {}}));

struct ChipCase {
    // Also becomes part of the test's name, so names must still differ after the generator below
    // has replaced their punctuation.
    const char *name;
    std::optional<DateTime> scheduledAt;
    // Zero leaves the deferral chip out; 3 adds "۳ تعویق" as the last chip.
    int deferCount;
    QStringList chips;
};

class TaskCardChips : public ::testing::TestWithParam<ChipCase> {};

TEST_P(TaskCardChips, EnergyPriorityScheduleAndDeferrals)
{
    const ChipCase &c = GetParam();
    TaskCard card(taskWith(TaskStatus::planned, c.scheduledAt, c.deferCount));
    const QStringList shown = chipTexts(card);
    ASSERT_EQ(shown.size(), c.chips.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        EXPECT_PERSIAN_EQ(shown.at(i), c.chips.at(i));
    // The static chipLabels must match the built chips exactly, so code that uses one can rely on
    // the other.
    EXPECT_EQ(TaskCard::chipLabels(card.task()), shown);
}

// The midnight and 00:01 cases sit on both sides of the limit: 00:00 shows the date alone, while
// one minute later adds " · ۰۰:۰۱".
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskCardChips,
    ::testing::Values(
        ChipCase{
            "unscheduled", std::nullopt, 0, {u"معمولی"_s, u"متوسط"_s, u"هنوز برنامه‌ریزی نشده"_s}},
        // Midnight is a day without a time: no " · " and no clock.
        ChipCase{"midnight", DateTime::local(2025, 6, 16), 0, {u"معمولی"_s, u"متوسط"_s, u"دوشنبه، ۲۶ خرداد ۱۴۰۴"_s}},
        ChipCase{"timed, deferred three times",
                 DateTime::local(2025, 6, 15, 14, 30),
                 3,
                 {u"معمولی"_s, u"متوسط"_s, u"یکشنبه، ۲۵ خرداد ۱۴۰۴ · ۱۴:۳۰"_s, u"۳ تعویق"_s}},
        ChipCase{"a minute past midnight",
                 DateTime::local(2025, 6, 16, 0, 1),
                 1,
                 {u"معمولی"_s, u"متوسط"_s, u"دوشنبه، ۲۶ خرداد ۱۴۰۴ · ۰۰:۰۱"_s, u"۱ تعویق"_s}}),
    [](const ::testing::TestParamInfo<ChipCase> &info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "timed, deferred
        // three times" becomes "timed__deferred_three_times".
        std::string name = info.param.name;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(TaskCard, TitleStruckThroughWhenCompleted_MutedWhenCancelled)
{
    TaskCard done(taskWith(TaskStatus::completed));
    EXPECT_TRUE(done.titleText()->effectiveStyle().strikeOut);
    TaskCard cancelled(taskWith(TaskStatus::cancelled));
    EXPECT_FALSE(cancelled.titleText()->effectiveStyle().strikeOut);
    TaskCard planned(taskWith(TaskStatus::planned));
    // Muting belongs to cancelled and striking out to completed: the completed title keeps the
    // planned colour.
    EXPECT_NE(cancelled.titleText()->effectiveStyle().color, planned.titleText()->effectiveStyle().color);
    EXPECT_EQ(done.titleText()->effectiveStyle().color, planned.titleText()->effectiveStyle().color);
}

TEST(TaskCard, DescriptionOfSpacesIsShown_EmptyIsNot)
{
    TaskCard spaces(taskWith(TaskStatus::planned, std::nullopt, 0, u"   "_s));
    // The text is not trimmed before the emptiness test, so three spaces still get a widget. With
    // an empty description there is none and descriptionText() returns null, which callers have to
    // check.
    ASSERT_NE(spaces.descriptionText(), nullptr);
    EXPECT_EQ(spaces.descriptionText()->text(), u"   "_s);
    TaskCard empty(taskWith(TaskStatus::planned));
    EXPECT_EQ(empty.descriptionText(), nullptr);
}

TEST(TaskCard, NewTaskValueRendersAgain)
{
    TaskCard card(taskWith(TaskStatus::planned));
    // Each change leaves a trace: a planned card has three buttons and an archived one none, and
    // the deferral chip exists only for the new task.
    card.setTask(taskWith(TaskStatus::archived, std::nullopt, 3));
    EXPECT_TRUE(card.actionButtons().isEmpty());
    EXPECT_PERSIAN_EQ(chipTexts(card).last(), u"۳ تعویق"_s);
}

TEST(TaskCard, ChipsAndActionsReadFromTheRightEdgeOnEveryLine)
{
    // Both widths carry four chips (energy, priority, unscheduled, two deferrals) and four
    // actions. The narrow card has a third of the room, so line breaks are likelier there.
    for (const int width : {900, 300}) {
        TaskCard card(taskWith(TaskStatus::inbox, std::nullopt, 2));
        card.setLayoutDirection(Qt::RightToLeft);
        card.resize(width, 600);
        card.show();
        // Delivers the posted layout requests; the positions read below would otherwise be out of
        // date.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (const WrappingRow *row : {card.chipRow(), card.actionRow()}) {
            const QList<int> gaps = testing::lineStartGaps(row);
            // An empty result would equal the empty expected list and let the next check pass
            // without testing a line.
            ASSERT_FALSE(gaps.isEmpty()) << row->objectName().toStdString();
            // One number per line, and 0 means that the line starts flush with the right edge.
            EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width << " " << row->objectName().toStdString();
        }
    }
}

TEST(TaskEnergyChip, EachLevelHasItsLabelAndContainerColour)
{
    // Must come before the scheme is read, since both the expected colours and the chips depend on
    // the current theme.
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    const AppColorScheme &scheme = AppTheme::current()->colorScheme;
    // primaryContainer is optional. When the scheme has none, the deep level is expected to use
    // the primary colour at 16 percent opacity.
    const struct {
        TaskEnergyRequirement requirement;
        QString label;
        QColor background;
        QColor foreground;
    } cases[] = {
        {TaskEnergyRequirement::recovery, u"سبک"_s, scheme.secondaryContainer, scheme.onSecondaryContainer},
        {TaskEnergyRequirement::routine, u"معمولی"_s, scheme.tertiaryContainer, scheme.onTertiaryContainer},
        {TaskEnergyRequirement::deep, u"عمیق"_s, scheme.primaryContainer.value_or(withOpacity(scheme.primary, 0.16)),
         scheme.onPrimaryContainer},
    };
    for (const auto &c : cases) {
        TaskEnergyChip chip(c.requirement);
        EXPECT_PERSIAN_EQ(chip.label(), c.label);
        EXPECT_EQ(chip.background(), c.background) << c.label.toStdString();
        EXPECT_EQ(chip.foreground(), c.foreground) << c.label.toStdString();
    }
    // The three backgrounds tell the levels apart.
    EXPECT_NE(cases[0].background, cases[1].background);
    // The loop would still pass if the scheme gave two levels the same colour; these comparisons
    // would not.
    EXPECT_NE(cases[1].background, cases[2].background);
}

} // namespace
} // namespace vevuvi
