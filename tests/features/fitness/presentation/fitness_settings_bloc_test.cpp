// The fitness settings machine over an in-memory store: defaults stored once, one switch at a
// time with or without a message, the reminder re-sync, a failed save and the absent export.
#include "features/fitness/presentation/fitness_settings_bloc.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/services/routine_reminder_sync.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A repository that holds at most one settings record in memory, so a test can read back what the
// use cases wrote, count the writes or make them fail.
class SettingsOnlyStore final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override
    {
        requireUser(userId);
        co_return stored;
    }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        // The check comes before the counter and the assignment, so a refused save leaves both
        // writes and stored as they were.
        if (failWrites)
            throw StateError(u"closed"_s);
        ++writes;
        stored = s;
        co_return;
    }
    std::optional<FitnessSettings> stored;
    bool failWrites = false;
    int writes = 0;
};

// Keeps the settings handed to each sync and drops the other arguments, so a test can count the
// syncs and compare the last one with the store.
class SettingsReminderLog final : public RoutineReminderSync {
public:
    QCoro::Task<void> sync(DateTime, QList<Routine>, FitnessSettings settings, QString) override
    {
        seen.append(settings);
        co_return;
    }
    QList<FitnessSettings> seen;
};

class FitnessSettingsBlocTest : public ::testing::Test {
protected:
    void SetUp() override { makeBloc(); }
    void TearDown() override
    {
        bloc->close();
        settle();
    }
    // The two null dependencies stay null for the whole suite; the last test sends an export
    // request against them.
    void makeBloc()
    {
        bloc = std::make_shared<FitnessSettingsBloc>(FitnessSettingsBloc::Dependencies{
            std::make_shared<EnsureFitnessSettings>(store, clock), std::make_shared<SaveFitnessSettings>(store),
            std::make_shared<GetRoutines>(store), reminders, nullptr, nullptr, clock});
    }
    // Runs the event loop until the bloc reports nothing pending, so what a test reads next
    // already reflects the event it sent.
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    void send(FitnessSettingsEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }

    // The fakes are built by their initialisers before SetUp runs, so makeBloc can hand them over;
    // the bloc is declared last and is therefore released first.
    std::shared_ptr<SettingsOnlyStore> store = std::make_shared<SettingsOnlyStore>();
    std::shared_ptr<SettingsReminderLog> reminders = std::make_shared<SettingsReminderLog>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 9));
    std::shared_ptr<FitnessSettingsBloc> bloc;
};

TEST_F(FitnessSettingsBlocTest, ABlankUserStaysInitialAndDefaultsAreStoredOnce)
{
    send(FitnessSettingsStarted{u"  "_s});
    EXPECT_EQ(bloc->state().status, FitnessSettingsStatus::initial);

    send(FitnessSettingsStarted{u" local-user "_s});
    ASSERT_TRUE(bloc->state().settings);
    // A copy, because the second start is compared with it after the state has moved on.
    const FitnessSettings first = *bloc->state().settings;
    EXPECT_EQ(first.userId, u"local-user"_s);
    EXPECT_FALSE(first.routineReminderEnabled);
    EXPECT_EQ(first.routineReminderMinutesBefore, 30);
    EXPECT_TRUE(first.hideNotificationContent);
    EXPECT_EQ(first.defaultRestSeconds, 90);
    // Two starts were sent, but the blank one must not have synced, hence one entry.
    ASSERT_EQ(reminders->seen.size(), 1);

    // With the clock an hour on, a second start has to find the stored record instead of writing
    // defaults again.
    clock->advance(1h);
    send(FitnessSettingsStarted{u"local-user"_s});
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(*bloc->state().settings, first);
}

TEST_F(FitnessSettingsBlocTest, EachSwitchIsStoredAndReSyncsTheReminders)
{
    send(FitnessSettingsStarted{u"u1"_s});
    struct Row {
        const char *name;
        FitnessSettingsEvent event;
        // Empty for the switches that change silently; these must leave the message token alone as
        // well.
        std::optional<QString> message;
        std::function<bool(const FitnessSettings &)> stored;
    };
    // The rows share one bloc and their order matters: "off" follows "on", since reminders are off
    // by default and switching them off first would prove nothing. Likewise 60 minutes differs
    // from the default of 30.
    const Row rows[] = {
        {"on", FitnessRoutineReminderToggled{true},
         u"یادآوری برنامه‌های زمان‌بندی‌شده فعال شد."_s,
         [](const FitnessSettings &s) { return s.routineReminderEnabled; }},
        {"minutes", FitnessRoutineReminderMinutesChanged{60}, std::nullopt,
         [](const FitnessSettings &s) { return s.routineReminderMinutesBefore == 60; }},
        {"privacy", FitnessNotificationPrivacyChanged{false}, std::nullopt,
         [](const FitnessSettings &s) { return !s.hideNotificationContent; }},
        {"off", FitnessRoutineReminderToggled{false}, u"یادآوری برنامه‌ها خاموش شد."_s,
         [](const FitnessSettings &s) { return !s.routineReminderEnabled; }},
        {"notes", FitnessExportNotesChanged{true}, std::nullopt,
         [](const FitnessSettings &s) { return s.includeNotesInExport; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int token = bloc->state().messageToken;
        const qsizetype syncs = reminders->seen.size();
        // Moving the clock for each row makes the updatedAt check prove a new save and not the one
        // of the row before.
        clock->advance(1min);
        send(row.event);
        EXPECT_EQ(bloc->state().status, FitnessSettingsStatus::ready);
        EXPECT_EQ(bloc->state().message, row.message);
        // A row with a message raises the token by one, so a token of 3 becomes 4 after "on" and
        // stays 4 after "minutes".
        EXPECT_EQ(bloc->state().messageToken, token + (row.message ? 1 : 0));
        ASSERT_TRUE(store->stored);
        EXPECT_TRUE(row.stored(*store->stored));
        EXPECT_EQ(store->stored->updatedAt, clock->now());
        ASSERT_EQ(reminders->seen.size(), syncs + 1);
        EXPECT_EQ(reminders->seen.last(), *store->stored);
    }
}

TEST_F(FitnessSettingsBlocTest, AFailedSaveKeepsTheSettingsAndTheExportNeverHangs)
{
    send(FitnessSettingsStarted{u"u1"_s});
    const FitnessSettings before = *bloc->state().settings;
    // Switched on only after the start, because the start itself has to store the defaults.
    store->failWrites = true;
    send(FitnessRoutineReminderToggled{true});
    EXPECT_EQ(bloc->state().status, FitnessSettingsStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"ذخیره تنظیمات انجام نشد."_s);
    EXPECT_EQ(*bloc->state().settings, before);

    // Clears the save error first, so the last check can only see a message left by the export
    // request.
    send(FitnessSettingsMessageConsumed{});
    const int token = bloc->state().messageToken;
    send(FitnessExportRequested{});
    EXPECT_FALSE(bloc->state().exportLoading);
    EXPECT_EQ(bloc->state().messageToken, token);
    EXPECT_FALSE(bloc->state().message || bloc->state().errorMessage);
}

} // namespace
} // namespace vevuvi
