/*
 * Tests the command palette at two levels. The search functions are checked directly on a list of
 * commands: which positions match a query, and which part of a title is highlighted. The dialog is
 * then opened through the overlay host and driven with key events and clicks, and its results,
 * selection and closing are observed. A tracked coroutine reports when the palette has closed,
 * which lets the tests tell closing from running a command. Results are positions in the command
 * list, whereas the selection is an index into the results.
 */
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/palette/command_palette.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include "../overlay/overlay_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::OverlayTest;
using testing::track;

// The shell's list as the main navigation shell's destinations give it, plus the five fixed commands.
QList<CommandPaletteAction> shellCommands(std::vector<QString> *ran = nullptr)
{
    // Builds one callback per command. Each holds its own copy of the name but just a pointer to
    // the list, so that list must outlive the commands. With a null pointer the callback does
    // nothing.
    const auto record = [ran](QString name) {
        return [ran, name] {
            if (ran)
                ran->push_back(name);
        };
    };
    QList<CommandPaletteAction> commands;
    // These take positions 0 to 3 and the fixed commands follow at 4 to 8, nine in all. Tests
    // below count on this order.
    for (const QString &label : {u"امروز"_s, u"برنامه"_s, u"روند"_s, u"زندگی"_s}) {
        commands.append({u"رفتن به "_s + label,
                         u"بازکردن بخش "_s + label,
                         std::nullopt,
                         u"dashboard_rounded"_s,
                         record(label),
                         {label, u"صفحه"_s, u"بخش"_s}});
    }
    commands.append({u"کار جدید"_s,
                     u"ساخت سریع یک کار جدید"_s,
                     u"Ctrl/⌘ N"_s,
                     u"add_task_rounded"_s,
                     record(u"task"_s),
                     {u"کار"_s, u"وظیفه"_s, u"task"_s}});
    commands.append({u"شروع تمرکز"_s,
                     u"بازکردن تنظیمات جلسه تمرکز"_s,
                     u"Ctrl/⌘ ⇧ F"_s,
                     u"center_focus_strong_rounded"_s,
                     record(u"focus"_s),
                     {u"پومودورو"_s, u"تایمر"_s, u"focus"_s}});
    commands.append({u"بازکردن تقویم"_s,
                     u"مشاهده برنامه روزها"_s,
                     u"Ctrl/⌘ ⇧ C"_s,
                     u"calendar_month_rounded"_s,
                     record(u"calendar"_s),
                     {u"تاریخ"_s, u"رویداد"_s, u"calendar"_s}});
    commands.append({u"راهنمای این صفحه"_s,
                     u"توضیح بخش فعلی و دسترسی به راهنماها"_s,
                     u"F1"_s,
                     u"help_outline_rounded"_s,
                     record(u"help"_s),
                     {u"راهنما"_s, u"آموزش"_s, u"help"_s}});
    commands.append({u"تنظیمات"_s,
                     u"مدیریت ظاهر و تنظیمات برنامه"_s,
                     u"Ctrl/⌘ ,"_s,
                     u"settings_rounded"_s,
                     record(u"settings"_s),
                     {}});
    return commands;
}

// Turns positions back into titles, without non-joiners, so that expected titles can be written
// without them.
QStringList titlesOf(const QList<CommandPaletteAction> &commands, const QList<int> &positions)
{
    QStringList titles;
    for (int i : positions)
        titles.append(withoutNonJoiners(commands.at(i).title));
    return titles;
}

// One query with the titles it should find, in list order. An empty highlight means that the first
// title found has no match in its own text.
struct SearchCase {
    QString query;
    QStringList titles;
    // The highlight of the first result's title.
    std::optional<std::pair<int, int>> highlight;
};

TEST(CommandPaletteSearchTest, FiltersByContainmentInOrderAndHighlightsTheTitleOnly)
{
    const QList<CommandPaletteAction> commands = shellCommands();
    const QStringList destinations{u"رفتن به امروز"_s, u"رفتن به برنامه"_s, u"رفتن به روند"_s, u"رفتن به زندگی"_s};
    // Highlights are a start and a length in the title. In the third case seven letters and a
    // space come before the match, so it starts at 8 and is 5 long. A query of spaces alone must
    // give the same list as an empty one.
    const std::vector<SearchCase> cases = {
        // A keyword match, in any case and with spaces around: the title stays plain.
        {u" TASK "_s, {u"کار جدید"_s}, std::nullopt},
        // Keyword and subtitle matches, in list order.
        {u"بخش"_s, destinations + QStringList{u"راهنمای این صفحه"_s}, std::nullopt},
        {u"تقویم"_s, {u"بازکردن تقویم"_s}, std::pair{8, 5}},
        // Contained in the middle of a title: only there is it bold.
        {u"تمرکز"_s, {u"شروع تمرکز"_s}, std::pair{5, 5}},
        {u"زندگ"_s, {u"رفتن به زندگی"_s}, std::pair{8, 4}},
        {u"   "_s, titlesOf(commands, CommandPaletteSearch::filter(commands, QString())), std::nullopt},
        {u"qqq"_s, {}, std::nullopt},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const QList<int> found = CommandPaletteSearch::filter(commands, c.query);
        EXPECT_EQ(titlesOf(commands, found), c.titles);
        // An empty result has no first title to look at, and first() must not be called on an
        // empty list.
        if (!found.isEmpty())
            EXPECT_EQ(CommandPaletteSearch::highlightRange(commands.at(found.first()).title, c.query), c.highlight);
    }
    EXPECT_EQ(CommandPaletteSearch::filter(commands, QString()).size(), commands.size());
}

TEST(CommandPaletteSearchTest, HighlightsTheFirstOccurrenceAndLooksPastNonJoiners)
{
    EXPECT_EQ(CommandPaletteSearch::highlightRange(u"کار و کار"_s, u"کار"_s), (std::pair{0, 3}));
    // Case is ignored: "Open " takes 5 characters, so "CAL" matches at 5 with length 3.
    EXPECT_EQ(CommandPaletteSearch::highlightRange(u"Open Calendar"_s, u"CAL"_s), (std::pair{5, 3}));
    // Typed without the non-joiner, the match still covers it in the title.
    const QString title = u"پاک\u200Cکردن همه"_s;
    // The query has 7 letters, but the range counts in the title as stored: 3 letters, the
    // non-joiner and 4 more letters make 8.
    EXPECT_EQ(CommandPaletteSearch::highlightRange(title, u"پاککردن"_s), (std::pair{0, 8}));
    EXPECT_TRUE(CommandPaletteSearch::matches({title, QString(), std::nullopt, QString(), {}, {}}, u"پاککردن"_s));
    // Without the non-joiner the match would start at 4. The start has to be moved back to the
    // stored title, where it is 5.
    EXPECT_EQ(CommandPaletteSearch::highlightRange(title, u"ردن ه"_s), (std::pair{5, 5}));
}

class CommandPaletteTest : public OverlayTest {
protected:
    // Sets a known theme after the base setup, since the highlight test compares a colour with the
    // theme's primary.
    void SetUp() override
    {
        OverlayTest::SetUp();
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    }

    // Tests may end with a palette still open, so everything is dismissed and given a turn before
    // the base fixture goes.
    void TearDown() override
    {
        host->dismissAll();
        QApplication::processEvents();
        OverlayTest::TearDown();
    }

    // Opens the palette on the host and finds its dialog under the top surface. The dialog field
    // is replaced on each call and is null if nothing opened, so tests assert it before use. The
    // outcome returned becomes done when the palette closes.
    testing::Outcome<bool> open(QList<CommandPaletteAction> commands)
    {
        auto outcome = track(opened(host, std::move(commands)));
        QApplication::processEvents();
        dialog = host->topSurface() ? host->topSurface()->findChild<CommandPaletteDialog *>() : nullptr;
        return outcome;
    }

    // Wraps the palette's task, which has no value, in one that returns true, so that track() has
    // a result to hold. The commands are taken by value because a coroutine keeps its own copy of
    // such parameters while it is suspended.
    static QCoro::Task<bool> opened(QWidget *context, QList<CommandPaletteAction> commands)
    {
        QCoro::Task<> palette = showCommandPalette(context, std::move(commands));
        co_await std::move(palette);
        co_return true;
    }

    // Sends a press and a release straight to the search field, where a user's keys would arrive.
    // sendEvent() delivers at once, so the direct effects can be checked without turning the event
    // loop.
    void key(Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(dialog->searchField(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(dialog->searchField(), &release);
    }

    // Goes from the selection to the command's position and then to its row. Needs at least one
    // result, as at() must not be given an index out of range.
    QString selectedTitle() const
    {
        const int position = dialog->results().at(dialog->selectedIndex());
        return withoutNonJoiners(dialog->rowFor(position)->title());
    }

    CommandPaletteDialog *dialog = nullptr;
};

TEST_F(CommandPaletteTest, OpensOverTheWindowWithTheFieldFocusedAndEverythingListed)
{
    auto done = open(shellCommands());
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(dialog->geometry(), host->rect());
    // Fixed by the size of the fixture's window: the left edge at 172 and the width of 680 end at
    // 852.
    EXPECT_EQ(dialog->card()->geometry(), QRect(172, 90, 680, 620));
    EXPECT_TRUE(dialog->searchField()->hasFocus());
    EXPECT_PERSIAN_EQ(dialog->searchField()->placeholderText(), u"جستجو یا اجرای فرمان…"_s);
    EXPECT_PERSIAN_EQ(host->topSurface()->barrier()->accessibleName(), u"بستن جستجو و فرمان‌ها"_s);
    EXPECT_EQ(dialog->results().size(), 9);
    EXPECT_EQ(dialog->selectedIndex(), 0);
    EXPECT_FALSE(dialog->clearAction()->isVisible());
    // The key hints start with a Latin word and still read right to left.
    EXPECT_EQ(dialog->footerText()->layoutDirection(), Qt::RightToLeft);
    EXPECT_PERSIAN_EQ(dialog->footerText()->text(),
                      u"Ctrl/⌘ + K برای فرمان‌ها • ↑/↓ انتخاب • Enter اجرا"_s);

    // In a small window the card keeps 24 to the sides and 40 above and below.
    resizeWindow(500, 400);
    // 500 - 2 * 24 gives the width of 452, and 400 - 2 * 40 the height of 320.
    EXPECT_EQ(dialog->card()->geometry(), QRect(24, 40, 452, 320));

    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(done.done());
    EXPECT_FALSE(host->hasModal());
}

TEST_F(CommandPaletteTest, ArrowsClampIgnoreRepeatsAndTypingGoesBackToTheFirstResult)
{
    auto done = open(shellCommands());
    ASSERT_NE(dialog, nullptr);
    key(Qt::Key_Up);
    EXPECT_EQ(dialog->selectedIndex(), 0);
    key(Qt::Key_Down);
    key(Qt::Key_Down, true); // held: moves once
    EXPECT_EQ(dialog->selectedIndex(), 1);
    // Twelve presses from index 1 would reach 13, but the selection stops at 8, the last of nine.
    for (int i = 0; i < 12; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(dialog->selectedIndex(), 8);
    EXPECT_PERSIAN_EQ(selectedTitle(), u"تنظیمات"_s);
    // After the frame, the selected row is in view.
    QApplication::processEvents();
    const QWidget *row = dialog->rowFor(dialog->results().at(8));
    // The row moves with the scrolled content, so its rectangle is mapped into the viewport before
    // asking whether it is visible.
    const QRect inViewport(row->mapTo(dialog->resultArea()->viewport(), QPoint(0, 0)), row->size());
    EXPECT_TRUE(dialog->resultArea()->viewport()->rect().contains(inViewport));
    EXPECT_TRUE(dialog->rowFor(dialog->results().at(8))->isSelected());

    // The selection was at 8, beyond the five results of this query, so it must go back to the
    // start.
    dialog->searchField()->setText(u"بخش"_s);
    EXPECT_EQ(dialog->selectedIndex(), 0);
    EXPECT_EQ(dialog->results().size(), 5);
    EXPECT_TRUE(dialog->clearAction()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Two steps down from 0 give index 2. The four destinations come first in these results, so
    // this is the third of them.
    EXPECT_PERSIAN_EQ(selectedTitle(), u"رفتن به روند"_s);
    dialog->clearAction()->trigger();
    EXPECT_TRUE(dialog->searchField()->text().isEmpty());
    EXPECT_EQ(dialog->selectedIndex(), 0);
    EXPECT_EQ(dialog->results().size(), 9);
}

TEST_F(CommandPaletteTest, HighlightsTheMatchInTheTitleInBoldPrimary)
{
    auto done = open(shellCommands());
    ASSERT_NE(dialog, nullptr);
    dialog->searchField()->setText(u"تقویم"_s);
    ASSERT_EQ(dialog->results().size(), 1);
    CommandPaletteRow *row = dialog->rowFor(dialog->results().first());
    const QList<QTextLayout::FormatRange> formats = row->titleFormats();
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats.first().start, 8);
    EXPECT_EQ(formats.first().length, 5);
    EXPECT_EQ(formats.first().format.fontWeight(), QFont::Bold);
    EXPECT_EQ(formats.first().format.foreground().color(), AppTheme::of(row).colorScheme.primary);

    // Found by its keyword alone, so the title must carry no highlight, not even the one left from
    // the query before.
    dialog->searchField()->setText(u"task"_s);
    EXPECT_TRUE(dialog->rowFor(dialog->results().first())->titleFormats().isEmpty());
}

TEST_F(CommandPaletteTest, NothingFoundShowsTheMessageAndEnterRunsNothing)
{
    std::vector<QString> ran;
    auto done = open(shellCommands(&ran));
    ASSERT_NE(dialog, nullptr);
    dialog->searchField()->setText(u"qqq"_s);
    EXPECT_TRUE(dialog->results().isEmpty());
    EXPECT_TRUE(dialog->emptyText()->isVisible());
    EXPECT_FALSE(dialog->resultArea()->isVisible());
    EXPECT_PERSIAN_EQ(dialog->emptyText()->text(), u"نتیجه‌ای پیدا نشد."_s);
    // With no results there is no row to move to or to run, so neither key may index the empty
    // list or close the palette.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(done.done());
    EXPECT_TRUE(host->hasModal());
}

TEST_F(CommandPaletteTest, EscapeAndAPressOutsideTheCardCloseWithoutRunning)
{
    std::vector<QString> ran;
    {
        auto done = open(shellCommands(&ran));
        ASSERT_NE(dialog, nullptr);
        key(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(done.done());
    }
    {
        auto done = open(shellCommands(&ran));
        ASSERT_NE(dialog, nullptr);
        // The dialog covers the whole host, and this point near its corner lies outside the card.
        testing::clickWidget(dialog, QPoint(10, 10));
        QApplication::processEvents();
        EXPECT_TRUE(done.done());
        // A press on the card itself keeps it open.
        auto again = open(shellCommands(&ran));
        // The point is relative to the card and well within it. The palette stays open here and is
        // dismissed in TearDown().
        testing::clickWidget(dialog->card(), QPoint(300, 300));
        QApplication::processEvents();
        EXPECT_FALSE(again.done());
    }
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandPaletteTest, RunningClosesFirstThenCallsTheActionOnTheNextTurn)
{
    // The flags start with the opposite of what is expected, so they pass only if the action
    // really set them.
    bool modalWhenRun = true;
    bool closedWhenRun = false;
    int runs = 0;
    QList<CommandPaletteAction> commands = shellCommands();
    // Declared before the action because the action captures it by reference, and filled by open()
    // before any key can run the command.
    testing::Outcome<bool> done;
    commands.last().action = [&] {
        ++runs;
        modalWhenRun = host->hasModal();
        closedWhenRun = done.done();
    };
    done = open(commands);
    ASSERT_NE(dialog, nullptr);
    dialog->searchField()->setText(u"تنظیمات"_s);
    // The focus command's subtitle names the settings too.
    ASSERT_EQ(dialog->results().size(), 2);
    // The matches are the focus command at position 5 and the settings at position 8, so the
    // settings are the second result.
    key(Qt::Key_Down);
    ASSERT_PERSIAN_EQ(selectedTitle(), u"تنظیمات"_s);
    key(Qt::Key_Enter);
    // Enter has already closed the palette here, but the action waits for the next turn. A command
    // that opens its own surface therefore does not meet the palette's.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(host->hasModal());
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(modalWhenRun);
    EXPECT_TRUE(closedWhenRun);

    // A tap on a row runs its command the same way.
    std::vector<QString> ran;
    auto second = open(shellCommands(&ran));
    // rowFor() takes a position in the command list, and position 1 is the second destination.
    testing::clickWidget(dialog->rowFor(1));
    QApplication::processEvents();
    EXPECT_EQ(ran, std::vector<QString>{u"برنامه"_s});
    EXPECT_TRUE(second.done());
}

// Combines the two motion switches with the expected transition length and whether the card scales
// and shifts during it.
struct TransitionCase {
    const char *name;
    bool platformReduce;
    bool treeDisabled;
    std::chrono::milliseconds length;
    bool moves;
};

TEST_F(CommandPaletteTest, ThePlatformSwitchSetsTheLengthAndTheTreeSwitchOnlyTheMovement)
{
    // Turning motion off for the tree keeps the 260 ms transition but holds the card still. The
    // platform switch cuts the length to zero, so nothing is left to animate.
    const TransitionCase cases[] = {
        {"motion", false, false, 260ms, true},
        {"tree disabled", false, true, 260ms, false},
        {"platform off", true, false, 0ms, false},
    };
    for (const TransitionCase &c : cases) {
        SCOPED_TRACE(c.name);
        AppMotionPolicy::setPlatformReduceMotion(c.platformReduce);
        AppMotionPolicy::setAnimationsDisabled(window.get(), c.treeDisabled);
        auto done = open(shellCommands());
        ASSERT_NE(dialog, nullptr);
        AppMotionController *progress = dialog->transitionController();
        // With no length there is no running animation to inspect, and the card must be fully
        // opaque at once.
        if (c.length.count() == 0) {
            EXPECT_FALSE(progress->isAnimating());
            EXPECT_DOUBLE_EQ(dialog->cardEffect()->opacity(), 1.0);
        } else {
            ASSERT_TRUE(progress->isAnimating());
            EXPECT_EQ(progress->animation()->duration(), int(c.length.count()));
            // Opening has already turned the event loop, so some time may have passed. Going back
            // to 0 makes the starting values exact.
            progress->animation()->setCurrentTime(0);
            EXPECT_DOUBLE_EQ(dialog->cardEffect()->scale(), c.moves ? 0.985 : 1.0);
            // Compares two truth values: a moving card starts above its place, with a negative
            // offset, and a still one must not.
            EXPECT_EQ(dialog->cardEffect()->offset().y() < 0, c.moves);
            EXPECT_EQ(dialog->cardEffect()->scaleOrigin(), QPointF(0.5, 0));
            // Finishes the opening, so that closing starts from a fully shown card.
            progress->jumpToEnd();
        }
        dialog->closePalette();
        QApplication::processEvents();
        EXPECT_TRUE(done.done());
        EXPECT_FALSE(host->hasModal());
        // The window is shared by all the cases, so the switch is cleared before the next one.
        AppMotionPolicy::setAnimationsDisabled(window.get(), false);
    }
    // The last case turned this off or on for the whole process, so it is set to a fixed value
    // before the test ends.
    AppMotionPolicy::setPlatformReduceMotion(true);
    // What is still leaving goes by itself.
    testing::pumpTurns(320);
}

} // namespace
} // namespace vevuvi
