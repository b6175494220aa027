/*
 * Both fakes keep their state in public fields: a test fills these before the run, sets a flag to
 * make a call fail, and reads afterwards what arrived. The store changes its lists and notes most
 * changes as short texts, while the coordinator plans nothing and just notes its calls and the
 * last sync's arguments. Entries stay in call order, so a test can compare a whole sequence at
 * once. The plan helper supplies the data that both are fed with.
 */
#pragma once

// A medication store kept in memory and a reminder coordinator that records its calls, for
// the tests of what reads and changes medications.
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace vevuvi::testing {

// The fakes return copies: QCoro moves from what `co_return` names.
class MemoryMedications final : public MedicationRepository {
public:
    // Tests may assign these lists directly. That skips the replacing done by the save methods and
    // leaves no entry in writes, so duplicates can be set up this way.
    QList<MedicationPlan> plans;
    QList<MedicationDoseLog> logs;
    QList<MedicationReminderSettings> settings;
    // "save:<id>", "delete:<id>", "plan:<medication id>", "settings:<medication id>", "archive:<id>:<flag>".
    QStringList writes;
    // One entry for each getPlans call, holding the flag it was given.
    QList<bool> plansAsked;
    // The range of the latest getDoseLogs call. An empty value can mean an open end as well as
    // that no call has come yet.
    std::optional<DateTime> logsFrom;
    std::optional<DateTime> logsTo;
    // Makes saveDoseLog throw. The other writing methods do not look at it.
    bool failSave = false;

    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived) override
    {
        plansAsked.append(includeArchived);
        QList<MedicationPlan> copy;
        for (const MedicationPlan &plan : plans) {
            if (includeArchived || !plan.medication.archived)
                copy.append(plan);
        }
        // Active plans come before archived ones, then names in ascending order. The sort is
        // stable because plans from dailyPlan share a default name, and those keep the order in
        // which they were stored.
        std::stable_sort(copy.begin(), copy.end(), [](const MedicationPlan &a, const MedicationPlan &b) {
            if (a.medication.archived != b.medication.archived)
                return !a.medication.archived;
            return a.medication.name < b.medication.name;
        });
        co_return copy;
    }
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString medicationId) override
    {
        std::optional<MedicationPlan> found;
        for (const MedicationPlan &plan : plans) {
            // The loop runs on after a match, so the last of several plans with this id is
            // returned. Without a match the result stays empty.
            if (plan.medication.id == medicationId)
                found = plan;
        }
        co_return found;
    }
    QCoro::Task<void> savePlan(MedicationPlan plan) override
    {
        writes.append(QStringLiteral("plan:") + plan.medication.id);
        // Replaces by medication id: the old plan goes and the new one is added at the end, so
        // saving again also changes its place in the list.
        plans.removeIf([&](const MedicationPlan &p) { return p.medication.id == plan.medication.id; });
        plans.append(plan);
        co_return;
    }
    QCoro::Task<void> setArchived(QString medicationId, bool archived) override
    {
        for (MedicationPlan &plan : plans) {
            // An unknown id changes nothing and is not noted in writes.
            if (plan.medication.id == medicationId) {
                writes.append(QStringLiteral("archive:%1:%2").arg(medicationId).arg(archived));
                plan.medication.archived = archived;
            }
        }
        co_return;
    }
    QCoro::Task<void> deleteMedication(QString medicationId) override
    {
        // Takes out the plan alone. Logs and settings of the medication stay, and writes gets no
        // entry.
        plans.removeIf([&](const MedicationPlan &p) { return p.medication.id == medicationId; });
        co_return;
    }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from, std::optional<DateTime> to) override
    {
        logsFrom = from;
        logsTo = to;
        QList<MedicationDoseLog> copy;
        for (const MedicationDoseLog &log : logs) {
            const DateTime at = log.effectiveAt();
            // Both ends are inclusive and a missing one is open: a log at exactly midnight on 9
            // March is returned when from is that midnight.
            if ((!from || !at.isBefore(*from)) && (!to || !at.isAfter(*to)))
                copy.append(log);
        }
        co_return copy;
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override
    {
        // Thrown before anything is noted or changed, so a failed save leaves writes and logs as
        // they were.
        if (failSave)
            throw std::runtime_error("store closed");
        writes.append(QStringLiteral("save:") + log.id);
        // One log per id: saving a taken dose over a skipped one leaves a single entry.
        logs.removeIf([&](const MedicationDoseLog &l) { return l.id == log.id; });
        logs.append(log);
        co_return;
    }
    QCoro::Task<void> deleteDoseLog(QString logId) override
    {
        // Noted even when no log has this id.
        writes.append(QStringLiteral("delete:") + logId);
        logs.removeIf([&](const MedicationDoseLog &l) { return l.id == logId; });
        co_return;
    }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        QList<MedicationReminderSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings entry) override
    {
        writes.append(QStringLiteral("settings:") + entry.medicationId);
        // Keeps one entry per medication, unlike a list assigned directly, which may hold several.
        settings.removeIf([&](const MedicationReminderSettings &s) { return s.medicationId == entry.medicationId; });
        settings.append(entry);
        co_return;
    }
};

class RecordingMedicationReminders final : public MedicationReminderCoordinator {
public:
    // "sync:<logs>:<settings>", "cancel:<occurrence>", "cancelAll:<medication>", "snooze:<occurrence>", "suspend".
    QStringList calls;
    // Lets sync throw, while syncAnswer below is what it returns when it does not.
    bool failSync = false;
    bool syncAnswer = true;
    // Applies to cancelling one occurrence as well as to cancelling a whole medication.
    bool failCancel = false;
    int syncs = 0;
    // These four hold the arguments of the latest sync. lastNow is empty until the first one, so
    // check syncs before dereferencing it.
    QList<MedicationDoseLog> lastLogs;
    std::optional<DateTime> lastNow;
    QList<MedicationPlan> lastPlans;
    QHash<QString, MedicationReminderSettings> lastSettings;

    QCoro::Task<bool> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                           QHash<QString, MedicationReminderSettings> byMedication) override
    {
        // Everything is recorded before the failure flag is read, so an attempt that throws still
        // counts and can be inspected.
        ++syncs;
        // Counts logs and settings entries, not plans: three logs and settings for two medications
        // give sync:3:2.
        calls.append(QStringLiteral("sync:%1:%2").arg(doseLogs.size()).arg(byMedication.size()));
        lastLogs = doseLogs;
        lastNow = now;
        lastPlans = plans;
        lastSettings = byMedication;
        if (failSync)
            throw std::runtime_error("no notifications");
        co_return syncAnswer;
    }
    QCoro::Task<bool> snooze(DateTime, MedicationDoseOccurrence occurrence,
                             MedicationReminderSettings settings) override
    {
        calls.append(QStringLiteral("snooze:") + occurrence.id);
        // Reports success for notification mode alone; with any other mode the call is noted and
        // the answer is false.
        co_return settings.mode == MedicationReminderMode::notification;
    }
    QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool) override
    {
        calls.append(QStringLiteral("cancel:") + occurrenceId);
        // The call is already noted at this point, so a test can see that cancelling was tried
        // although it failed.
        if (failCancel)
            throw std::runtime_error("cancel failed");
        co_return;
    }
    QCoro::Task<void> cancelAllForMedication(QString medicationId) override
    {
        calls.append(QStringLiteral("cancelAll:") + medicationId);
        if (failCancel)
            throw std::runtime_error("cancel failed");
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        calls.append(QStringLiteral("suspend"));
        co_return;
    }
    bool alarmSupported() const override { return false; }
};

// A daily plan of one medication from `start`.
inline MedicationPlan dailyPlan(const QString &medicationId, const QString &scheduleId, QList<MedicationTime> times,
                                const DateTime &start, const QString &name = QStringLiteral("Vitamin D"))
{
    // Tests compare with the default name and the unit set here, so changing either means changing
    // their expectations too. The archived flag is left for a test to set afterwards.
    Medication medication;
    medication.id = medicationId;
    medication.name = name;
    medication.form = MedicationForm::tablet;
    medication.doseUnit = QStringLiteral("قرص");
    // Type, end and cycle are left out, which gives a dose on each day from the start on, without
    // pauses or a last day.
    return MedicationPlan{
        medication,
        MedicationSchedule(
            {.id = scheduleId, .medicationId = medicationId, .startDate = start, .times = std::move(times)})};
}

} // namespace vevuvi::testing
