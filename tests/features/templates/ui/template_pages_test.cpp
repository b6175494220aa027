/*
 * Drives the template library and editor pages through their buttons and public methods, over a
 * TemplateBloc backed by a real template repository. User actions go from page to bloc to use
 * case, and the outcome is read back from the page, the repository or the feedback message on
 * show. Much of this runs through the event loop, so tests call OverlayWindow::settle() before
 * they look at a result. The tests cover previews, confirmed and cancelled deletion, applying,
 * submitting and reordering by drag.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/goals/goal_use_case_fixture.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/tasks/ui/overlay_window.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"
#include "features/templates/presentation/template_bloc.h"
#include "features/templates/ui/pages/template_editor_page.h"
#include "features/templates/ui/pages/template_library_page.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// Notes in memory; a note titled "refuse" is refused.
class MemoryNotes final : public NoteRepository {
public:
    QList<Note> getNotes(bool = false) const override { return {}; }
    WatchHandle watchNotes(NotesListener, NotesErrorListener = {}) override { return {}; }
    QList<Note> search(const QString &) const override { return {}; }
    Note create(const Note &note) override
    {
        // Gives the apply test an item that fails while the rest of its template succeeds.
        if (note.title() == u"refuse"_s)
            throw std::runtime_error("note store refused");
        return note;
    }
    Note update(const Note &note) override { return note; }
    void remove(const QString &) override {}
};

// The template machine over a real store, with what applying needs.
class TemplatePagesTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the repository and the use cases below take the
        // fixture's database, tasks, habits, ids and clock.
        GoalUseCaseFixture::SetUp();
        templates = std::make_shared<TemplateRepositoryImpl>(std::make_shared<VorrelTemplateLocalDataSource>(database),
                                                             std::make_shared<DisabledTemplateRemoteDataSource>());
        // The four use cases share the `templates` repository, so a test can read there what a
        // page changed through the bloc.
        bloc = std::make_shared<TemplateBloc>(
            std::make_shared<GetTemplates>(templates), std::make_shared<CreateTemplate>(templates, uuid, clock),
            std::make_shared<DeleteTemplate>(templates),
            std::make_shared<ApplyTemplate>(templates, tasks, std::make_shared<MemoryNotes>(),
                                            std::make_shared<CreateHabit>(habits, uuid, clock), uuid, clock));
        // AppFeedback is reached through static calls and so outlives a single test. Dropping its
        // controller keeps an earlier test's message out of shownMessage().
        AppFeedback::setController(nullptr);
    }
    void TearDown() override
    {
        // The window goes first, so that its page is gone before the bloc the page uses is closed.
        // The base tear-down comes last because the bloc still works on the fixture's stores.
        window.reset();
        bloc->close();
        GoalUseCaseFixture::TearDown();
    }

    // Templates stored here share the same dates, so tests find their cards by id and not by
    // position.
    void store(const QString &id, QList<TemplateItemFields> items)
    {
        QList<TemplateItem> list;
        for (TemplateItemFields &f : items)
            list.push_back(TemplateItem(std::move(f)));
        templates->create(PlannerTemplate({.id = id,
                                           .name = u"قالب "_s + id,
                                           .items = list,
                                           .createdAt = DateTime::utc(2025, 6, 1),
                                           .updatedAt = DateTime::utc(2025, 6, 1)}));
    }

    // The page is handed to the window, so the returned pointer is good only while `window` holds
    // it. Settling lets the first load finish, and the cards exist when this returns.
    TemplateLibraryPage *openLibrary()
    {
        window = std::make_unique<OverlayWindow>(700);
        auto *page = new TemplateLibraryPage(bloc, {}, clock);
        window->setContent(page);
        OverlayWindow::settle();
        return page;
    }

    QString shownMessage() const
    {
        // Without a message on show the result is an empty text, which then fails the comparison
        // instead of crashing.
        const auto &item = AppFeedback::controller()->currentItem();
        return item ? item->message : QString();
    }

    std::shared_ptr<TemplateRepositoryImpl> templates;
    std::shared_ptr<TemplateBloc> bloc;
    std::unique_ptr<OverlayWindow> window;
};

TEST_F(TemplatePagesTest, Library_OnePreviewAtATime_DeletingThePreviewedOneClosesIt_CancelKeepsIt)
{
    // "Plan" comes first in the list but has order 1, so its preview row is second. Offset 0 is
    // shown as today and offset 2 as day 3, because days are counted from one for the reader.
    store(u"a"_s, {{.id = u"a1"_s, .title = u"Plan"_s, .order = 1, .dayOffset = 2},
                   {.id = u"a2"_s, .title = u"Read"_s, .order = 0}});
    store(u"b"_s, {{.id = u"b1"_s, .title = u"Walk"_s}});
    TemplateLibraryPage *page = openLibrary();
    ASSERT_EQ(page->cards().size(), 2);
    EXPECT_TRUE(page->emptyView()->isHidden());

    page->togglePreview(u"a"_s);
    EXPECT_EQ(page->cardFor(u"a"_s)->previewRows(), (QStringList{u"Read · امروز"_s, u"Plan · روز ۳"_s}));
    // Opening the second preview closes the first, since the page keeps at most one expanded id.
    page->cardFor(u"b"_s)->previewButton()->click();
    EXPECT_EQ(page->expandedTemplateId(), u"b"_s);
    EXPECT_FALSE(page->cardFor(u"a"_s)->isExpanded());
    EXPECT_PERSIAN_EQ(page->cardFor(u"b"_s)->previewButton()->text(), u"بستن پیش‌نمایش"_s);

    // confirmDelete() finishes only after the user answers. Running keeps it going in the
    // background so the test can press the dialog's buttons; waiting for it here would never reach
    // the click.
    Running<void> cancelled(page->confirmDelete(page->cardFor(u"b"_s)->plannerTemplate()));
    OverlayWindow::settle();
    // An assert, because the next line uses the button and a null pointer would crash the whole
    // run.
    ASSERT_NE(window->buttonInTop(u"انصراف"_s), nullptr);
    window->buttonInTop(u"انصراف"_s)->click();
    OverlayWindow::settle();
    EXPECT_TRUE(cancelled.done());
    // Cancelling ends the call but leaves both the template and its open preview alone.
    EXPECT_EQ(page->expandedTemplateId(), u"b"_s);

    Running<void> confirmed(page->confirmDelete(page->cardFor(u"b"_s)->plannerTemplate()));
    OverlayWindow::settle();
    window->buttonInTop(u"حذف قالب"_s)->click();
    OverlayWindow::settle();
    EXPECT_TRUE(confirmed.done());
    // The expanded id must go together with its template, or it would name a card that no longer
    // exists.
    EXPECT_FALSE(page->expandedTemplateId());
    EXPECT_EQ(page->cards().size(), 1);
    EXPECT_PERSIAN_EQ(shownMessage(), u"قالب حذف شد."_s);
}

TEST_F(TemplatePagesTest, Library_ApplyingReportsWhatWasMade_AndWhatFailed)
{
    store(u"ok"_s, {{.id = u"t1"_s, .title = u"Plan"_s}, {.id = u"t2"_s, .title = u"Read"_s}});
    store(u"mixed"_s,
          {{.id = u"t3"_s, .title = u"Plan"_s}, {.id = u"n1"_s, .type = TemplateItemType::note, .title = u"refuse"_s}});
    TemplateLibraryPage *page = openLibrary();

    page->togglePreview(u"ok"_s);
    page->cardFor(u"ok"_s)->applyButton()->click();
    OverlayWindow::settle();
    // When nothing fails the message holds a single count, written in Persian digits.
    EXPECT_PERSIAN_EQ(shownMessage(), u"۲ مورد از قالب ساخته شد."_s);

    page->togglePreview(u"mixed"_s);
    page->cardFor(u"mixed"_s)->applyButton()->click();
    OverlayWindow::settle();
    // The task is made and the note refused, so a different wording gives both counts, one and
    // one.
    EXPECT_PERSIAN_EQ(shownMessage(), u"۱ مورد ساخته شد و ۱ مورد ساخته نشد."_s);
}

TEST_F(TemplatePagesTest, Library_WithoutTemplates_TheEmptyState_BuiltInOnesHaveNoDelete)
{
    TemplateLibraryPage *page = openLibrary();
    EXPECT_FALSE(page->emptyView()->isHidden());
    templates->create(PlannerTemplate({.id = u"builtin"_s,
                                       .name = u"Morning"_s,
                                       .items = {TemplateItem({.id = u"x"_s, .title = u"Wake"_s})},
                                       .isBuiltIn = true,
                                       .createdAt = DateTime::utc(2025, 6, 1),
                                       .updatedAt = DateTime::utc(2025, 6, 1)}));
    // The template was written straight to the repository after the page had loaded. This event
    // makes the bloc load the list again.
    bloc->add(TemplateStarted{});
    OverlayWindow::settle();
    ASSERT_NE(page->cardFor(u"builtin"_s), nullptr);
    // A built-in template has no delete button at all, so deleteButton() gives null and callers
    // have to allow for that.
    EXPECT_EQ(page->cardFor(u"builtin"_s)->deleteButton(), nullptr);
}

TEST_F(TemplatePagesTest, Editor_RenumbersOnRemove_ABlankNameFailsAndReenables_ADoublePressSendsOnce)
{
    window = std::make_unique<OverlayWindow>(700);
    auto *editor = new TemplateEditorPage(bloc, uuid);
    window->setContent(editor);
    // The third title is blank and adds nothing, so four presses leave three items.
    for (const QString &title : {u"یک"_s, u"دو"_s, u"  "_s, u"سه"_s}) {
        editor->itemField()->setText(title);
        editor->addItemButton()->click();
    }
    ASSERT_EQ(editor->items().size(), 3);
    // Removing the first item closes the gap: the remaining orders become 0 and 1, and the visible
    // subtitles count from one.
    editor->removeItem(0);
    OverlayWindow::settle();
    EXPECT_EQ(editor->items()[0].order(), 0);
    EXPECT_EQ(editor->items()[1].order(), 1);
    EXPECT_EQ(editor->items()[1].title(), u"سه"_s);
    EXPECT_EQ(editor->rowSubtitles(), (QStringList{u"مورد ۱"_s, u"مورد ۲"_s}));

    // The name is still empty. Submitting starts within the click itself, so the fields are locked
    // before any event is processed, and the refusal arrives only once the loop runs.
    editor->saveButton()->click();
    EXPECT_TRUE(editor->isSubmitting());
    EXPECT_FALSE(editor->nameField()->isEnabled());
    OverlayWindow::settle();
    // After a refusal the form has to open again, or the user could not correct the name.
    EXPECT_FALSE(editor->isSubmitting());
    EXPECT_TRUE(editor->nameField()->isEnabled());
    EXPECT_PERSIAN_EQ(shownMessage(), u"نام قالب الزامی است."_s);

    int created = 0;
    QObject::connect(editor, &TemplateEditorPage::created, [&] { ++created; });
    editor->nameField()->setText(u"هفته"_s);
    // The second call comes while the first is still pending and is ignored. One signal and one
    // stored template prove it.
    editor->submit();
    editor->submit();
    OverlayWindow::settle();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(templates->getTemplates().size(), 1);
}

// Presses the handle, drags to `to` (global) and releases there, as a pointer does; `held`
// runs before the release.
void dragHandle(QWidget *handle, QPoint to, const std::function<void()> &held = {})
{
    // The start point is in the handle's own coordinates while `to` is global. A mouse event
    // carries both forms, so each point is mapped to the other.
    const QPoint start = handle->rect().center();
    const QPoint end = handle->mapFromGlobal(to);
    QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // No button causes a move, so the button argument is NoButton while the held buttons still
    // include the left one. The release below is the reverse: the left button causes it and none
    // remains held.
    QMouseEvent move(QEvent::MouseMove, end, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // Between move and release is the one moment when the state of a running drag can be looked
    // at.
    if (held)
        held();
    QMouseEvent release(QEvent::MouseButtonRelease, end, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    OverlayWindow::settle();
}

TEST_F(TemplatePagesTest, Editor_AHandleDraggedBelowAnotherRowMovesItsItem_NotWhileSubmitting)
{
    window = std::make_unique<OverlayWindow>(700);
    auto *editor = new TemplateEditorPage(bloc, uuid);
    window->setContent(editor);
    for (const QString &title : {u"یک"_s, u"دو"_s, u"سه"_s}) {
        editor->itemField()->setText(title);
        editor->addItemButton()->click();
    }
    OverlayWindow::settle();
    ASSERT_EQ(editor->dragHandles().size(), 3);
    // The first row dropped just below the second's handle: it lands second.
    QWidget *second = editor->dragHandles()[1];
    // Noted during the drag, because the drop line is hidden again after the release.
    bool lineWhileHeld = false;
    // The target is 6 pixels below the second handle's lower edge, which places the dragged row
    // after the second and before the third.
    dragHandle(editor->dragHandles()[0], second->mapToGlobal(QPoint(second->width() / 2, second->height() + 6)),
               [&] { lineWhileHeld = editor->dropLine()->isVisible(); });
    EXPECT_TRUE(lineWhileHeld);
    EXPECT_FALSE(editor->dropLine()->isVisible());
    QStringList titles;
    // Joining title and order checks both at once: "دو0" means that item is first and is also
    // numbered 0.
    for (const TemplateItem &item : editor->items())
        titles << item.title() + QString::number(item.order());
    EXPECT_EQ(titles, (QStringList{u"دو0"_s, u"یک1"_s, u"سه2"_s}));
    EXPECT_EQ(editor->rowSubtitles(), (QStringList{u"مورد ۱"_s, u"مورد ۲"_s, u"مورد ۳"_s}));

    // A press without a drag moves nothing.
    QWidget *third = editor->dragHandles()[2];
    // Press, move and release share one point, so there is no distance that could count as a drag.
    dragHandle(third, third->mapToGlobal(third->rect().center()));
    EXPECT_EQ(editor->items()[2].title(), u"سه"_s);

    editor->saveButton()->click(); // a blank name: submitting until the answer
    EXPECT_TRUE(editor->isSubmitting());
    // With the handles disabled, the item order cannot change while a submission is under way.
    for (QWidget *handle : editor->dragHandles())
        EXPECT_FALSE(handle->isEnabled());
}

} // namespace
} // namespace vevuvi
