#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vevuvi {

// The Persian bodies of task and habit reminders. Each reminder picks one of several
// friendly variants by a stable hash of its key, so it keeps its wording.
struct NotificationCopy {
    NotificationCopy() = delete;

    // `hasTime`: the task has a time of day; `offsetMinutes`: how long before it the
    // reminder comes.
    static QString taskBody(bool hasTime, int offsetMinutes, const QString &taskId);
    static QString habitBody(const QString &habitId, const QString &title, const QString &unit, double dailyTarget);

    // The variant at (31-bit polynomial hash of the key) modulo the count; "" for none.
    static QString pick(QStringView key, const QStringList &variants);
    // A whole number as an integer, anything else with one decimal (halves away from
    // zero), in Persian digits: 3.0 → "۳", 2.25 → "۲٫۳".
    static QString formatNumber(double value);
    // The integer in Persian digits.
    static QString fa(qint64 value);
};

} // namespace vevuvi
