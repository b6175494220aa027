// The energy map, its setup and the morning check-in on a real EnergyBloc and store.
#include "features/energy_map/ui/pages/energy_map_page.h"
#include "features/energy_map/ui/pages/energy_setup_page.h"
#include "features/energy_map/ui/pages/morning_check_in_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "features/energy_map/ui/widgets/energy_slider.h"
#include "features/energy_map/ui/widgets/energy_timeline.h"
#include "features/energy_map/ui/widgets/sleep_input.h"

#include "../energy_page_fixture.h"
#include "support/persian_text.h"

#include <QComboBox>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

class EnergyPagesTest : public testing::EnergyPageFixture {
protected:
    // Loads the user first, since the save event names none. The baseline is fixed at 6, so tests
    // vary the energy through the blocks.
    void saveProfile(QList<EnergyTimeBlock> blocks)
    {
        send(EnergyStarted{u"u1"_s});
        send(EnergyProfileSaveRequested{Chronotype::nightOwl, 6, std::move(blocks)});
        ASSERT_TRUE(bloc->state().profile);
    }
};

// Minutes since midnight: 360 / 60 gives 06:00. The end of the day, 1440, must read as 24:00 and
// not wrap to 00:00.
TEST(EnergyTimelineTest, ARangeReadsAsTwoClocks)
{
    EXPECT_PERSIAN_EQ(EnergyTimeline::rangeText({360, 720, 7, u"صبح"_s}), u"۰۶:۰۰ تا ۱۲:۰۰"_s);
    EXPECT_PERSIAN_EQ(EnergyTimeline::rangeText({1080, 1440, 6, u"شب"_s}), u"۱۸:۰۰ تا ۲۴:۰۰"_s);
}

TEST(EnergySetupBaselineTest, TheBaselineIsTheRoundedMeanOfTheThreeScores)
{
    EXPECT_EQ(energy_map::EnergySetupPage::baselineOf(7, 5, 6), 6);
    EXPECT_EQ(energy_map::EnergySetupPage::baselineOf(7, 6, 6), 6);
    EXPECT_EQ(energy_map::EnergySetupPage::baselineOf(8, 8, 7), 8);
    EXPECT_EQ(energy_map::EnergySetupPage::baselineOf(8, 7, 8), 8);
}

TEST(SleepInputTest, AValueOffTheQuarterHourGridShowsAndReportsItsNearestEntry)
{
    const struct {
        int stored;
        int hours;
        int minutes;
    } cases[] = {
        {420, 7, 0},   // on the grid
        {427, 7, 0},   // 7 past rounds down
        {428, 7, 15},  // 8 past rounds up
        {473, 8, 0},   // up into the next hour
        {885, 14, 45}, // the last entry
        {893, 14, 45}, // past it: the last entry
        {1200, 14, 45}, {-30, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        std::optional<int> reported;
        // The callback records what the input reports. It is a fresh optional in each round, so a
        // report from an earlier case cannot hide a missing one.
        SleepInput input(0, [&](int m) { reported = m; });
        input.setMinutes(c.stored);
        // Each drop-down shows one of its entries.
        EXPECT_EQ(input.hoursField()->comboBox()->currentIndex(), c.hours);
        // The entries are a quarter of an hour apart, so the index is the minutes over 15: 45 is
        // entry 3.
        EXPECT_EQ(input.minutesField()->comboBox()->currentIndex(), c.minutes / 15);
        EXPECT_EQ(input.minutes(), c.hours * 60 + c.minutes);
        // Setting a value from code must stay silent, even when it was moved to the grid; just a
        // choice by the user is reported.
        EXPECT_FALSE(reported);
        // A choice in one drop-down keeps the other's shown entry.
        Q_EMIT input.minutesField()->comboBox()->activated(1);
        EXPECT_EQ(reported, c.hours * 60 + 15);
    }
}

TEST_F(EnergyPagesTest, TheMapOffersOnlyTheSetupWithoutAProfile)
{
    int setups = 0;
    // No event was sent before, so the page itself has to load the user and find that there is no
    // profile.
    auto *map = show(new EnergyMapPage({u"u1"_s, [&] { ++setups; }, {}}, bloc));
    EXPECT_EQ(map->view(), EnergyMapPage::View::setup);
    map->setupButton()->click();
    EXPECT_EQ(setups, 1);
}

TEST_F(EnergyPagesTest, TheMapStandsSideBySideFrom1024AndListsFiveTasks)
{
    // More tasks than the page lists. The state below still holds all eight, so the cut to five
    // belongs to the page and not to the bloc.
    addTasks(8);
    saveProfile({{0, 1440, 9, u"روز"_s}});
    // One width on either side of the limit. The second round replaces the first page, so both
    // start from the same saved profile.
    for (const auto &[width, side] : {std::pair{1100, true}, std::pair{1000, false}}) {
        SCOPED_TRACE(width);
        auto *map = show(new EnergyMapPage({u"u1"_s, {}, {}}, bloc), QSize(width, 900));
        ASSERT_EQ(map->view(), EnergyMapPage::View::map);
        EXPECT_EQ(map->isSideBySide(), side);
        // Mapped into the page, as positions within different parents cannot be compared. Equal
        // tops mean that the parts stand side by side.
        const QPoint energy = map->energyPart()->mapTo(map, QPoint());
        const QPoint tasks = map->taskPart()->mapTo(map, QPoint());
        EXPECT_EQ(energy.y() == tasks.y(), side);
        EXPECT_EQ(bloc->state().recommendedTasks.size(), 8);
        EXPECT_EQ(map->listedTaskCount(), 5);
        ASSERT_NE(map->timeline(), nullptr);
        // The name is made of the start, the end and the label of the block.
        EXPECT_EQ(map->timeline()->blockCards().first()->objectName(), u"energy-block:0:1440:روز"_s);
    }
}

TEST_F(EnergyPagesTest, TheSetupFillsFromTheProfileAndClosesAfterASuccessfulSave)
{
    // A single block over the whole day covers morning, afternoon and night, so all three sliders
    // start at its score of 8.
    saveProfile({{0, 1440, 8, u"روز"_s}});
    int closed = 0;
    auto *setup = show(new energy_map::EnergySetupPage({u"u1"_s, [&] { ++closed; }}, bloc));
    EXPECT_EQ(setup->chronotype(), Chronotype::nightOwl);
    EXPECT_EQ((std::tuple{setup->morning(), setup->afternoon(), setup->night()}), (std::tuple{8, 8, 8}));
    setup->sliders()[1]->slider()->slider()->setValue(4); // 1 + four steps
    EXPECT_EQ(setup->afternoon(), 5);
    setup->saveButton()->click();
    settle();
    EXPECT_EQ(closed, 1);
    const EnergyProfile saved = *bloc->state().profile;
    // The mean of 8, 5 and 8 is 7, which replaces the saved 6. The one block of the whole day
    // gives way to the three of the form.
    EXPECT_EQ(saved.baselineEnergy(), 7);
    EXPECT_EQ(
        saved.timeBlocks(),
        (QList<EnergyTimeBlock>{{360, 720, 8, u"صبح"_s}, {720, 1080, 5, u"بعدازظهر"_s}, {1080, 1440, 8, u"شب"_s}}));
}

// The form falls back to its own 7, 5 and 6 and does not spread the saved baseline over the
// sliders.
TEST_F(EnergyPagesTest, AProfileWithoutBlocksKeepsTheStartingScores)
{
    saveProfile({});
    auto *setup = show(new energy_map::EnergySetupPage({u"u1"_s, {}}, bloc));
    EXPECT_EQ((std::tuple{setup->morning(), setup->afternoon(), setup->night()}), (std::tuple{7, 5, 6}));
}

TEST_F(EnergyPagesTest, ACheckInGoesFromTheFormToThePlanAndBackToTheFormForEditing)
{
    addTasks(8);
    saveProfile({{0, 1440, 7, u"روز"_s}});
    // Stays empty until the page asks to be closed, so a missing call can be told from a call with
    // false.
    std::optional<bool> closedWith;
    auto *checkIn = show(new MorningCheckInPage({u"u1"_s, [&](bool r) { closedWith = r; }}, bloc));
    ASSERT_FALSE(checkIn->showsResult());
    EXPECT_EQ(checkIn->form(), MorningCheckInPage::Form{});
    EXPECT_EQ(checkIn->sleepInput()->minutes(), 420);
    EXPECT_PERSIAN_EQ(checkIn->formTitle()->text(), u"امروز واقعاً چقدر ظرفیت داری؟"_s);
    // The spaces around the note must be gone in the stored check-in.
    checkIn->noteField()->setText(u"  کمی خسته  "_s);
    checkIn->submitButton()->click();
    settle();
    ASSERT_TRUE(checkIn->showsResult());
    ASSERT_TRUE(bloc->state().lastCheckIn);
    EXPECT_EQ(bloc->state().lastCheckIn->note, u"کمی خسته"_s);
    EXPECT_EQ(bloc->state().planRecommendation->level, DailyCapacityLevel::good);
    const QStringList texts = checkIn->resultTexts();
    EXPECT_PERSIAN_EQ(texts[0], u"ظرفیت خوب"_s);
    EXPECT_EQ(texts.size(), 2 + 3); // a good plan lists three tasks
    // Leaves out the part before the separator. Deep work comes first at this energy, and the 30
    // minutes are the default of addTasks.
    EXPECT_PERSIAN_EQ(texts[2].section(u" | "_s, 1), u"۳۰ دقیقه · عمیق"_s);

    checkIn->resultActions()[0]->click(); // edit
    EXPECT_FALSE(checkIn->showsResult());
    EXPECT_TRUE(checkIn->isEditing());
    EXPECT_PERSIAN_EQ(checkIn->formTitle()->text(), u"چک‌این امروزت را ویرایش کن"_s);
    EXPECT_PERSIAN_EQ(checkIn->submitButton()->label(), u"ذخیره و محاسبه دوباره"_s);
    // The form is filled from the check-in just stored, so editing does not start from the
    // defaults again.
    EXPECT_EQ(checkIn->note(), u"کمی خسته"_s);
    checkIn->submitButton()->click();
    settle();
    EXPECT_TRUE(checkIn->showsResult());
    EXPECT_FALSE(checkIn->isEditing());
    checkIn->resultActions()[3]->click(); // keep
    EXPECT_EQ(closedWith, false);

    // Opened again the same day: the plan at once.
    auto *again = show(new MorningCheckInPage({u"u1"_s, {}}, bloc));
    EXPECT_TRUE(again->showsResult());
}

} // namespace
} // namespace vevuvi
