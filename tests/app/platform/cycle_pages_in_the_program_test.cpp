// The cycle owner's pages reached by their buttons in the running program over a temporary
// store, in a page stack as the window holds them: Today's cycle card leading to the overview,
// the quick log and the full log page on the same day, the pill card's plan and the advanced
// page's new plan in the pill setup sheet, a recorded period moved from the history's detail
// sheet, a source's link handed to the browser, and the program ended by a termination signal
// with the pages open.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_filter_menu.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/browser_launcher.h"
#include "core/shell_contracts/today_sections.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"
#include "features/cycle_tracker/ui/cycle_calendar_page.h"
#include "features/cycle_tracker/ui/cycle_history_page.h"
#include "features/cycle_tracker/ui/cycle_log_page.h"
#include "features/cycle_tracker/ui/cycle_overview_cards.h"
#include "features/cycle_tracker/ui/cycle_overview_page.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_pill_setup_sheet.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"
#include "features/cycle_tracker/ui/cycle_scientific_sources_page.h"
#include "features/cycle_tracker/ui/cycle_section_pages.h"
#include "features/cycle_tracker/ui/cycle_settings_page.h"
#include "features/cycle_tracker/ui/cycle_sheets.h"
#include "features/cycle_tracker/ui/period_entry_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_support_center_page.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "support/test_page_stack.h"

#include <QDeadlineTimer>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The desktop's browser: keeps what it is asked to open and opens nothing.
class KeptLinksBrowser final : public BrowserLauncher {
public:
    // Answers true so the caller takes the link as opened; the URL is kept for the test to
    // inspect.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

class CyclePagesInTheProgramTest : public testing::ProgramFixture {
protected:
    // The constructor runs before SetUp, so the recording browser is already in place when the
    // fixture starts the program. The member kept is initialised before this body, so it is never
    // null here.
    CyclePagesInTheProgramTest() { browser = kept; }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        wait(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        // With the role stored, the entry page goes straight to its owner face and openHome()
        // needs no choice. The key ends in the user id, so the role belongs to u1 and has to
        // change along with the account activated above.
        container.get<AppDatabase>()->put(QString::fromUtf16(DatabaseBoxes::preferences),
                                          Value(u"period_experience_role_v1:u1"_s), Value(u"owner"_s), true);
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        window->resize(1000, 1000);
        // The window counts as shown and gets its layout without appearing on a screen. The
        // isVisible() checks in these tests depend on that.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        stack = new testing::TestPageStack(window.get());
        stack->host()->resize(1000, 1000);
    }
    void TearDown() override
    {
        // The window owns the page stack and its pages. They go first, then the loop runs their
        // leftover work, and only then does the fixture take down what they used. After this line
        // the stack pointer dangles.
        window.reset();
        testing::runLoop(20);
        ProgramFixture::TearDown();
    }

    // Runs the event loop in up to 400 rounds of at most about 5 ms each, so it gives up after
    // roughly two seconds. A condition that already holds runs no events. The condition is
    // evaluated once more for the result, so it must be repeatable; the lambdas that assign a
    // pointer simply assign it again.
    static bool settle(const std::function<bool()> &condition)
    {
        for (int i = 0; i < 400 && !condition(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }

    // The cycle's route as the window's first page, through the entry page and the gate.
    CycleOwnerHomePage *openHome()
    {
        // Each step below waits for one layer to be ready before looking inside it: the entry
        // page's owner face, the open gate, then the home whose machine has loaded. A step that
        // fails returns null, so callers check the result before using it.
        QWidget *routed = open(u"/life/cycle"_s);
        // The fixture's list holds the page it has just opened, and the stack takes it over on the
        // next line. Without the release both would own it, and it would be deleted twice.
        pages.back().release();
        stack->setRoot(routed);
        window->show();
        auto *entry = testing::findIn<PeriodEntryPage>(routed);
        if (!entry || !settle([&] { return entry->face() == PeriodEntryPage::Face::owner; }))
            return nullptr;
        auto *gate = testing::findIn<CyclePrivacyGate>(entry->current());
        if (!gate || !settle([&] { return gate->isOpen(); }))
            return nullptr;
        auto *home = testing::findIn<CycleOwnerHomePage>(gate->child());
        // Waiting for ready matters to the callers: they dereference optional values such as
        // state().today straight after openHome() returns.
        if (!home || !settle([&] { return home->machine()->state().status == CycleTrackingStatus::ready; }))
            return nullptr;
        return home;
    }

    template <typename T>
    T *shown()
    {
        // Sheets open through the event loop, so the search is repeated until one turns up. Hidden
        // instances are passed over, and if several are visible the last one in findChildren's
        // order is returned. The result is null when none shows in time.
        T *found = nullptr;
        settle([&] {
            for (T *candidate : window->findChildren<T *>()) {
                if (candidate->isVisible())
                    found = candidate;
            }
            return found != nullptr;
        });
        return found;
    }

    // For rows that are plain QWidgets and have no click(). A release without a press is sent to a
    // point just inside the corner. It names the left button as the one that changed and no button
    // as still held, and sendEvent delivers it before returning.
    static void release(QWidget *target)
    {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(target, &up);
    }

    std::shared_ptr<KeptLinksBrowser> kept = std::make_shared<KeptLinksBrowser>();
    std::unique_ptr<QWidget> window;
    // Owned by the window as its child, so it is not deleted here.
    testing::TestPageStack *stack = nullptr;
};

TEST_F(CyclePagesInTheProgramTest, TodaysCycleCardOpensTheTrackersOverview)
{
    // Today's cycle card, as Today builds it from the program's sections.
    QStringList opened;
    TodayContext today;
    today.page = pageContext();
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    today.open = [&opened](const QString &path) { opened.append(path); };
    // Finishes at once, as if the opened page had closed immediately. The path is taken by value
    // so that the coroutine's frame holds its own copy.
    today.openAwaitingClose = [&opened](QString path) -> QCoro::Task<void> {
        opened.append(path);
        co_return;
    };
    // Points into the registry's own list, which the container keeps alive for the length of the
    // test.
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.id == u"today:cycle"_s)
            section = &s;
    }
    ASSERT_NE(section, nullptr);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->setAttribute(Qt::WA_DontShowOnScreen);
    card->show();
    AppCard *tappable = nullptr;
    // findChildren covers descendants and not the card itself, so the tappable surface must lie
    // inside it. The search is repeated because the content may arrive after the first show.
    ASSERT_TRUE(settle([&] {
        for (AppCard *candidate : card->findChildren<AppCard *>()) {
            if (candidate->isTappable())
                tappable = candidate;
        }
        return tappable != nullptr;
    }));
    tappable->tactileSurface()->activate();
    ASSERT_TRUE(settle([&] { return !opened.isEmpty(); }));
    // Both ways of opening write to the same list, so either one satisfies this, while opening the
    // path twice would fail it.
    ASSERT_EQ(opened, QStringList{u"/life/cycle"_s});
    // The callbacks above merely record the path, so the tracker is now opened by the fixture on
    // the same route.
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    auto *overview = qobject_cast<CycleSectionPage *>(home->sectionPage(CycleSection::today))->overview();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_NE(overview->ring(), nullptr);
    // The card goes now and not at the end of the scope, so its leftover work runs while the
    // context and the list its callbacks write to still exist.
    card.reset();
    testing::runLoop(10);
}

TEST_F(CyclePagesInTheProgramTest, TheQuickLogSavesTheDay_TheFullLogPageFromItsButtonShowsTheSameDay)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    auto *section = qobject_cast<CycleSectionPage *>(home->sectionPage(CycleSection::today));
    ASSERT_NE(section, nullptr);
    CycleOverviewPage *overview = section->overview();
    ASSERT_NE(overview->floatingButton(), nullptr);
    overview->floatingButton()->click();
    auto *quickLog = shown<CycleQuickLogSheet>();
    ASSERT_NE(quickLog, nullptr);
    // The mood is set on the sheet's draft directly, and save() then takes the same draft. Its
    // result tells whether the sheet accepted the save, not that the log is already stored, hence
    // the wait that follows.
    quickLog->draft().moods = {CycleMoodTag::calm};
    ASSERT_TRUE(quickLog->save());
    // Waits for the log to be there and for the machine to be idle, so the next click does not
    // land in the middle of a running save.
    ASSERT_TRUE(settle([&] { return machine->state().dayLog.has_value() && !machine->state().isBusy(); }));
    EXPECT_TRUE(overview->shownItems().contains(u"cycle-today-summary"_s));
    // Taken from the machine's state before the full page opens, to compare with what that page
    // shows. The check that it is not empty keeps two empty lists from passing as equal later on.
    const QStringList lines = cycleLogSummaryLines(*machine->state().dayLog);
    ASSERT_FALSE(lines.isEmpty());

    ASSERT_TRUE(overview->fullLogButton()->isEnabled());
    overview->fullLogButton()->click();
    CycleLogPage *log = nullptr;
    // The push happens some time after the click, so transitions are finished in every round and
    // not once before the wait. The depth test keeps the search off the root page, which would be
    // on top until the push arrives.
    ASSERT_TRUE(settle([&] {
        stack->finishTransitions();
        return (log = stack->depth() > 1 ? testing::findIn<CycleLogPage>(stack->topPage()) : nullptr) != nullptr;
    }));
    // The picker holds a calendar day, so the selected date is reduced to one before comparing.
    EXPECT_EQ(log->dayPicker()->value(), calendarDay(*machine->state().selectedDate));
    EXPECT_EQ(log->summaryShown(), lines);
    stack->pop();
    stack->finishTransitions();
}

TEST_F(CyclePagesInTheProgramTest, ThePillCardsEditOpensThePillSetup_ItsSavedPlanIsStored)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    // A plan that began three days ago: with today the 20th, it starts on the 17th. It goes to the
    // machine directly, because this test is about editing a plan and not about creating one.
    CycleContraceptivePillPlan::Fields started;
    started.displayName = u"Marvelon / مارولون"_s;
    started.catalogId = u"marvelon-ee30-dsg150"_s;
    started.startedOn = addCalendarDays(*machine->state().today, -3);
    started.reminderMode = CyclePillReminderMode::off;
    machine->add(CyclePillPlanSaved{CycleContraceptivePillPlan(started)});
    ASSERT_TRUE(settle([&] {
        return machine->state().settings && machine->state().settings->pillPlan() && !machine->state().isBusy();
    }));

    // Looked up by object name within the section page, so the button exists only once the pill
    // card is built for the stored plan.
    auto *edit = home->sectionPage(CycleSection::today)->findChild<AppIconButton *>(u"cycle-pill-edit"_s);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    edit->click();
    auto *sheet = shown<CyclePillSetupSheet>();
    ASSERT_NE(sheet, nullptr);
    // Shows that the sheet was filled from the existing plan; an empty form would have a different
    // value here.
    EXPECT_EQ(sheet->packMenu()->value(), u"marvelon-ee30-dsg150"_s);
    sheet->packMenu()->choose(u"yaz-ee20-drsp3-24-4"_s);
    ASSERT_TRUE(sheet->save());
    // The catalogue id tells the new plan from the old one, which is also a plan and would satisfy
    // a bare presence check. The settings are dereferenced freely because the earlier wait
    // established them.
    ASSERT_TRUE(settle([&] {
        const auto &plan = machine->state().settings->pillPlan();
        return plan && plan->catalogId() == u"yaz-ee20-drsp3-24-4"_s && !machine->state().isBusy();
    }));
    // Read from the repository and not from the machine, so it is the stored plan that is checked.
    const CycleSettings stored = wait(container.get<CycleRepository>()->getSettings(u"u1"_s));
    ASSERT_TRUE(stored.pillPlan());
    // The pack chosen by id brings its own pattern of 24 active and 4 inactive days, 28 together.
    // The test sets none of these fields itself.
    EXPECT_EQ(stored.pillPlan()->activeHormoneDays(), 24);
    EXPECT_EQ(stored.pillPlan()->inactiveDays(), 4);
    EXPECT_EQ(stored.pillPlan()->inactiveDayMode(), CyclePillInactiveDayMode::placeboPills);
}

TEST_F(CyclePagesInTheProgramTest, TheAdvancedPagesPillSetupSavesANewPlanFromTheCatalogue)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    // The method is set but no plan is, so the advanced page offers to set one up. With a plan it
    // would offer to edit it, as the end of this test shows.
    machine->add(CycleContraceptionSettingsChanged{.method = CycleContraceptionMethod::combinedPill});
    ASSERT_TRUE(settle([&] {
        return machine->state().settings
               && machine->state().settings->contraceptionMethod() == CycleContraceptionMethod::combinedPill
               && !machine->state().isBusy();
    }));
    home->sectionPage(CycleSection::today)->findChild<AppIconButton *>(u"cycle-open-settings"_s)->click();
    CycleSettingsPage *settings = nullptr;
    // The same wait is used for each page on the way down. Home is depth 1, so the settings page
    // needs a depth above 1 and the advanced page one above 2. Without the higher bound the second
    // search could look at the settings page still on top.
    ASSERT_TRUE(settle([&] {
        stack->finishTransitions();
        return (settings = stack->depth() > 1 ? testing::findIn<CycleSettingsPage>(stack->topPage()) : nullptr);
    }));
    QWidget *entry = settings->entry(u"باروری و حالت‌های پیشرفته"_s);
    ASSERT_NE(entry, nullptr);
    release(entry);
    CycleAdvancedSettingsPage *advanced = nullptr;
    ASSERT_TRUE(settle([&] {
        stack->finishTransitions();
        return (advanced = stack->depth() > 2 ? testing::findIn<CycleAdvancedSettingsPage>(stack->topPage()) : nullptr);
    }));
    // The button is found by its label, so asking for the setup wording also checks that the page
    // sees no plan yet.
    AppButton *setup = advanced->pillButton(u"تنظیم برنامه قرص"_s);
    ASSERT_NE(setup, nullptr);
    setup->click();
    auto *sheet = shown<CyclePillSetupSheet>();
    ASSERT_NE(sheet, nullptr);
    // The form holds its numbers as text in Persian digits: this is 21, the starting value for a
    // plan that does not exist yet.
    EXPECT_EQ(sheet->form().activeDays, u"۲۱"_s);
    EXPECT_EQ(sheet->form().start, calendarDay(*machine->state().today));
    // Picks a pack of another kind than the method in force. The save therefore has to change the
    // method as well, from the combined pill to the progestin-only one checked below, and leave no
    // inactive days.
    sheet->packMenu()->choose(u"desogestrel-pop-continuous"_s);
    ASSERT_TRUE(sheet->save());
    ASSERT_TRUE(settle([&] {
        const auto &plan = machine->state().settings->pillPlan();
        return plan && plan->catalogId() == u"desogestrel-pop-continuous"_s && !machine->state().isBusy();
    }));
    const CycleSettings stored = wait(container.get<CycleRepository>()->getSettings(u"u1"_s));
    ASSERT_TRUE(stored.pillPlan());
    EXPECT_EQ(stored.contraceptionMethod(), CycleContraceptionMethod::progestinOnlyPill);
    EXPECT_EQ(stored.pillPlan()->regimenKind(), CyclePillRegimenKind::continuous);
    EXPECT_EQ(stored.pillPlan()->inactiveDays(), 0);
    // The advanced page has stayed open beneath the sheet. The edit label appearing on it shows
    // that it follows the machine's state without being reopened.
    ASSERT_TRUE(settle([&] { return advanced->pillButton(u"ویرایش برنامه قرص"_s) != nullptr; }));
    // Two pages were pushed, so two pops lead back to the home: depth 3, then 2, then 1. Each
    // transition is finished before the next pop.
    stack->pop();
    stack->finishTransitions();
    stack->pop();
    stack->finishTransitions();
}

TEST_F(CyclePagesInTheProgramTest, TheDetailSheetsEditMovesARecordedPeriod_StoredAndListed)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    // With today the 30th, the period runs from the 10th to the 14th, five days counting both
    // ends. It lies wholly in the past, as the past-period event expects.
    const DateTime start = addCalendarDays(*machine->state().today, -20);
    machine->add(CyclePastPeriodSubmitted{start, addCalendarDays(start, 4)});
    ASSERT_TRUE(settle([&] { return machine->state().cycles.size() == 1 && !machine->state().isBusy(); }));

    // The section is selected before its view is searched for, because sections are not all built
    // when the home opens.
    home->select(CycleSection::history);
    auto *history = testing::findIn<CycleHistoryView>(home->sectionPage(CycleSection::history));
    ASSERT_NE(history, nullptr);
    // The machine having the cycle is not enough: the details are opened by row index, so the list
    // must have its row first.
    ASSERT_TRUE(settle([&] { return history->cards() && history->cards()->rowCount() == 1; }));
    // The task stays unfinished while the sheets are open. It is kept in a variable so that the
    // wait below can tell when the whole exchange has ended.
    QCoro::Task<> details = history->showCycleDetails(0);
    auto *detail = shown<CycleDetailSheet>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->editButton(), nullptr);
    EXPECT_EQ(detail->editButton()->label(), u"ویرایش بازه پریود"_s);
    detail->editButton()->click();
    auto *correcting = shown<PastPeriodSheet>();
    ASSERT_NE(correcting, nullptr);
    // The correcting sheet opens with the recorded start, which shows it edits this period and not
    // a blank one.
    EXPECT_EQ(correcting->choice().start, start);
    // Continuing the example, the start moves from the 10th to the 12th and the end from the 14th
    // to the 17th. Both ends change, so a correction that kept either of the old ones is noticed.
    const DateTime moved = addCalendarDays(start, 2);
    correcting->choice().pickStart(moved);
    correcting->choice().pickEnd(addCalendarDays(moved, 5));
    // The choice was changed from code and not through the sheet's own controls, so the sheet is
    // told to take up the new dates before it submits.
    correcting->refresh();
    ASSERT_TRUE(correcting->submit());
    // The count must still be one: a correction that added a second period beside the old one
    // would fail here.
    ASSERT_TRUE(settle([&] {
        return details.isReady() && machine->state().cycles.size() == 1
               && machine->state().cycles.front().startDate() == moved && !machine->state().isBusy();
    }));
    const QList<MenstrualCycle> stored = wait(container.get<CycleRepository>()->getCycles(u"u1"_s));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().startDate(), moved);
    EXPECT_EQ(stored.front().periodEndDate(), addCalendarDays(moved, 5));
    ASSERT_TRUE(settle([&] { return history->cards() && history->cards()->rowCount() == 1; }));
    // The history is checked apart from the store, since its row could still show the old dates.
    EXPECT_EQ(history->cycleAt(0).startDate(), moved);
}

TEST_F(CyclePagesInTheProgramTest, ASourcesOpenButtonHandsItsLinkToTheBrowser)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    auto *openSettings = home->sectionPage(CycleSection::today)->findChild<AppIconButton *>(u"cycle-open-settings"_s);
    ASSERT_NE(openSettings, nullptr);
    openSettings->click();
    CycleSettingsPage *settings = nullptr;
    ASSERT_TRUE(settle([&] {
        stack->finishTransitions();
        return (settings = stack->depth() > 1 ? testing::findIn<CycleSettingsPage>(stack->topPage()) : nullptr);
    }));
    QWidget *entry = settings->entry(u"منابع علمی این بخش"_s);
    ASSERT_NE(entry, nullptr);
    release(entry);
    CycleScientificSourcesPage *sources = nullptr;
    ASSERT_TRUE(settle([&] {
        stack->finishTransitions();
        return (sources = stack->depth() > 2 ? testing::findIn<CycleScientificSourcesPage>(stack->topPage()) : nullptr);
    }));
    // The first group is opened before its cards are read, and the list is checked before front()
    // is used, which an empty list does not allow.
    sources->setSectionOpen(0, true);
    ASSERT_FALSE(sources->sourceCards(0).isEmpty());
    AppButton *openSource = CycleScientificSourcesPage::openButton(sources->sourceCards(0).front());
    ASSERT_NE(openSource, nullptr);
    EXPECT_EQ(openSource->label(), u"دیدن منبع اصلی"_s);
    openSource->click();
    // No wait is needed: the click reaches the browser before it returns. Exactly one URL also
    // rules out a link handed over twice.
    ASSERT_EQ(kept->opened.size(), 1);
    EXPECT_TRUE(kept->opened.front().isValid());
    EXPECT_EQ(kept->opened.front().scheme(), u"https"_s);
    stack->pop();
    stack->finishTransitions();
    stack->pop();
    stack->finishTransitions();
}

TEST_F(CyclePagesInTheProgramTest, TheOverviewsSupportEntryOpensTheSupportCenter_ItsChoicesAreStored)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    auto *entry = home->sectionPage(CycleSection::today)->findChild<AppCard *>(u"cycle-partner-support"_s);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isTappable());
    // A card has no click(); its tactile surface is what a tap activates.
    entry->tactileSurface()->activate();
    PeriodPartnerSupportCenterPage *center = nullptr;
    ASSERT_TRUE(settle([&] {
        stack->finishTransitions();
        return (center =
                    stack->depth() > 1 ? testing::findIn<PeriodPartnerSupportCenterPage>(stack->topPage()) : nullptr);
    }));
    ASSERT_NE(stack->topRoute(), nullptr);
    EXPECT_EQ(stack->topRoute()->settings().name, u"/life/cycle/support"_s);
    EXPECT_TRUE(center->isVisible());
    // The partner space is asked of a server that answers nothing: each refusal comes back in
    // real time, the retries wait on the fake time; both run on until the load ends.
    QDeadlineTimer deadline(20000);
    // settle() would not do here, because it runs events without moving the fake time on which the
    // retries wait. Each round advances that time by 200 ms and gives real replies up to about 20
    // ms. The deadline counts real time and keeps a load that never ends from hanging the test.
    while (center->isLoading() && !deadline.hasExpired()) {
        timers->advance(std::chrono::milliseconds(200));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The loop also ends when the deadline passes, so this is what tells a finished load from one
    // that ran out of time.
    ASSERT_FALSE(center->isLoading());
    EXPECT_FALSE(center->hasActiveSpace()) << "no partner space for this user";
    EXPECT_TRUE(center->findChild<QWidget *>(u"period-support-no-space"_s)->isVisibleTo(center));

    // The choices reach the program's preference store by the save button.
    center->toggle(PeriodPartnerSupportPreference::listenOnly);
    // The spaces around the text are there to be trimmed: the stored text below has none at its
    // ends and keeps the one between its two words.
    center->customPreferenceField()->setText(u"  چای داغ  "_s);
    auto *save = center->findChild<AppButton *>(u"period-support-save"_s);
    ASSERT_NE(save, nullptr);
    save->click();
    const auto preferences = container.get<PeriodPartnerSupportPreferenceStore>();
    // Saving runs on after the click, so the store is read only once the page is idle again.
    ASSERT_TRUE(settle([&] { return !center->isBusy(); }));
    const PeriodPartnerSupportPreferences stored = wait(preferences->read(u"u1"_s));
    EXPECT_EQ(stored.selected, QList<PeriodPartnerSupportPreference>{PeriodPartnerSupportPreference::listenOnly});
    EXPECT_EQ(stored.customText, u"چای داغ"_s);

    EXPECT_EQ(container.get<PeriodPartnerSupportPreferenceStore>(), preferences) << "registered once";
    stack->pop();
    stack->finishTransitions();
}

// Does two jobs: it hands the store's folder to the child process, and being set at all marks the
// process as that child.
const char *const kCyclePagesFolder = "VEVUVI_CYCLE_PAGES_PROGRAM_FOLDER";

class CyclePagesChildTest : public CyclePagesInTheProgramTest {
protected:
    // In an ordinary run the variable is empty and the skip returns before the program is started;
    // the test body does not run then. TearDown still does, with a null window, which reset()
    // accepts. The folder is set before the base SetUp, which starts the program over it.
    void SetUp() override
    {
        storeFolder = qEnvironmentVariable(kCyclePagesFolder);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by TheOverviewAndTheCalendarShown_ATerminationSignalEndsTheProgramWithZero";
        CyclePagesInTheProgramTest::SetUp();
    }
};

// The child: the overview in the window, then the calendar, until the signal comes.
TEST_F(CyclePagesChildTest, Child)
{
    CycleOwnerHomePage *home = openHome();
    ASSERT_NE(home, nullptr);
    auto *section = qobject_cast<CycleSectionPage *>(home->sectionPage(CycleSection::today));
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->overview()->ring(), nullptr);
    ASSERT_TRUE(section->overview()->isVisible());
    // Changing the section leaves the overview built and adds the calendar, so both exist when the
    // signal arrives.
    home->select(CycleSection::calendar);
    ASSERT_NE(testing::findIn<CycleCalendarView>(home->sectionPage(CycleSection::calendar)), nullptr);
    ASSERT_TRUE(home->sectionPage(CycleSection::calendar)->isVisible());
    // Reached only when the assertions above have passed, since a failed one returns from the
    // body. The word therefore tells the parent how far the child got.
    testing::runUntilTerminated(*secrets, u"calendar"_s);
}

// A plain test without the fixture: the program runs in a child process, and this one supplies the
// folder and the key storage and waits for the end.
TEST(CyclePagesRunTest, TheOverviewAndTheCalendarShown_ATerminationSignalEndsTheProgramWithZero)
{
    QTemporaryDir folder;
    testing::FakeSecureStorage secrets;
    QString word;
    // The child is named as suite and test, so renaming either has to be followed here. Fatal
    // failures inside the helper end only the helper, and the wrapper carries them over to this
    // test.
    ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"CyclePagesChildTest.Child"_s, kCyclePagesFolder,
                                                             folder.path(), secrets, &word));
    EXPECT_EQ(word, u"calendar"_s);
}

} // namespace
} // namespace vevuvi
