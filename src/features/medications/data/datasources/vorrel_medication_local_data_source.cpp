/*
 * Stores medications, schedules, dose logs and reminder settings in four boxes of one database,
 * each read through its own ModelBox. The constructor registers the indexes and keeps the handles
 * that the lookups by medication, date and instant pass back later. Each save turns the object
 * into a map, puts it under its key and then flushes the box it went to. Deleting a medication
 * touches all four boxes in a fixed order.
 */
#include "features/medications/data/datasources/vorrel_medication_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/map_decoder.h"
#include "core/database/model_box.h"
#include "features/medications/data/models/medication_record_models.h"
#include "features/medications/domain/medication_schedule_resolver.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Both the date index and getDoseLogsOn build their keys here, for example 2024-03-05. The two
// must agree, or a day's lookup would find nothing.
QString dateKey(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

// These names select the boxes for reading, writing and flushing. With another name the code would
// no longer reach the records kept under the old one.
const QString VorrelMedicationLocalDataSource::medicationsBox = u"vevuvi_medications"_s;
const QString VorrelMedicationLocalDataSource::schedulesBox = u"vevuvi_medication_schedules"_s;
const QString VorrelMedicationLocalDataSource::doseLogsBox = u"vevuvi_medication_dose_logs"_s;
const QString VorrelMedicationLocalDataSource::reminderSettingsBox = u"vevuvi_medication_reminder_settings"_s;

// The boxes are created from the _database member, not from the parameter, which has been moved
// from by then. This relies on _database being declared before them in the class, since members
// are initialised in declaration order.
VorrelMedicationLocalDataSource::VorrelMedicationLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _medications(std::make_unique<ModelBox<Medication>>(_database, medicationsBox, mapDecoderOf<MedicationModel>())),
      _schedules(std::make_unique<ModelBox<MedicationSchedule>>(_database, schedulesBox,
                                                                mapDecoderOf<MedicationScheduleModel>())),
      _doseLogs(std::make_unique<ModelBox<MedicationDoseLog>>(_database, doseLogsBox,
                                                              mapDecoderOf<MedicationDoseLogModel>())),
      _settings(std::make_unique<ModelBox<MedicationReminderSettings>>(_database, reminderSettingsBox,
                                                                       mapDecoderOf<MedicationReminderSettingsModel>()))
{
    _schedulesByMedication = _schedules->addIndex(
        [](const MedicationSchedule &schedule) -> std::optional<QString> { return schedule.medicationId(); });
    _logsByMedication =
        _doseLogs->addIndex([](const MedicationDoseLog &log) -> std::optional<QString> { return log.medicationId; });
    // Indexed by the effective time's local date, so a log belongs to the user's calendar day and
    // not to the UTC one.
    _logsByDate = _doseLogs->addIndex([](const MedicationDoseLog &log) -> std::optional<QString> {
        return dateKey(medication_days::localDate(log.effectiveAt()));
    });
    // The unit must match the bounds in getDoseLogs, which are also microseconds since the epoch.
    _logsByInstant = _doseLogs->addRangeIndex([](const MedicationDoseLog &log) -> std::optional<qint64> {
        return log.effectiveAt().microsecondsSinceEpoch();
    });
}

// Defined here because the header only declares ModelBox, and the unique_ptr members need the
// complete type to delete it.
VorrelMedicationLocalDataSource::~VorrelMedicationLocalDataSource() = default;

QList<Medication> VorrelMedicationLocalDataSource::getMedications() const
{
    return _medications->all();
}

std::optional<Medication> VorrelMedicationLocalDataSource::getMedication(const QString &id) const
{
    return _medications->get(id);
}

QList<MedicationSchedule> VorrelMedicationLocalDataSource::getSchedules() const
{
    return _schedules->all();
}

QList<MedicationSchedule> VorrelMedicationLocalDataSource::getSchedulesOf(const QString &medicationId) const
{
    return _schedules->slice(_schedulesByMedication, medicationId);
}

QList<MedicationDoseLog> VorrelMedicationLocalDataSource::getDoseLogs(const std::optional<DateTime> &from,
                                                                      const std::optional<DateTime> &to) const
{
    // A missing bound becomes the lowest or highest 64-bit value. With bounds at microseconds 1000
    // and 2000 the range is 1000 up to but not including 2001, so a log at exactly 2000 is still
    // returned.
    const qint64 first = from ? from->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
    // The range is half open: one past the last instant.
    const qint64 end = to ? to->microsecondsSinceEpoch() + 1 : std::numeric_limits<qint64>::max();
    return _doseLogs->range(_logsByInstant, first, end);
}

QList<MedicationDoseLog> VorrelMedicationLocalDataSource::getDoseLogsOn(const QDate &date) const
{
    return _doseLogs->slice(_logsByDate, dateKey(date));
}

QList<MedicationReminderSettings> VorrelMedicationLocalDataSource::getReminderSettings() const
{
    return _settings->all();
}

void VorrelMedicationLocalDataSource::saveMedication(const Medication &medication)
{
    // put changes the box and flush then writes it out, so the order matters: a flush before the
    // put would not cover this record. The other saves follow the same pattern.
    _medications->put(medication.id, Value(MedicationModel::toMap(medication)));
    _database->flush(medicationsBox);
}

void VorrelMedicationLocalDataSource::saveSchedule(const MedicationSchedule &schedule)
{
    _schedules->put(schedule.id(), Value(MedicationScheduleModel::toMap(schedule)));
    _database->flush(schedulesBox);
}

void VorrelMedicationLocalDataSource::saveDoseLog(const MedicationDoseLog &log)
{
    _doseLogs->put(log.id, Value(MedicationDoseLogModel::toMap(log)));
    _database->flush(doseLogsBox);
}

void VorrelMedicationLocalDataSource::deleteDoseLog(const QString &id)
{
    _doseLogs->remove(id);
    _database->flush(doseLogsBox);
}

void VorrelMedicationLocalDataSource::saveReminderSettings(const MedicationReminderSettings &settings)
{
    // Keyed by the medication's id, so a medication has at most one settings record, and
    // deleteMedicationCascade can remove it without a search.
    _settings->put(settings.medicationId, Value(MedicationReminderSettingsModel::toMap(settings)));
    _database->flush(reminderSettingsBox);
}

// Dependent records go first and the medication last, each box flushed before the next is touched.
// If a step fails and the error leaves the method, the medication is still there and the deletion
// can be run again with the same id.
void VorrelMedicationLocalDataSource::deleteMedicationCascade(const QString &medicationId)
{
    // Its records as stored, readable or not, so none is left that nothing could reach.
    const RecordOwner owner{u"medicationId"_s, medicationId};
    // The owner names the field of the stored map that holds the medication's id, which is how
    // records that do not decode can be matched. The index handle belongs to the box it is passed
    // to, so the two must not be swapped.
    const QStringList logKeys = _doseLogs->keysOwnedBy(owner, _logsByMedication);
    const QStringList scheduleKeys = _schedules->keysOwnedBy(owner, _schedulesByMedication);
    // With no matching keys, both the removal and the flush are skipped.
    if (!logKeys.isEmpty()) {
        _doseLogs->removeAll(logKeys);
        _database->flush(doseLogsBox);
    }
    if (!scheduleKeys.isEmpty()) {
        _schedules->removeAll(scheduleKeys);
        _database->flush(schedulesBox);
    }
    _settings->remove(medicationId);
    _database->flush(reminderSettingsBox);
    _medications->remove(medicationId);
    _database->flush(medicationsBox);
}

} // namespace vevuvi
