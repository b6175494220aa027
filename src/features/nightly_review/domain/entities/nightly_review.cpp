/*
 * Holds the rules that a review, its scores and its decisions must meet, and their conversion from
 * stored values. Reading a stored score is lenient about its form but strict about its range: an
 * unreadable one becomes 5, whereas 11 throws. Constructors enforce the rules for scores and
 * decisions; NightlyReview is a plain struct, so its rules are checked only when validate() is
 * called.
 */
#include "features/nightly_review/domain/entities/nightly_review.h"

#include "core/errors/core_error.h"
#include "core/shared/value_text.h"

#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

struct MoodTag {
    static constexpr const char16_t *labels[] = {u"خیلی پایین", u"پایین", u"متوسط", u"خوب", u"خیلی خوب"};
};
struct FocusTag {
    static constexpr const char16_t *labels[] = {u"بسیار پراکنده", u"کم", u"متوسط", u"خوب", u"عمیق"};
};
struct AnxietyTag {
    static constexpr const char16_t *labels[] = {u"آرام", u"خفیف", u"متوسط", u"زیاد", u"بسیار زیاد"};
};

namespace {

// The stored score as a number: 5 when unreadable; a value beyond the integer range stays
// out of range so that the constructor refuses it.
qint64 scoreNumber(const Value &raw)
{
    if (raw.isInt())
        return raw.toInt();
    if (raw.isDouble()) {
        const double number = raw.toDouble();
        if (!std::isfinite(number))
            return 5;
        if (number >= double(INT_MAX) || number <= double(INT_MIN))
            return qint64(INT_MAX) + 1;
        // Truncation happens before the range check: 10.9 becomes 10 and passes, 0.9 becomes 0 and
        // is refused.
        return qint64(std::trunc(number));
    }
    if (raw.isNull())
        return 5;
    bool ok = false;
    const qint64 parsed = valueText(raw).trimmed().toLongLong(&ok, 10);
    return ok ? parsed : 5;
}

} // namespace

template <typename Tag>
ReviewScore<Tag>::ReviewScore(int value) : _value(value)
{
    if (value < 1 || value > 10)
        throw RangeError(value, 1, 10, u"value"_s);
}

template <typename Tag>
QString ReviewScore<Tag>::label() const
{
    // The constructor's 1..10 bound keeps the index within 0..4: scores 1 and 2 give 0, 9 and 10
    // give 4.
    return QString::fromUtf16(Tag::labels[(_value - 1) / 2]);
}

template <typename Tag>
ReviewScore<Tag> ReviewScore<Tag>::fromJson(const Value &raw)
{
    const qint64 number = scoreNumber(raw);
    // Checked while still 64 bits wide: narrowed first, 4294967301 would typically wrap to 5 and
    // pass.
    if (number < 1 || number > 10)
        throw RangeError(number, 1, 10, u"value"_s);
    return ReviewScore(int(number));
}

template class ReviewScore<MoodTag>;
template class ReviewScore<FocusTag>;
template class ReviewScore<AnxietyTag>;

DeferredTaskAction deferredTaskActionFromName(const QString &name)
{
    return enumFromName<DeferredTaskAction>(name).value_or(DeferredTaskAction::keep);
}

DeferredTaskDecision::DeferredTaskDecision(QString taskId, DeferredTaskAction action,
                                           std::optional<DateTime> targetDate, QString reason)
    : _taskId(std::move(taskId)), _action(action), _targetDate(std::move(targetDate)), _reason(std::move(reason))
{
    if (_taskId.trimmed().isEmpty())
        throw ArgumentError(u"Must not be empty."_s, u"taskId"_s, _taskId);
    // sameChoice() and the rescue use case dereference targetDate for a reschedule without testing
    // it, relying on this check.
    if (_action == DeferredTaskAction::reschedule && !_targetDate)
        throw ArgumentError(u"Reschedule requires targetDate."_s);
}

ValueMap DeferredTaskDecision::toMap() const
{
    ValueMap map;
    map.insert(u"taskId"_s, _taskId);
    map.insert(u"action"_s, enumName(_action));
    map.insert(u"targetDate"_s, _targetDate ? Value(_targetDate->toUtc().toIso8601String()) : Value());
    map.insert(u"reason"_s, _reason);
    return map;
}

namespace {

QString textOf(const Value &value)
{
    return value.isNull() ? QString() : valueText(value);
}

} // namespace

DeferredTaskDecision DeferredTaskDecision::fromMap(const ValueMap &map)
{
    const Value target = map.value(u"targetDate"_s);
    std::optional<DateTime> targetDate;
    if (!target.isNull()) {
        // Text that does not parse counts as no date, which the constructor then refuses for a
        // reschedule and accepts for the other actions.
        if (const std::optional<DateTime> parsed = DateTime::tryParse(valueText(target)))
            targetDate = parsed->toLocal();
    }
    return DeferredTaskDecision(textOf(map.value(u"taskId"_s)),
                                deferredTaskActionFromName(textOf(map.value(u"action"_s))), targetDate,
                                textOf(map.value(u"reason"_s)));
}

bool DeferredTaskDecision::sameChoice(const DeferredTaskDecision &other) const
{
    if (_taskId != other._taskId || _action != other._action)
        return false;
    // The date counts only for a reschedule, and then by local calendar day: 08:00 and 21:00 on
    // the same day are the same choice.
    if (_action != DeferredTaskAction::reschedule)
        return true;
    const DateTime a = _targetDate->toLocal();
    const DateTime b = other._targetDate->toLocal();
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

void NightlyReview::validate() const
{
    if (id.trimmed().isEmpty() || userId.trimmed().isEmpty())
        throw ArgumentError(u"Review identifiers are required."_s);
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    if (!(completionRate >= 0 && completionRate <= 1))
        throw RangeError(u"Invalid value (completionRate): Not in inclusive range 0..1: %1"_s.arg(completionRate));
    if (revision < 1)
        throw ArgumentError(u"Must be at least 1."_s, u"revision"_s, QString::number(revision));
    // Temporaries built just for their range check. The braces matter: with parentheses the
    // statement would declare a variable named moodScore instead of checking the field.
    MoodScore{moodScore};
    FocusScore{focusScore};
    AnxietyScore{anxietyScore};
}

} // namespace vevuvi
