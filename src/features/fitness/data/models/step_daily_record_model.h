#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/step_daily_record.h"

#include <QString>

namespace vevuvi {

// The stored form of a step record, kept under "<userId>::YYYY-MM-DD".
struct StepDailyRecordModel {
    StepDailyRecord entity;

    QString storageKey() const;
    static QString storageKey(const QString &userId, const DateTime &day);
    ValueMap toMap() const;
    // Throws on a user id or boot session id that is not a text, a bad date or timestamp, or a
    // failed check.
    static StepDailyRecordModel fromMap(const ValueMap &map);
};

// The reduced copy of one user's day that travels between devices, kept under its own id.
struct FitnessStepSummaryModel {
    QString id;
    QString userId;
    DateTime date;
    qint64 steps = 0;
    DateTime updatedAt;

    // The same text as the day's step record key.
    QString semanticKey() const;
    ValueMap toMap() const;
    // FormatError "Invalid fitness step summary." for a blank id or user or missing or negative
    // steps; the date and timestamp errors otherwise.
    static FitnessStepSummaryModel fromMap(const ValueMap &map);
    // The summary as a step record read from another device.
    StepDailyRecord toRecord() const;
};

} // namespace vevuvi
