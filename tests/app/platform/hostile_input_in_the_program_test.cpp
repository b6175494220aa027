// Hostile input typed or pasted into the running program's editors: the configured container,
// a store in a temporary folder, the account's shell scope of a signed-in user and the
// program's page registry. Every case ends stored whole or refused with the rule's Persian
// message, never cut or mangled on the way.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/datetime/date_calendar_system.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/ui/pages/task_editor_page.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Expected in both the task and the note table: the two editors must refuse a control character or
// half a surrogate pair in the same words.
const QString kInvalidCharacter = u"عنوان شامل نویسهٔ نامعتبر است."_s;
// ascii-digits: the validator's own message
const QString kTaskTitleTooLong = u"عنوان نباید بیشتر از ۱۲۰ نویسه باشد."_s;
const QString kTaskTitleRequired = u"عنوان کار را وارد کنید."_s;
// Returned when there is no message, so that a failed comparison tells silence from a wrong text.
const QString kNothingShown = u"(nothing shown)"_s;

const QChar kLoneHigh(char16_t(0xD83D));

// Reads the current item of the controller that the fixture installs in SetUp, so it is meaningful
// only inside these tests.
QString shownFeedback()
{
    const std::optional<AppFeedbackItem> &item = AppFeedback::controller()->currentItem();
    return item ? item->message : kNothingShown;
}

// `text` as a user's paste reaches the focused widget: on the clipboard, then Ctrl+V.
void paste(QWidget *target, const QString &text)
{
    // The clipboard takes ownership of this object in setMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    runLoop();
}

// Lines of Persian words with their non-joiners, `size` characters in all.
QString longPersianText(qsizetype size)
{
    const QString line =
        u"این یادداشت را می‌نویسم تا فراموش نشود؛ فردا دوباره می‌خوانمش.\n"_s;
    QString text;
    text.reserve(size);
    // Whole lines are added until the size is reached or passed, then the excess is cut. With a
    // line of 60, a size of 100 would give 120 and be cut to 100. The characters each take one
    // UTF-16 unit, so the cut cannot split one.
    while (text.size() < size)
        text += line;
    text.truncate(size);
    return text;
}

// Adds to the program fixture a feedback controller whose current message can be read, an
// activated account, and helpers that open the task editor, save through its button and read back
// what was stored.
class HostileInputInTheProgramTest : public testing::ProgramFixture {
protected:
    // The base goes first, because the clock, the timers and the container used here come from it.
    // The controller runs on those fake timers, so a message does not expire by real time.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers));
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    }

    // The controller is held statically and would outlast this test, together with its clock and
    // timers. It is let go after the pages that might still report to it are down.
    void TearDown() override
    {
        ProgramFixture::TearDown();
        AppFeedback::setController(nullptr);
    }

    QList<Task> storedTasks() { return testing::waitFor(container.get<TaskRepository>()->getTasks()); }

    // The page is sized and shown because the tests give it focus, keys and clicks. The result is
    // null if the route gave no task editor, so callers assert it first.
    TaskEditorPage *openTaskEditor()
    {
        QWidget *page = open(u"/tasks/new"_s);
        page->resize(1000, 800);
        page->show();
        runLoop();
        return findIn<TaskEditorPage>(page);
    }

    // Saves through the editor's button; true when the editor's request finished.
    bool saveTask(TaskEditorPage *editor)
    {
        // A click on a disabled button starts nothing. The wait below would then hold at once and
        // read as a finished save, hence the early false.
        if (!editor->saveButton()->isEnabled())
            return false;
        editor->saveButton()->click();
        // Finished does not mean stored: a refused title ends the request too, and callers have to
        // look at the tasks.
        return testing::pumpUntil([&] { return !editor->pendingRequestId().has_value(); });
    }
};

TEST_F(HostileInputInTheProgramTest, AHundredThousandCharacterPasteIntoANote_IsStoredWholeAndTheEditorStillAnswers)
{
    auto *editor = findIn<NoteEditorPage>(open(u"/notes/new"_s));
    ASSERT_NE(editor, nullptr);
    RichNoteTextEdit *body = editor->bodyField();
    const QString pasted = longPersianText(100'000);

    paste(body, pasted);
    // Checked before the save, so a loss in the widget is not mistaken for a loss in the store.
    ASSERT_EQ(body->toPlainText().size(), pasted.size()) << "the paste was cut in the editor";
    // A keystroke after the paste is answered.
    body->moveCursor(QTextCursor::End);
    QTest::keyClicks(body, u"!"_s);
    // The limit is far above the default, as laying out a text this long takes time.
    ASSERT_TRUE(testing::pumpUntil([&] { return body->toPlainText().endsWith(u'!'); }, 60'000));
    ASSERT_TRUE(editor->isDirty());

    editor->saveButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return !container.get<NoteRepository>()->getNotes().isEmpty(); }, 60'000));
    const QList<Note> stored = container.get<NoteRepository>()->getNotes();
    ASSERT_EQ(stored.size(), 1);
    // The stored content is a rich document, so it is turned back to plain text before it is
    // compared.
    const QString kept = NoteRichDocumentCodec::plainText(stored[0].content());
    // The pasted 100,000 characters and the one typed after them: 100,001.
    EXPECT_EQ(kept.size(), pasted.size() + 1);
    // Compared inside EXPECT_TRUE, so a difference prints the short message and not two texts of
    // that length.
    EXPECT_TRUE(kept == pasted + u'!') << "the stored body differs from the paste";
}

// A row sets either `stored` or `message`: the tests return after checking a stored title and
// reach the message only for a refusal.
struct TitleCase {
    const char *name;
    QString typed;
    // The title stored, or nothing when the save is refused with `message`.
    std::optional<QString> stored;
    QString message;
};

// GoogleTest finds this by argument lookup. Without it a failing case would be printed as the raw
// bytes of the struct.
void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

// Becomes part of the test's name, so the names in a table must be unique and made of letters and
// digits.
std::string caseName(const ::testing::TestParamInfo<TitleCase> &info)
{
    return info.param.name;
}

// One title far beyond the limit of 120 that the message names, and one exactly on it, which must
// be accepted.
const QString kLongTaskTitle = QString(5000, u'ک');
const QString kLongestTaskTitle = QString(120, u'ک');

class TaskTitleInTheProgramTest : public HostileInputInTheProgramTest,
                                  public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TaskTitleInTheProgramTest, APastedTitle_IsStoredWholeOrRefusedWithItsMessage)
{
    const TitleCase &c = GetParam();
    TaskEditorPage *editor = openTaskEditor();
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->titleField()->lineEdit();
    paste(title, c.typed);
    // Holds the field to the exact paste. Otherwise a field that dropped the bad character would
    // make the refusal below look like a fault of the save.
    ASSERT_EQ(title->text(), c.typed) << "the paste was changed in the field";

    // True for the refused titles as well, since their request also finishes.
    ASSERT_TRUE(saveTask(editor));
    const QList<Task> tasks = storedTasks();
    if (c.stored) {
        ASSERT_EQ(tasks.size(), 1) << shownFeedback().toStdString();
        EXPECT_EQ(tasks[0].title(), *c.stored);
        return;
    }
    // The streamed part is evaluated only when the expectation fails, so first() is not called on
    // an empty list.
    EXPECT_TRUE(tasks.isEmpty()) << tasks.first().title().toStdString();
    EXPECT_PERSIAN_EQ(shownFeedback(), c.message);
    // What was pasted stays in the field for the user to mend.
    EXPECT_EQ(title->text(), c.typed);
}

// Control characters and half pairs are refused, while bidi controls are taken out and the rest is
// kept. So U+202E and U+202C around two words leave the two words, but a title of nothing else
// becomes empty and gets the message for a missing title.
INSTANTIATE_TEST_SUITE_P(
    Titles, TaskTitleInTheProgramTest,
    ::testing::Values(TitleCase{"FiveThousandCharacters", kLongTaskTitle, std::nullopt, kTaskTitleTooLong},
                      TitleCase{"TheLongestAllowed", kLongestTaskTitle, kLongestTaskTitle, {}},
                      TitleCase{"ABell", u"خرید\u0007نان"_s, std::nullopt, kInvalidCharacter},
                      TitleCase{"AnEscape", u"\u001Bخرید نان"_s, std::nullopt, kInvalidCharacter},
                      TitleCase{"ALoneSurrogate", u"خرید نان "_s + kLoneHigh, std::nullopt, kInvalidCharacter},
                      TitleCase{"ALoneLowSurrogate", QChar(char16_t(0xDE00)) + u"خرید"_s, std::nullopt,
                                kInvalidCharacter},
                      TitleCase{"OnlyABidiOverride", u"\u202E"_s, std::nullopt, kTaskTitleRequired},
                      TitleCase{"OnlyIsolates", u"\u2067\u2069"_s, std::nullopt, kTaskTitleRequired},
                      TitleCase{"AnEmbeddedOverride", u"\u202Eخرید نان\u202C"_s, u"خرید نان"_s, {}},
                      TitleCase{"AnEmoji", u"دویدن 🏃"_s, u"دویدن 🏃"_s, {}}),
    caseName);

// The same paste and table as for tasks, but for the note editor, where an empty title is allowed.
class NoteTitleInTheProgramTest : public HostileInputInTheProgramTest,
                                  public ::testing::WithParamInterface<TitleCase> {};

TEST_P(NoteTitleInTheProgramTest, APastedTitle_IsStoredWithoutBidiControlsOrRefused)
{
    const TitleCase &c = GetParam();
    auto *editor = findIn<NoteEditorPage>(open(u"/notes/new"_s));
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->titleField()->lineEdit();
    paste(title, c.typed);
    ASSERT_EQ(title->text(), c.typed) << "the paste was changed in the field";
    // Gives the note a body, so that a title emptied by the removal of its bidi controls still
    // belongs to a note worth storing.
    paste(editor->bodyField(), u"متن"_s);

    editor->saveButton()->click();
    // The save may end stored or refused; waiting for the editor to be idle covers both.
    ASSERT_TRUE(testing::pumpUntil([&] { return !editor->isBusy(); }));
    const QList<Note> notes = container.get<NoteRepository>()->getNotes();
    if (c.stored) {
        ASSERT_EQ(notes.size(), 1) << shownFeedback().toStdString();
        EXPECT_EQ(notes[0].title(), *c.stored);
        return;
    }
    EXPECT_TRUE(notes.isEmpty()) << notes.first().title().toStdString();
    EXPECT_PERSIAN_EQ(shownFeedback(), c.message);
    // A refusal must leave the field as it was, with the bad character still in it, so the user
    // can correct it.
    EXPECT_EQ(title->text(), c.typed);
}

// The lone override differs from the task table: here it is stored as an empty title. The literal
// with U+0000 stays whole because the _s suffix passes on its length and does not stop at the
// null.
INSTANTIATE_TEST_SUITE_P(Titles, NoteTitleInTheProgramTest,
                         ::testing::Values(TitleCase{"ABell", u"ایده\u0007"_s, std::nullopt, kInvalidCharacter},
                                           TitleCase{"ANul", u"ای\u0000ده"_s, std::nullopt, kInvalidCharacter},
                                           TitleCase{"ADelete", u"\u007Fایده"_s, std::nullopt, kInvalidCharacter},
                                           TitleCase{"ALoneSurrogate", u"ایده"_s + kLoneHigh, std::nullopt,
                                                     kInvalidCharacter},
                                           TitleCase{"AnOverride", u"\u202Eایده\u202C"_s, u"ایده"_s, {}},
                                           TitleCase{"AnIsolate", u"\u2067ایده نو\u2069"_s, u"ایده نو"_s, {}},
                                           TitleCase{"OnlyAnOverride", u"\u202E"_s, u""_s, {}},
                                           TitleCase{"AnEmoji", u"ایده 💡"_s, u"ایده 💡"_s, {}}),
                         caseName);

// An edited note is stored by its autosave: a bell pasted into its title keeps the stored note
// as it was, and the save button then tells why.
TEST_F(HostileInputInTheProgramTest, ABellPastedIntoAnEditedNotesTitle_KeepsTheStoredNoteAndSaysWhy)
{
    // The note is stored first, so that the route with its id opens an editor on an existing note,
    // where the autosave applies.
    const std::optional<Note> created =
        scope->get<NoteBloc>()->createNow({u"ایده"_s, u"متن"_s, {}, std::nullopt, false});
    ASSERT_TRUE(created.has_value());
    auto *editor = findIn<NoteEditorPage>(open(u"/notes/"_s + created->id()));
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->titleField()->lineEdit();
    // The caret is set to the end so that the bell is appended, which the exact text expected
    // below depends on.
    title->setCursorPosition(title->text().size());
    paste(title, u"\u0007"_s);
    ASSERT_EQ(title->text(), u"ایده\u0007"_s);

    // Moves the fake timers past the autosave's delay without waiting in real time; the loop then
    // lets the attempt finish.
    timers->advance(std::chrono::seconds(2));
    runLoop(40);
    EXPECT_EQ(editor->indicator(), NoteEditorPage::Indicator::failed);
    const QList<Note> kept = container.get<NoteRepository>()->getNotes();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].title(), u"ایده"_s);

    // The autosave showed its failure in the indicator. An explicit save is tried as well, and it
    // must bring the message and still leave the stored title alone.
    editor->saveButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return !editor->isBusy(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(), kInvalidCharacter);
    EXPECT_EQ(container.get<NoteRepository>()->getNotes()[0].title(), u"ایده"_s);
    EXPECT_EQ(title->text(), u"ایده\u0007"_s);
}

// One end of the offered range on one calendar. `direction` also gives the day beyond the bound,
// by being added to it as a number of days.
struct BoundCase {
    const char *name;
    DateCalendarSystem system;
    // The month button walked towards the bound: -1 back, +1 ahead.
    int direction;
    QDate bound;
};

void PrintTo(const BoundCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string boundName(const ::testing::TestParamInfo<BoundCase> &info)
{
    return info.param.name;
}

// Each case walks the picker to one end of its range, tries the day past it, then picks the bound
// and follows it through the form into the stored task.
class TaskDayBoundsInTheProgramTest : public HostileInputInTheProgramTest,
                                      public ::testing::WithParamInterface<BoundCase> {};

// The task's day picker offers five years back to twenty ahead of the fake clock's 2025.
TEST_P(TaskDayBoundsInTheProgramTest, TheFirstAndLastDayAreChosenAndTheDayBeyondIsNotOffered)
{
    const BoundCase &c = GetParam();
    TaskEditorPage *editor = openTaskEditor();
    ASSERT_NE(editor, nullptr);
    paste(editor->titleField()->lineEdit(), u"سفر"_s);
    auto *addDate = editor->findChild<QAbstractButton *>(u"taskAddDate"_s);
    ASSERT_NE(addDate, nullptr);
    addDate->click();
    // Assigned inside the predicate below, which needs the sheet both found and visible before it
    // lets the test go on.
    AppCalendarPickerSheet *sheet = nullptr;
    ASSERT_TRUE(testing::advanceAnimationsUntil([&] {
        sheet = editor->window()->findChild<AppCalendarPickerSheet *>();
        return sheet && sheet->isVisible();
    }));
    // Only the Gregorian cases press a button, so the Persian ones also check that the sheet opens
    // on that calendar.
    if (c.system == DateCalendarSystem::gregorian)
        sheet->findChild<QAbstractButton *>(u"systemGregorian"_s)->click();
    ASSERT_EQ(sheet->system(), c.system);

    QAbstractButton *towards = c.direction < 0 ? sheet->previousButton() : sheet->nextButton();
    // The button is expected to go disabled at the end of the range. Twenty years ahead is about
    // 240 months, so 400 is enough to get there and still ends the loop if the button stays
    // enabled.
    for (int months = 0; towards->isEnabled() && months < 400; ++months)
        towards->click();
    ASSERT_FALSE(towards->isEnabled()) << "no month holds the bound";

    // Places in the grid may be null and days outside the range are disabled. What remains is in
    // day order, so the first cell is the earliest offered and the last the latest.
    QList<CalendarDayCell *> offered;
    for (CalendarDayCell *cell : sheet->cells()) {
        if (cell && cell->isEnabled())
            offered.append(cell);
    }
    ASSERT_FALSE(offered.isEmpty());
    CalendarDayCell *extreme = c.direction < 0 ? offered.first() : offered.last();
    EXPECT_EQ(extreme->date(), c.bound);
    // For the early bound, 1 January 2020 minus one day is 31 December 2019; for the late one, 1
    // January 2045 gives 2 January.
    const QDate beyond = c.bound.addDays(c.direction);
    const auto beyondCell = std::find_if(sheet->cells().begin(), sheet->cells().end(),
                                         [&](CalendarDayCell *cell) { return cell && cell->date() == beyond; });
    // The day beyond may fall in a month that is not shown, and then there is no cell to try. On
    // the Persian calendar 1 January 2020 is 11 Dey 1398, in mid-month, so its neighbour belongs
    // to the same month.
    if (beyondCell != sheet->cells().end()) {
        EXPECT_FALSE((*beyondCell)->isEnabled()) << "the day beyond the range is offered";
        QTest::mouseClick(*beyondCell, Qt::LeftButton);
    }
    // Goes past the cells and asks the sheet itself, which has to refuse the day even without a
    // disabled cell in between.
    sheet->selectDay(beyond);
    EXPECT_NE(sheet->selectedDate(), beyond);

    QTest::mouseClick(extreme, Qt::LeftButton);
    EXPECT_EQ(sheet->selectedDate(), c.bound);
    sheet->findChild<QAbstractButton *>(u"calendarConfirm"_s)->click();
    // The form takes the date over some time after the confirm click, while the sheet's animations
    // run, so they are advanced until it is there.
    ASSERT_TRUE(testing::advanceAnimationsUntil([&] { return editor->form().date.has_value(); }));
    const DateTime day = *editor->form().date;
    EXPECT_EQ(QDate(day.year(), day.month(), day.day()), c.bound);

    ASSERT_TRUE(saveTask(editor)) << shownFeedback().toStdString();
    const QList<Task> tasks = storedTasks();
    ASSERT_EQ(tasks.size(), 1) << shownFeedback().toStdString();
    ASSERT_TRUE(tasks[0].scheduledAt().has_value());
    // The day is compared in local time. At an offset of +3:30, midnight on 1 January is 20:30 on
    // 31 December in UTC, and reading the UTC fields would give the day before.
    const DateTime scheduled = tasks[0].scheduledAt()->toLocal();
    EXPECT_EQ(QDate(scheduled.year(), scheduled.month(), scheduled.day()), c.bound);
}

// The bounds are the same dates on both calendars: 2025 less five years and plus twenty. The late
// one is the first day of 2045, not its last, so the range closes as that year begins.
INSTANTIATE_TEST_SUITE_P(
    Bounds, TaskDayBoundsInTheProgramTest,
    ::testing::Values(BoundCase{"EarliestOnThePersianMonths", DateCalendarSystem::persian, -1, QDate(2020, 1, 1)},
                      BoundCase{"LatestOnThePersianMonths", DateCalendarSystem::persian, 1, QDate(2045, 1, 1)},
                      BoundCase{"EarliestOnTheGregorianMonths", DateCalendarSystem::gregorian, -1, QDate(2020, 1, 1)},
                      BoundCase{"LatestOnTheGregorianMonths", DateCalendarSystem::gregorian, 1, QDate(2045, 1, 1)}),
    boundName);

} // namespace
} // namespace vevuvi
