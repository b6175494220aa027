// An autosave that has fired is on disk even when the process is killed right after it.
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/domain/usecases/note_use_cases.h"
#include "features/notes/presentation/bloc/note_bloc.h"

#include "../note_samples.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Shows that an autosaved edit survives SIGKILL by running the test program again as a child
// process. The parent names a folder in this environment variable and filters for the Child test,
// which opens a store there, autosaves and prints a word. Once that word arrives the parent kills
// the child, and only after it has ended opens the same folder and reads the note.
const char *const kFolderVariable = "VEVUVI_NOTES_KILL_FOLDER";

class NoteKillTest : public testing::StoreScopeFixture {
protected:
    void openStore(const QString &folder)
    {
        // Set before initialize(), so that the engine opens in the given folder, the one place
        // both processes share.
        config.initializeEngine = [this, folder](const QString &name) { vorrel->init(folder + u'/' + name); };
        initialize();
        repository = std::make_shared<NoteRepositoryImpl>(std::make_shared<VorrelNoteLocalDataSource>(database),
                                                          std::make_shared<DisabledNoteRemoteDataSource>());
    }

    std::shared_ptr<NoteRepositoryImpl> repository;
};

// Run by the test below in a child process: stores a note, autosaves an edit, says so and waits
// to be killed.
TEST_F(NoteKillTest, Child)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    // In an ordinary run the variable is absent, and skipping keeps this test from sleeping
    // forever.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by KilledRightAfterTheAutosaveTheTextIsOnDisk";
    openStore(folder);
    repository->create(testing::sampleNote(u"n1"_s, u"t"_s, u"old"_s));
    auto bloc = std::make_shared<NoteBloc>(NoteBloc::UseCases{
        std::make_shared<GetNotes>(repository), std::make_shared<SearchNotes>(repository),
        std::make_shared<CreateNote>(repository, std::make_shared<testing::FakeUuidService>(), clock),
        std::make_shared<UpdateNote>(repository, clock), std::make_shared<DeleteNote>(repository),
        std::make_shared<RestoreNote>(repository)});
    const Note edited = repository->getNotes()[0].copyWith(
        {.content = NoteRichDocumentCodec::encode({u"typed just now"_s, {}, {}, {}, {}})});
    // If the autosave fails, the test returns without printing, and the parent fails on the
    // missing word.
    ASSERT_TRUE(bloc->autosaveNow(edited).has_value());
    std::fputs("autosaved\n", stdout);
    // Output to a pipe is buffered, so without the flush the word would stay in this process and
    // the parent would wait in vain.
    std::fflush(stdout);
    // The test never returns, so no destructor or tear-down can write anything the autosave had
    // left undone.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(NoteKillTest, KilledRightAfterTheAutosaveTheTextIsOnDisk)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=NoteKillTest.Child"_s});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // Output may arrive in pieces, mixed with the test runner's own lines, so it is collected
    // until the word appears, 20 seconds pass without news or the child ends.
    while (!output.contains("autosaved") && child.waitForReadyRead(20000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("autosaved")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    // CrashExit confirms that the child died from the signal and did not finish by itself.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    openStore(folder.path());
    const QList<Note> notes = repository->getNotes();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(NoteRichDocumentCodec::plainText(notes[0].content()), u"typed just now"_s);
    // The note was created at revision 1 and the autosave raised it to 2.
    EXPECT_EQ(notes[0].revision(), 2);
}

} // namespace
} // namespace vevuvi
