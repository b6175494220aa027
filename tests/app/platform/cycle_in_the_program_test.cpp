// The cycle tracker on the configured container of the running program over a temporary store:
// a day log kept across a restart, the reminders following the account, and what the store's
// files and the log lines hold of the user's health data.
#include "program_fixture.h"

#include "core/notifications/notification_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/file_modes.h"

#include <QDirIterator>
#include <QFile>

#include <mutex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Long, distinctive values, so a hit in a file or a log line can only come from the settings or
// day log saved by the test below.
const QString kNote = u"یادداشت محرمانه درباره دیروز"_s;
const QString kPill = u"Yasmin-test-pack"_s;

// Every message the program logs while it lives.
class MessageCapture {
public:
    // The pointer is set before the handler goes in, so the first message already finds its
    // capture. The destructor undoes the two steps in reverse.
    MessageCapture()
    {
        current() = this;
        _previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(_previous);
        current() = nullptr;
    }
    // Returns a copy taken under the lock, so the caller can walk the list while another thread
    // still logs.
    QStringList messages() const
    {
        const std::lock_guard lock(_mutex);
        return _messages;
    }

private:
    static MessageCapture *&current()
    {
        static MessageCapture *capture = nullptr;
        return capture;
    }
    // Qt takes a plain function pointer, so the handler is static and reaches the object through
    // current(). Messages are stored here and not passed on to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (MessageCapture *capture = current()) {
            const std::lock_guard lock(capture->_mutex);
            capture->_messages.append(message);
        }
    }

    mutable std::mutex _mutex;
    QStringList _messages;
    QtMessageHandler _previous = nullptr;
};

class CycleInTheProgramTest : public testing::ProgramFixture {
protected:
    // restart() calls this again, so the notification service is initialised at each simulated
    // start as well as at the first.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        wait(container.get<NotificationService>()->initialize());
    }

    // A process start over the same folder and keys.
    void restart()
    {
        // Users go before what they use: pages, then the scope, then the container, with the loop
        // run in between so that queued work finishes while the container still exists.
        pages.clear();
        testing::runLoop();
        scope.reset();
        testing::runLoop();
        container.reset();
        // A new engine object has nothing from the earlier run in memory, so what is read after
        // the restart has to come from the files in the folder.
        engine = std::make_shared<boxstore::VorrelImpl>();
        SetUp();
    }

    // The reference points into the list held by the container's AccountHooks, so it must not be
    // kept across restart(). A missing hook throws and fails the test at once.
    const AccountHook &cycleHook()
    {
        for (const AccountHook &hook : AccountHooks::of(container)->hooks()) {
            if (hook.featureId == u"cycle_tracker"_s)
                return hook;
        }
        throw std::logic_error("no cycle hook");
    }

    // Derives the id for this user and each owned key and keeps those that are scheduled, in the
    // order of ownedKeys.
    QList<int> pendingOf(const QString &user) const
    {
        QList<int> ids;
        for (const QString &key : CycleNotificationCoordinator::ownedKeys) {
            const int id = CycleNotificationCoordinator::notificationId(user, key);
            if (notifications->findScheduled(id))
                ids.append(id);
        }
        return ids;
    }

    DateTime today() const
    {
        const DateTime now = clock->now();
        return DateTime::local(now.year(), now.month(), now.day());
    }

    // As a member of the derived class it is built after the fixture's base and destroyed before
    // it. It therefore records SetUp, both program starts and TearDown.
    MessageCapture capture;
};

TEST_F(CycleInTheProgramTest, ADayLogSurvivesARestart_TheFilesAndLogsKeepItsValuesPrivate)
{
    // The file checks below mean something only over the repository that really writes to the
    // store, so the test stops if another one is registered.
    ASSERT_NE(std::dynamic_pointer_cast<CycleRepositoryImpl>(container.get<CycleRepository>()), nullptr);
    CycleSettings settings = wait(container.get<GetCycleSettings>()->call(u"u1"_s));
    settings =
        settings.copyWith({.contraceptionMethod = CycleContraceptionMethod::combinedPill,
                           .pillPlan = CycleContraceptivePillPlan({.displayName = kPill, .startedOn = today()})});
    wait(container.get<SaveCycleSettings>()->call(settings));
    wait(container.get<SaveCycleDayTracking>()->call(
        u"u1"_s, today(),
        CycleDayInput({.symptoms = {{.type = CycleSymptomType::headache, .intensity = CycleIntensity::moderate}},
                       .basalTemperatureCelsius = 36.74,
                       .medications = {u"ibuprofen-test"_s},
                       .note = kNote})));

    restart();
    const QList<CycleDayLog> logs = wait(container.get<GetCycleDayLogs>()->call(u"u1"_s));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].observations().note, kNote);
    EXPECT_EQ(logs[0].observations().basalTemperatureCelsius, 36.74);
    const CycleSettings kept = wait(container.get<GetCycleSettings>()->call(u"u1"_s));
    ASSERT_TRUE(kept.pillPlan());
    EXPECT_EQ(kept.pillPlan()->displayName(), kPill);

    // Counts the files the mode check applied to; with none found, the loop would pass without
    // having checked a mode.
    int cycleFiles = 0;
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(kNote.toUtf8())) << path.toStdString();
        EXPECT_FALSE(bytes.contains(kPill.toUtf8())) << path.toStdString();
        if (path.contains(u"cycle"_s)) {
            ++cycleFiles;
            // 0600 lets the owner read and write and gives group and others nothing.
            EXPECT_EQ(testing::modeOf(path), 0600) << path.toStdString();
        }
    }
    EXPECT_GE(cycleFiles, 2) << "the day log and settings boxes";

    // The capture outlives restart(), so the messages cover the saving run as well as the reading
    // one.
    for (const QString &message : capture.messages()) {
        for (const QString &value : {kNote, kPill, u"36.74"_s, u"ibuprofen-test"_s, u"headache"_s})
            EXPECT_FALSE(message.contains(value)) << message.toStdString();
    }
}

TEST_F(CycleInTheProgramTest, TheRemindersFollowTheAccount_NoneOfHersAfterASwitchOrASignOut)
{
    // Both accounts get the same reminder switched on beforehand, so a difference in what is
    // scheduled comes from which account is active.
    for (const QString &user : {u"u1"_s, u"u2"_s}) {
        const CycleSettings defaults = wait(container.get<GetCycleSettings>()->call(user));
        wait(container.get<SaveCycleSettings>()->call(defaults.copyWith({.dailyLogReminderEnabled = true})));
    }
    wait(cycleHook().activate(u"u1"_s));
    EXPECT_EQ(pendingOf(u"u1"_s), QList<int>{CycleNotificationCoordinator::notificationId(u"u1"_s, u"daily_log"_s)});

    // No deactivate() comes first: the activation of u2 alone has to remove what u1 had scheduled.
    wait(cycleHook().activate(u"u2"_s));
    EXPECT_TRUE(pendingOf(u"u1"_s).isEmpty()) << "the previous account's reminders go with the switch";
    EXPECT_EQ(pendingOf(u"u2"_s).size(), 1);

    wait(cycleHook().deactivate());
    EXPECT_TRUE(pendingOf(u"u2"_s).isEmpty());
    // pendingOf() looks up known ids only. This pass goes through everything scheduled, so a cycle
    // reminder under some other id would be found too.
    for (const auto &entry : notifications->scheduled) {
        const auto payload = NotificationPayload::tryDecode(entry.notification.payload);
        EXPECT_FALSE(payload && payload->entityType() == u"cycle"_s) << "no cycle reminder after a sign-out";
    }
}

} // namespace
} // namespace vevuvi
