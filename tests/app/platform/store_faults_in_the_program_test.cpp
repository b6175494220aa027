// A store that cannot be written and a store key that is gone, in the running program: the
// configured container over a store in a temporary folder (its file layer refusing writes on
// purpose), the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "app/bootstrap/start_failure.h"
#include "app/pages/failure_page.h"
#include "core/database/app_database.h"
#include "core/database/encryption/database_cipher_factory.h"
#include "core/database/store_folder.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/errors/app_database_exception.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_action_section.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/task_editor_page.h"
#include "support/failing_file_layer.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;
using Fault = testing::FailingFileLayer::Fault;

// The exact texts the user must see for the two write faults. expected() picks between them, and
// the full-disk test compares with this one directly.
const QString kNoSpace = u"فضای کافی برای ذخیره روی دستگاه نیست."_s;
const QString kNoPermission =
    u"برنامه اجازهٔ دسترسی به فضای ذخیره‌سازی محلی را ندارد."_s;
// The name under which the store's key lies in secure storage. The key tests remove, replace and
// restore this entry.
const QString kKeyEntry = u"database_encryption_key"_s;

// Returns a readable placeholder when no message is showing, so a failed comparison says that
// nothing was shown instead of printing an empty string.
QString shownFeedback()
{
    const std::optional<AppFeedbackItem> &item = AppFeedback::controller()->currentItem();
    return item ? item->message : u"(nothing shown)"_s;
}

// The SHA-256 of every box file under the folder, by relative path (lock files come and go).
QMap<QString, QByteArray> hashesUnder(const QString &root)
{
    // Keyed by path relative to the root, so a folder can be compared with itself later or with a
    // copy moved elsewhere: a file directly under either root has the same key in both maps. A
    // file that cannot be opened gets no entry.
    QMap<QString, QByteArray> hashes;
    QDirIterator it(root, {u"*.vorrel"_s, u"*.vorrelc"_s}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        hashes.insert(QDir(root).relativeFilePath(path),
                      QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return hashes;
}

// Runs the whole program over a file layer that can be told to refuse writes to one box. Each test
// first stores something with writes allowed, then refuses, acts through the interface, and checks
// both the message and the stored data.
class StoreFaultsInTheProgramTest : public testing::ProgramFixture, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override
    {
        // Has to be set before ProgramFixture::SetUp(), which builds the store over this layer.
        // `files` keeps the concrete type, so a test can call refuse(), refusals() and allow() on
        // the same object.
        fileLayer = files;
        ProgramFixture::SetUp();
    }

    // Moves fake time and the event loop on together, 20 ms a round: the default 100 rounds make 2
    // seconds, and pump(50) makes 1 second. Turning the loop alone would leave delays on the fake
    // timers waiting.
    void pump(int rounds = 100)
    {
        for (int i = 0; i < rounds; ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
    }

    QString expected() const { return GetParam() == Fault::noSpace ? kNoSpace : kNoPermission; }

    std::shared_ptr<testing::FailingFileLayer> files = std::make_shared<testing::FailingFileLayer>();
};

TEST_P(StoreFaultsInTheProgramTest, ATaskSaveThatCannotBeWritten_SaysWhyInPersianAndKeepsTheEarlierTasks)
{
    const std::shared_ptr<TaskBloc> bloc = scope->get<TaskBloc>();
    ASSERT_NE(bloc, nullptr);
    CreateTaskInput earlier;
    earlier.title = u"نوشتن گزارش"_s;
    // Saved while writes still work. This is the record that must survive the refused save below.
    bloc->add(TaskCreateRequested{earlier, std::nullopt, std::nullopt});
    runLoop(40);
    ASSERT_EQ(bloc->state().tasks.size(), 1);

    auto *editor = findIn<TaskEditorPage>(open(u"/tasks/new"_s));
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->titleField()->lineEdit();
    title->setText(u"خرید نان"_s);
    // QLineEdit::setText() emits textChanged but not textEdited, which is kept for typing. The
    // signal is sent by hand so that the editor takes the title as typed by the user.
    Q_EMIT title->textEdited(title->text());
    runLoop();
    // Refusal begins only now and names the tasks box, so opening the editor and storing the
    // earlier task are not affected.
    files->refuse(GetParam(), u"vevuvi_tasks"_s, 5);
    // click() on a disabled button does nothing, so without this check a title the editor had not
    // taken in would look like a save that showed no message.
    ASSERT_TRUE(editor->saveButton()->isEnabled());
    editor->saveButton()->click();
    pump(50);
    EXPECT_GT(files->refusals(), 0) << "the save did not reach the store";
    EXPECT_PERSIAN_EQ(shownFeedback(), expected());
    files->allow();

    // Asks the repository instead of the bloc, whose state could differ from what was stored. The
    // count of one shows that the refused task left no record behind.
    const QList<Task> stored = testing::waitFor(container.get<TaskRepository>()->getTasks());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().title(), u"نوشتن گزارش"_s);
}

TEST_P(StoreFaultsInTheProgramTest, AHabitTickOnTodayThatCannotBeWritten_SaysWhyInPersian)
{
    const std::shared_ptr<HabitBloc> habits = scope->get<HabitBloc>();
    ASSERT_NE(habits, nullptr);
    // The bloc is started before the create request, and the habit must be in its state before the
    // dashboard opens, or Today would have no row to tick.
    habits->add(HabitStarted{});
    runLoop(40);
    CreateHabitInput habit;
    habit.title = u"مطالعه"_s;
    habit.unit = u"بار"_s;
    habits->add(HabitCreateRequested{habit, {}, std::nullopt});
    runLoop(60);
    ASSERT_EQ(habits->state().habits.size(), 1);

    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1300, 900);
    routed->show();
    pump();
    auto *page = findIn<DashboardPage>(routed);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->actionSection(), nullptr);
    QAbstractButton *tick = nullptr;
    // A habit row may offer a tick or a plus button. The plus button is taken when the row has no
    // tick, so the test does not depend on which kind this habit gets.
    for (TodayHabitRow *row : page->actionSection()->habitRows()) {
        if (row->habit().title() == habit.title)
            tick = row->tickButton() ? row->tickButton() : row->plusButton();
    }
    ASSERT_NE(tick, nullptr);

    // The completions box is refused, not the box of the habits, so the failure belongs to the
    // tick and not to the habit created above.
    files->refuse(GetParam(), u"vevuvi_habit_completions"_s, 3);
    tick->click();
    pump(50);
    EXPECT_GT(files->refusals(), 0) << "the tick did not reach the store";
    EXPECT_PERSIAN_EQ(shownFeedback(), expected());
    files->allow();
    // A refused tick must leave no completion behind once writes are allowed again.
    EXPECT_TRUE(testing::waitFor(container.get<HabitRepository>()->getAllCompletions()).isEmpty());
}

// Runs both tests above once for each fault, which makes four runs, with names that end in
// /NoSpace or /NoPermission.
INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultsInTheProgramTest, ::testing::Values(Fault::noSpace, Fault::noPermission),
                         [](const auto &info) { return info.param == Fault::noSpace ? "NoSpace" : "NoPermission"; });

// The store on a real small filesystem that fills up (a tmpfs named by VEVUVI_FULL_DISK_FOLDER; run
// by hand in a private mount namespace, skipped otherwise): a save through the window says why, and
// a restart with the space back holds every earlier record.
class RealFullDiskTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        // Read before ProgramFixture::SetUp(), so the program is built over this folder. An unset
        // variable gives an empty string, and the skip then returns before any program is built.
        storeFolder = qEnvironmentVariable("VEVUVI_FULL_DISK_FOLDER");
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "VEVUVI_FULL_DISK_FOLDER names no small filesystem";
        ProgramFixture::SetUp();
    }

    // Ends the program and builds it again with a new store engine over the same storeFolder, so
    // what is read afterwards comes from the files and not from memory. Widgets and blocs taken
    // before this call belong to the old program; fetch them again from `scope`.
    void restart()
    {
        ProgramFixture::TearDown();
        engine = std::make_shared<boxstore::VorrelImpl>();
        ProgramFixture::SetUp();
    }

    void pump(int rounds = 50)
    {
        for (int i = 0; i < rounds; ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
    }

    // Writes a file that takes every byte left; its size.
    qint64 fill()
    {
        // Unbuffered, so each write meets the filesystem at once and a full disk shows in its
        // result. If the file cannot be opened the answer is -1, which the caller's check for more
        // than zero turns into a failure.
        QFile filler(QDir(storeFolder).filePath(u"filler"_s));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return -1;
        // Goes from 1 MiB through 4 KiB down to single bytes. A write that takes less than its
        // chunk, or fails with -1, ends that size, and the next smaller one fills what is left.
        // Large chunks keep it quick, and the single bytes close the last gap.
        for (const qint64 chunk : {qint64(1) << 20, qint64(4096), qint64(1)}) {
            const QByteArray bytes(chunk, 'x');
            while (filler.write(bytes) == chunk) {
            }
        }
        return filler.size();
    }

    void unfill() { QFile::remove(QDir(storeFolder).filePath(u"filler"_s)); }

    QStringList storedTitles()
    {
        QStringList titles;
        for (const Task &task : testing::waitFor(container.get<TaskRepository>()->getTasks()))
            titles << task.title();
        // Sorted so that the expected lists do not depend on the repository's order. In the last
        // check خرید نان comes before نوشتن گزارش, because خ has a lower code point than ن.
        titles.sort();
        return titles;
    }
};

TEST_F(RealFullDiskTest, ASaveOnAFullDiskSaysWhy_AndARestartWithSpaceBackLosesNothing)
{
    const std::shared_ptr<TaskBloc> bloc = scope->get<TaskBloc>();
    ASSERT_NE(bloc, nullptr);
    CreateTaskInput earlier;
    earlier.title = u"نوشتن گزارش"_s;
    bloc->add(TaskCreateRequested{earlier, std::nullopt, std::nullopt});
    pump();
    ASSERT_EQ(bloc->state().tasks.size(), 1);

    auto *editor = findIn<TaskEditorPage>(open(u"/tasks/new"_s));
    ASSERT_NE(editor, nullptr);
    QLineEdit *title = editor->titleField()->lineEdit();
    title->setText(u"خرید نان"_s);
    Q_EMIT title->textEdited(title->text());
    // Longer than the page a file's last write may still have room in.
    auto *description = editor->findChild<QPlainTextEdit *>();
    ASSERT_NE(description, nullptr);
    // 3900 letters of two bytes each in UTF-8 make 7800 bytes, more than a 4096-byte page.
    // setPlainText() emits textChanged itself, so no signal has to be sent by hand here.
    description->setPlainText(QString(3900, QChar(0x0646)));
    runLoop();
    // The disk is filled only after the earlier task is stored and the editor is ready, so the
    // save is the step that runs out of space.
    ASSERT_GT(fill(), 0);
    editor->saveButton()->click();
    pump();
    EXPECT_PERSIAN_EQ(shownFeedback(), kNoSpace);
    // The space has to be back before the restart, which opens the store again and may need to
    // write.
    unfill();

    restart();
    EXPECT_EQ(storedTitles(), QStringList{u"نوشتن گزارش"_s});
    // The bloc of the restarted program, taken from its new scope. The save through it shows that
    // the store still accepts records after the failed write.
    const std::shared_ptr<TaskBloc> again = scope->get<TaskBloc>();
    CreateTaskInput later;
    later.title = u"خرید نان"_s;
    again->add(TaskCreateRequested{later, std::nullopt, std::nullopt});
    pump();
    // A second restart, so that both titles are read back from the files.
    restart();
    EXPECT_EQ(storedTitles(), (QStringList{u"خرید نان"_s, u"نوشتن گزارش"_s}));
}

// Starts of the program over one installation's folder and key store, each with a new container
// and store engine.
class StoreKeyAtStartTest : public ::testing::Test {
protected:
    void TearDown() override { stop(); }

    // The container's configuration; rethrows what it failed with.
    void start()
    {
        // Ends whatever an earlier start left, including a container whose configuration stopped
        // half-way, so two engines of this fixture are never over the same folder.
        stop();
        engine = std::make_shared<boxstore::VorrelImpl>();
        ShellPlatform p = testing::fakePlatform(clock, timers, secrets, engine, dir.path());
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, u"http://127.0.0.1"_s, u"api.vevuvi.example"_s), container, p));
    }

    void stop()
    {
        // The container goes first because its services use the engine. The turn of the loop
        // between them lets their posted work finish while the engine is still there. Calling this
        // with nothing started is harmless, and TearDown() may do so after a test's own stop().
        container.reset();
        runLoop();
        engine.reset();
    }

    // The start fails with the store's failure; what it was.
    std::optional<AppDatabaseException> failedStart()
    {
        try {
            start();
        } catch (const AppDatabaseException &error) {
            // The exception is returned for its type and operation, and also kept as an
            // exception_ptr, the form describeStartFailure() takes. In the other two outcomes
            // startError keeps its earlier value, so read it only after a result was returned.
            startError = std::current_exception();
            return error;
        } catch (...) {
            ADD_FAILURE() << "another failure";
            return std::nullopt;
        }
        // ADD_FAILURE() records the failure and goes on, since an ASSERT macro cannot be used in a
        // function that returns a value. The caller stops by asserting on the empty optional.
        ADD_FAILURE() << "the start did not fail";
        return std::nullopt;
    }

    QString store() const { return dir.filePath(u"vevuvi_database"_s); }

    QTemporaryDir dir;
    // Lives across the starts of one test, like `dir`, while the container and engine are
    // replaced. That is how a later start meets the key, or the lack of it, that the test left
    // here.
    std::shared_ptr<testing::FakeSecureStorage> secrets = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine;
    ServiceLocator container;
    std::exception_ptr startError;
};

TEST_F(StoreKeyAtStartTest, AMissingOrWrongKey_StopsTheStartWithTheFilesUntouched_OnlyASetAsideStoreStartsFresh)
{
    // A first start makes the key; a note goes into an encrypted box.
    ASSERT_NO_THROW(start());
    ASSERT_TRUE(secrets->entries.contains(kKeyEntry));
    const QString firstKey = secrets->entries.value(kKeyEntry);
    container.get<AppDatabase>()->put(u"vevuvi_notes"_s, u"n1"_s, Value(u"یادداشت محرمانه"_s), true);
    // The program is stopped before hashing, so the files are compared in the state a finished run
    // leaves them in.
    stop();
    const QMap<QString, QByteArray> before = hashesUnder(store());
    ASSERT_FALSE(before.isEmpty());

    // The key is gone from the key store: no new one, the files as they were, the failure page's
    // cause and reset.
    secrets->entries.remove(kKeyEntry);
    std::optional<AppDatabaseException> missing = failedStart();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->type(), DatabaseFailureType::encryption);
    EXPECT_EQ(missing->operation(), QString::fromUtf16(DatabaseCipherFactory::missingKeyOperation));
    EXPECT_FALSE(secrets->entries.contains(kKeyEntry)) << "a new key was stored";
    EXPECT_EQ(hashesUnder(store()), before);
    StartFailureText text = describeStartFailure(startError);
    EXPECT_TRUE(text.offersReset);
    EXPECT_TRUE(text.message.contains(u"کلید"_s)) << text.message.toStdString();

    // Another key than the files': the same.
    secrets->entries[kKeyEntry] = QString::fromLatin1(QByteArray(32, '\x5a').toBase64(QByteArray::Base64UrlEncoding));
    // The entry exists again but holds 32 other bytes, so this start meets a key that does not fit
    // instead of none. The value is noted to show that the failed start did not replace it.
    const QString wrongKey = secrets->entries.value(kKeyEntry);
    std::optional<AppDatabaseException> wrong = failedStart();
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->type(), DatabaseFailureType::encryption);
    EXPECT_EQ(secrets->entries.value(kKeyEntry), wrongKey);
    EXPECT_EQ(hashesUnder(store()), before);
    text = describeStartFailure(startError);
    EXPECT_TRUE(text.offersReset);
    // The page has to name this cause and not fall back to its general text.
    EXPECT_NE(text.message, FailurePage::defaultMessage());

    // The key put back: everything is there again.
    secrets->entries[kKeyEntry] = firstKey;
    // Opening with the first key and reading the note shows that the two failed starts left the
    // data usable, beyond the equal hashes.
    ASSERT_NO_THROW(start());
    EXPECT_EQ(container.get<AppDatabase>()->get(u"vevuvi_notes"_s, u"n1"_s),
              std::optional<Value>(u"یادداشت محرمانه"_s));
    stop();
    // Hashed again because the successful start in between may have changed the files; `before` is
    // no longer a sure measure for the folder set aside.
    const QMap<QString, QByteArray> kept = hashesUnder(store());

    // Without the key, the reset sets the files aside whole and the next start makes a new key.
    secrets->entries.remove(kKeyEntry);
    ASSERT_TRUE(failedStart());
    // Returns the folder's new path; an empty one would mean that nothing was moved. With the old
    // files out of the way, the next start finds no store that needs the lost key and may make a
    // new one.
    const QString aside = moveStoreFolderAside(store(), QDateTime::currentDateTimeUtc());
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(hashesUnder(aside), kept);
    ASSERT_NO_THROW(start());
    EXPECT_TRUE(secrets->entries.contains(kKeyEntry));
    // The new store starts empty: the note stays in the folder set aside and is not carried over.
    EXPECT_FALSE(container.get<AppDatabase>()->get(u"vevuvi_notes"_s, u"n1"_s).has_value());
}

// The failure page of a start that failed, in a window of its own.
class StartFailureWindowTest : public ::testing::Test {
protected:
    // Opens the failure window with callbacks that only note their names in `calls`, so a test can
    // check which ran and in what order without starting a program. Returns null if the widget
    // shown is not a FailurePage.
    FailurePage *show(std::exception_ptr error)
    {
        QWidget *shown = showStartFailureWindow(
            std::move(error), [this] { calls << u"retry"_s; }, [this] { calls << u"reset"_s; });
        window = qobject_cast<FailurePage *>(shown);
        runLoop();
        return window;
    }

    void TearDown() override
    {
        // Closes a window the test left open. If a retry has already closed it, the QPointer is
        // null and the delete does nothing.
        delete window.data();
        runLoop();
    }

    // Searches the dialogs under every top-level window, because a dialog need not be a child of
    // the failure page. Hidden buttons are passed over, so a dialog that is closing is not taken
    // for an open one. Returns null when no button fits, which lets callers poll.
    QAbstractButton *dialogButton(const QString &label) const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (AppDialog *dialog : top->findChildren<AppDialog *>()) {
                for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                    if (button->isVisible() && samePersianText(button->text(), label))
                        return button;
                }
            }
        }
        return nullptr;
    }

    // Becomes null by itself when the window is destroyed, and the tests use that to tell whether
    // it closed or stayed.
    QPointer<FailurePage> window;
    QStringList calls;
};

TEST_F(StartFailureWindowTest, AStoreThatCannotBeWritten_ShowsItsCauseAndRetriesWithoutAReset)
{
    FailurePage *page = show(std::make_exception_ptr(AppDatabaseException(
        DatabaseFailureType::permissionDenied, u"The application cannot access local storage."_s, u"initialize"_s)));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->message().contains(u"اجازه"_s)) << page->message().toStdString();
    // A new store would not help against a folder that may not be written, so this failure offers
    // a retry alone.
    EXPECT_EQ(page->resetButton(), nullptr);
    page->retryButton()->click();
    runLoop();
    // Outside a running event loop a deferred delete waits for one; the program clicks inside it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calls, QStringList{u"retry"_s});
    EXPECT_TRUE(window.isNull()) << "the failure window stayed";
}

TEST_F(StartFailureWindowTest, AMissingKey_OffersAResetThatRunsOnlyOnceConfirmed_ThenStartsAgain)
{
    FailurePage *page = show(
        std::make_exception_ptr(AppDatabaseException(DatabaseFailureType::encryption, u"missing"_s,
                                                     QString::fromUtf16(DatabaseCipherFactory::missingKeyOperation))));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->resetButton(), nullptr);

    // Cancelled: nothing happens.
    page->resetButton()->click();
    // The dialog may need some turns of the loop to appear. The wait ends as soon as the button is
    // visible and gives up after 50 turns, when the check below fails.
    for (int i = 0; i < 50 && !dialogButton(u"انصراف"_s); ++i)
        runLoop();
    QAbstractButton *cancel = dialogButton(u"انصراف"_s);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    // Runs the full 50 turns with no early end, to give a wrongly sent reset or retry time to show
    // up in `calls`.
    for (int i = 0; i < 50; ++i)
        runLoop();
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_FALSE(window.isNull());

    page->resetButton()->click();
    for (int i = 0; i < 50 && !dialogButton(u"شروع دوباره"_s); ++i)
        runLoop();
    QAbstractButton *confirm = dialogButton(u"شروع دوباره"_s);
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    // Confirming has to lead to two calls, so the wait goes on until both are in, or for 50 turns
    // at most.
    for (int i = 0; i < 50 && calls.size() < 2; ++i)
        runLoop();
    // The order matters: the store must be set aside before the program starts again, or the new
    // start would meet the same files without their key.
    EXPECT_EQ(calls, (QStringList{u"reset"_s, u"retry"_s}));
}

} // namespace
} // namespace vevuvi
