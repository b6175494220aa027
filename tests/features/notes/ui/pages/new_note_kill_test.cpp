// A new note is stored by its first autosave like an edited one: killed right after the
// autosave delay, the program finds it on disk at its next start.
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/domain/usecases/note_use_cases.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/pages/note_editor_page.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The parent test hands the store folder to its child process through this environment variable,
// and the variable also picks the child's role: unset, Child skips itself; set, it types,
// autosaves and waits to be killed. The parent then opens the same folder in its own process and
// reads the note back.
const char *const kFolderVariable = "VEVUVI_NEW_NOTE_KILL_FOLDER";

class NewNoteKillTest : public testing::StoreScopeFixture {
protected:
    void openStore(const QString &folder)
    {
        // Set before initialize() so that the engine starts inside the given folder. The folder is
        // captured by copy because the hook is kept in config, while the argument may be a
        // temporary such as folder.path().
        config.initializeEngine = [this, folder](const QString &name) { vorrel->init(folder + u'/' + name); };
        initialize();
        repository = std::make_shared<NoteRepositoryImpl>(std::make_shared<VorrelNoteLocalDataSource>(database),
                                                          std::make_shared<DisabledNoteRemoteDataSource>());
    }

    std::shared_ptr<NoteRepositoryImpl> repository;
};

// Run by the test below in a child process: opens the editor for a new note, types, lets the
// autosave delay pass, says so and waits to be killed.
TEST_F(NewNoteKillTest, Child)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    // A plain run of the whole test binary reaches this test without the variable; skipping keeps
    // it out of the endless loop below.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by TypedThenKilledAfterTheAutosaveDelay_IsThereAtTheNextStart";
    openStore(folder);
    auto bloc = std::make_shared<NoteBloc>(NoteBloc::UseCases{
        std::make_shared<GetNotes>(repository), std::make_shared<SearchNotes>(repository),
        std::make_shared<CreateNote>(repository, std::make_shared<testing::FakeUuidService>(), clock),
        std::make_shared<UpdateNote>(repository, clock), std::make_shared<DeleteNote>(repository),
        std::make_shared<RestoreNote>(repository)});
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto *page = new NoteEditorPage(
        NoteEditorPage::Inputs{bloc, timers, std::nullopt, std::nullopt, std::nullopt, {}, [] {}, nullptr});
    page->resize(800, 900);
    page->show();
    page->bodyField()->setFocus();
    QTest::keyClicks(page->bodyField(), u"typed just now"_s);
    // 800 ms is still short of the delay and the next 100 ms complete 900, so an empty list
    // followed by one note ties the write to the autosave and not to the typing.
    timers->advance(800ms);
    ASSERT_TRUE(repository->getNotes().isEmpty());
    timers->advance(100ms);
    ASSERT_EQ(repository->getNotes().size(), 1);
    // Output to a pipe is buffered, and this process never ends by itself, so without the flush
    // the parent would wait for the marker until its timeout.
    std::fputs("autosaved\n", stdout);
    std::fflush(stdout);
    // Never returning keeps the page, the bloc and the store from being destroyed, so no closing
    // step can do the storing in place of the autosave.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(NewNoteKillTest, TypedThenKilledAfterTheAutosaveDelay_IsThereAtTheNextStart)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=NewNoteKillTest.Child"_s});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // Output may arrive in pieces, so the marker is searched in all the text gathered so far. The
    // loop also ends when nothing new arrives for 30 s or the child exits, and the assertion below
    // then prints what it said.
    while (!output.contains("autosaved") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("autosaved")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // Opened only after the child has finished, so the two processes do not use the files at the
    // same time.
    openStore(folder.path());
    const QList<Note> notes = repository->getNotes();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(NoteRichDocumentCodec::plainText(notes[0].content()), u"typed just now"_s);
}

} // namespace
} // namespace vevuvi
