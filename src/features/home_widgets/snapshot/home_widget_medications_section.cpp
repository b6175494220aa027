/*
 * Joins the doses with their logs by occurrence id, sorts the open ones to the front and derives
 * the figures and the short list from that one sorted list. A dose is open when no log names it.
 * The counts cover all the doses, while the items are cut to the limit.
 */
#include "features/home_widgets/snapshot/home_widget_medications_section.h"

#include "core/shared/enum_names.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qsizetype kDoseItemLimit = 6;

// One dose with its logged status, none while it is open. `dose` points into the caller's list, so
// a row must not outlive the call that made it. The time's text is made once here rather than in
// each comparison of the sort.
struct DoseRow {
    const MedicationDoseOccurrence *dose;
    std::optional<MedicationDoseStatus> status;
    QString atText;
};

ValueMap doseItem(const DoseRow &row)
{
    const Medication &medication = row.dose->plan.medication;
    return ValueMap{{u"id"_s, row.dose->id},
                    {u"medicationId"_s, medication.id},
                    {u"name"_s, medication.name},
                    {u"form"_s, enumName(medication.form)},
                    {u"doseAmount"_s, medication.doseAmount},
                    {u"doseUnit"_s, medication.doseUnit},
                    {u"scheduledAt"_s, row.dose->scheduledAt},
                    {u"status"_s, row.status ? Value(enumName(*row.status)) : Value()}};
}

} // namespace

ValueMap homeWidgetMedicationsSection(const QList<MedicationDoseOccurrence> &doses,
                                      const QList<MedicationDoseLog> &logs, const DateTime &now)
{
    // A later log of the same dose replaces an earlier one; logs without a dose are not counted.
    QHash<QString, MedicationDoseStatus> statusOf;
    for (const MedicationDoseLog &log : logs) {
        if (log.occurrenceId && !log.occurrenceId->isEmpty())
            statusOf.insert(*log.occurrenceId, log.status);
    }
    QList<DoseRow> rows;
    qint64 taken = 0;
    qint64 skipped = 0;
    for (const MedicationDoseOccurrence &dose : doses) {
        const auto found = statusOf.constFind(dose.id);
        std::optional<MedicationDoseStatus> status;
        if (found != statusOf.constEnd()) {
            // Any status other than taken counts as skipped, so the two counters always add up to
            // the number of logged doses.
            status = *found;
            (*status == MedicationDoseStatus::taken ? taken : skipped) += 1;
        }
        rows.append(DoseRow{&dose, status, dose.scheduledAt.toIso8601String()});
    }
    // Times are compared as ISO text, which follows the order of time as long as the doses' times
    // are written in the same form and offset. Doses with equal texts keep the caller's order.
    std::stable_sort(rows.begin(), rows.end(), [](const DoseRow &a, const DoseRow &b) {
        if (a.status.has_value() != b.status.has_value())
            return !a.status.has_value();
        return a.atText < b.atText;
    });
    Value next;
    Value nextAction;
    // With open doses at 08:00 and 14:00 and now at 12:00, `nextAction` is the overdue 08:00 dose
    // and `next` the 14:00 one. A dose due exactly now counts as `next`. When all the open doses
    // are overdue, `next` stays null.
    for (const DoseRow &row : rows) {
        if (row.status)
            continue;
        if (nextAction.isNull())
            nextAction = doseItem(row);
        if (!row.dose->scheduledAt.isBefore(now)) {
            next = doseItem(row);
            break;
        }
    }
    ValueList items;
    for (qsizetype i = 0; i < rows.size() && i < kDoseItemLimit; ++i)
        items.append(doseItem(rows.at(i)));
    // Skipped doses count as completed: of 4 doses with 2 taken and 1 skipped, completed is 3 and
    // the rate 0.75. Without doses the rate is 0.0 rather than a division by zero.
    const qint64 completed = taken + skipped;
    const qint64 total = rows.size();
    return ValueMap{{u"completed"_s, completed},
                    {u"taken"_s, taken},
                    {u"skipped"_s, skipped},
                    {u"total"_s, total},
                    {u"rate"_s, total > 0 ? double(completed) / double(total) : 0.0},
                    {u"next"_s, next},
                    {u"nextAction"_s, nextAction},
                    {u"items"_s, items}};
}

} // namespace vevuvi
