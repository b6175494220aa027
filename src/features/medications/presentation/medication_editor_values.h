#pragma once

#include "features/medications/domain/medication.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The medication editor's working copy: what its inputs hold, and the stored values of the
// plan being edited that carry through a save when their input was not touched.
struct MedicationEditorValues {
    QString name;
    QString amount = QStringLiteral("۱");
    QString unit;
    QString strength;
    QString strengthUnit = QStringLiteral("mg");
    QString note;
    MedicationForm form = MedicationForm::tablet;
    MedicationScheduleType scheduleType = MedicationScheduleType::daily;
    DateTime startDate;
    std::optional<DateTime> endDate;
    // Ascending, no two equal.
    QList<MedicationTime> times;
    QList<int> weekdays;
    MedicationReminderMode reminderMode = MedicationReminderMode::off;

    // The plan being edited, with what its number fields showed when the editor opened.
    std::optional<MedicationPlan> edited;
    QString shownAmount;
    QString shownStrength;
};

namespace medication_editor {

inline constexpr int stepCount = 4;

inline const QString nameMissing = QStringLiteral("نام دارو را وارد کن.");
inline const QString amountInvalid = QStringLiteral("مقدار مصرف معتبر وارد کن.");
inline const QString unitMissing = QStringLiteral("واحد مصرف را وارد کن.");
inline const QString strengthInvalid = QStringLiteral("قدرت دارو را به‌صورت عدد وارد کن.");
inline const QString weekdayMissing = QStringLiteral("حداقل یک روز هفته را انتخاب کن.");
inline const QString timeMissing = QStringLiteral("حداقل یک ساعت مصرف انتخاب کن.");
inline const QString endBeforeStart =
    QStringLiteral("تاریخ پایان نمی‌تواند قبل از شروع باشد.");
inline const QString alarmUnavailable = QStringLiteral("آلارم دارو روی این دستگاه در دسترس نیست.");

// The forms in the order they are offered.
const QList<MedicationForm> &forms();
QString formLabel(MedicationForm form);
QString defaultUnit(MedicationForm form);

// Trimmed; Persian and Arabic-Indic digits read as ASCII; "٬" dropped; "٫" and "," read as
// the decimal point. None for empty or non-decimal text.
std::optional<double> parseNumber(const QString &text);
// A whole number without a fraction, else one decimal, as a person reads it: "۲", "۲٫۵".
QString numberText(double value);
// Keeps only digits of the three sets, the point, the comma and the Persian separators.
QString filterNumberText(const QString &text);

// What the editor opens with: defaults at `now` when adding, else the plan's values, its
// reminder mode taken from `settings` (off for an as-needed plan or without settings).
MedicationEditorValues initialValues(const std::optional<MedicationPlan> &plan,
                                     const std::optional<MedicationReminderSettings> &settings, const DateTime &now);

// The form's change: a unit left at the old form's default (or blank) follows the new form.
void chooseForm(MedicationEditorValues &values, MedicationForm form);
// As needed turns the reminder off; times and weekdays stay.
void chooseScheduleType(MedicationEditorValues &values, MedicationScheduleType type);
// Adds the time unless it is listed; keeps the list ascending.
void addTime(MedicationEditorValues &values, MedicationTime time);
void replaceTime(MedicationEditorValues &values, MedicationTime old, MedicationTime time);
void removeTime(MedicationEditorValues &values, MedicationTime time);
void toggleWeekday(MedicationEditorValues &values, int weekday);
// The start date cut to its day; an end date now before it goes.
void setStartDate(MedicationEditorValues &values, const DateTime &date);
void setEndDate(MedicationEditorValues &values, const std::optional<DateTime> &date);

// The first message that stops the step (0 to 3): the checks of every step up to it in order.
std::optional<QString> stepError(const MedicationEditorValues &values, int step);

// The draft of a checked editor. An amount or strength whose text was not touched keeps the
// stored value, and an edited plan's dose/pause cycle carries through while its type stays.
MedicationDraft toDraft(const MedicationEditorValues &values);
// Off for as needed, else the chosen mode.
MedicationReminderMode reminderModeToSave(const MedicationEditorValues &values);

// The last step's summary line: "۱ قرص · هر روز، یک نوبت".
QString summaryLine(const MedicationEditorValues &values);

} // namespace medication_editor

} // namespace vevuvi
