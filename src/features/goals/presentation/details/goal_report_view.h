#pragma once

#include "core/shared/value.h"

#include <QList>
#include <QString>

namespace vevuvi {

// The report text read for the report sheet. Text that is not a JSON object reads as the
// empty report; nothing here throws.
struct GoalReportView {
    struct Milestone {
        QString title;
        QString weight;
        QString status;
        QString progress;
    };
    QString title;
    QString resultPercent;
    QString adherencePercent;
    QString tasks;
    QString milestonesDone;
    QList<Milestone> milestones;

    static GoalReportView decode(const QString &text);
};

namespace goal_report {
// A number clamped to 0..1 as a rounded percentage and "٪"; anything else "0٪".
QString percentText(const Value &value);
// A whole number without decimals, any other with one; anything not a number "0".
QString numberText(const Value &value);
} // namespace goal_report

} // namespace vevuvi
