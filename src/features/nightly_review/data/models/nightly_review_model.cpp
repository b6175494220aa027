/*
 * Translates between a NightlyReview and the keyed map kept in storage. Writing puts the fields in
 * as they are, with times as UTC text and decisions as nested maps. Reading goes through small
 * helpers that replace an unreadable date, rate or revision with a fallback, and validate() then
 * has the last word, so blank identifiers or a revision of 0 still throw.
 */
#include "features/nightly_review/data/models/nightly_review_model.h"

#include "core/shared/value_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString text(const Value &value)
{
    return value.isNull() ? QString() : valueText(value);
}

// Gives local time, because calendar days are taken in local time elsewhere. Missing and
// unparsable input both give nullopt, leaving the caller to pick the fallback.
std::optional<DateTime> date(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isAnyDateTime())
        return value.toDateTime().toLocal();
    const std::optional<DateTime> parsed = DateTime::tryParse(valueText(value).trimmed());
    return parsed ? std::optional<DateTime>(parsed->toLocal()) : std::nullopt;
}

double rate(const Value &value)
{
    double number = 0;
    if (value.isNumber()) {
        number = *value.asNumber();
    } else if (!value.isNull()) {
        bool ok = false;
        number = valueText(value).trimmed().toDouble(&ok);
        if (!ok)
            number = 0;
    }
    if (!std::isfinite(number))
        return 0;
    return std::clamp(number, 0.0, 1.0);
}

// A number truncated, a text read as a decimal integer; 1 when it is neither or does not fit.
int revisionOf(const Value &value)
{
    if (value.isInt()) {
        const qint64 number = value.toInt();
        return number < INT_MIN || number > INT_MAX ? 1 : int(number);
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bounds leave room for fractions that truncate into range: 2147483647.9 becomes
        // 2147483647, while 2147483648.0 gives 1. Casting a double beyond the int range would be
        // undefined.
        if (!std::isfinite(number) || number >= double(INT_MAX) + 1.0 || number <= double(INT_MIN) - 1.0)
            return 1;
        return int(std::trunc(number));
    }
    if (value.isNull())
        return 1;
    bool ok = false;
    const int parsed = valueText(value).trimmed().toInt(&ok, 10);
    return ok ? parsed : 1;
}

QStringList strings(const Value &value)
{
    QStringList result;
    // A null element keeps its place as the text "null"; a value that is no list leaves the result
    // empty.
    if (const std::optional<ValueList> list = value.asList()) {
        result.reserve(list->size());
        for (const Value &element : *list)
            result.append(element.isNull() ? u"null"_s : valueText(element));
    }
    return result;
}

Value utcText(const DateTime &time)
{
    return Value(time.toUtc().toIso8601String());
}

} // namespace

NightlyReviewModel NightlyReviewModel::fromMap(const ValueMap &map)
{
    NightlyReviewModel model;
    model._map.reserve(map.size());
    for (const auto &entry : map)
        model._map.insert(entry.key.isString() ? entry.key : Value(valueText(entry.key)), entry.value);
    return model;
}

NightlyReviewModel NightlyReviewModel::fromEntity(const NightlyReview &review)
{
    ValueList decisions;
    decisions.reserve(review.decisions.size());
    for (const DeferredTaskDecision &decision : review.decisions)
        decisions.append(Value(decision.toMap()));
    NightlyReviewModel model;
    ValueMap &map = model._map;
    map.insert(u"id"_s, review.id);
    map.insert(u"userId"_s, review.userId);
    map.insert(u"reviewDate"_s, utcText(review.reviewDate));
    map.insert(u"moodScore"_s, qint64(review.moodScore));
    map.insert(u"focusScore"_s, qint64(review.focusScore));
    map.insert(u"anxietyScore"_s, qint64(review.anxietyScore));
    map.insert(u"notes"_s, review.notes);
    map.insert(u"completionRate"_s, review.completionRate);
    map.insert(u"unfinishedTaskIds"_s, Value::stringList(review.unfinishedTaskIds));
    map.insert(u"decisions"_s, Value(decisions));
    map.insert(u"createdAt"_s, utcText(review.createdAt));
    map.insert(u"updatedAt"_s, utcText(review.updatedAt));
    // A draft stores an explicit null, which toEntity() reads back as no submission time.
    map.insert(u"submittedAt"_s, review.submittedAt ? utcText(*review.submittedAt) : Value());
    map.insert(u"revision"_s, qint64(review.revision));
    return model;
}

QString NightlyReviewModel::id() const
{
    return text(_map.value(u"id"_s));
}

NightlyReview NightlyReviewModel::toEntity() const
{
    const auto field = [this](const char16_t *key) { return _map.value(QString::fromUtf16(key)); };
    NightlyReview review;
    review.id = text(field(u"id"));
    review.userId = text(field(u"userId"));
    review.notes = text(field(u"notes"));
    // Read once, so that all missing dates of one review fall back to the same instant.
    // submittedAt gets no fallback, because a value there would turn a draft into a submitted
    // review.
    const DateTime now = DateTime::now();
    review.reviewDate = date(field(u"reviewDate")).value_or(now);
    review.createdAt = date(field(u"createdAt")).value_or(now);
    review.updatedAt = date(field(u"updatedAt")).value_or(now);
    review.submittedAt = date(field(u"submittedAt"));
    review.moodScore = MoodScore::fromJson(field(u"moodScore")).value();
    review.focusScore = FocusScore::fromJson(field(u"focusScore")).value();
    review.anxietyScore = AnxietyScore::fromJson(field(u"anxietyScore")).value();
    review.completionRate = rate(field(u"completionRate"));
    review.unfinishedTaskIds = strings(field(u"unfinishedTaskIds"));
    if (const std::optional<ValueList> list = field(u"decisions").asList()) {
        for (const Value &element : *list) {
            // Elements that are no maps are skipped, but a map that breaks the decision's own
            // rules, such as a blank taskId, throws and fails the whole read.
            if (element.isMap())
                review.decisions.append(DeferredTaskDecision::fromMap(element.toMap()));
        }
    }
    review.revision = revisionOf(field(u"revision"));
    review.validate();
    return review;
}

} // namespace vevuvi
