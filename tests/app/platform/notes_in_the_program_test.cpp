// The note routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"
#include "program_page_stack.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/shell_contracts/navigation_service.h"

#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/note_by_id_page.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/pages/notes_page.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/quick_add_recorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Opens the note routes and the quick-add editor on a signed-in account and checks that they share
// the scope's single NoteBloc, that leaving a changed editor asks first, and that unsaved text
// ends up in the right account. Most pages are opened directly through the fixture. The test of
// the back action builds a whole page stack instead, because the question and the leaving page
// belong to the stack. createNote goes through the same bloc as the pages, so they see its note at
// once.
class NotesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    }

    Note createNote(const QString &title)
    {
        const std::shared_ptr<NoteBloc> notes = scope->get<NoteBloc>();
        const std::optional<Note> created = notes->createNow({title, u"body"_s, {}, std::nullopt, false});
        EXPECT_TRUE(created.has_value());
        return *created;
    }
};

TEST_F(NotesInTheProgramTest, TheNoteRoutesAndTheQuickAddShowTheRealPagesOverTheScopesOneMachine)
{
    const std::shared_ptr<NoteBloc> notes = scope->get<NoteBloc>();
    ASSERT_NE(notes, nullptr);

    QWidget *list = open(u"/notes"_s);
    auto *page = findIn<NotesPage>(list);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(list), nullptr);
    // Compares the pointers: a second bloc over the same store would show the same notes but would
    // fail here.
    EXPECT_EQ(page->notes(), notes);

    auto *created = findIn<NoteEditorPage>(open(u"/notes/new"_s));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->notes(), notes);
    // The new-note route must start without a note, unlike the route by id below, whose editor has
    // to carry the created one.
    EXPECT_FALSE(created->note().has_value());

    const Note note = createNote(u"first"_s);
    QWidget *byId = open(u"/notes/"_s + note.id());
    auto *found = findIn<NoteByIdPage>(byId);
    ASSERT_NE(found, nullptr);
    auto *editor = findIn<NoteEditorPage>(byId);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->notes(), notes);
    EXPECT_EQ(editor->note()->id(), note.id());

    testing::QuickAddRecorder quickAdd;
    PageContext context;
    context.scope = scope;
    ASSERT_TRUE(quickAdd.run(container, u"note"_s, context));
    ASSERT_EQ(quickAdd.editors.size(), 1u);
    // The built editor has no other owner in this test, so the unique_ptr deletes it at the end.
    std::unique_ptr<QWidget> surface(quickAdd.editors[0].build());
    auto *quick = findIn<NoteEditorPage>(surface.get());
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->notes(), notes);
}

// The shell's back on a dirty editor asks the editor's own question: "ادامه ویرایش" keeps the
// page and its text, "خروج بدون ذخیره" leaves and stores nothing.
TEST_F(NotesInTheProgramTest, TheShellsBackOnADirtyEditor_AsksTheDiscardQuestion)
{
    std::unique_ptr<AppPageStack> stack = testing::shellStack(container, state, scope);
    const std::shared_ptr<NavigationService> navigation = container.get<AppRouter>()->navigationService();
    // The future completes when the page has left the stack, so the test uses it to tell a refused
    // back from a real one.
    auto opened = navigation->pushNamed(u"/notes/new"_s);
    auto *editor = findIn<NoteEditorPage>(stack->topPage());
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->titleField()->lineEdit();
    title->setFocus(Qt::OtherFocusReason);
    for (const QChar c : u"ایده"_s) {
        // A line edit inserts the text of the event, so Key_unknown is enough and the Persian
        // letters need no key code of their own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(title, &press);
    }
    // A clean editor has nothing to ask about, so the steps below depend on the typing having
    // registered.
    ASSERT_TRUE(editor->isDirty());

    navigation->pop();
    QAbstractButton *keep = nullptr;
    // The dialog opens after pop has returned. The condition stores the button as it polls, so
    // keep is set once the assertion has passed.
    ASSERT_TRUE(testing::pumpUntil([&] { return (keep = testing::dialogButton(stack.get(), u"ادامه ویرایش"_s)); }));
    keep->click();
    EXPECT_TRUE(testing::pumpUntil([&] { return !stack->overlayHost()->hasModal(); }));
    EXPECT_FALSE(opened.isReady());
    // The same object and not just the same kind of page: a rebuilt editor would have lost the
    // typed text.
    EXPECT_EQ(findIn<NoteEditorPage>(stack->topPage()), editor);
    EXPECT_EQ(editor->titleField()->text(), u"ایده"_s);

    navigation->pop();
    QAbstractButton *discard = nullptr;
    ASSERT_TRUE(
        testing::pumpUntil([&] { return (discard = testing::dialogButton(stack.get(), u"خروج بدون ذخیره"_s)); }));
    // The editor is deleted once it has left, so from here on it is followed through a QPointer
    // and the raw pointer is no longer used.
    QPointer<NoteEditorPage> leaving(editor);
    discard->click();
    EXPECT_TRUE(testing::pumpUntil([&] { return opened.isReady(); }));
    EXPECT_EQ(stack->depth(), 1);
    // The future is ready before the widget is gone: the page lives on until its leaving animation
    // ends, so animation time has to be advanced.
    EXPECT_TRUE(testing::advanceAnimationsUntil([&] { return leaving.isNull(); }));
    EXPECT_TRUE(container.get<NoteRepository>()->getNotes().isEmpty());
}

TEST_F(NotesInTheProgramTest, ASignOutStoresTheOpenEditorsTextInTheOldAccount)
{
    const Note note = createNote(u"mine"_s);
    QWidget *byId = open(u"/notes/"_s + note.id());
    auto *editor = findIn<NoteEditorPage>(byId);
    ASSERT_NE(editor, nullptr);
    editor->bodyField()->setFocus();
    QTest::keyClicks(editor->bodyField(), u" typed"_s);
    // Without unsaved text the account switch would have nothing to rescue, and the test would
    // prove nothing.
    ASSERT_TRUE(editor->isDirty());

    // The editor is still open and unsaved when the account changes, so its text must be stored
    // before the guest's notes take over.
    testing::waitFor(container.get<AccountDataIsolationManager>()->activateGuest());
    const std::shared_ptr<NoteRepository> repository = container.get<NoteRepository>();
    EXPECT_TRUE(repository->getNotes().isEmpty()) << "nothing in the guest's notes";
    // Destroying the editor now, with the guest active, gives a late save its chance. The event
    // loop then runs what was queued, and the guest's notes are checked once more.
    pages.clear();
    runLoop();
    EXPECT_TRUE(repository->getNotes().isEmpty());

    testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    // The same repository object now answers for u1, so it follows the active account.
    const QList<Note> mine = repository->getNotes();
    // Still one note: the typed text must update the existing note and not add a second.
    ASSERT_EQ(mine.size(), 1);
    // The content is stored as a rich document, so it is turned into plain text first. Only
    // "typed" is looked for, as its place in the body depends on the cursor.
    EXPECT_TRUE(NoteRichDocumentCodec::plainText(mine[0].content()).contains(u"typed"_s));
}

} // namespace
} // namespace vevuvi
