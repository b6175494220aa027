// The pill setup: the pack menu's filter and its choices, the form's defaults and what a save
// gives or refuses; the overview's pill card opens it and saves what comes back; the today
// section offers the cycle guide over its three anchors.
#include "features/cycle_tracker/ui/cycle_pill_setup_sheet.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/guide_anchor_views.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_filter_menu.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_scope.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_section_pages.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/test_page_stack.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The menu's choose() and value() work with these ids, while its text field and shownLabels()
// carry the titles. The tests therefore compare ids for what is chosen and titles for what is
// seen.
const QString yazId = u"yaz-ee20-drsp3-24-4"_s;
const QString ldId = u"iran-ld-ee30-lng150"_s;
const QString desogestrelId = u"desogestrel-pop-continuous"_s;
const DateTime pillToday = DateTime::local(2025, 6, 15);

// A request without an existing plan. Its moment is 10:30 on 15 June, yet the start picker is
// expected to show the 15th without a time, so the sheet must drop the time of day.
CyclePillSetupRequest newPlanRequest(CycleContraceptionMethod method = CycleContraceptionMethod::combinedPill)
{
    return {CycleCalendarSystem::persian, DateTime::local(2025, 6, 15, 10, 30), std::nullopt, method};
}

// A plan whose values differ from a new sheet's defaults, such as 8:05 against 21:00, so that a
// field lost on the way shows up. It runs from 1 June to 1 July, which puts 15 June inside it.
CycleContraceptivePillPlan storedPillPlan()
{
    CycleContraceptivePillPlan::Fields f;
    f.displayName = u"Marvelon / مارولون"_s;
    f.catalogId = u"marvelon-ee30-dsg150"_s;
    f.startedOn = DateTime::local(2025, 6, 1);
    f.stoppedOn = DateTime::local(2025, 7, 1);
    f.reminderMode = CyclePillReminderMode::off;
    f.reminderHour = 8;
    f.reminderMinute = 5;
    f.medicationId = u"med-7"_s;
    return CycleContraceptivePillPlan(f);
}

TEST(CyclePillSetupSheetTest, ANewSheetStartsFromTheDefaults_TheTimeShowsOnceAReminderIsChosen)
{
    CyclePillSetupSheet sheet(newPlanRequest());
    const CyclePillSetupForm &form = sheet.form();
    EXPECT_EQ(sheet.packMenu()->value(), CyclePillSetupForm::otherPillId);
    EXPECT_EQ(sheet.packMenu()->lineEdit()->text(), u"قرص دیگری مصرف می‌کنم"_s);
    // Day counts are shown in Persian digits, here 21 and 7.
    EXPECT_EQ(sheet.activeField()->text(), u"۲۱"_s);
    EXPECT_EQ(sheet.inactiveField()->text(), u"۷"_s);
    EXPECT_EQ(form.regimen, CyclePillRegimenKind::cyclic);
    EXPECT_EQ(form.inactiveMode, CyclePillInactiveDayMode::pillFree);
    EXPECT_EQ(form.reminderMode, CyclePillReminderMode::off);
    EXPECT_EQ(sheet.startPicker()->value(), DateTime::local(2025, 6, 15));
    EXPECT_FALSE(sheet.endPicker()->value());
    EXPECT_FALSE(sheet.methodBlock()->isHidden());
    EXPECT_TRUE(sheet.timeEntry()->isHidden());
    EXPECT_TRUE(sheet.errorText()->isHidden());

    sheet.reminderMenu()->comboBox()->setCurrentIndex(1);
    // Qt emits activated() only when a user picks an item, not on setCurrentIndex(), so the test
    // sends the signal itself to play the user's choice.
    Q_EMIT sheet.reminderMenu()->comboBox()->activated(1);
    EXPECT_EQ(sheet.form().reminderMode, CyclePillReminderMode::notification);
    EXPECT_FALSE(sheet.timeEntry()->isHidden());
    // The time comes from the form's default of 21:00, which was there all along while the
    // reminder was off and the entry hidden.
    EXPECT_EQ(sheet.timeText()->text(), u"۲۱:۰۰"_s);
}

// Choosing in the pack menu: a pack fills its values and hides the method; "another pill"
// afterwards empties the name and the summary and keeps the rest.
TEST(CyclePillSetupSheetTest, APackFillsItsValues_AnotherPillAfterItKeepsTheDaysAndTheMethod)
{
    CyclePillSetupSheet sheet(newPlanRequest());
    sheet.packMenu()->choose(yazId);
    const CyclePillSetupForm &form = sheet.form();
    EXPECT_EQ(sheet.nameField()->text(), u"Yaz / یاز"_s);
    EXPECT_EQ(sheet.activeField()->text(), u"۲۴"_s);
    EXPECT_EQ(sheet.inactiveField()->text(), u"۴"_s);
    EXPECT_EQ(form.inactiveMode, CyclePillInactiveDayMode::placeboPills);
    EXPECT_EQ(form.regimen, CyclePillRegimenKind::cyclic);
    // The pack settles the method, so there is nothing left for the user to choose.
    EXPECT_TRUE(sheet.methodBlock()->isHidden());
    EXPECT_FALSE(sheet.summaryText()->isHidden());
    EXPECT_TRUE(sheet.summaryText()->text().startsWith(u"۲۴ قرص فعال"_s));
    EXPECT_TRUE(sheet.noteText()->isHidden());

    sheet.packMenu()->choose(desogestrelId);
    EXPECT_EQ(sheet.form().regimen, CyclePillRegimenKind::continuous);
    EXPECT_EQ(sheet.form().method, CycleContraceptionMethod::progestinOnlyPill);
    // A continuous pack has no break: the count of inactive days is locked, and the question of
    // what is taken on those days goes away.
    EXPECT_FALSE(sheet.inactiveField()->isEnabled());
    EXPECT_TRUE(sheet.inactiveModeMenu()->isHidden());

    sheet.packMenu()->choose(ldId);
    // This pack carries a note, where the first one above had none and kept the text hidden.
    EXPECT_FALSE(sheet.noteText()->isHidden());

    sheet.packMenu()->choose(CyclePillSetupForm::otherPillId);
    // The pack's name does not stay behind as if the user had typed it. A blank name is refused on
    // save, so one has to be entered now.
    EXPECT_EQ(sheet.nameField()->text(), QString());
    EXPECT_FALSE(sheet.form().ingredientSummary);
    EXPECT_TRUE(sheet.summaryText()->isHidden());
    EXPECT_EQ(sheet.activeField()->text(), u"۲۱"_s);
    EXPECT_EQ(sheet.inactiveField()->text(), u"۷"_s);
    EXPECT_EQ(sheet.form().method, CycleContraceptionMethod::combinedPill);
    EXPECT_FALSE(sheet.methodBlock()->isHidden());
    EXPECT_EQ(sheet.methodChoice()->selectedId(), u"combinedPill"_s);
}

TEST(CyclePillSetupSheetTest, TheMenuFiltersAsTheUserTypes_AndPutsBackTextThatNamesNoEntry)
{
    auto window = std::make_unique<QWidget>();
    // The attribute lets show() lay out the widgets and make them visible to Qt without a window
    // appearing on screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    // The window is the sheet's parent and deletes it, so the raw pointer is valid only as long as
    // the window lives.
    auto *sheet = new CyclePillSetupSheet(newPlanRequest(), window.get());
    window->resize(420, 900);
    window->show();
    AppFilterMenu *menu = sheet->packMenu();
    QLineEdit *edit = menu->lineEdit();
    edit->setFocus();
    // The field still holds the chosen title. Selecting it lets the first key replace it;
    // otherwise the letters would be added to that title and match nothing.
    edit->selectAll();
    // Single key presses are sent because setText() does not count as editing in Qt and emits no
    // textEdited(). The character travels in the event's text, so the key code can stay 0.
    for (const QChar typed : u"ya"_s) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
        QCoreApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(menu->shownLabels(), (QStringList{u"Yasmin / یاسمین"_s, u"Yaz / یاز"_s}));
    // matching() is asked directly here, without touching the field, which still holds "ya" for
    // the next step.
    EXPECT_EQ(menu->matching(u"قرص"_s),
              (QStringList{u"دزوژسترل — قرص پروژستینی"_s, u"قرص دیگری مصرف می‌کنم"_s}));
    // An empty query filters nothing out: five packs and "another pill", which stands last.
    EXPECT_EQ(menu->matching({}).size(), 6);
    EXPECT_EQ(menu->matching({}).back(), u"قرص دیگری مصرف می‌کنم"_s);

    // Leaving the field on text that names no entry shows the chosen one again, unchanged.
    Q_EMIT edit->editingFinished();
    EXPECT_EQ(edit->text(), u"قرص دیگری مصرف می‌کنم"_s);
    EXPECT_EQ(menu->value(), CyclePillSetupForm::otherPillId);
    // Text that names an entry chooses it.
    edit->setText(u"yaz / یاز"_s);
    Q_EMIT edit->editingFinished();
    EXPECT_EQ(menu->value(), yazId);
    EXPECT_EQ(sheet->activeField()->text(), u"۲۴"_s);
}

// A pack is found by the names on its box as well as by its title: typed in any case, with or
// without the non-joiners, and an alias typed whole chooses its pack.
TEST(CyclePillSetupSheetTest, TheMenuFindsAPackByItsAliases)
{
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *sheet = new CyclePillSetupSheet(newPlanRequest(), window.get());
    window->resize(420, 900);
    window->show();
    AppFilterMenu *menu = sheet->packMenu();
    QLineEdit *edit = menu->lineEdit();
    edit->setFocus();
    edit->selectAll();
    for (const QChar typed : u"eloi"_s) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
        QCoreApplication::sendEvent(edit, &press);
    }
    // The typed letters are not part of the title shown, so the match can only come from an alias.
    EXPECT_EQ(menu->shownLabels(), QStringList{u"Yaz / یاز"_s});

    struct Case {
        QString typed;
        QStringList shown;
    };
    // The rows cover a Latin alias, a Persian name typed with a space and one with a vowel mark,
    // part of a name in capitals, and text that matches nothing. The last gives an empty list:
    // "another pill" is not offered as a fallback.
    const Case cases[] = {
        {u"ovocept"_s, {u"LD"_s}},       {u"ال دی"_s, {u"LD"_s}},
        {u"اِلدی"_s, {u"LD"_s}},          {u"CERAZ"_s, {u"دزوژسترل — قرص پروژستینی"_s}},
        {u"Contraceptive"_s, {u"LD"_s}}, {u"no such pill"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(menu->matching(c.typed), c.shown) << c.typed.toStdString();

    // An alias typed whole chooses the pack, and the field then shows the pack's title in place of
    // the alias.
    edit->setText(u"cerazette"_s);
    Q_EMIT edit->editingFinished();
    EXPECT_EQ(menu->value(), desogestrelId);
    EXPECT_EQ(edit->text(), u"دزوژسترل — قرص پروژستینی"_s);
    EXPECT_EQ(sheet->nameField()->text(), u"دزوژسترل — قرص پروژستینی"_s);
    // A continuous pack fills in zero inactive days instead of leaving the 7 of a new sheet.
    EXPECT_EQ(sheet->inactiveField()->text(), u"۰"_s);
}

// What a save refuses, and what it gives.
TEST(CyclePillSetupFormTest, SavingChecksTheNameTheStartAndTheDays)
{
    // savedInactive is read only when a plan comes back, so the 0 in the refused rows has no
    // meaning.
    struct Case {
        const char *what;
        QString name;
        QString active;
        QString inactive;
        CyclePillRegimenKind regimen;
        std::optional<QString> error;
        int savedInactive;
    };
    // Two errors are told apart. A blank name, an empty count or text that is no whole number,
    // such as 21.5, is missing; a number outside its range is invalid, as with 0 or 366 active
    // days and 91 inactive ones. Digits may be Latin, Persian or Arabic-Indic, and spaces around
    // them are ignored.
    const Case cases[] = {
        {"defaults", u"Pill"_s, u"21"_s, u"7"_s, CyclePillRegimenKind::cyclic, std::nullopt, 7},
        {"blank name", u"  "_s, u"21"_s, u"7"_s, CyclePillRegimenKind::cyclic, CyclePillSetupForm::missingError, 0},
        {"persian digits", u"Pill"_s, u"۲۱"_s, u"۷"_s, CyclePillRegimenKind::cyclic, std::nullopt, 7},
        {"arabic-indic digits", u"Pill"_s, u"٢١"_s, u" ٧ "_s, CyclePillRegimenKind::cyclic, std::nullopt, 7},
        {"a decimal", u"Pill"_s, u"۲۱٫۵"_s, u"7"_s, CyclePillRegimenKind::cyclic, CyclePillSetupForm::missingError, 0},
        {"empty days", u"Pill"_s, u"21"_s, u""_s, CyclePillRegimenKind::cyclic, CyclePillSetupForm::missingError, 0},
        {"no active day", u"Pill"_s, u"0"_s, u"7"_s, CyclePillRegimenKind::cyclic, CyclePillSetupForm::invalidError, 0},
        {"366 active", u"Pill"_s, u"366"_s, u"7"_s, CyclePillRegimenKind::cyclic, CyclePillSetupForm::invalidError, 0},
        {"91 inactive", u"Pill"_s, u"21"_s, u"91"_s, CyclePillRegimenKind::cyclic, CyclePillSetupForm::invalidError, 0},
        {"custom with a break", u"Pill"_s, u"84"_s, u"7"_s, CyclePillRegimenKind::custom, std::nullopt, 7},
        {"continuous ignores the field", u"Pill"_s, u"28"_s, u"abc"_s, CyclePillRegimenKind::continuous, std::nullopt,
         0},
    };
    for (const Case &c : cases) {
        // A new form for each row, so that an error or value from the row before cannot leak in.
        CyclePillSetupForm form(newPlanRequest());
        form.name = c.name;
        form.activeDays = c.active;
        form.inactiveDays = c.inactive;
        form.regimen = c.regimen;
        const std::optional<CycleContraceptivePillPlan> plan = form.submit();
        EXPECT_EQ(form.error, c.error) << c.what;
        // Exactly one of the two is present after submit(): a plan, or an error saying why there
        // is none.
        EXPECT_EQ(plan.has_value(), !c.error) << c.what;
        if (plan) {
            // In the continuous row the field holds "abc", which would be refused in a cyclic
            // plan; there it is not read, and 0 is saved.
            EXPECT_EQ(plan->inactiveDays(), c.savedInactive) << c.what;
            EXPECT_EQ(plan->regimenKind(), c.regimen) << c.what;
            EXPECT_EQ(plan->displayName(), u"Pill"_s) << c.what;
        }
    }
}

TEST(CyclePillSetupSheetTest, AStartMovedPastTheEndIsRefused_TheErrorStaysWhileEditing)
{
    CyclePillSetupSheet sheet(newPlanRequest());
    sheet.form().end = DateTime::local(2025, 7, 1);
    sheet.form().start = DateTime::local(2025, 7, 10);
    // The dates were written into the form behind the pickers' backs; refresh() brings the widgets
    // in line with it.
    sheet.refresh();
    // With a name given and the default days in place, the only thing left to refuse is a start on
    // 10 July after an end on 1 July.
    sheet.nameField()->setText(u"Pill"_s);
    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(sheet.errorText()->text(), CyclePillSetupForm::invalidError);
    EXPECT_FALSE(sheet.errorText()->isHidden());
    // Neither typing nor choosing a pack takes the error away. It reflects the last save, so it
    // goes only when the next one succeeds.
    sheet.nameField()->setText(u"Another"_s);
    sheet.packMenu()->choose(yazId);
    EXPECT_FALSE(sheet.errorText()->isHidden());
    // Clearing the end makes the plan valid.
    sheet.form().end.reset();
    const std::optional<CycleContraceptivePillPlan> plan = sheet.save();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->catalogId(), yazId);
    EXPECT_TRUE(sheet.errorText()->isHidden());
}

TEST(CyclePillSetupSheetTest, AnEditedPlanKeepsItsMedication_DropsItsStop_AndKeepsTheTimeWithTheReminderOff)
{
    CyclePillSetupSheet sheet(
        {CycleCalendarSystem::gregorian, pillToday, storedPillPlan(), CycleContraceptionMethod::combinedPill});
    EXPECT_EQ(sheet.packMenu()->value(), u"marvelon-ee30-dsg150"_s);
    EXPECT_EQ(sheet.startPicker()->value(), DateTime::local(2025, 6, 1));
    // Nothing is edited before this save, so each difference from the stored plan comes from the
    // sheet itself.
    const std::optional<CycleContraceptivePillPlan> plan = sheet.save();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->medicationId(), u"med-7"_s);
    // The stored plan ends on 1 July, but saving it from the sheet gives a plan that is not
    // stopped.
    EXPECT_FALSE(plan->stoppedOn());
    EXPECT_EQ(plan->reminderMode(), CyclePillReminderMode::off);
    // The reminder is off and its time entry unused, yet 8:05 is carried through and not replaced
    // by the default of 21:00.
    EXPECT_EQ(plan->reminderHour(), 8);
    EXPECT_EQ(plan->reminderMinute(), 5);
    EXPECT_EQ(plan->startedOn(), DateTime::local(2025, 6, 1));
}

// Runs the way from the home's pill card to the sheet and back to the machine. The home sits in a
// page stack inside a real but unseen window, which gives the sheet a place to open.
class CyclePillSetupOpeningTest : public ::testing::Test {
protected:
    CyclePillSetupOpeningTest()
    {
        AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers));
        window = std::make_unique<QWidget>();
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->setLayoutDirection(Qt::RightToLeft);
        stack = new testing::TestPageStack(window.get());
        stack->host()->resize(900, 1000);
        window->resize(900, 1000);
    }
    // The window goes first and takes the stack, the home and an open sheet with it while the
    // feedback controller is still there. The turns then finish deferred work before the
    // controller is removed. The machine is a member and outlives this body.
    ~CyclePillSetupOpeningTest() override
    {
        window.reset();
        testing::pumpTurns(5, 5);
        AppFeedback::setController(nullptr);
    }

    // A state whose selected day is an active pill day.
    static CycleTrackingState pillDayState()
    {
        CycleTrackingState state = testing::loadedCycleState(false);
        // The settings are changed by taking a copy of their fields and building a new object from
        // it. Reading them through the pointer needs a state that has settings, as the loaded one
        // does.
        CycleSettings::Fields fields = state.settings->fields();
        fields.contraceptionMethod = CycleContraceptionMethod::combinedPill;
        fields.pillPlan = storedPillPlan();
        state.settings = CycleSettings(fields);
        return state;
    }

    // Opens the sheet as a user would and returns it, or null when the button or the sheet does
    // not appear, so callers must check. The home comes back through the reference and belongs to
    // the stack.
    CyclePillSetupSheet *openFromThePillCard(CycleOwnerHomePage *&home)
    {
        // The state is set before the home is built, so the overview has a pill plan, and with it
        // the edit button, from the start.
        machine->set(pillDayState());
        home = new CycleOwnerHomePage({.machine = machine});
        stack->setRoot(home);
        window->show();
        auto *edit = home->sectionPage(CycleSection::today)->findChild<AppIconButton *>(u"cycle-pill-edit"_s);
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return one. The failure is recorded and null is returned instead.
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return nullptr;
        EXPECT_TRUE(edit->isEnabled());
        edit->click();
        CyclePillSetupSheet *sheet = nullptr;
        // The sheet opens some event turns after the click, so the window is searched until it
        // holds one. If none comes in time, the pointer is still null.
        testing::pumpUntil([&] { return (sheet = window->findChild<CyclePillSetupSheet *>()) != nullptr; });
        return sheet;
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
};

TEST_F(CyclePillSetupOpeningTest, ThePillCardsEditOpensTheSheetOnThePlan_ASavedPlanIsSent)
{
    CycleOwnerHomePage *home = nullptr;
    CyclePillSetupSheet *sheet = openFromThePillCard(home);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->form().medicationId, u"med-7"_s);
    EXPECT_EQ(sheet->form().start, DateTime::local(2025, 6, 1));
    // Another pack is chosen on the stored plan, so the checks below can tell what the pack
    // replaces, the catalog id and the active days, from what must survive, the medication id.
    sheet->packMenu()->choose(yazId);
    ASSERT_TRUE(sheet->save());
    ASSERT_TRUE(testing::pumpUntil([&] { return machine->sent<CyclePillPlanSaved>() == 1; }));
    // The reference points into the machine's event list, so no event may be added while it is in
    // use. Taking the last entry also requires that nothing was sent after the save.
    const auto &saved = std::get<CyclePillPlanSaved>(machine->events.back());
    EXPECT_EQ(saved.plan.catalogId(), yazId);
    EXPECT_EQ(saved.plan.activeHormoneDays(), 24);
    EXPECT_EQ(saved.plan.medicationId(), u"med-7"_s);
}

TEST_F(CyclePillSetupOpeningTest, ADismissedSheetSendsNothing)
{
    CycleOwnerHomePage *home = nullptr;
    CyclePillSetupSheet *sheet = openFromThePillCard(home);
    ASSERT_NE(sheet, nullptr);
    OverlaySurface *surface = OverlaySurface::of(sheet);
    ASSERT_NE(surface, nullptr);
    // Closing the surface directly stands for the user dismissing the sheet without saving.
    surface->dismiss();
    EXPECT_TRUE(surface->isClosed());
    // There is no event to wait for when the point is that none comes, so a generous number of
    // turns is pumped before counting.
    testing::pumpTurns(30, 5);
    EXPECT_EQ(machine->sent<CyclePillPlanSaved>(), 0);
}

// This test does not use the fixture above, so it installs the feedback controller itself and must
// remove it at the end.
TEST(CycleGuideTest, TheShownOverviewOffersTheCycleGuideOnce_OverItsThreeAnchors)
{
    AppFeedback::setController(std::make_shared<AppFeedbackController>(std::make_shared<testing::FakeClockService>(),
                                                                       std::make_shared<testing::FakeTimerSource>()));
    AppGuideController controller;
    // The scope keeps a pointer to the controller, and the home one to the scope. Declared in this
    // order, they are destroyed after the home that uses them.
    AppGuideScope scope(&controller);
    std::vector<AppGuideFeatureRequest> requests;
    // The stream is static and is listened to before the home exists, so that an offer made while
    // the home is being built is caught as well.
    auto listening = AppGuideCommandBus::featureStream().listen(
        [&requests](const AppGuideFeatureRequest &request) { requests.push_back(request); });
    auto machine = std::make_shared<testing::ScriptedCycleMachine>();
    machine->set(testing::loadedCycleState(false));
    {
        // The inner block ends the home's life before listening stops and the feedback controller
        // is removed.
        CycleOwnerHomePage home({.machine = machine, .guideScope = &scope});
        home.setAttribute(Qt::WA_DontShowOnScreen);
        home.resize(900, 1400);
        // The guide is offered by a shown overview, so the home has to be shown and sized, though
        // not on screen.
        home.show();
        for (const QString &id : {u"cycle.today"_s, u"cycle.quick_actions"_s, u"cycle.summary"_s})
            EXPECT_EQ(liveAnchorViews(controller.anchors(), id).size(), 1) << id.toStdString();
        // The offer comes after some event turns. The ASSERT also protects front() below, which
        // must not be called on an empty vector.
        ASSERT_TRUE(testing::pumpUntil([&requests] { return !requests.empty(); }));
        EXPECT_EQ(requests.front(), (AppGuideFeatureRequest{AppGuideFeatureRequestKind::offer, u"cycle"_s}));
        // A new state lays the overview out again: the anchors stay one each, no second offer.
        machine->set(testing::loadedCycleState(false));
        // Time is given for a second offer to arrive; the count must still be one afterwards.
        testing::pumpTurns(30, 5);
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(liveAnchorViews(controller.anchors(), u"cycle.summary"_s).size(), 1);
    }
    // The listener holds a reference to the local vector, so it is cancelled before that vector
    // goes out of scope.
    listening.cancel();
    testing::pumpTurns(5, 5);
    AppFeedback::setController(nullptr);
}

} // namespace
} // namespace vevuvi
