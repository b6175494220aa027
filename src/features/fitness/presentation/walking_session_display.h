#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/walking_session.h"

#include <QString>

namespace vevuvi {

// The texts of a walk's figures, Persian digits unless named English. None fails: any input
// gives a text, a missing value "—".
struct WalkingSessionDisplay {
    WalkingSessionDisplay() = delete;

    // "۴.۸ کیلومتر/ساعت".
    static QString speed(const WalkingSession &walk);
    // "۱۲:۳۰ دقیقه/کیلومتر".
    static QString pace(const WalkingSession &walk);
    // "۴۵ دقیقه", "۲ ساعت", "۱ ساعت و ۱۵ دقیقه".
    static QString compactDuration(Duration duration);
    // The count in 0..2^31, no grouping.
    static QString steps(qint64 steps);
    // "۰۷:۰۵".
    static QString time(const DateTime &time);
    // "۰۷:۰۵ تا ۰۷:۵۰".
    static QString timeRange(const WalkingSession &walk);
    // The Persian weekday, day, month and year.
    static QString date(const DateTime &time);
    // "۲.۴۰ کیلومتر" from 1000 m, else "۳۵۰ متر".
    static QString distance(double meters);
    // "۰۰:۵۹", "۰۱:۰۰:۰۰" (at most ۹۹:۵۹:۵۹).
    static QString duration(Duration duration);
    // Minutes and seconds per km over the distance; "—" under 50 m or without a whole second.
    static QString pace(Duration duration, double meters);

    // The same figures on an English card: Latin digits, "," grouping.
    static QString englishDistance(double meters);
    static QString englishDuration(Duration duration);
    static QString englishPace(const WalkingSession &walk);
    static QString englishSteps(qint64 steps);
    // "Mar 5, 2025 • 07:05–07:50".
    static QString englishDateLine(const WalkingSession &walk);
    // Persian date " • " time range.
    static QString dateLine(const WalkingSession &walk);
};

} // namespace vevuvi
