// The widget's dose tick: today's occurrence taken or taken back, the reminders following it;
// and the offer the medications registration makes for it.
#include "features/medications/domain/toggle_medication_performer.h"

#include "core/di/service_locator.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/medications_feature.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QTime>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Dose logs kept in memory, the way the store keeps them.
class MemoryMedications final : public MedicationRepository {
public:
    QList<MedicationPlan> plans;
    QList<MedicationDoseLog> logs;
    QStringList writes;
    bool failSave = false;

    QCoro::Task<QList<MedicationPlan>> getPlans(bool) override
    {
        QList<MedicationPlan> copy = plans;
        co_return copy;
    }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        co_return QList<MedicationReminderSettings>{{u"m1"_s, true}};
    }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime>, std::optional<DateTime>) override
    {
        QList<MedicationDoseLog> copy = logs;
        co_return copy;
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override
    {
        if (failSave)
            throw std::runtime_error("store closed");
        writes.append(u"save:"_s + log.id);
        logs.removeIf([&](const MedicationDoseLog &l) { return l.id == log.id; });
        logs.append(log);
        co_return;
    }
    QCoro::Task<void> deleteDoseLog(QString logId) override
    {
        writes.append(u"delete:"_s + logId);
        logs.removeIf([&](const MedicationDoseLog &l) { return l.id == logId; });
        co_return;
    }
};

class RecordingMedicationReminders final : public MedicationReminderCoordinator {
public:
    QStringList calls;
    bool failSync = false;
    QCoro::Task<void> sync(QList<MedicationDoseLog> logs, DateTime, QList<MedicationPlan>,
                           QHash<QString, MedicationReminderSettings> settings) override
    {
        calls.append(u"sync:%1:%2"_s.arg(logs.size()).arg(settings.size()));
        if (failSync)
            throw std::runtime_error("no notifications");
        co_return;
    }
    QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool) override
    {
        calls.append(u"cancel:"_s + occurrenceId);
        co_return;
    }
};

template <typename T>
T await(QCoro::Task<T> task)
{
    return testing::waitForTask(std::move(task));
}

HomeWidgetActionPayload payload(const QString &type, const QString &itemId)
{
    return HomeWidgetActionPayload{type, itemId, u"a"_s, u"medications"_s};
}

class ToggleMedicationTest : public ::testing::Test {
protected:
    ToggleMedicationTest()
    {
        medications->plans = {{u"m1"_s, u"Vitamin D"_s, false, {QTime(8, 0), QTime(20, 0)}}};
        clock->setNow(DateTime::local(2026, 12, 15, 9, 30));
    }
    HomeWidgetActionResult toggle(const QString &itemId, bool current = true)
    {
        return await(performer.perform(payload(u"toggle_medication"_s, itemId), [current] { return current; }));
    }

    std::shared_ptr<MemoryMedications> medications = std::make_shared<MemoryMedications>();
    std::shared_ptr<RecordingMedicationReminders> reminders = std::make_shared<RecordingMedicationReminders>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    ToggleMedicationPerformer performer{medications, reminders, clock};
    const QString morning = u"m1@2026-12-15T08:00"_s;
};

TEST_F(ToggleMedicationTest, TogglingTwice_UndoesItself)
{
    const HomeWidgetActionResult first = toggle(morning);
    EXPECT_TRUE(first.performed);
    EXPECT_PERSIAN_EQ(first.message.value_or(QString()), u"مصرف دارو ثبت شد."_s);
    ASSERT_EQ(medications->logs.size(), 1);
    EXPECT_EQ(medications->logs.front().occurrenceId, morning);
    EXPECT_EQ(medications->logs.front().status, MedicationDoseStatus::taken);
    EXPECT_TRUE(medications->logs.front().takenAt.has_value());
    EXPECT_EQ(reminders->calls, (QStringList{u"cancel:"_s + morning, u"sync:1:1"_s}));

    reminders->calls.clear();
    const HomeWidgetActionResult second = toggle(morning);
    EXPECT_TRUE(second.performed);
    EXPECT_PERSIAN_EQ(second.message.value_or(QString()), u"ثبت مصرف این نوبت برداشته شد."_s);
    EXPECT_TRUE(medications->logs.isEmpty());
    EXPECT_EQ(medications->writes, (QStringList{u"save:"_s + morning, u"delete:"_s + morning}));
    EXPECT_EQ(reminders->calls, QStringList{u"sync:0:1"_s});
}

TEST_F(ToggleMedicationTest, ASkippedDose_IsTicked_NotDeleted)
{
    medications->logs = {{morning, morning, MedicationDoseStatus::skipped, std::nullopt}};
    EXPECT_TRUE(toggle(morning).performed);
    EXPECT_EQ(medications->writes, QStringList{u"save:"_s + morning});
    EXPECT_EQ(medications->logs.front().status, MedicationDoseStatus::taken);
}

TEST_F(ToggleMedicationTest, NoSuchOccurrenceToday_OrAnotherAccount_WritesNothingSilently)
{
    for (const QString &itemId : {u"m1@2026-12-14T08:00"_s, u"m2@2026-12-15T08:00"_s, u"unknown"_s}) {
        const HomeWidgetActionResult result = toggle(itemId);
        EXPECT_FALSE(result.performed) << itemId.toStdString();
        EXPECT_FALSE(result.message.has_value());
    }
    EXPECT_FALSE(toggle(morning, false).performed);
    EXPECT_TRUE(medications->writes.isEmpty());
    EXPECT_TRUE(reminders->calls.isEmpty());
}

TEST_F(ToggleMedicationTest, AFailingReminderSync_KeepsTheMessage_AFailingWriteThrows)
{
    reminders->failSync = true;
    EXPECT_PERSIAN_EQ(toggle(morning).message.value_or(QString()), u"مصرف دارو ثبت شد."_s);
    medications->logs.clear();
    medications->failSave = true;
    EXPECT_THROW(await(performer.perform(payload(u"toggle_medication"_s, morning), [] { return true; })),
                 std::runtime_error);
}

// The registration offers the tick under the medications feature, confirmed first, built on the
// container's services when the first action comes (here the feature's empty store).
TEST(MedicationsWidgetActionTest, TheOfferNamesTheMedicationsFeature)
{
    ServiceLocator container;
    registerMedicationsFeature(container);
    const HomeWidgetActionPerformers::Entry *entry =
        homeWidgetActionPerformers(container)->find(u"toggle_medication"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->featureId, u"medications"_s);
    EXPECT_TRUE(entry->needsConfirmation);
    ASSERT_NE(entry->performer, nullptr);
    const HomeWidgetActionResult result =
        await(entry->performer->perform(payload(u"toggle_medication"_s, u"none"_s), [] { return true; }));
    EXPECT_FALSE(result.performed);
}

} // namespace
} // namespace vevuvi
