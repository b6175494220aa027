// What was typed 200 ms before the editor, the window or the scope closes is in the store when
// it is opened again from disk, a long paste included.
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include "features/notes/in_memory_note_repository.h"
#include "features/notes/note_samples.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Types into an editor over a store kept in files, ends the editor in different ways and reads the
// body back after the store is started again. The timers are fake and stop 700 ms after the last
// key, before the autosave is due, so the text has to reach the store through the closing itself.
// A test calls openTyped() first and storedAfterRestart() last, because the latter closes the
// database that the editor writes to.
class NoteEditorCloseTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        repository = makeRepository();
        repository->create(testing::sampleNote(u"n1"_s, u"t"_s, u"old"_s));
        bloc = testing::makeNoteBloc(repository, std::make_shared<testing::FakeUuidService>(), clock);
    }

    // Called again after a restart, so that the read goes through a repository built on the
    // reopened database and not through the one the editor wrote with.
    std::shared_ptr<NoteRepositoryImpl> makeRepository()
    {
        return std::make_shared<NoteRepositoryImpl>(std::make_shared<VorrelNoteLocalDataSource>(database),
                                                    std::make_shared<DisabledNoteRemoteDataSource>());
    }

    std::unique_ptr<NoteEditorPage> openTyped(const QString &text)
    {
        // Opens the first stored note, so the list must not be empty; SetUp() has put "n1" there.
        auto page = std::make_unique<NoteEditorPage>(NoteEditorPage::Inputs{
            bloc, timers, repository->getNotes()[0], std::nullopt, std::nullopt, {}, [] {}, nullptr});
        page->show();
        page->bodyField()->setFocus();
        QTest::keyClicks(page->bodyField(), text);
        timers->advance(700ms);
        return page;
    }

    // The body of the stored note after the store is started again from its files.
    QString storedAfterRestart()
    {
        // Closing comes first, then the restart: the text read at the end comes from the files and
        // not from what the old store still held in memory.
        database->close();
        restart();
        initialize();
        return NoteRichDocumentCodec::plainText(makeRepository()->getNotes()[0].content());
    }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<NoteRepositoryImpl> repository;
    std::shared_ptr<NoteBloc> bloc;
};

TEST_F(NoteEditorCloseTest, TheEditorClosing)
{
    auto page = openTyped(u" one"_s);
    page.reset();
    EXPECT_TRUE(storedAfterRestart().contains(u"one"_s));
}

TEST_F(NoteEditorCloseTest, TheWindowClosing)
{
    auto page = openTyped(u" two"_s);
    // What the application announces before its event loop ends.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    // The direct call has already returned and the page still exists, so a page without unsaved
    // edits shows that the quit signal did the storing, not the page's destructor.
    EXPECT_FALSE(page->isDirty());
    EXPECT_TRUE(storedAfterRestart().contains(u"two"_s));
}

TEST_F(NoteEditorCloseTest, TheScopeClosing)
{
    auto page = openTyped(u" three"_s);
    // The shell closes its machines, then its pages go.
    bloc->close();
    // The page outlives the close of its bloc here, and what was typed must be kept even in this
    // order.
    page.reset();
    EXPECT_TRUE(storedAfterRestart().contains(u"three"_s));
}

TEST_F(NoteEditorCloseTest, TheWindowClosingRightAfterALongPaste)
{
    QString pasted;
    // Lines are added until the text has at least 100,000 UTF-16 units, then it is cut to exactly
    // that, which makes the size check below exact. The running number makes the lines differ, so
    // a lost or repeated line would show.
    for (int line = 0; pasted.size() < 100'000; ++line)
        pasted += u"خط "_s + QString::number(line) + u" از متنی طولانی برای چسباندن\n"_s;
    pasted.truncate(100'000);
    auto page = openTyped(u" four"_s);
    // The typed text went in before "old", giving " fourold"; the caret moves to the end so that
    // the paste follows it and endsWith() can hold.
    page->bodyField()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(pasted);
    page->bodyField()->paste();
    // No timer advances between the paste and the quit, so the paste has had no autosave turn of
    // its own.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    const QString stored = storedAfterRestart();
    EXPECT_TRUE(stored.contains(u" four"_s));
    // Eight characters of " fourold" plus 100,000 pasted ones: 100,008, with nothing cut off and
    // nothing added.
    EXPECT_EQ(stored.size(), u" fourold"_s.size() + pasted.size());
    EXPECT_TRUE(stored.endsWith(pasted));
}

} // namespace
} // namespace vevuvi
