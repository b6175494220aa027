#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// A self-rating of 1 to 10; `Tag` tells the three ratings apart.
template <typename Tag>
class ReviewScore {
public:
    // Throws RangeError over 1..10 naming "value".
    explicit ReviewScore(int value);

    int value() const noexcept { return _value; }
    // The Persian word for the rating's band.
    QString label() const;
    // A number truncated, anything else read as a decimal integer in its text form, 5 when
    // neither works; a number outside 1..10 throws as the constructor does.
    static ReviewScore fromJson(const Value &raw);

    friend bool operator==(const ReviewScore &, const ReviewScore &) = default;

private:
    int _value;
};

struct MoodTag;
struct FocusTag;
struct AnxietyTag;
using MoodScore = ReviewScore<MoodTag>;
using FocusScore = ReviewScore<FocusTag>;
using AnxietyScore = ReviewScore<AnxietyTag>;

extern template class ReviewScore<MoodTag>;
extern template class ReviewScore<FocusTag>;
extern template class ReviewScore<AnxietyTag>;

enum class DeferredTaskAction { keep, reschedule, reduceScope, useMinimumVersion, delete_ };
constexpr auto enumNameTable(DeferredTaskAction)
{
    return enumNames(u"keep", u"reschedule", u"reduceScope", u"useMinimumVersion", u"delete");
}
// The action of that name; keep for a name that names none.
DeferredTaskAction deferredTaskActionFromName(const QString &name);

// What happens tomorrow to one task left unfinished.
class DeferredTaskDecision {
public:
    // Throws ArgumentError for a blank task id, or a reschedule without a target date.
    DeferredTaskDecision(QString taskId, DeferredTaskAction action, std::optional<DateTime> targetDate = std::nullopt,
                         QString reason = {});

    const QString &taskId() const noexcept { return _taskId; }
    DeferredTaskAction action() const noexcept { return _action; }
    const std::optional<DateTime> &targetDate() const noexcept { return _targetDate; }
    const QString &reason() const noexcept { return _reason; }

    // taskId, action, targetDate (UTC text or null), reason.
    ValueMap toMap() const;
    // Lenient per field; the constructor's rules then apply.
    static DeferredTaskDecision fromMap(const ValueMap &map);

    // The same task, action, calendar target and reason.
    bool sameChoice(const DeferredTaskDecision &other) const;

private:
    QString _taskId;
    DeferredTaskAction _action;
    std::optional<DateTime> _targetDate;
    QString _reason;
};

// One evening's review of a day.
struct NightlyReview {
    QString id;
    // The reviewed day, with the time at which its review was started; only its calendar day
    // counts for lookups.
    DateTime reviewDate;
    // None while the review is a draft.
    std::optional<DateTime> submittedAt;
    int moodScore = 5;
    int focusScore = 5;
    int anxietyScore = 5;
    QString userId;
    QString notes;
    // The completed share of the day's planned tasks, 0..1.
    double completionRate = 0;
    QStringList unfinishedTaskIds;
    QList<DeferredTaskDecision> decisions;
    DateTime createdAt;
    DateTime updatedAt;
    int revision = 1;

    // Throws as construction does: blank ids, a rate outside 0..1, a revision below 1, a score
    // outside 1..10.
    void validate() const;

    // The same review and revision.
    friend bool operator==(const NightlyReview &a, const NightlyReview &b)
    {
        return a.id == b.id && a.revision == b.revision;
    }
};

// The short text shown after a review.
struct CoachingMessage {
    QString text;
    friend bool operator==(const CoachingMessage &, const CoachingMessage &) = default;
};

} // namespace vevuvi
