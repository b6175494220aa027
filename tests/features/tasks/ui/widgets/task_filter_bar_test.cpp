/*
 * Runs a TaskFilterBar in an OverlayWindow, with a stub in place of the goal selector, and checks
 * which filters it reports to its owner. makeBar stores each report in reported and does not echo
 * it, so a test that wants the bar to show a result calls setFilter itself. openFilters starts the
 * asynchronous filter sheet, clicks change its working copy, and apply() or a dismissal ends it.
 * The stub is installed before each test and removed after it.
 */
#include "features/tasks/ui/widgets/task_filter_bar.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/tasks/domain/entities/task_enums.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// The goal selector as two buttons: "goal g1" and "without goal"; the value it was built
// with is kept.
class ButtonGoalWidgets final : public GoalWidgets {
public:
    // Each button reports the id and the flag as a pair: {g1, false} or {none, true}, so one
    // choice replaces the other. The connections use box as context and end with it, along with
    // their copies of onChanged.
    QWidget *filterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged, const QString &,
                            QWidget *parent) override
    {
        // Appended on each call, so after a rebuild the first entry is still the value the sheet
        // opened with.
        built << value;
        auto *box = new QWidget(parent);
        auto *column = new QVBoxLayout(box);
        auto *goal = new QPushButton(u"goal g1"_s, box);
        QObject::connect(goal, &QPushButton::clicked, box, [onChanged] { onChanged({u"g1"_s, false}); });
        auto *without = new QPushButton(u"without goal"_s, box);
        QObject::connect(without, &QPushButton::clicked, box, [onChanged] { onChanged({std::nullopt, true}); });
        column->addWidget(goal);
        column->addWidget(without);
        return box;
    }
    // Fills in the interface, as do the next two overrides. It returns a real widget owned by the
    // parent, so a caller has something to place in a layout.
    QWidget *referenceLabel(const std::optional<QString> &, const std::optional<QString> &, bool, int,
                            QWidget *parent) override
    {
        return new QWidget(parent);
    }
    QWidget *linkFields(std::optional<QString>, std::optional<QString>, GoalChanged, GoalChanged, const QString &,
                        QWidget *parent) override
    {
        return new QWidget(parent);
    }
    QCoro::Task<bool> confirmLinkChange(QWidget *, QString, QString, std::optional<QString>,
                                        std::optional<QString>) override
    {
        // Agrees at once without asking.
        co_return true;
    }

    QList<GoalFilterValue> built;
};

class TaskFilterBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        goals = std::make_shared<ButtonGoalWidgets>();
        GoalWidgets::setCurrent(goals);
    }
    void TearDown() override
    {
        // A failed ASSERT can leave the sheet open. Dismissing it and settling lets the pending
        // showFilters() finish while the bar and the goal stub still exist; the stub is cleared
        // last.
        if (filters && !filters->done() && window.top())
            window.top()->dismiss();
        OverlayWindow::settle();
        GoalWidgets::setCurrent(nullptr);
    }

    TaskFilterBar *makeBar(TaskFilter start = {})
    {
        bar = new TaskFilterBar(start, [this](TaskFilter f) { reported << f; });
        window.setContent(bar);
        return bar;
    }

    void openFilters()
    {
        // emplace destroys the previous run, so an earlier sheet should be finished before another
        // is opened.
        filters.emplace(bar->showFilters());
        OverlayWindow::settle();
        // Leaves this helper only; the calling test continues.
        ASSERT_NE(window.top(), nullptr);
    }

    // Needs an open sheet, because it uses window.top() unchecked. Chips are found by their
    // visible label, and the result is null when none matches.
    AppSelectionChip *chip(TaskStatus status) const
    {
        for (AppSelectionChip *c : window.top()->findChildren<AppSelectionChip *>()) {
            if (samePersianText(c->text(), taskStatusLabel(status)))
                return c;
        }
        return nullptr;
    }

    void clickInTop(const QString &text) const
    {
        for (QPushButton *b : window.top()->findChildren<QPushButton *>()) {
            if (b->text() == text) {
                b->click();
                return;
            }
        }
        // A missing button is recorded as a failure without ending the test, so later checks may
        // fail as a result.
        ADD_FAILURE() << "no " << text.toStdString();
    }

    void apply()
    {
        AppButton *button = window.buttonInTop(u"اعمال"_s);
        ASSERT_NE(button, nullptr);
        button->click();
        // The click only starts the closing. The sheet has to finish before done() is true and
        // reported can be read.
        OverlayWindow::settle();
        EXPECT_TRUE(filters->done());
    }

    OverlayWindow window{1100};
    std::shared_ptr<ButtonGoalWidgets> goals;
    TaskFilterBar *bar = nullptr;
    QList<TaskFilter> reported;
    // Declared last and so destroyed first, while the window and the bar it works on are still
    // alive.
    std::optional<Running<void>> filters;
};

TEST_F(TaskFilterBarTest, TypingThenDeleting_ReportsEachEditAsTyped)
{
    TaskFilter start;
    // The bar has no control for this field, so it shows whether a report is built on the start
    // filter or from scratch.
    start.priorities = {TaskPriority::high};
    makeBar(start);
    EXPECT_FALSE(bar->isSearchOpen());
    EXPECT_EQ(bar->findChild<QWidget *>(u"task-search-hidden"_s)->isVisible(), true);
    bar->toggleSearch();
    ASSERT_NE(bar->searchLine(), nullptr);
    EXPECT_TRUE(bar->findChild<QWidget *>(u"task-search"_s)->isVisible());
    bar->searchLine()->insert(u"a"_s);
    bar->searchLine()->backspace();
    // One report per edit with no delay or merging: first "a", then the empty text.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0].query, u"a"_s);
    EXPECT_EQ(reported[1].query, QString());
    // Fields the bar does not edit pass through.
    EXPECT_TRUE(reported[0].priorities.contains(TaskPriority::high));
}

TEST_F(TaskFilterBarTest, SpacesQuery_IsReportedButCountsAsNoSearch)
{
    makeBar();
    bar->toggleSearch();
    bar->searchLine()->insert(u"   "_s);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].query, u"   "_s);
    // The summary and the badge follow the filter the owner sets, so the report is handed back
    // first.
    bar->setFilter(reported[0]);
    // Three spaces give the same hint as no query at all, while a single "x" below switches to the
    // active text.
    EXPECT_PERSIAN_EQ(bar->summaryText(), u"جست‌وجو و فیلتر فقط وقتی لازم است."_s);
    EXPECT_FALSE(bar->filterButton()->isBadgeVisible());

    TaskFilter typed;
    typed.query = u"x"_s;
    bar->setFilter(typed);
    EXPECT_PERSIAN_EQ(bar->summaryText(), u"جست‌وجو فعال"_s);
}

TEST_F(TaskFilterBarTest, TwoStatusesAndAGoal_BadgeThreeAndSummary)
{
    makeBar();
    openFilters();
    // Clicks change the sheet's working copy, and a second status adds to the first instead of
    // replacing it.
    chip(TaskStatus::planned)->click();
    chip(TaskStatus::inProgress)->click();
    EXPECT_TRUE(chip(TaskStatus::planned)->isSelected());
    clickInTop(u"goal g1"_s);
    EXPECT_TRUE(reported.isEmpty()); // nothing until it is applied
    apply();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].goalId, u"g1"_s);
    EXPECT_FALSE(reported[0].onlyWithoutGoal);
    bar->setFilter(reported[0]);
    // Two statuses and one goal make 3.
    EXPECT_EQ(bar->filterButton()->badgeText(), u"۳"_s);
    EXPECT_PERSIAN_EQ(
        bar->summaryText(),
        u"برنامه‌ریزی‌شده · در حال انجام · یک هدف انتخاب شده"_s);

    TaskFilter searched = reported[0];
    // The query adds a part in front of the others; the rest of the summary stays as it was.
    searched.query = u"q"_s;
    EXPECT_PERSIAN_EQ(
        TaskFilterBar::compactSummary(searched),
        u"جست‌وجو فعال · برنامه‌ریزی‌شده · در حال انجام · یک هدف انتخاب شده"_s);
}

// Each case starts from the opposite goal state. In the first, g9 without the flag becomes no goal
// with the flag; in the second, the flag is cleared as g1 is set. Changing just one of the two
// would leave a filter that asks for a goal and for none.
TEST_F(TaskFilterBarTest, GoalChoices_SetGoalAndFlagTogether)
{
    struct Case {
        std::optional<QString> goalId;
        bool withoutGoal;
        QString choice;
        std::optional<QString> expectedGoal;
        bool expectedWithout;
        GoalFilterValue shownValue;
    };
    const Case cases[] = {
        {u"g9"_s, false, u"without goal"_s, std::nullopt, true, {u"g9"_s, false}},
        {std::nullopt, true, u"goal g1"_s, u"g1"_s, false, {std::nullopt, true}},
    };
    makeBar();
    for (const Case &c : cases) {
        TaskFilter start;
        start.goalId = c.goalId;
        start.onlyWithoutGoal = c.withoutGoal;
        bar->setFilter(start);
        reported.clear();
        // Emptied for each case, so that first() below is the value passed when this case's sheet
        // opened.
        goals->built.clear();
        openFilters();
        ASSERT_FALSE(goals->built.isEmpty());
        EXPECT_EQ(goals->built.first(), c.shownValue);
        clickInTop(c.choice);
        apply();
        ASSERT_EQ(reported.size(), 1) << c.choice.toStdString();
        EXPECT_EQ(reported[0].goalId, c.expectedGoal);
        EXPECT_EQ(reported[0].onlyWithoutGoal, c.expectedWithout);
        // The goal part counts once in either form, as an id or as the flag.
        EXPECT_EQ(bar->filterButton()->badgeCount(), 1);
    }
}

TEST_F(TaskFilterBarTest, ClearThenDismiss_ReportsNothing_ClearThenApplyKeepsQuery)
{
    TaskFilter start;
    start.query = u"book"_s;
    start.statuses = {TaskStatus::completed};
    start.goalId = u"g1"_s;
    makeBar(start);
    EXPECT_TRUE(bar->isSearchOpen()); // a query opens the search at creation
    openFilters();
    // Clears the working copy; the bar's own filter stays until the sheet is applied.
    window.buttonInTop(u"پاک کردن فیلترها"_s)->click();
    EXPECT_FALSE(chip(TaskStatus::completed)->isSelected());
    EXPECT_TRUE(window.top()->isDismissible());
    window.top()->dismiss();
    OverlayWindow::settle();
    EXPECT_TRUE(filters->done());
    EXPECT_TRUE(reported.isEmpty());
    // One status and one goal make 2: dismissing kept both, and the query "book" is not counted.
    EXPECT_EQ(bar->filterButton()->badgeCount(), 2);

    openFilters();
    EXPECT_TRUE(chip(TaskStatus::completed)->isSelected()); // the working copy started again
    window.buttonInTop(u"پاک کردن فیلترها"_s)->click();
    apply();
    ASSERT_EQ(reported.size(), 1);
    // Clearing empties the statuses and the goal but not the search text, which belongs to the bar
    // and not to the sheet.
    EXPECT_EQ(reported[0].query, u"book"_s);
    EXPECT_TRUE(reported[0].statuses.isEmpty());
    EXPECT_FALSE(reported[0].goalId);
}

TEST_F(TaskFilterBarTest, StatusChips_AreTheSixWithoutArchived)
{
    makeBar();
    openFilters();
    QStringList labels;
    for (AppSelectionChip *c : window.top()->findChildren<AppSelectionChip *>())
        labels << withoutNonJoiners(c->text());
    QStringList expected;
    for (TaskStatus s : {TaskStatus::inbox, TaskStatus::planned, TaskStatus::inProgress, TaskStatus::notCompleted,
                         TaskStatus::completed, TaskStatus::cancelled})
        expected << withoutNonJoiners(taskStatusLabel(s));
    EXPECT_EQ(labels, expected);
    EXPECT_FALSE(labels.contains(withoutNonJoiners(taskStatusLabel(TaskStatus::archived))));
    // The window is 1100 wide, so the panel is held to a maximum width instead of filling it.
    EXPECT_LE(window.top()->panelGeometry().width(), 560);
}

TEST_F(TaskFilterBarTest, OwnerQueries_FollowTheField)
{
    makeBar();
    TaskFilter owner;
    owner.query = u"milk"_s;
    bar->setFilter(owner);
    EXPECT_TRUE(bar->isSearchOpen()); // a non-blank query from the owner opens it
    EXPECT_EQ(bar->searchLine()->text(), u"milk"_s);
    // The cursor sits after the four letters of "milk", so typing continues at the end.
    EXPECT_EQ(bar->searchLine()->cursorPosition(), 4);
    bar->setFilter(TaskFilter{});
    EXPECT_TRUE(bar->isSearchOpen()); // emptied but still open
    EXPECT_EQ(bar->searchLine()->text(), QString());
    // Filters set by the owner are not reported back, which would otherwise send the owner its own
    // change.
    EXPECT_TRUE(reported.isEmpty());

    bar->searchLine()->insert(u"z"_s);
    bar->toggleSearch(); // closing with text clears it and reports the empty query
    EXPECT_FALSE(bar->isSearchOpen());
    // Two reports: "z" from typing and the empty query from closing.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[1].query, QString());
    // With the search closed, the button offers to open it again.
    EXPECT_EQ(bar->searchButton()->toolTip(), u"جست‌وجوی کارها"_s);
}

} // namespace
} // namespace vevuvi
