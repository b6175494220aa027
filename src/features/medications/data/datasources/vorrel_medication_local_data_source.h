#pragma once

#include "features/medications/data/datasources/medication_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The four medication boxes through kept model boxes: each record is decoded once and kept by
// key, current from the box's own changes. Dose logs are also kept by their effective instant
// and by the local date it falls on, and schedules by medication, so a day's logs, a range of
// logs or one medication's schedules cost what they return. A scope change drops them.
class VorrelMedicationLocalDataSource final : public MedicationLocalDataSource {
public:
    static const QString medicationsBox;
    static const QString schedulesBox;
    static const QString doseLogsBox;
    static const QString reminderSettingsBox;

    explicit VorrelMedicationLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelMedicationLocalDataSource() override;

    QList<Medication> getMedications() const override;
    std::optional<Medication> getMedication(const QString &id) const override;
    QList<MedicationSchedule> getSchedules() const override;
    QList<MedicationSchedule> getSchedulesOf(const QString &medicationId) const override;
    QList<MedicationDoseLog> getDoseLogs(const std::optional<DateTime> &from,
                                         const std::optional<DateTime> &to) const override;
    QList<MedicationDoseLog> getDoseLogsOn(const QDate &date) const override;
    QList<MedicationReminderSettings> getReminderSettings() const override;

    void saveMedication(const Medication &medication) override;
    void saveSchedule(const MedicationSchedule &schedule) override;
    void saveDoseLog(const MedicationDoseLog &log) override;
    void deleteDoseLog(const QString &id) override;
    void saveReminderSettings(const MedicationReminderSettings &settings) override;
    void deleteMedicationCascade(const QString &medicationId) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<Medication>> _medications;
    std::unique_ptr<ModelBox<MedicationSchedule>> _schedules;
    std::unique_ptr<ModelBox<MedicationDoseLog>> _doseLogs;
    std::unique_ptr<ModelBox<MedicationReminderSettings>> _settings;
    int _schedulesByMedication = 0;
    int _logsByMedication = 0;
    int _logsByDate = 0;
    int _logsByInstant = 0;
};

} // namespace vevuvi
