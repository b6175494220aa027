// The medications section: today's doses against their logs, open doses first, and which
// dose is next and which is to act on.
#include "features/home_widgets/snapshot/home_widget_medications_section.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Half past the hour falls between the doses of 10:00 and 11:00, so no test dose is due exactly
// now.
const DateTime kDosesNow = DateTime::local(2025, 3, 21, 10, 30);

// The id carries the hour, as in "d8", so lists of ids can be read as times. The form and the unit
// are left unset, so the section must show their defaults.
MedicationDoseOccurrence todayDose(int hour)
{
    MedicationPlan plan;
    plan.medication.id = u"m1"_s;
    plan.medication.name = u"قرص"_s;
    plan.medication.doseAmount = 1.5;
    return MedicationDoseOccurrence{u"d"_s + QString::number(hour), plan, DateTime::local(2025, 3, 21, hour)};
}

// Without an occurrence id the log belongs to no planned dose and gets the id "free". The id is
// read before the optional is moved into the log, since its text may be gone afterwards.
MedicationDoseLog doseLog(std::optional<QString> occurrenceId, MedicationDoseStatus status)
{
    MedicationDoseLog log;
    log.id = occurrenceId.value_or(u"free"_s);
    log.occurrenceId = std::move(occurrenceId);
    log.status = status;
    return log;
}

// Keeps the order of the items, which is what the tests compare. Each item must have a text id, as
// the result is dereferenced without a check.
QStringList doseIds(const Value &items)
{
    QStringList out;
    for (const Value &item : items.toList())
        out << *item.get(u"id"_s).asString();
    return out;
}

TEST(HomeWidgetMedicationsSectionTest, TwelveOpenDoses_ShowTheSixEarliest_NextFromNow_ActionOnTheEarliest)
{
    QList<MedicationDoseOccurrence> doses;
    // Hours 19 down to 8 give twelve doses, latest first, so the earliest-first result depends on
    // the section's own sorting.
    for (int hour = 19; hour >= 8; --hour)
        doses << todayDose(hour);
    const ValueMap section = homeWidgetMedicationsSection(doses, {}, kDosesNow);
    EXPECT_EQ(section.keys(), (ValueList{u"completed"_s, u"taken"_s, u"skipped"_s, u"total"_s, u"rate"_s, u"next"_s,
                                         u"nextAction"_s, u"items"_s}));
    EXPECT_EQ(doseIds(section.value(u"items"_s)),
              (QStringList{u"d8"_s, u"d9"_s, u"d10"_s, u"d11"_s, u"d12"_s, u"d13"_s}));
    // At 10:30 the two answers differ: the action goes to the earliest open dose, d8, although it
    // is overdue, while `next` skips d8 to d10 and takes d11, the first one still ahead.
    EXPECT_EQ(section.value(u"nextAction"_s).get(u"id"_s), Value(u"d8"_s));
    EXPECT_EQ(section.value(u"next"_s).get(u"id"_s), Value(u"d11"_s));
    EXPECT_EQ(section.value(u"total"_s), Value(qint64(12)));
    EXPECT_EQ(section.value(u"rate"_s), Value(0.0));
    EXPECT_EQ(section.value(u"items"_s).toList().first(),
              Value(ValueMap{{u"id"_s, u"d8"_s},
                             {u"medicationId"_s, u"m1"_s},
                             {u"name"_s, u"قرص"_s},
                             {u"form"_s, u"other"_s},
                             {u"doseAmount"_s, 1.5},
                             {u"doseUnit"_s, defaultDoseUnit},
                             {u"scheduledAt"_s, DateTime::local(2025, 3, 21, 8)},
                             {u"status"_s, Value()}}));
}

TEST(HomeWidgetMedicationsSectionTest, LoggedDosesGoLast_ALaterLogReplacesAnEarlier_AndFreeLogsDoNotCount)
{
    const QList<MedicationDoseOccurrence> doses{todayDose(8), todayDose(12), todayDose(20)};
    // d12 is logged as taken and then as skipped, and the later entry in the list decides. The log
    // without an occurrence would raise `taken` to 2 if it counted.
    const QList<MedicationDoseLog> logs{
        doseLog(u"d8"_s, MedicationDoseStatus::taken), doseLog(u"d12"_s, MedicationDoseStatus::taken),
        doseLog(u"d12"_s, MedicationDoseStatus::skipped), doseLog(std::nullopt, MedicationDoseStatus::taken)};
    const ValueMap section = homeWidgetMedicationsSection(doses, logs, kDosesNow);
    // The open d20 comes first although it is the latest; the logged doses follow in time order.
    EXPECT_EQ(doseIds(section.value(u"items"_s)), (QStringList{u"d20"_s, u"d8"_s, u"d12"_s}));
    EXPECT_EQ(section.value(u"taken"_s), Value(qint64(1)));
    EXPECT_EQ(section.value(u"skipped"_s), Value(qint64(1)));
    // A skipped dose counts as completed too: one taken and one skipped out of three give a rate
    // of 2 / 3.
    EXPECT_EQ(section.value(u"completed"_s), Value(qint64(2)));
    EXPECT_EQ(section.value(u"rate"_s), Value(2.0 / 3.0));
    EXPECT_EQ(section.value(u"items"_s).toList().at(2).get(u"status"_s), Value(u"skipped"_s));
    // d12 is also after 10:30, but it has a log, so d20 is both the next dose and the one to act
    // on.
    EXPECT_EQ(section.value(u"next"_s).get(u"id"_s), Value(u"d20"_s));
    EXPECT_EQ(section.value(u"nextAction"_s).get(u"id"_s), Value(u"d20"_s));
}

} // namespace
} // namespace vevuvi
