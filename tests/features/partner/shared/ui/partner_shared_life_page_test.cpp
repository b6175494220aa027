// The shared-life page, its editors and the growth page over a scripted shared-life server, and
// their scrolled tabs' room below the feedback pill.
#include "features/partner/shared/ui/partner_shared_life_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "features/partner/shared/presentation/scripted_shared_life.h"
#include "features/partner/shared/ui/partner_shared_growth_page.h"
#include "features/partner/shared/ui/shared_life_editors.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/pill_window.h"
#include "support/row_lines.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include "core/datetime/date_formatter.h"
#include "core/extensions/text_helpers.h"

#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Event times and the fake clock both hang on this moment, so what counts as today does not depend
// on when the tests run.
const DateTime sharedPageNow = DateTime::local(2025, 6, 15, 10, 0);

// Pages here run on a real cubit over a scripted server, a fake clock and fake timers. A test
// fills the script, builds a page from loadedMachine, acts on widgets, lets events run, then reads
// the page or what the script recorded. The cubit's server holds a plain pointer to the script, so
// the script has to outlive it; the window is declared last and is therefore destroyed first.
class SharedLifePageTest : public ::testing::Test {
protected:
    // Builds a new cubit on each call and waits for its load, so the script's lists must be filled
    // before this is called. Pages made from separate calls share the script but not their state.
    std::shared_ptr<PartnerSharedLifeCubit> loadedMachine()
    {
        auto cubit =
            std::make_shared<PartnerSharedLifeCubit>(std::make_shared<testing::ScriptedSharedLife>(&script),
                                                     std::make_shared<testing::FakeInvalidations>(), clock, timers);
        testing::wait(cubit->load());
        return cubit;
    }
    // Gives an empty string both when no overlay is open and when the top one holds no bottom
    // sheet, so "no sheet" can be compared like any title.
    QString sheetTitle() const
    {
        if (!window.top())
            return {};
        const auto sheets = window.top()->findChildren<BottomSheetContainer *>();
        return sheets.isEmpty() ? QString() : sheets.first()->title();
    }
    // Finds the editor by type in the topmost overlay, or returns null. Comparing the pointer
    // before and after a save tells whether the very same editor is still open.
    template <typename Editor>
    Editor *editorInTop() const
    {
        if (!window.top())
            return nullptr;
        const auto editors = window.top()->findChildren<Editor *>();
        return editors.isEmpty() ? nullptr : editors.first();
    }
    // Reads the labels by object name in child order, so a comparison with a list also checks the
    // order of the tiles.
    static QStringList metaLines(QWidget *root)
    {
        QStringList lines;
        for (AppText *text : root->findChildren<AppText *>(u"meta"_s))
            lines << text->text();
        return lines;
    }
    // Sheets, tab changes and layout finish over several turns of the event loop; checks made
    // without this would read the state before them.
    void settle() { testing::pumpTurns(10, 10); }

    // Holds both sides of the server: the data and failures it answers with, and the calls and
    // arguments it received.
    testing::SharedLifeScript script;
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(sharedPageNow);
    testing::OverlayWindow window{1100};
};

TEST_F(SharedLifePageTest, TheInitialActionPicksTheTabAndOpensItsEditorOnce)
{
    struct Case {
        PartnerSharedLifeInitialAction action;
        PartnerSharedLifePage::Tab tab;
        QString sheet;
    };
    // The plain open stays on the first tab and expects the empty title; the two others must agree
    // on both the tab and the sheet.
    const QList<Case> cases{
        {PartnerSharedLifeInitialAction::none, PartnerSharedLifePage::Tab::today, QString()},
        {PartnerSharedLifeInitialAction::newTask, PartnerSharedLifePage::Tab::tasks, u"کار جدید برای ما"_s},
        {PartnerSharedLifeInitialAction::newEvent, PartnerSharedLifePage::Tab::calendar, u"برنامه جدید برای ما"_s},
    };
    for (const Case &c : cases) {
        auto *page = new PartnerSharedLifePage(loadedMachine(), clock, c.action);
        window.setContent(page);
        settle();
        EXPECT_EQ(page->currentTab(), c.tab);
        EXPECT_EQ(sheetTitle(), c.sheet);
        // The sheet must be gone before the page is hidden and shown, or the check for an empty
        // overlay below would find the first sheet instead of a reopened one.
        window.host->dismissAll();
        settle();
        // A second show event is what could run the initial action again, so the page has to
        // remember that it has been used.
        page->hide();
        page->show();
        settle();
        EXPECT_EQ(window.top(), nullptr) << "opened again";
        window.setContent(new QWidget);
    }
}

TEST_F(SharedLifePageTest, TheTabsEnterThroughTheSharedLifeReveal_TheSpinnerAtOnce)
{
    auto *page = new PartnerSharedLifePage(loadedMachine(), clock, PartnerSharedLifeInitialAction::none);
    window.setContent(page);
    settle();
    ASSERT_EQ(page->bodyIndex(), 2);
    // The page can hold several reveals, so the one around the tabs is picked by its context key.
    const auto reveals = page->findChildren<AppFirstVisibleReveal *>();
    const auto tabs = std::find_if(reveals.begin(), reveals.end(), [](const AppFirstVisibleReveal *reveal) {
        return reveal->contextKey() == u"feature:partner-shared-life"_s;
    });
    ASSERT_NE(tabs, reveals.end());
    ASSERT_NE((*tabs)->child(), nullptr);
    const auto texts = page->findChildren<AppText *>();
    // A sentence of the page's content serves as the probe: finding it under the reveal's child
    // proves that the tab content enters through the reveal.
    const auto hero = std::find_if(texts.begin(), texts.end(), [](const AppText *text) {
        return text->text()
               == u"فقط چیزهایی که خودتان مشترک کرده‌اید اینجا دیده می‌شوند."_s;
    });
    ASSERT_NE(hero, texts.end());
    EXPECT_TRUE((*tabs)->child()->isAncestorOf(*hero));
    // The loading view lies outside the reveal, so it does not wait for an entrance.
    EXPECT_FALSE((*tabs)->isAncestorOf(page->findChild<LoadingState *>()));
}

TEST_F(SharedLifePageTest, TaskTilesTellTheAnswerAwaitedAndTheShares_OnlyAcceptedOpenTasksComplete)
{
    // The first task awaits my answer. The second has my share recorded and no answer set, so it
    // relies on a default that lets it be completed. The order expected below puts the task
    // without any time before the one with a creation time.
    script.tasks = {
        PartnerSharedTask{.id = u"mine"_s,
                          .title = u"الف"_s,
                          .assignment = PartnerSharedTaskAssignment::me,
                          .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                          .assignedToMe = true},
        PartnerSharedTask{.id = u"both"_s,
                          .title = u"ب"_s,
                          .assignment = PartnerSharedTaskAssignment::together,
                          .completedByMe = true,
                          .createdAt = sharedPageNow.add(1h)},
    };
    auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
    window.setContent(page);
    page->showTab(PartnerSharedLifePage::Tab::tasks);
    settle();
    EXPECT_EQ(metaLines(page->tasksTab()),
              (QStringList{u"برای من • منتظر پذیرش تو"_s, u"باهم • سهم تو ثبت شده • سهم همراه مانده"_s}));
    // Child order follows the tiles: index 0 is the pending task, whose button exists but is
    // disabled, and index 1 the shared one.
    const auto completes = page->tasksTab()->findChildren<AppIconButton *>(u"complete"_s);
    ASSERT_EQ(completes.size(), 2);
    EXPECT_FALSE(completes[0]->isEnabled());
    EXPECT_TRUE(completes[1]->isEnabled());
    // Only the task awaiting my answer carries the answer menu; the other shows the chevron.
    const auto answers = page->tasksTab()->findChildren<AppIconButton *>(u"answer"_s);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0]->toolTip(), u"پاسخ به واگذاری"_s);
    EXPECT_EQ(page->tasksTab()->findChildren<QWidget *>(u"chevron"_s).size(), 1);
}

TEST_F(SharedLifePageTest, TheAnswerMenuOffersAcceptAndDecline_EachCallsItsChange)
{
    script.tasks = {PartnerSharedTask{.id = u"mine"_s,
                                      .title = u"الف"_s,
                                      .assignment = PartnerSharedTaskAssignment::me,
                                      .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                                      .assignedToMe = true}};
    // The Today tab reads its own list, so the task has to be in both for the last case to find an
    // answer button there.
    script.today = PartnerSharedToday{.tasks = script.tasks};
    const struct {
        PartnerSharedLifePage::Tab tab;
        QString value;
        QString call;
    } cases[] = {
        {PartnerSharedLifePage::Tab::tasks, u"accept"_s, u"acceptTask mine"_s},
        {PartnerSharedLifePage::Tab::tasks, u"decline"_s, u"declineTask mine"_s},
        {PartnerSharedLifePage::Tab::today, u"accept"_s, u"acceptTask mine"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // The script is shared by all cases. Without clearing, the "acceptTask mine" recorded by
        // the first case would satisfy the third before anything was triggered.
        script.calls.clear();
        auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
        window.setContent(page);
        page->showTab(c.tab);
        settle();
        // The search stays inside the tab under test, as the same task also has a tile, with a
        // button of the same name, on the other tab.
        QWidget *tab = c.tab == PartnerSharedLifePage::Tab::today ? page->todayContent() : page->tasksTab();
        auto *answer = tab->findChild<AppIconButton *>(u"answer"_s);
        ASSERT_NE(answer, nullptr);
        auto *menu = answer->findChild<QMenu *>();
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            // Label and data are joined so that one comparison covers the wording, the value
            // behind it and the order of the entries.
            entries << action->text() + u'=' + action->data().toString();
            if (action->data().toString() == c.value)
                chosen = action;
        }
        EXPECT_EQ(entries, (QStringList{u"پذیرفتن=accept"_s, u"رد کردن=decline"_s}));
        ASSERT_NE(chosen, nullptr);
        // Triggering the action runs its handler without popping up the menu, so no mouse events
        // are needed.
        chosen->trigger();
        // The change is sent asynchronously; the expectation after the wait is what reports a call
        // that never came.
        testing::pumpUntil([&] { return script.calls.contains(c.call); });
        EXPECT_TRUE(script.calls.contains(c.call));
        window.setContent(new QWidget);
        settle();
    }
}

TEST_F(SharedLifePageTest, TappingAnInteractiveTilesTitleOpensItsEditor_TodaysTilesOpenNothing)
{
    const PartnerSharedTask awaiting{.id = u"mine"_s,
                                     .title = u"خرید نان"_s,
                                     .assignment = PartnerSharedTaskAssignment::me,
                                     .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                                     .assignedToMe = true};
    const PartnerSharedEvent event{
        .id = u"e"_s, .title = u"شام"_s, .startsAt = sharedPageNow.add(2h), .endsAt = sharedPageNow.add(3h)};
    script.tasks = {awaiting};
    script.events = {event};
    // The same task and event are also given to the Today tab, so the missing "open" and "chevron"
    // widgets there come from how that tab builds its tiles and not from an empty list.
    script.today = PartnerSharedToday{.tasks = {awaiting}, .events = {event}};
    const struct {
        PartnerSharedLifePage::Tab tab;
        QString sheet;
        QString title;
    } cases[] = {
        {PartnerSharedLifePage::Tab::tasks, u"ویرایش کار ما"_s, u"خرید نان"_s},
        {PartnerSharedLifePage::Tab::calendar, u"ویرایش برنامه ما"_s, u"شام"_s},
    };
    auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
    window.setContent(page);
    settle();
    EXPECT_TRUE(page->todayContent()->findChildren<QWidget *>(u"open"_s).isEmpty());
    EXPECT_TRUE(page->todayContent()->findChildren<QWidget *>(u"chevron"_s).isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        page->showTab(c.tab);
        settle();
        QWidget *tab = c.tab == PartnerSharedLifePage::Tab::tasks ? page->tasksTab() : page->calendarTab();
        AppText *title = nullptr;
        for (AppText *text : tab->findChildren<AppText *>())
            if (text->text() == c.title)
                title = text;
        ASSERT_NE(title, nullptr);
        // The click lands on the label, not on the tile around it, so the test fails if the label
        // keeps the mouse event to itself.
        testing::clickWidget(title);
        settle();
        EXPECT_EQ(sheetTitle(), c.sheet);
        // The check on the overlay avoids calling into null when no sheet opened; the assertion
        // that follows then reports it. The first text field of either editor is its title.
        AppTextField *field = window.top() ? window.top()->findChild<AppTextField *>() : nullptr;
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.title);
        // An open sheet would cover the next tab, and its title would still be the one read there.
        window.host->dismissAll();
        settle();
    }
}

TEST_F(SharedLifePageTest, AVeryLongTaskTitleKeepsTheTilesButtonsInsideTheRow)
{
    // Both titles are 2000 characters long. The first can break at its spaces, the second is a
    // single unbroken run, which would push the buttons out if the label asked for its full width.
    // The rows also differ in the trailing widget, answer button or chevron.
    const struct {
        PartnerSharedTask task;
        QString trailing;
    } cases[] = {
        {PartnerSharedTask{.id = u"words"_s,
                           .title = QString(u"خرید "_s).repeated(400),
                           .assignment = PartnerSharedTaskAssignment::me,
                           .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                           .assignedToMe = true},
         u"answer"_s},
        {PartnerSharedTask{.id = u"letters"_s, .title = QString(u"ب"_s).repeated(2000)}, u"chevron"_s},
    };
    for (const auto &c : cases) {
        for (const int width : {390, 1100}) {
            SCOPED_TRACE(c.task.id.toStdString() + " " + std::to_string(width));
            script.tasks = {c.task};
            // Takes the place of the fixture's window, whose width is fixed at 1100, so each title
            // is laid out both narrow and wide.
            testing::OverlayWindow narrow(width);
            auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
            narrow.setContent(page);
            page->showTab(PartnerSharedLifePage::Tab::tasks);
            settle();
            QWidget *complete = page->tasksTab()->findChild<QWidget *>(u"complete"_s);
            QWidget *trailing = page->tasksTab()->findChild<QWidget *>(c.trailing);
            ASSERT_NE(complete, nullptr);
            ASSERT_NE(trailing, nullptr);
            for (QWidget *button : {complete, trailing}) {
                // The button's position is relative to its parent, so it is mapped to the page
                // before the two rectangles are compared.
                const QRect shown(button->mapTo(page, QPoint(0, 0)), button->size());
                EXPECT_TRUE(page->rect().contains(shown)) << button->objectName().toStdString();
            }
            // Buttons can stay inside the page while the title wraps over many lines; the height
            // limit rules that out.
            EXPECT_LT(complete->parentWidget()->height(), 200) << "the title is not cut";
        }
    }
}

TEST_F(SharedLifePageTest, AFailedSaveKeepsTheSheetWithItsValues_ASucceededOneClosesIt)
{
    auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
    window.setContent(page);
    // No task given means a new one, so the editor starts with its defaults: anyone may do it and
    // no time is set.
    page->openTaskEditor(std::nullopt);
    settle();
    auto *editor = editorInTop<SharedTaskEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->assignment(), PartnerSharedTaskAssignment::anyone);
    EXPECT_EQ(editor->timeButton()->label(), u"زمان اختیاری"_s);
    // Spaces alone must count as no title, so the save ends in the editor and no createTask call
    // reaches the server.
    editor->titleField()->setText(u"   "_s);
    editor->saveButton()->click();
    settle();
    EXPECT_FALSE(script.calls.contains(u"createTask"_s));
    // A blank title is told under the field, until a title is typed.
    ASSERT_TRUE(editor->titleField()->errorText().has_value());
    EXPECT_EQ(*editor->titleField()->errorText(), u"عنوان کار را وارد کنید."_s);
    EXPECT_EQ(editorInTop<SharedTaskEditor>(), editor);

    // Goes through real key events on the inner line edit, since it is the user's typing that has
    // to clear the error.
    QTest::keyClicks(editor->titleField()->lineEdit(), u"a"_s);
    EXPECT_FALSE(editor->titleField()->errorText().has_value());
    editor->titleField()->setText(u"خرید نان"_s);
    editor->setAssignment(PartnerSharedTaskAssignment::together);
    // The failure is used up by one call: the second save below succeeds without the test removing
    // it.
    script.failures.insert(u"createTask"_s, std::make_exception_ptr(AppException(u"نشد"_s, u"x"_s)));
    editor->saveButton()->click();
    // Waits for both the end of the request and the message, so the editor is inspected after the
    // failure has been handled in full.
    testing::pumpUntil([&] { return !page->cubit()->state().isBusy() && page->lastMessage() == u"نشد"_s; });
    settle();
    // The pointer is compared, not just the type, so a sheet closed and opened again with the same
    // values would not pass.
    ASSERT_EQ(editorInTop<SharedTaskEditor>(), editor);
    EXPECT_EQ(editor->titleField()->text(), u"خرید نان"_s);
    EXPECT_EQ(editor->assignment(), PartnerSharedTaskAssignment::together);

    editor->saveButton()->click();
    testing::pumpUntil([&] { return window.top() == nullptr; });
    EXPECT_EQ(window.top(), nullptr);
    // A single task after two saves: the failed attempt left nothing behind in the state.
    EXPECT_EQ(page->cubit()->state().tasks.size(), 1);
    EXPECT_EQ(script.lastAssignment, PartnerSharedTaskAssignment::together);
}

TEST_F(SharedLifePageTest, TheEventEditorSendsThePickedAllDayDayAsItsMidnights)
{
    // Must come before the editor opens, because a new draft takes its times from the clock:
    // 14:20:35 gives a start of 15:20:35.
    clock->setNow(DateTime::local(2025, 6, 15, 14, 20, 35));
    auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
    window.setContent(page);
    page->openEventEditor(std::nullopt);
    settle();
    auto *editor = editorInTop<SharedEventEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->draft().startsAt, DateTime::local(2025, 6, 15, 15, 20, 35));
    editor->titleField()->setText(u"سفر"_s);
    // Drops the time of day and leaves the 15th as a full day, so the end picked next needs a date
    // and no time.
    editor->allDaySwitch()->click();
    editor->pickEnd(DateTime::local(2025, 6, 17), std::nullopt);
    editor->saveButton()->click();
    testing::pumpUntil([&] { return window.top() == nullptr; });
    ASSERT_TRUE(script.lastEvent.has_value());
    EXPECT_EQ(std::get<0>(*script.lastEvent), DateTime::local(2025, 6, 15));
    // The 17th was picked as the last day, so the exclusive end sent is the midnight beginning the
    // 18th.
    EXPECT_EQ(std::get<1>(*script.lastEvent), DateTime::local(2025, 6, 18));
    EXPECT_TRUE(std::get<2>(*script.lastEvent));
}

TEST_F(SharedLifePageTest, GrowthDialogsSendTheirStartValuesWhenConfirmedUntouched)
{
    // The progress of 37 is not a multiple of five, so any snapping on open would show. The
    // reaction has a count of 2 and is marked as mine, which decides what tapping its chip does at
    // the end.
    script.goals = {PartnerSharedGoal{
        .id = u"g"_s, .title = u"سفر"_s, .progress = 37, .reactions = {{PartnerSharedReaction::hug, 2, true}}}};
    auto *page = new PartnerSharedGrowthPage(loadedMachine(), clock, PartnerSharedGrowthPage::Ownership::owned);
    window.setContent(page);
    settle();
    AppText *progress = page->findChild<AppText *>(u"progress"_s);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text(), u"۳۷٪"_s);

    // The dialogs label their confirm button in one of two ways, so both are tried. The lambda
    // returns only when the dialog is closed and the cubit is idle, so that the next dialog does
    // not open on top of a running change.
    const auto confirm = [&] {
        settle();
        ASSERT_NE(window.buttonInTop(u"ثبت"_s) ? window.buttonInTop(u"ثبت"_s) : window.buttonInTop(u"ذخیره"_s),
                  nullptr);
        AppButton *ok = window.buttonInTop(u"ثبت"_s) ? window.buttonInTop(u"ثبت"_s) : window.buttonInTop(u"ذخیره"_s);
        ok->click();
        testing::pumpUntil([&] { return window.top() == nullptr && !page->cubit()->state().isBusy(); });
    };

    // The dialog is a coroutine that goes on until it is closed, so it is kept running here while
    // the test works the widgets; its completion is checked at the end.
    testing::Running<void> progressDialog(page->openGoalProgress(script.goals.first()));
    settle();
    QSlider *slider = window.top()->findChild<QSlider *>(u"progress"_s);
    ASSERT_NE(slider, nullptr);
    // Opening must not snap the stored value: confirming without a touch sends 37 back, not 35.
    EXPECT_EQ(slider->value(), 37);
    confirm();
    EXPECT_EQ(script.lastProgress, 37);

    testing::Running<void> moved(page->openGoalProgress(script.goals.first()));
    settle();
    // A move does snap: 38 becomes 40 on the slider itself, so what is shown is also what is sent.
    window.top()->findChild<QSlider *>(u"progress"_s)->setValue(38);
    EXPECT_EQ(window.top()->findChild<QSlider *>(u"progress"_s)->value(), 40);
    confirm();
    EXPECT_EQ(script.lastProgress, 40);

    testing::Running<void> status(page->openStatusEditor());
    confirm();
    ASSERT_TRUE(script.lastStatus.has_value());
    EXPECT_EQ(*script.lastStatus, std::tuple(360, PartnerSharedStatusKind::available, QString()));

    testing::Running<void> habit(page->openHabitEditor(std::nullopt));
    settle();
    // The name is the one thing filled in; the seven days and the together mode come from the
    // editor's own start values.
    window.top()->findChildren<AppTextField *>().first()->setText(u"پیاده‌روی"_s);
    confirm();
    EXPECT_EQ(script.lastDays, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(script.lastMode, PartnerSharedHabitMode::together);

    // A reaction chip, its count in Persian digits; one of my own takes it back.
    AppSelectionChip *hug = nullptr;
    // The chip is found by its full text, emoji, space and Persian digit, so a count in other
    // digits would leave the pointer null.
    for (AppSelectionChip *chip : page->findChildren<AppSelectionChip *>())
        if (chip->text() == sharedReactionEmoji(PartnerSharedReaction::hug) + u" ۲"_s)
            hug = chip;
    ASSERT_NE(hug, nullptr);
    hug->click();
    testing::pumpUntil([&] { return script.lastReaction.has_value() && !page->cubit()->state().isBusy(); });
    // The first value is false because the reaction was already mine: the tap removes it from goal
    // "g" instead of adding it.
    EXPECT_EQ(*script.lastReaction, std::tuple(false, PartnerSharedReaction::hug, u"g"_s));
    EXPECT_TRUE(progressDialog.done() && moved.done() && status.done() && habit.done());
}

TEST_F(SharedLifePageTest, TheHabitEditorsWeekdayChipsReadFromSaturday_EachTogglesItsOwnDay)
{
    auto *page = new PartnerSharedGrowthPage(loadedMachine(), clock, PartnerSharedGrowthPage::Ownership::owned);
    window.setContent(page);
    settle();
    testing::Running<void> habit(page->openHabitEditor(std::nullopt));
    settle();
    ASSERT_NE(window.top(), nullptr);
    QList<AppSelectionChip *> chips = window.top()->findChildren<AppSelectionChip *>();
    // Seven chips and no others in the dialog, so first and last can stand for the ends of the
    // week once sorted.
    ASSERT_EQ(chips.size(), 7);
    // Every line of the week starts at the right edge.
    const QList<int> gaps = testing::lineStartGaps(chips.first()->parentWidget());
    ASSERT_FALSE(gaps.isEmpty());
    // A gap of 0 on every line; a line starting further in would show up as another number in the
    // list.
    EXPECT_EQ(gaps, QList<int>(gaps.size(), 0));
    // In reading order: top to bottom, each line from right to left.
    const auto at = [&](const AppSelectionChip *chip) {
        return chip->mapTo(window.top(), QPoint(chip->width(), chip->height() / 2));
    };
    std::stable_sort(chips.begin(), chips.end(), [&](const AppSelectionChip *a, const AppSelectionChip *b) {
        const QPoint pa = at(a);
        const QPoint pb = at(b);
        // Smaller y comes first, and on the same line the larger x, since the text runs from right
        // to left. The test thus follows what is seen and not the order in which the chips were
        // created.
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() > pb.x();
    });
    QStringList read;
    for (const AppSelectionChip *chip : chips)
        read << withoutNonJoiners(chip->text());
    EXPECT_EQ(read,
              (QStringList{u"شنبه"_s, u"یکشنبه"_s, u"دوشنبه"_s, u"سهشنبه"_s, u"چهارشنبه"_s, u"پنجشنبه"_s, u"جمعه"_s}));
    // Saturday and Friday off: the stored numbers stay 1 Monday … 7 Sunday.
    chips.first()->click();
    chips.last()->click();
    settle();
    window.top()->findChildren<AppTextField *>().first()->setText(u"پیاده‌روی"_s);
    window.buttonInTop(u"ذخیره"_s)->click();
    testing::pumpUntil([&] { return window.top() == nullptr && !page->cubit()->state().isBusy(); });
    EXPECT_EQ(script.lastDays, (QList<int>{1, 2, 3, 4, 7}));
    EXPECT_TRUE(habit.done());
}

TEST_F(SharedLifePageTest, AtTheEndOfEachScrolledTabTheLastRowEndsAboveThePill)
{
    // Thirty entries of each kind make the lists taller than the window. Events start 20 hours
    // apart, from 5 to 585 hours after now, so they spread over many days and the calendar gets
    // its day headers too.
    for (int i = 0; i < 30; ++i) {
        script.tasks.append(PartnerSharedTask{.id = u"t%1"_s.arg(i), .title = u"کار %1"_s.arg(i)});
        const DateTime start = sharedPageNow.add(std::chrono::hours(5 + 20 * i));
        script.events.append(PartnerSharedEvent{.id = u"e%1"_s.arg(i),
                                                .title = u"برنامه %1"_s.arg(i),
                                                .startsAt = start.toUtc(),
                                                .endsAt = start.add(std::chrono::hours(1)).toUtc()});
        script.goals.append(PartnerSharedGoal{.id = u"g%1"_s.arg(i), .title = u"هدف %1"_s.arg(i), .progress = i});
    }
    script.today = PartnerSharedToday{.tasks = script.tasks.mid(0, 12), .events = script.events.mid(0, 12)};
    // Climbs from the content through its parents to the nearest scroll area, starting with the
    // widget itself, and gives null when there is none.
    const auto scrollOf = [](QWidget *content) -> QScrollArea * {
        for (QWidget *w = content; w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w))
                return area;
        return nullptr;
    };
    struct Case {
        const char *name;
        // A function rather than a finished page, so each page is built inside the loop, for its
        // own window and after the script has been filled.
        std::function<QWidget *()> build;
        // The scroll area of what the page shows.
        std::function<QScrollArea *(QWidget *)> scroll;
    };
    // Takes the content getter as a member pointer, so the three tabs share one recipe. The cast
    // back in the scroll function holds because the same case's build function made the page.
    const auto tab = [&](const char *name, PartnerSharedLifePage::Tab shown,
                         QWidget *(PartnerSharedLifePage::*content)() const) {
        return Case{name,
                    [this, shown]() -> QWidget * {
                        auto *page = new PartnerSharedLifePage(loadedMachine(), clock);
                        page->showTab(shown);
                        return page;
                    },
                    [scrollOf, content](QWidget *page) {
                        return scrollOf((static_cast<PartnerSharedLifePage *>(page)->*content)());
                    }};
    };
    const QList<Case> cases{tab("today", PartnerSharedLifePage::Tab::today, &PartnerSharedLifePage::todayContent),
                            tab("tasks", PartnerSharedLifePage::Tab::tasks, &PartnerSharedLifePage::tasksTab),
                            tab("calendar", PartnerSharedLifePage::Tab::calendar, &PartnerSharedLifePage::calendarTab),
                            {"growth",
                             [this]() -> QWidget * {
                                 return new PartnerSharedGrowthPage(loadedMachine(), clock,
                                                                    PartnerSharedGrowthPage::Ownership::owned);
                             },
                             [](QWidget *page) { return page->findChild<QScrollArea *>(); }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so neither the scroll position nor the pill carries over from the
        // page before.
        testing::PillWindow shown(1400, 900);
        QWidget *page = c.build();
        shown.host->setContent(page);
        settle();
        QScrollArea *scroll = c.scroll(page);
        ASSERT_TRUE(scroll);
        // With a page that fits without scrolling, the last row need not come near the pill, and
        // the check below would prove nothing.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the tab must scroll";
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // The first result is dropped: events get a chance to run after it, and the value measured
        // again afterwards is the one that counts.
        shown.contentOverlapAtEnd(scroll);
        settle();
        // Zero or less means that the last row ends at or above the pill's edge.
        EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
    }
}

TEST(SharedCalendarRowsTest, EventsGroupUnderTheirLocalStartDay_ADividerAfterEachDayButTheLast)
{
    // Runs from 10:00 on the 14th to 11:00 on the 15th; it is listed once, under the day it
    // started.
    const PartnerSharedEvent ongoing{
        .id = u"ongoing"_s, .startsAt = sharedPageNow.add(-24h), .endsAt = sharedPageNow.add(1h)};
    const PartnerSharedEvent first{
        .id = u"first"_s, .startsAt = sharedPageNow.add(1h), .endsAt = sharedPageNow.add(2h)};
    const PartnerSharedEvent second{
        .id = u"second"_s, .startsAt = sharedPageNow.add(3h), .endsAt = sharedPageNow.add(4h)};
    const QList<SharedCalendarRow> rows = sharedCalendarRows({ongoing, first, second});
    QStringList shape;
    // A row is either a day header or an event, so the day is tested before the event is read. A
    // bar marks an event that closes its day.
    for (const SharedCalendarRow &row : rows)
        shape << (row.day ? row.day->toString().left(10) : row.event->id + (row.endsDay ? u"|"_s : QString()));
    // "ongoing" has a bar as the one event of the 14th. "first" has none because its day goes on,
    // and "second" has none because no day follows.
    EXPECT_EQ(shape, (QStringList{u"2025-06-14"_s, u"ongoing|"_s, u"2025-06-15"_s, u"first"_s, u"second"_s}));
    // The 14th is the day before now, and it gets the full weekday date, not a relative word like
    // those for today and tomorrow.
    EXPECT_EQ(sharedDayHeader(*rows[0].day, sharedPageNow),
              DateFormatter::format(*rows[0].day, AppDateFormatStyle::weekdayLong));
}

} // namespace
} // namespace vevuvi
