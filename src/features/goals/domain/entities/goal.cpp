/*
 * Builds the goal value types so that an instance holds only data that passed its checks.
 * Constructors take a plain struct of fields, normalise some of it, then throw on the first broken
 * rule. Goal::create does the same for the whole goal and adds the rules that span its parts:
 * unique ids, reviews that belong to the goal, and a cap on milestone weights. The copyWith
 * methods never edit in place: they patch a copy of the fields and send it back through the same
 * constructor or create, so a patch can fail just like new data.
 */
#include "features/goals/domain/entities/goal.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "features/goals/domain/services/goal_number_text.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Whitespace alone counts as blank, so a title of three spaces is refused like an empty one. The
// text itself is stored untrimmed.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Needs only operator== on T, at the cost of a scan of the kept items for each value. The first
// occurrence stays in place: 3, 1, 3 becomes 3, 1.
template <typename T>
QList<T> dedupe(const QList<T> &values)
{
    QList<T> kept;
    kept.reserve(values.size());
    for (const T &value : values) {
        if (!kept.contains(value))
            kept.append(value);
    }
    return kept;
}

// The overload for string lists gives the same first-seen order but looks values up in a hash set,
// so long lists avoid the repeated scan.
QStringList dedupe(const QStringList &values)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &value : values) {
        if (!seen.contains(value)) {
            seen.insert(value);
            kept.append(value);
        }
    }
    return kept;
}

bool ratioOutside(double value)
{
    // The finite test is needed because NaN compares false with both bounds and would otherwise
    // pass as inside. Exactly 0 and exactly 1 are inside.
    return !std::isfinite(value) || value < 0.0 || value > 1.0;
}

// Throws in every case, so callers need no return after it.
[[noreturn]] void named(const QString &name, Value value, const QString &message = {})
{
    throw ArgumentValueError(std::move(value), name, message);
}

// Widens the ints to qint64, the element type handed to Value::intList, so that a rejected list
// can be reported in the error.
Value intListValue(const QList<int> &values)
{
    QList<qint64> wide;
    for (int value : values)
        wide.append(value);
    return Value::intList(wide);
}

} // namespace

Milestone::Milestone(MilestoneFields fields) : _f(std::move(fields))
{
    // These two steps must stay in this order: a completion time sets the status, and the status
    // then sets the progress. A milestone given a completion time, notStarted and 0.3 ends up
    // completed with 1.0. Both run before the checks, so a completed milestone's own progress
    // figure is replaced and never rejected.
    if (_f.completedAt)
        _f.status = MilestoneStatus::completed;
    if (_f.status == MilestoneStatus::completed)
        _f.progress = 1.0;
    _f.linkedTaskIds = dedupe(_f.linkedTaskIds);
    if (blank(_f.id) || blank(_f.title))
        throw ArgumentError(u"Milestone id and title are required."_s);
    if (_f.order < 0)
        named(u"order"_s, Value(_f.order));
    if (!std::isfinite(_f.weight) || _f.weight < 0.0 || _f.weight > 100.0)
        named(u"weight"_s, Value(_f.weight), u"Must be between 0 and 100."_s);
    if (ratioOutside(_f.progress))
        named(u"progress"_s, Value(_f.progress), u"Must be between 0 and 1."_s);
    // Checked only when both dates are present; equal dates pass.
    if (_f.startDate && _f.targetDate && _f.targetDate->isBefore(*_f.startDate))
        throw ArgumentError(u"Milestone targetDate cannot be before startDate."_s);
}

// The constructor's completion rule applies to the result. Reopening a completed milestone
// therefore takes a patch that sets another status and also clears completedAt, since a kept time
// turns it back to completed. Progress stays at 1.0 unless the patch lowers it too.
Milestone Milestone::copyWith(const MilestonePatch &patch) const
{
    MilestoneFields next = _f;
    if (patch.id)
        next.id = *patch.id;
    if (patch.status)
        next.status = *patch.status;
    if (patch.progress)
        next.progress = *patch.progress;
    if (patch.linkedTaskIds)
        next.linkedTaskIds = *patch.linkedTaskIds;
    next.startDate = patch.startDate.applyTo(_f.startDate);
    next.targetDate = patch.targetDate.applyTo(_f.targetDate);
    next.completedAt = patch.completedAt.applyTo(_f.completedAt);
    return Milestone(std::move(next));
}

GoalProgressEntry::GoalProgressEntry(GoalProgressEntryFields fields) : _f(std::move(fields))
{
    if (blank(_f.id))
        named(u"id"_s, Value(_f.id), u"Progress entry id is required."_s);
    if (_f.numericValue && !std::isfinite(*_f.numericValue))
        named(u"numericValue"_s, Value(*_f.numericValue));
    if (_f.resultRatio && ratioOutside(*_f.resultRatio))
        named(u"resultRatio"_s, Value(*_f.resultRatio), u"Must be between zero and one."_s);
    // Presence is what counts, not size: a numericValue of 0 is enough on its own, while a note of
    // spaces is not.
    if (!_f.numericValue && !_f.resultRatio && blank(_f.note))
        throw ArgumentError(u"A progress entry must contain a value, ratio or note."_s);
}

std::optional<int> GoalProgressEntry::resultPercentage() const
{
    if (!_f.resultRatio)
        return std::nullopt;
    return goalPercent(*_f.resultRatio);
}

GoalWeeklyReview::GoalWeeklyReview(GoalWeeklyReviewFields fields) : _f(std::move(fields))
{
    if (blank(_f.id) || blank(_f.goalId))
        throw ArgumentError(u"Weekly review id and goalId are required."_s);
    if (_f.weekEnd.isBefore(_f.weekStart))
        throw ArgumentError(u"weekEnd cannot be before weekStart."_s);
    // Pairs each ratio with its field name so that one loop can check all four and the error names
    // the one that failed. The first bad one in this order is reported. progressDelta follows the
    // same 0 to 1 range, so -0.1 throws.
    const std::pair<const char16_t *, double> ratios[] = {{u"resultRatio", _f.resultRatio},
                                                          {u"adherenceRatio", _f.adherenceRatio},
                                                          {u"plannedRatio", _f.plannedRatio},
                                                          {u"progressDelta", _f.progressDelta}};
    for (const auto &[name, value] : ratios) {
        if (ratioOutside(value))
            named(QString::fromUtf16(name), Value(value));
    }
    // Only the sign is checked; 5 completed out of 3 planned is accepted.
    if (_f.completedTasks < 0 || _f.plannedTasks < 0)
        throw ArgumentError(u"Task counters cannot be negative."_s);
    if (_f.completedHabitOccurrences < 0 || _f.plannedHabitOccurrences < 0)
        throw ArgumentError(u"Habit counters cannot be negative."_s);
}

int GoalWeeklyReview::resultPercentage() const
{
    return goalPercent(_f.resultRatio);
}

int GoalWeeklyReview::adherencePercentage() const
{
    return goalPercent(_f.adherenceRatio);
}

int GoalWeeklyReview::progressDeltaPercentage() const
{
    return goalPercent(_f.progressDelta);
}

GoalChangeRecord::GoalChangeRecord(QString id, DateTime occurredAt, QString title, GoalChangeType type,
                                   QString description, GoalChangeMetadata metadata)
    : _id(std::move(id)),
      _type(type),
      _occurredAt(occurredAt),
      _title(std::move(title)),
      _description(std::move(description)),
      _metadata(std::move(metadata))
{
    // Reads the members, because the parameters were moved from in the initialiser list.
    if (blank(_id) || blank(_title))
        throw ArgumentError(u"Change record id and title are required."_s);
}

// Scans in insertion order, so the first pair wins if a key occurs twice.
std::optional<QString> GoalChangeRecord::metadataValue(const QString &key) const
{
    for (const auto &[k, v] : _metadata) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

// Works on its own copy of the fields, so the caller's lists keep their order and duplicates.
// Cleaning comes before checking, which means errors report the deduped lists.
Goal Goal::create(GoalFields f)
{
    f.successCriteria = dedupe(f.successCriteria);
    f.activeWeekdays = dedupe(f.activeWeekdays);
    f.tags = dedupe(f.tags);
    // Stability matters for equal times: entries recorded at the same moment keep the order they
    // were given in. The reviews and the history below are sorted the same way.
    std::stable_sort(
        f.progressEntries.begin(), f.progressEntries.end(),
        [](const GoalProgressEntry &a, const GoalProgressEntry &b) { return a.recordedAt().isBefore(b.recordedAt()); });
    std::stable_sort(
        f.weeklyReviews.begin(), f.weeklyReviews.end(),
        [](const GoalWeeklyReview &a, const GoalWeeklyReview &b) { return a.weekStart().isBefore(b.weekStart()); });
    std::stable_sort(
        f.changeHistory.begin(), f.changeHistory.end(),
        [](const GoalChangeRecord &a, const GoalChangeRecord &b) { return a.occurredAt().isBefore(b.occurredAt()); });

    if (blank(f.id) || blank(f.title))
        throw ArgumentError(u"Goal id and title are required."_s);
    if (f.revision < 1)
        named(u"revision"_s, Value(f.revision));
    // At least one day is required, and each must be from 1 to 7.
    if (f.activeWeekdays.isEmpty()
        || std::any_of(f.activeWeekdays.begin(), f.activeWeekdays.end(), [](int d) { return d < 1 || d > 7; }))
        named(u"activeWeekdays"_s, intListValue(f.activeWeekdays));
    if (f.preferredSessionMinutes < 5 || f.preferredSessionMinutes > 720)
        named(u"preferredSessionMinutes"_s, Value(f.preferredSessionMinutes));
    if (!std::isfinite(f.startValue) || !std::isfinite(f.currentValue))
        throw ArgumentError(u"Goal values must be finite."_s);
    if (f.targetValue && !std::isfinite(*f.targetValue))
        named(u"targetValue"_s, Value(*f.targetValue));
    if (f.startDate && f.targetDate && f.targetDate->isBefore(*f.startDate))
        throw ArgumentError(u"Goal targetDate cannot be before startDate."_s);
    if (f.targetActivityCount && *f.targetActivityCount <= 0)
        named(u"targetActivityCount"_s, Value(*f.targetActivityCount));
    if (f.targetHabitDays && *f.targetHabitDays <= 0)
        named(u"targetHabitDays"_s, Value(*f.targetHabitDays));
    // Zero is refused and 100 is accepted. An absent target skips the check, as with the other
    // optional targets.
    if (f.targetHabitAdherencePercent) {
        const double percent = *f.targetHabitAdherencePercent;
        if (!std::isfinite(percent) || percent <= 0.0 || percent > 100.0)
            named(u"targetHabitAdherencePercent"_s, Value(percent), u"Must be greater than zero and at most 100."_s);
    }
    // One set serves four lists and is cleared between them, so ids must be unique within a list
    // but may repeat across lists. Without the clear, a milestone sharing an entry's id would be
    // refused.
    QSet<QString> seen;
    for (const GoalProgressEntry &entry : f.progressEntries) {
        if (seen.contains(entry.id()))
            throw ArgumentError(u"Duplicate progress entry id: "_s + entry.id() + u'.');
        seen.insert(entry.id());
    }
    seen.clear();
    for (const GoalChangeRecord &record : f.changeHistory) {
        if (seen.contains(record.id()))
            throw ArgumentError(u"Duplicate change record id: "_s + record.id() + u'.');
        seen.insert(record.id());
    }
    seen.clear();
    QSet<qint64> reviewDays;
    for (const GoalWeeklyReview &review : f.weeklyReviews) {
        if (review.goalId() != f.id)
            throw ArgumentError(u"Weekly review belongs to another goal."_s);
        if (seen.contains(review.id()))
            throw ArgumentError(u"Duplicate weekly review id: "_s + review.id() + u'.');
        seen.insert(review.id());
        const DateTime &start = review.weekStart();
        // Packs the calendar date into one number: year 5, month 3, day 4 gives 50000 + 300 + 4 =
        // 50304. The time of day is left out, so two reviews starting on the same date clash even
        // at different hours.
        const qint64 day = qint64(start.year()) * 10000 + start.month() * 100 + start.day();
        if (reviewDays.contains(day))
            throw ArgumentError(u"Only one weekly review is allowed per week."_s);
        reviewDays.insert(day);
    }
    seen.clear();
    double weights = 0.0;
    for (const Milestone &milestone : f.milestones) {
        if (seen.contains(milestone.id()))
            throw ArgumentError(u"Duplicate milestone id: "_s + milestone.id() + u'.');
        seen.insert(milestone.id());
        weights += milestone.weight();
    }
    // The small margin absorbs rounding in the sum of doubles. Weights of 60 and 40 pass, 60 and
    // 41 throw, and a total below 100 is fine.
    if (weights > 100.000001)
        named(u"milestoneWeights"_s, Value(weights), u"Milestone weights cannot exceed 100 percent."_s);
    return Goal(std::move(f));
}

std::optional<Milestone> Goal::milestoneById(const QString &id) const
{
    for (const Milestone &milestone : _f.milestones) {
        if (milestone.id() == id)
            return milestone;
    }
    return std::nullopt;
}

// Neither revision nor updatedAt advances by itself. Since equality looks at id and revision
// alone, a copy with new content but no new revision still compares equal to its source.
Goal Goal::copyWith(const GoalPatch &p) const
{
    GoalFields n = _f;
    // An absent patch field keeps the current value; a present one replaces it even when empty, so
    // an empty tag list removes all tags.
    auto take = [](auto &field, const auto &given) {
        if (given)
            field = *given;
    };
    // Existing weekly reviews carry the old goal id, so a new id needs matching reviews in the
    // same patch or create throws.
    take(n.id, p.id);
    take(n.title, p.title);
    take(n.description, p.description);
    take(n.importanceReason, p.importanceReason);
    take(n.type, p.type);
    take(n.category, p.category);
    take(n.status, p.status);
    n.startDate = p.startDate.applyTo(_f.startDate);
    n.targetDate = p.targetDate.applyTo(_f.targetDate);
    take(n.successCriteria, p.successCriteria);
    take(n.criteriaMatchPolicy, p.criteriaMatchPolicy);
    take(n.startValue, p.startValue);
    take(n.currentValue, p.currentValue);
    n.targetValue = p.targetValue.applyTo(_f.targetValue);
    take(n.unit, p.unit);
    n.targetActivityCount = p.targetActivityCount.applyTo(_f.targetActivityCount);
    n.targetHabitDays = p.targetHabitDays.applyTo(_f.targetHabitDays);
    n.targetHabitAdherencePercent = p.targetHabitAdherencePercent.applyTo(_f.targetHabitAdherencePercent);
    take(n.milestones, p.milestones);
    take(n.progressEntries, p.progressEntries);
    take(n.weeklyReviews, p.weeklyReviews);
    take(n.changeHistory, p.changeHistory);
    take(n.activeWeekdays, p.activeWeekdays);
    take(n.preferredSessionMinutes, p.preferredSessionMinutes);
    take(n.autoRedistribute, p.autoRedistribute);
    take(n.tags, p.tags);
    take(n.colorValue, p.colorValue);
    take(n.iconCodePoint, p.iconCodePoint);
    take(n.createdAt, p.createdAt);
    take(n.updatedAt, p.updatedAt);
    take(n.revision, p.revision);
    return create(std::move(n));
}

std::size_t qHash(const Goal &goal, std::size_t seed) noexcept
{
    // Hashes the same two fields that operator== compares; equal goals must give equal hashes for
    // QSet and QHash to work.
    return qHashMulti(seed, goal.id(), goal.revision());
}

} // namespace vevuvi
