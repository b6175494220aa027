// The note editor: autosave on fake timers, the indicator, the day options, save, leaving and
// the close path.
#include "features/notes/ui/pages/note_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/typography/app_text.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/presentation/editor/rich_note_editing_controller.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"
#include "notes_ui_fixture.h"

#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Runs the editor page inside a page stack over a repository held in memory, with fake timers that
// a test moves forward by exact amounts. A test usually calls stored() to put a note in place,
// open() to show it and type() or the title field to edit it, then reads the indicator, the
// repository's write count and the close count. Replacing the stack's root is how a test makes the
// page go away.
class NoteEditorPageTest : public testing::NotesUiFixture {
protected:
    NoteEditorPageTest()
    {
        window.resize(900, 900);
        stack = new testing::TestPageStack(&window);
        stack->host()->resize(900, 900);
        window.show();
    }

    NoteEditorPage *open(std::optional<Note> note, QStringList tags = {})
    {
        // The page is handed to the stack below, and the returned pointer is for use only while
        // that page is the root. The callback counts close requests and does not remove the page,
        // so a test can go on using it after a close.
        auto *page =
            new NoteEditorPage(NoteEditorPage::Inputs{bloc, timers, std::move(note), std::nullopt, std::nullopt,
                                                      std::move(tags), [this] { ++closed; }, registry});
        stack->setRoot(page);
        return page;
    }

    // Replaces the whole list with one note whose body is in the encoded rich form, then has the
    // bloc load it. The list is filled directly and not through a store call, so the write count
    // still starts at 0.
    Note stored(const QString &id = u"n1"_s)
    {
        repository->notes = {note(id, u"title"_s, NoteRichDocumentCodec::encode({u"body"_s, {}, {}, {}, {}}))};
        bloc->add(NoteStarted{});
        settle();
        return repository->notes[0];
    }

    static void type(NoteEditorPage *page, const QString &text)
    {
        page->bodyField()->setFocus();
        QTest::keyClicks(page->bodyField(), text);
    }

    // Looks on the topmost surface only. Null means either that no surface is open or that the top
    // one holds no dialog, so tests check it before use.
    AppDialog *dialog() const
    {
        QWidget *top = stack->host()->topSurface();
        return top ? top->findChild<AppDialog *>() : nullptr;
    }

    QWidget window;
    testing::TestPageStack *stack = nullptr;
    std::shared_ptr<NoteEditorRegistry> registry = std::make_shared<NoteEditorRegistry>();
    int closed = 0;
};

TEST_F(NoteEditorPageTest, StoresOnce900MsAfterTheLastKeyWithTheIndicatorSteps)
{
    auto *page = open(stored());
    EXPECT_PERSIAN_EQ(page->indicatorText(), u"ذخیره شد"_s);
    type(page, u"ab"_s);
    EXPECT_PERSIAN_EQ(page->indicatorText(), u"در انتظار ذخیره"_s);
    timers->advance(800ms);
    // The second key starts the wait again: 1600 ms have passed since the first keys at the next
    // check, yet only 800 since the last one, so nothing is written.
    type(page, u"c"_s);
    timers->advance(800ms);
    EXPECT_EQ(repository->writes, 0);
    QStringList seen;
    // The steps follow each other within one advance(), where a check afterwards would see only
    // the last one. Recording the indicator at each state change catches the saving step in
    // between.
    QObject::connect(bloc.get(), &StateMachineBase::changed, page, [&] { seen.append(page->indicatorText()); });
    timers->advance(100ms);
    EXPECT_EQ(repository->writes, 1);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_PERSIAN_EQ(seen.first(), u"در حال ذخیره"_s);
    EXPECT_PERSIAN_EQ(page->indicatorText(), u"ذخیره شد"_s);
    // The page has taken over the stored note with its raised revision, and no longer holds the
    // one it was opened with.
    EXPECT_EQ(page->note()->revision(), 2);
    EXPECT_TRUE(NoteRichDocumentCodec::plainText(repository->notes[0].content()).contains(u"abc"_s));
    // With no new edit, waiting longer must not store the same content again.
    timers->advance(5s);
    EXPECT_EQ(repository->writes, 1);
}

TEST_F(NoteEditorPageTest, TypingDuringAStoreLeadsToOneMoreStore900MsAfterItsResult)
{
    auto *page = open(stored());
    bool typedDuring = false;
    // The slot runs while the bloc reports that it is saving, so the title changes in the middle
    // of the store. The flag limits this to one edit; without it a later store would be edited
    // again as well.
    QObject::connect(bloc.get(), &StateMachineBase::changed, page, [&] {
        if (!typedDuring && bloc->state().autosaveStatus == NoteAutosaveStatus::saving) {
            typedDuring = true;
            page->titleField()->setText(u"later"_s);
        }
    });
    type(page, u"x"_s);
    timers->advance(900ms);
    EXPECT_TRUE(typedDuring);
    EXPECT_EQ(repository->writes, 1);
    // The finished store carried the "x" but not the title typed meanwhile, so its result must not
    // mark the page as clean, or the title would be lost.
    EXPECT_TRUE(page->isDirty());
    // The wait is counted from the result of the first store: 899 ms later there is still one
    // write, and 1 ms more brings the second at 900.
    timers->advance(899ms);
    EXPECT_EQ(repository->writes, 1);
    timers->advance(1ms);
    EXPECT_EQ(repository->writes, 2);
    EXPECT_EQ(repository->notes[0].title(), u"later"_s);
}

// A new note is stored like an edited one: its first autosave creates it with its tags, later
// ones update it, and save updates it and closes.
TEST_F(NoteEditorPageTest, ANewNoteIsCreatedByItsFirstAutosave_WithItsTags)
{
    auto *page = open(std::nullopt, {u"travel"_s, u"travel:9"_s});
    page->titleField()->setText(u"trip"_s);
    EXPECT_PERSIAN_EQ(page->indicatorText(), u"در انتظار ذخیره"_s);
    timers->advance(899ms);
    EXPECT_TRUE(repository->notes.isEmpty());
    timers->advance(1ms);
    ASSERT_EQ(repository->notes.size(), 1);
    EXPECT_EQ(repository->notes[0].title(), u"trip"_s);
    EXPECT_EQ(repository->notes[0].tags(), QStringList({u"travel"_s, u"travel:9"_s}));
    // The page must adopt the note it has created. If it still counted as new, the next autosave
    // would create a second one; the list size of 1 further down checks this.
    ASSERT_TRUE(page->note().has_value());
    EXPECT_EQ(page->note()->id(), repository->notes[0].id());
    EXPECT_PERSIAN_EQ(page->indicatorText(), u"ذخیره شد"_s);
    // An autosave that creates a note stays silent: no message for the user, and the editor
    // remains open.
    EXPECT_FALSE(bloc->state().message.has_value());
    EXPECT_EQ(closed, 0);

    type(page, u"packing list"_s);
    timers->advance(900ms);
    ASSERT_EQ(repository->notes.size(), 1);
    EXPECT_TRUE(NoteRichDocumentCodec::plainText(repository->notes[0].content()).contains(u"packing list"_s));

    page->titleField()->setText(u"trip 2"_s);
    // An explicit save does not wait for the autosave delay; it updates the same note and then
    // asks to close, which the autosaves before it did not.
    page->save();
    settle();
    ASSERT_EQ(repository->notes.size(), 1);
    EXPECT_EQ(repository->notes[0].title(), u"trip 2"_s);
    EXPECT_EQ(closed, 1);
}

// A blank new note is not created, however long one waits.
TEST_F(NoteEditorPageTest, ABlankNewNoteIsNotCreated)
{
    auto *page = open(std::nullopt);
    // Spaces alone do change the field but do not count as content, so this edit leads to no note,
    // even after several delays.
    page->titleField()->setText(u"  "_s);
    timers->advance(5s);
    EXPECT_TRUE(repository->notes.isEmpty());
    EXPECT_FALSE(page->note().has_value());
}

TEST_F(NoteEditorPageTest, OnlyTodayClearsEveryDayAndStoresLocalMidnight)
{
    Note both = stored();
    // Both options are set on the stored note, a state the page itself does not offer. It opens
    // such a note as an every-day one, although a day is present.
    both = both.copyWith({.todayDate = DateTime::now(), .showEveryDay = true});
    repository->notes = {both};
    auto *page = open(both);
    EXPECT_TRUE(page->showEveryDay());
    EXPECT_FALSE(page->addToToday());

    // The two options exclude each other, so turning this one on turns the other off without a
    // separate call.
    page->setAddToToday(true);
    EXPECT_FALSE(page->showEveryDay());
    timers->advance(900ms);
    ASSERT_TRUE(repository->notes[0].todayDate().has_value());
    const DateTime now = DateTime::now();
    // The day is kept without its time: a choice made at 14:35 is stored as 00:00 local time of
    // the same date, so the expected value is rebuilt from year, month and day.
    EXPECT_EQ(*repository->notes[0].todayDate(), DateTime::local(now.year(), now.month(), now.day()));
    EXPECT_FALSE(repository->notes[0].showEveryDay());

    page->setAddToToday(false);
    timers->advance(900ms);
    EXPECT_FALSE(repository->notes[0].todayDate().has_value());
}

TEST_F(NoteEditorPageTest, BlankEditsAreNotStoredAndSaveExplains)
{
    auto *page = open(stored());
    page->titleField()->setText(QString());
    // Loading an empty document clears the body as well. With the title already empty the note is
    // wholly blank, and the autosave leaves the stored version as it was instead of overwriting
    // it.
    page->controller()->load({});
    timers->advance(2s);
    EXPECT_EQ(repository->writes, 0);
    // The indicator keeps saying that the edit is waiting, since claiming it was stored would be
    // untrue.
    EXPECT_PERSIAN_EQ(page->indicatorText(), u"در انتظار ذخیره"_s);
    page->save();
    // Where the autosave skips a blank note silently, an explicit save tells the user why nothing
    // was stored.
    ASSERT_TRUE(feedback->currentItem().has_value());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message,
                      u"یادداشت نمی‌تواند کاملاً خالی باشد."_s);
}

TEST_F(NoteEditorPageTest, BackWithEditsAsks_ContinueKeepsThem_ExitDiscards)
{
    auto *page = open(stored());
    // Without edits the page closes at once and no question is asked. The count of 1 is the base
    // for the rest: it stays 1 while the dialog is open and becomes 2 on leaving.
    page->requestBack();
    EXPECT_EQ(closed, 1);

    page->titleField()->setText(u"changed"_s);
    page->requestBack();
    testing::pumpTurns(20, 5);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_PERSIAN_EQ(dialog()->title(), u"تغییرات هنوز ذخیره نشده"_s);
    EXPECT_EQ(closed, 1);
    AppButton *exit = nullptr;
    // The button is found by its label and not by its position, so the order of the dialog's
    // buttons does not matter here.
    for (AppButton *button : dialog()->findChildren<AppButton *>()) {
        if (samePersianText(button->label(), u"خروج بدون ذخیره"_s))
            exit = button;
    }
    ASSERT_NE(exit, nullptr);
    exit->click();
    testing::pumpUntil([&] { return closed == 2; }, 2000);
    EXPECT_EQ(closed, 2);
    // Leaving without saving drops the edits, also when the page goes away afterwards.
    stack->setRoot(new QWidget);
    testing::pumpTurns(10, 3);
    EXPECT_EQ(repository->writes, 0);
}

// The editor's frame: titles above, one form section with the fields, the save button below the
// scrolling form; its back button asks as the back request does, and a style that is on for the
// caret lights its toolbar square.
TEST_F(NoteEditorPageTest, TheFormIsOneSectionAboveTheSaveButton_BackAsks_ActiveStylesLight)
{
    auto *page = open(stored());
    auto *frame = page->findChild<DesktopFormScaffold *>();
    ASSERT_NE(frame, nullptr);
    EXPECT_PERSIAN_EQ(frame->titleText()->text(), u"ویرایش یادداشت"_s);
    ASSERT_NE(frame->subtitleText(), nullptr);
    EXPECT_PERSIAN_EQ(frame->subtitleText()->text(),
                      u"همان‌طور که می‌بینی، همان‌طور هم ذخیره می‌شود"_s);
    EXPECT_EQ(frame->footer(), page->saveButton());
    EXPECT_GE(page->saveButton()->height(), 48);
    auto *section = page->findChild<DesktopFormSection *>(u"noteFormSection"_s);
    ASSERT_NE(section, nullptr);
    EXPECT_PERSIAN_EQ(section->titleText()->text(), u"یادداشت"_s);
    ASSERT_NE(section->subtitleText(), nullptr);
    EXPECT_PERSIAN_EQ(section->subtitleText()->text(), u"عنوان، نمایش در امروز و متن را در یک سطح نگه دار."_s);
    EXPECT_TRUE(section->isAncestorOf(page->titleField()));
    EXPECT_TRUE(section->isAncestorOf(page->bodyField()));
    EXPECT_FALSE(section->isAncestorOf(page->saveButton()));

    AppIconButton *bold = nullptr;
    for (AppIconButton *button : page->findChildren<AppIconButton *>()) {
        if (samePersianText(button->toolTip(), u"پررنگ"_s))
            bold = button;
    }
    ASSERT_NE(bold, nullptr);
    // The lit state is a property of the square around the button, not of the button itself, so
    // the parent is what gets checked.
    ASSERT_NE(bold->parentWidget(), nullptr);
    EXPECT_FALSE(bold->parentWidget()->property("active").toBool());
    // The style belongs to the caret in the body, so the body is focused before the click. Nothing
    // is selected, which means that the style is on for text still to be typed.
    page->bodyField()->setFocus();
    bold->click();
    EXPECT_TRUE(page->controller()->isBoldActive());
    EXPECT_TRUE(bold->parentWidget()->property("active").toBool());

    page->titleField()->setText(u"changed"_s);
    // Goes through the frame's own button instead of requestBack(). The edited title makes the
    // question appear, and nothing closes until it is answered.
    frame->backButton()->click();
    testing::pumpTurns(20, 5);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_PERSIAN_EQ(dialog()->title(), u"تغییرات هنوز ذخیره نشده"_s);
    EXPECT_EQ(closed, 0);
}

TEST_F(NoteEditorPageTest, EnterInTheTitleGoesOnToTheBody)
{
    auto *page = open(std::nullopt);
    // A widget has the focus only while its window is active, so the test waits for the
    // activation; otherwise both hasFocus() checks could fail for reasons outside the editor.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    page->titleField()->lineEdit()->setFocus();
    ASSERT_TRUE(page->titleField()->lineEdit()->hasFocus());
    QTest::keyClick(page->titleField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(page->bodyField()->hasFocus());
    EXPECT_EQ(repository->writes, 0);
}

TEST_F(NoteEditorPageTest, AClosingEditorStoresWhatWasTyped)
{
    auto *page = open(stored());
    type(page, u"zz"_s);
    // 200 ms short of the autosave, so the single write counted below comes from the page going
    // away.
    timers->advance(700ms);
    // The shell replaces its pages.
    stack->setRoot(new QWidget);
    testing::pumpTurns(10, 3);
    EXPECT_EQ(repository->writes, 1);
    EXPECT_TRUE(NoteRichDocumentCodec::plainText(repository->notes[0].content()).contains(u"zz"_s));

    // A new note with a title, and the registry's flush (a sign-out) before the page goes.
    auto *fresh = open(std::nullopt);
    fresh->titleField()->setText(u"idea"_s);
    registry->flushAll();
    // The edited note from above and the new one make 2, and the new one is created while its page
    // still exists.
    EXPECT_EQ(repository->notes.size(), 2);
    stack->setRoot(new QWidget);
    testing::pumpTurns(10, 3);
    // The page goes after its flush has already stored it. It must see that nothing is left to
    // store, or the same idea would be created twice and the count would be 3.
    EXPECT_EQ(repository->notes.size(), 2);
}

TEST(RichNoteTextEditTest, APendingBoldSurvivesTypingTwoLetters)
{
    RichNoteEditingController controller({u"abc"_s, {}, {}, {}, {}});
    RichNoteTextEdit edit(&controller);
    edit.show();
    edit.setFocus();
    QTextCursor cursor = edit.textCursor();
    // The caret stands behind "abc" with nothing selected, so toggling bold changes no existing
    // letter and only waits for the next ones.
    cursor.setPosition(3);
    edit.setTextCursor(cursor);
    controller.toggleBold();
    QTest::keyClicks(&edit, u"xy"_s);
    EXPECT_EQ(controller.text(), u"abcxy"_s);
    // Ranges are start and end with the end left out: "x" makes the bold run 3 to 4, "y" must
    // extend it to 3 to 5. If the pending style were lost after the first letter, the run would
    // stop at 4.
    EXPECT_EQ(controller.ranges(RichNoteEditingController::Attribute::bold), QList<NoteFormatRange>({{3, 5}}));

    // A marker toggled from the toolbar reaches the widget, with the lines selected.
    controller.toggleBulletList();
    // The marker and its space come before the text in the widget too, which shows that a change
    // made in the controller is carried over to the view.
    EXPECT_EQ(edit.toPlainText(), u"• abcxy"_s);
    EXPECT_EQ(edit.textCursor().selectedText(), u"• abcxy"_s);
}

} // namespace
} // namespace vevuvi
