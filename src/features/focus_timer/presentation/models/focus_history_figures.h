#pragma once

#include "features/focus_timer/domain/focus_session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vevuvi {

// The words the focus screens use for a session's status and a pause's reason.
QString focusStatusWord(FocusSessionStatus status);
QString focusPauseReasonWord(FocusPauseReason reason);

// Whole minutes of a duration, the remainder dropped.
qint64 wholeMinutes(Duration duration);

// The time left of a phase as the timer shows it: "MM:SS", from one hour on "H:MM:SS"; plain
// digits.
QString focusClockText(Duration remaining);

// A local date as the history writes it: the Jalali year, month and day unpadded, joined by
// "/", in Persian digits ("۱۴۰۴/۳/۲۳").
QString focusDateText(const DateTime &time);

// The measures of one session, its pause time taken at its end (or at `now` while it runs).
struct FocusSessionFigures {
    Duration pauseTime{};
    int pauseCount = 0;
    // Focus over focus and pauses, rounded; 0 without focus.
    int efficiencyPercent = 0;
    // 0 … 100.
    int score = 0;
    // Focus over one round's plan, within 0 … 999; 0 without a plan.
    int fulfilmentPercent = 0;

    static FocusSessionFigures of(const FocusSession &session, const DateTime &now);
};

// The quality over every listed session: focus, pauses, their count, the focus share and one
// piece of advice.
struct FocusEfficiency {
    Duration focus{};
    Duration pauses{};
    int pauseCount = 0;
    double share = 0;
    QString advice;

    int sharePercent() const;
    static FocusEfficiency of(const QList<FocusSession> &sessions, const DateTime &now);
};

// The focus minutes of the last seven local days, the oldest first and today last, with the
// days of the month as labels. A running session adds its ended focus and the running focus
// phase.
struct FocusWeek {
    QList<double> minutes;
    QStringList labels;

    static FocusWeek of(const QList<FocusSession> &sessions, const DateTime &now);
};

} // namespace vevuvi
