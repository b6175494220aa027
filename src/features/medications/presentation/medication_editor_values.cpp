/*
 * Holds the rules behind the medication editor as free functions over one MedicationEditorValues.
 * initialValues fills it, the change functions keep dependent fields in step, stepError checks it,
 * and toDraft converts it for saving. Numbers stay as typed text until they are checked or saved,
 * so parseNumber decides what counts as valid. The texts shown at opening are remembered, which
 * lets toDraft return an untouched number at its stored precision.
 */
#include "features/medications/presentation/medication_editor_values.h"

#include "core/extensions/string_x.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medication_ui_labels.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::medication_editor {

namespace {

bool isNumberChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || (u >= 0x0660 && u <= 0x0669) || u == u'.'
           || u == u',' || u == 0x066B || u == 0x066C;
}

// Zero is refused along with missing values, so an amount of "۰" parses but does not pass
// stepError.
std::optional<double> positive(const std::optional<double> &value)
{
    return value && *value > 0 ? value : std::nullopt;
}

} // namespace

const QList<MedicationForm> &forms()
{
    static const QList<MedicationForm> all{MedicationForm::tablet,  MedicationForm::capsule,   MedicationForm::drops,
                                           MedicationForm::syrup,   MedicationForm::injection, MedicationForm::cream,
                                           MedicationForm::inhaler, MedicationForm::other};
    return all;
}

QString formLabel(MedicationForm form)
{
    switch (form) {
    case MedicationForm::tablet:
        return u"قرص"_s;
    case MedicationForm::capsule:
        return u"کپسول"_s;
    case MedicationForm::drops:
        return u"قطره"_s;
    case MedicationForm::syrup:
        return u"شربت"_s;
    case MedicationForm::injection:
        return u"تزریقی"_s;
    case MedicationForm::cream:
        return u"کرم / پماد"_s;
    case MedicationForm::inhaler:
        return u"استنشاقی"_s;
    case MedicationForm::other:
        return u"سایر"_s;
    }
    return {};
}

QString defaultUnit(MedicationForm form)
{
    switch (form) {
    case MedicationForm::tablet:
        return u"قرص"_s;
    case MedicationForm::capsule:
        return u"کپسول"_s;
    case MedicationForm::drops:
        return u"قطره"_s;
    case MedicationForm::syrup:
        return u"میلی‌لیتر"_s;
    case MedicationForm::injection:
        return u"دوز"_s;
    case MedicationForm::cream:
        return u"بار"_s;
    case MedicationForm::inhaler:
        return u"پاف"_s;
    case MedicationForm::other:
        return u"دوز"_s;
    }
    return {};
}

// "۱٬۲۵۰٫۵" becomes 1250.5, whereas "1,250" becomes 1.25 because an ASCII comma is a decimal point
// here, not a grouping mark. "1,250.5" therefore has two points and gives none.
std::optional<double> parseNumber(const QString &text)
{
    QString normal = StringX::toAsciiDigits(text.trimmed());
    normal.remove(QChar(0x066C));
    normal.replace(QChar(0x066B), u'.');
    normal.replace(u',', u'.');
    if (normal.isEmpty())
        return std::nullopt;
    // Plain decimals only: digits with at most one point.
    int points = 0;
    int digits = 0;
    for (const QChar c : normal) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return std::nullopt;
    }
    // A lone "." has no digit and is refused, while ".5" goes through.
    if (points > 1 || digits == 0)
        return std::nullopt;
    bool ok = false;
    // A digit string too long for a double is caught here rather than passed on as infinity.
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Display loses precision: 0.125 is shown with a single decimal. toDraft compensates by comparing
// texts instead of parsing this one back.
QString numberText(double value)
{
    return StringX::persianDecimal(value, std::round(value) == value ? 0 : 1);
}

// Filters characters without judging the result: "1..2" is kept whole and left for parseNumber to
// refuse.
QString filterNumberText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isNumberChar(c))
            kept += c;
    }
    return kept;
}

MedicationEditorValues initialValues(const std::optional<MedicationPlan> &plan,
                                     const std::optional<MedicationReminderSettings> &settings, const DateTime &now)
{
    MedicationEditorValues v;
    if (!plan) {
        v.unit = defaultUnit(v.form);
        // Still carries the clock time of `now`; setStartDate is what cuts it to midnight, so
        // comparisons must not assume a midnight.
        v.startDate = now;
        v.times = {MedicationTime{8, 0}};
        // All seven days start selected, so switching to selected weekdays begins with a valid
        // choice.
        v.weekdays = {1, 2, 3, 4, 5, 6, 7};
        return v;
    }
    const Medication &m = plan->medication;
    const MedicationSchedule &s = plan->schedule;
    v.name = m.name;
    v.amount = numberText(m.doseAmount);
    v.form = m.form;
    v.unit = m.doseUnit.trimmed().isEmpty() ? defaultUnit(m.form) : m.doseUnit;
    v.strength = m.strengthValue ? numberText(*m.strengthValue) : QString();
    v.strengthUnit = m.strengthUnit.value_or(u"mg"_s);
    v.note = m.instructions.value_or(QString());
    v.scheduleType = s.type();
    v.startDate = s.startDate();
    v.endDate = s.endDate();
    v.times = s.times();
    // std::unique drops only neighbouring equals, so the sort must come first to establish the
    // order and uniqueness that `times` promises.
    std::sort(v.times.begin(), v.times.end());
    v.times.erase(std::unique(v.times.begin(), v.times.end()), v.times.end());
    v.weekdays = s.weekdays();
    v.reminderMode =
        s.type() == MedicationScheduleType::asNeeded || !settings ? MedicationReminderMode::off : settings->mode;
    v.edited = plan;
    // Copies of the formatted texts, taken after formatting; toDraft compares against them to tell
    // whether a field was changed.
    v.shownAmount = v.amount;
    v.shownStrength = v.strength;
    return v;
}

void chooseForm(MedicationEditorValues &values, MedicationForm form)
{
    const QString oldDefault = defaultUnit(values.form);
    values.form = form;
    const QString unit = values.unit.trimmed();
    if (unit.isEmpty() || unit == oldDefault)
        values.unit = defaultUnit(form);
}

void chooseScheduleType(MedicationEditorValues &values, MedicationScheduleType type)
{
    values.scheduleType = type;
    // One way only: switching back to a timed schedule leaves the reminder off until a mode is
    // chosen again.
    if (type == MedicationScheduleType::asNeeded)
        values.reminderMode = MedicationReminderMode::off;
}

void addTime(MedicationEditorValues &values, MedicationTime time)
{
    if (!values.times.contains(time))
        values.times.append(time);
    std::sort(values.times.begin(), values.times.end());
}

// Moving 08:00 to an already listed 20:00 leaves a single 20:00, so the list can get shorter.
void replaceTime(MedicationEditorValues &values, MedicationTime old, MedicationTime time)
{
    values.times.removeAll(old);
    addTime(values, time);
}

void removeTime(MedicationEditorValues &values, MedicationTime time)
{
    values.times.removeAll(time);
}

// A newly chosen day goes to the end, so the list follows the order of choosing, not of the week.
void toggleWeekday(MedicationEditorValues &values, int weekday)
{
    if (values.weekdays.contains(weekday))
        values.weekdays.removeAll(weekday);
    else
        values.weekdays.append(weekday);
}

void setStartDate(MedicationEditorValues &values, const DateTime &date)
{
    values.startDate = medication_days::startOfDay(date);
    // An end on the same day as the new start is kept, as that makes a one-day plan.
    if (values.endDate && values.endDate->isBefore(values.startDate))
        values.endDate.reset();
}

// Unlike setStartDate, this does not compare the two dates; an end before the start is stored and
// reported by stepError at step 3.
void setEndDate(MedicationEditorValues &values, const std::optional<DateTime> &date)
{
    values.endDate = date ? std::optional(medication_days::startOfDay(*date)) : std::nullopt;
}

// Step 0 checks the name, 1 the dose, 2 the schedule and reminder, 3 the dates. Earlier checks run
// again each time, so a step 3 call covers the whole editor.
std::optional<QString> stepError(const MedicationEditorValues &values, int step)
{
    if (values.name.trimmed().isEmpty())
        return nameMissing;
    if (step < 1)
        return std::nullopt;
    if (!positive(parseNumber(values.amount)))
        return amountInvalid;
    if (values.unit.trimmed().isEmpty())
        return unitMissing;
    // Strength is optional: blank passes, but text that is present must be a positive number.
    if (!values.strength.trimmed().isEmpty() && !positive(parseNumber(values.strength)))
        return strengthInvalid;
    if (step < 2)
        return std::nullopt;
    const bool asNeeded = values.scheduleType == MedicationScheduleType::asNeeded;
    if (values.scheduleType == MedicationScheduleType::selectedWeekdays && values.weekdays.isEmpty())
        return weekdayMissing;
    if (!asNeeded && values.times.isEmpty())
        return timeMissing;
    // initialValues copies the stored mode, so a timed plan saved with an alarm is stopped here
    // until another mode is chosen.
    if (!asNeeded && values.reminderMode == MedicationReminderMode::alarm)
        return alarmUnavailable;
    if (step < 3)
        return std::nullopt;
    // The start is cut to midnight because it may still hold a clock time: starting today at 15:00
    // and ending today at 00:00 must pass.
    if (values.endDate && values.endDate->isBefore(medication_days::startOfDay(values.startDate)))
        return endBeforeStart;
    return std::nullopt;
}

// Expects values that stepError has accepted. It does not report bad input: an unreadable amount
// silently becomes 1.0.
MedicationDraft toDraft(const MedicationEditorValues &values)
{
    const Medication *stored = values.edited ? &values.edited->medication : nullptr;
    MedicationDraft draft;
    draft.name = values.name.trimmed();
    draft.form = values.form;
    // Compares text, not edits: a stored 0.125 survives if the field is unchanged or typed back to
    // what it showed.
    draft.doseAmount =
        stored && values.amount == values.shownAmount ? stored->doseAmount : parseNumber(values.amount).value_or(1.0);
    draft.doseUnit = values.unit.trimmed();
    // A cleared strength leaves both value and unit unset in the draft, even if a unit is still
    // selected.
    if (!values.strength.trimmed().isEmpty()) {
        draft.strengthValue = stored && stored->strengthValue && values.strength == values.shownStrength
                                  ? stored->strengthValue
                                  : parseNumber(values.strength);
        draft.strengthUnit = values.strengthUnit.trimmed();
    }
    draft.instructions = values.note.trimmed();
    draft.startDate = values.startDate;
    draft.endDate = values.endDate;
    draft.scheduleType = values.scheduleType;
    // Times and weekdays the type does not use stay in the editor but are left out of the draft.
    if (values.scheduleType != MedicationScheduleType::asNeeded)
        draft.times = values.times;
    if (values.scheduleType == MedicationScheduleType::selectedWeekdays)
        draft.weekdays = values.weekdays;
    // Changing the type drops the stored cycle, since these fields then keep the draft's defaults.
    if (values.edited && values.edited->schedule.type() == values.scheduleType) {
        draft.repeatCycleDoseDays = values.edited->schedule.repeatCycleDoseDays();
        draft.repeatCyclePauseDays = values.edited->schedule.repeatCyclePauseDays();
    }
    return draft;
}

MedicationReminderMode reminderModeToSave(const MedicationEditorValues &values)
{
    return values.scheduleType == MedicationScheduleType::asNeeded ? MedicationReminderMode::off : values.reminderMode;
}

// Unlike toDraft, this always parses the visible text, so it shows the rounded amount even when
// the stored one will be saved.
QString summaryLine(const MedicationEditorValues &values)
{
    const QString amount = MedicationUiLabels::dose(parseNumber(values.amount).value_or(1.0), values.unit.trimmed());
    QString schedule;
    switch (values.scheduleType) {
    case MedicationScheduleType::asNeeded:
        schedule = u"در صورت نیاز"_s;
        break;
    case MedicationScheduleType::daily:
        schedule = values.times.size() == 1 ? u"هر روز، یک نوبت"_s
                                            : u"هر روز، "_s + StringX::persianNumber(values.times.size()) + u" نوبت"_s;
        break;
    case MedicationScheduleType::selectedWeekdays:
        // Counts days only; the number of times per day is not mentioned for this type.
        schedule = StringX::persianNumber(values.weekdays.size()) + u" روز در هفته"_s;
        break;
    }
    return amount + u" · "_s + schedule;
}

} // namespace vevuvi::medication_editor
