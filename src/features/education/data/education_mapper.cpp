/*
 * Converts education records to and from key/value maps by walking one static table per record
 * kind. Each table row pairs a key with a read function and a write function, so both directions
 * share the same keys, members and order. Reading goes through a Reader, which finds the value and
 * converts it, either throwing or falling back as the row demands; writing collects one entry per
 * row. The public methods only pick the table and wrap or unwrap the map. A new member needs just
 * a row in its table, and the row's position also decides which bad field is reported first.
 */
#include "features/education/data/education_mapper.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Looks up and converts the values of one map. It keeps a reference and a pointer into that map,
// so the map must outlive the reader and stay unchanged meanwhile; readRecord meets this by
// keeping the reader local.
class Reader {
public:
    explicit Reader(const ValueMap &map) : _map(map), _entries(map.begin()), _count(map.end() - map.begin()) {}

    // The next lookups try this position first: the writer puts the fields in table order.
    void expectAt(qsizetype index) const { _expected = index; }

    // When the map is in table order, field i is found at entry i with a single text comparison;
    // otherwise the full lookup answers. A missing key gives a null Value, so callers treat a
    // missing key and a stored null alike.
    Value at(const Value &key) const
    {
        // The starting -1 and a map shorter than the table both skip the guess: position 6 in a
        // map of 5 entries goes straight to the lookup.
        if (_expected >= 0 && _expected < _count) {
            const ValueMap::Entry &entry = _entries[_expected];
            // The key is checked even at the expected position, so a map in another order costs a
            // wasted comparison but never yields a neighbour's value.
            if (entry.key.isString() && key.isString() && entry.key.toString() == key.toString())
                return entry.value;
        }
        const Value *value = _map.find(key);
        return value ? *value : Value();
    }

    // Missing, null and blank values all end as empty text and throw with the key's name; " abc "
    // reads as "abc".
    QString requiredString(const Value &key) const
    {
        const QString text = textOf(at(key));
        if (text.isEmpty())
            throw FormatError(u"Missing education field: "_s + key.toString());
        return text;
    }
    // Blank text counts as absent, so a record read from a map never carries an empty optional
    // text.
    std::optional<QString> optionalString(const Value &key) const
    {
        const QString text = textOf(at(key));
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    // A missing text throws in requiredString before any parsing. The result is in UTC, whatever
    // offset the stored text had.
    DateTime requiredDate(const Value &key) const
    {
        return PersianDateConverter::requireAccepted(DateTime::parse(requiredString(key))).toUtc();
    }
    // Only absent or blank text gives no date; any other text has to pass the same parsing and
    // check as a required date.
    std::optional<DateTime> optionalDate(const Value &key) const
    {
        const std::optional<QString> text = optionalString(key);
        if (!text)
            return std::nullopt;
        return PersianDateConverter::requireAccepted(DateTime::parse(*text)).toUtc();
    }
    std::optional<qint64> optionalInt(const Value &key) const { return intOf(at(key)); }
    // Throws for whatever intOf gives no number for: a missing key, null, a boolean or text that
    // is not a whole number.
    qint64 requiredInt(const Value &key) const
    {
        const std::optional<qint64> value = optionalInt(key);
        if (!value)
            throw FormatError(u"Invalid education integer field: "_s + key.toString());
        return *value;
    }
    // The result is sorted, free of repeats and within 1 to 7. Unfit items are dropped silently
    // and a value that is not a list gives an empty list: 5, "2", 9, 5 becomes 2, 5.
    QList<int> weekdays(const Value &key) const
    {
        const Value value = at(key);
        if (!value.isAnyList())
            return {};
        QList<int> days;
        for (const Value &item : plainItems(value)) {
            const std::optional<qint64> day = intOf(item);
            // The range is tested on the 64-bit value, before narrowing: 4294967297 would
            // otherwise wrap to 1 and pass as a day.
            if (day && *day >= 1 && *day <= 7 && !days.contains(int(*day)))
                days.append(int(*day));
        }
        std::sort(days.begin(), days.end());
        return days;
    }
    // Out-of-range numbers are pulled to the nearest bound, so 140 reads as 100 and -5 as 0, while
    // a missing value stays absent instead of becoming 0.
    std::optional<int> progress(const Value &key) const
    {
        const std::optional<qint64> value = optionalInt(key);
        if (!value)
            return std::nullopt;
        return int(std::clamp<qint64>(*value, 0, 100));
    }
    // The message is `unknown` directly followed by the name, so callers pass a prefix that
    // already ends in its colon and space.
    template <NamedEnum E>
    E strictName(const QString &text, const QString &unknown) const
    {
        const std::optional<E> value = enumFromName<E>(text);
        if (!value)
            throw FormatError(unknown + text);
        return *value;
    }
    // Missing and unrecognised names are not told apart. Writing such a record back stores the
    // fallback's name in place of the unrecognised one.
    template <NamedEnum E>
    E lenientName(const Value &key, E fallback) const
    {
        const std::optional<QString> text = optionalString(key);
        return text ? enumFromName<E>(*text).value_or(fallback) : fallback;
    }

private:
    const ValueMap &_map;
    const ValueMap::Entry *_entries;
    qsizetype _count;
    // Mutable because readRecord moves the guess along on a const reader; -1 means no guess yet.
    mutable qsizetype _expected = -1;

    // Null is caught first so that it becomes empty text rather than whatever plainText would make
    // of it. Trimming here covers texts, names, dates and numbers alike.
    static QString textOf(const Value &value)
    {
        if (value.isNull())
            return {};
        return (value.isString() ? value.toString() : plainText(value)).trimmed();
    }
    // Accepts integers, finite doubles cut toward zero (7.9 gives 7, -7.9 gives -7) and whole
    // numbers in text (" 42 " gives 42). Text such as "4.5" gives nothing.
    static std::optional<qint64> intOf(const Value &value)
    {
        if (value.isNull())
            return std::nullopt;
        if (value.isInt())
            return value.toInt();
        if (value.isDouble()) {
            const double number = std::trunc(value.toDouble());
            // The largest qint64 rounds up to 2^63 as a double, which no longer fits, hence >= at
            // the top; the smallest is exact and allowed. Converting a number outside this range,
            // or NaN, would be undefined behaviour.
            if (!std::isfinite(number) || number < double(std::numeric_limits<qint64>::min())
                || number >= double(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return qint64(number);
        }
        // Stops booleans before the text path, so they never count as numbers.
        if (value.isBool())
            return std::nullopt;
        bool ok = false;
        const qint64 parsed = textOf(value).toLongLong(&ok);
        return ok ? std::optional<qint64>(parsed) : std::nullopt;
    }
};

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampedInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An absent value becomes a null Value rather than a dropped entry, which keeps the later entries
// at their table positions.
Value text(const std::optional<QString> &value)
{
    return value ? Value(*value) : Value();
}
// Converted to UTC here as well, since a record built in code may hold a local time.
Value instant(const DateTime &value)
{
    return Value(value.toUtc().toIso8601String());
}
Value instant(const std::optional<DateTime> &value)
{
    return value ? instant(*value) : Value();
}
Value whole(const std::optional<qint64> &value)
{
    return value ? Value(*value) : Value();
}
Value whole(const std::optional<int> &value)
{
    return value ? Value(qint64(*value)) : Value();
}
Value days(const QList<int> &weekdays)
{
    QList<qint64> list;
    list.reserve(weekdays.size());
    for (int day : weekdays)
        list.append(day);
    return Value::intList(std::move(list));
}

// One key of a record kind: how it is read into the record and written from it.
template <typename R>
struct Field {
    // Boxed once when the table is built and handed to `read` on each call, so the functions need
    // not capture it.
    Value key;
    std::function<void(const Reader &, const Value &, R &)> read;
    std::function<Value(const R &)> write;
};

// The index of a row is also the position of its entry in a written map.
template <typename R>
using Fields = std::vector<Field<R>>;

// Read in the table's order, so the first field that cannot be read throws.
template <typename R>
R readRecord(const ValueMap &map, const Fields<R> &fields)
{
    const Reader reader(map);
    // Starts from the record's own defaults; optionalCount leaves its member at the default when
    // there is no number.
    R record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        reader.expectAt(qsizetype(i));
        fields[i].read(reader, fields[i].key, record);
    }
    return record;
}

// Adds an entry for every row, null values included, so entry i belongs to row i. The reader's
// position guess depends on this.
template <typename R>
ValueMap writeRecord(const R &record, const Fields<R> &fields)
{
    std::vector<ValueMap::Entry> entries;
    entries.reserve(fields.size());
    for (const Field<R> &field : fields)
        entries.push_back(ValueMap::Entry{field.key, field.write(record)});
    return ValueMap::fromEntries(std::move(entries));
}

// Like the factories below, it captures a member pointer, so one body serves every record type
// with a member of that type. Trimming and the test for empty text happen only on reading; the
// member is written as it stands.
template <typename R>
Field<R> requiredText(const QString &key, QString R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.requiredString(k); },
            [member](const R &record) { return Value(record.*member); }};
}

template <typename R>
Field<R> optionalText(const QString &key, std::optional<QString> R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.optionalString(k); },
            [member](const R &record) { return text(record.*member); }};
}

template <typename R>
Field<R> requiredInstant(const QString &key, DateTime R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.requiredDate(k); },
            [member](const R &record) { return instant(record.*member); }};
}

template <typename R>
Field<R> optionalInstant(const QString &key, std::optional<DateTime> R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.optionalDate(k); },
            [member](const R &record) { return instant(record.*member); }};
}

// Keeps the full 64 bits, where requiredCount would limit the number to int.
template <typename R>
Field<R> requiredWhole(const QString &key, qint64 R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.requiredInt(k); },
            [member](const R &record) { return Value(record.*member); }};
}

// Kept within int; `fallback` stands for a missing key when given, else a missing key throws.
template <typename R>
Field<R> requiredCount(const QString &key, int R::*member, std::optional<int> fallback = std::nullopt)
{
    return {Value(key),
            [member, fallback](const Reader &r, const Value &k, R &record) {
                // With a fallback, an unparsable value counts as missing too, because optionalInt
                // gives nothing for either; without one, both throw.
                record.*member = clampedInt(fallback ? r.optionalInt(k).value_or(*fallback) : r.requiredInt(k));
            },
            [member](const R &record) { return Value(qint64(record.*member)); }};
}

template <typename R>
Field<R> optionalCount(const QString &key, std::optional<int> R::*member)
{
    return {Value(key),
            [member](const Reader &r, const Value &k, R &record) {
                const std::optional<qint64> value = r.optionalInt(k);
                // The member is assigned only when a number was found.
                if (value)
                    record.*member = clampedInt(*value);
            },
            [member](const R &record) { return whole(record.*member); }};
}

template <typename R>
Field<R> optionalWhole(const QString &key, std::optional<qint64> R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.optionalInt(k); },
            [member](const R &record) { return whole(record.*member); }};
}

// The clamp to 0..100 applies on reading only; writing passes the member through.
template <typename R>
Field<R> percent(const QString &key, std::optional<int> R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.progress(k); },
            [member](const R &record) { return whole(record.*member); }};
}

// Reading normalises and writing does not: a list 5, 2 is written in that order and comes back as
// 2, 5.
template <typename R>
Field<R> weekdayList(const QString &key, QList<int> R::*member)
{
    return {Value(key), [member](const Reader &r, const Value &k, R &record) { record.*member = r.weekdays(k); },
            [member](const R &record) { return days(record.*member); }};
}

// Anything but a boolean reads as `otherwise`.
template <typename R>
Field<R> flag(const QString &key, bool R::*member, bool otherwise)
{
    return {Value(key),
            [member, otherwise](const Reader &r, const Value &k, R &record) {
                // Numbers and texts are not interpreted, so 1 or "true" gives `otherwise` as well.
                const Value value = r.at(k);
                record.*member = value.isBool() ? value.toBool() : otherwise;
            },
            [member](const R &record) { return Value(record.*member); }};
}

// An unknown name throws `unknown` followed by it; a missing one throws, or reads as `absent` when given.
template <typename R, NamedEnum E>
Field<R> strictEnum(const QString &key, E R::*member, const QString &unknown,
                    std::optional<QString> absent = std::nullopt)
{
    return {Value(key),
            [member, unknown, absent](const Reader &r, const Value &k, R &record) {
                // `absent` is a name, not an enum value, and passes through strictName like a
                // stored one. It must therefore be a valid name of E, or each record without the
                // key would throw.
                const QString name = absent ? r.optionalString(k).value_or(*absent) : r.requiredString(k);
                record.*member = r.strictName<E>(name, unknown);
            },
            [member](const R &record) { return Value(enumName(record.*member)); }};
}

// A missing or unknown name reads as `fallback`.
template <typename R, NamedEnum E>
Field<R> lenientEnum(const QString &key, E R::*member, E fallback)
{
    return {
        Value(key),
        [member, fallback](const Reader &r, const Value &k, R &record) { record.*member = r.lenientName(k, fallback); },
        [member](const R &record) { return Value(enumName(record.*member)); }};
}

// Each kind's keys in their stored order.

const Fields<EducationProfile> &profileFields()
{
    using P = EducationProfile;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid; C++ makes this initialisation thread-safe. The tables below work the same way.
    static const Fields<P> fields{
        requiredText(u"id"_s, &P::id),
        strictEnum(u"track"_s, &P::track, u"Unknown education track: "_s),
        optionalText(u"studyField"_s, &P::studyField),
        optionalText(u"stage"_s, &P::stage),
        requiredInstant(u"createdAt"_s, &P::createdAt),
        requiredInstant(u"updatedAt"_s, &P::updatedAt),
    };
    return fields;
}

const Fields<EducationCourse> &courseFields()
{
    using C = EducationCourse;
    static const Fields<C> fields{
        requiredText(u"id"_s, &C::id),
        requiredText(u"title"_s, &C::title),
        optionalText(u"instructorName"_s, &C::instructorName),
        requiredWhole(u"colorValue"_s, &C::colorValue),
        requiredInstant(u"createdAt"_s, &C::createdAt),
        requiredInstant(u"updatedAt"_s, &C::updatedAt),
    };
    return fields;
}

const Fields<EducationChapter> &chapterFields()
{
    using C = EducationChapter;
    // An unrecognised stage does not cost the chapter, which then reads as notStarted, whereas an
    // unreadable title or order throws.
    static const Fields<C> fields{
        requiredText(u"id"_s, &C::id),
        requiredText(u"courseId"_s, &C::courseId),
        requiredText(u"title"_s, &C::title),
        requiredWhole(u"order"_s, &C::order),
        lenientEnum(u"stage"_s, &C::stage, EducationChapterStage::notStarted),
        percent(u"manualProgressPercent"_s, &C::manualProgressPercent),
        requiredInstant(u"createdAt"_s, &C::createdAt),
        requiredInstant(u"updatedAt"_s, &C::updatedAt),
    };
    return fields;
}

const Fields<EducationAgendaItem> &agendaFields()
{
    using A = EducationAgendaItem;
    // A missing recurrence reads as "none", but an unrecognised one throws, as does a missing or
    // unrecognised kind.
    static const Fields<A> fields{
        requiredText(u"id"_s, &A::id),
        requiredText(u"courseId"_s, &A::courseId),
        strictEnum(u"kind"_s, &A::kind, u"Unknown education agenda kind: "_s),
        requiredText(u"title"_s, &A::title),
        requiredInstant(u"scheduledAt"_s, &A::scheduledAt),
        optionalCount(u"durationMinutes"_s, &A::durationMinutes),
        strictEnum(u"recurrence"_s, &A::recurrence, u"Unknown education recurrence: "_s, u"none"_s),
        weekdayList(u"weekdays"_s, &A::weekdays),
        optionalText(u"note"_s, &A::note),
        optionalInstant(u"completedAt"_s, &A::completedAt),
        requiredInstant(u"createdAt"_s, &A::createdAt),
        requiredInstant(u"updatedAt"_s, &A::updatedAt),
    };
    return fields;
}

const Fields<EducationStudyPlan> &studyPlanFields()
{
    using P = EducationStudyPlan;
    // Rows are read independently of each other: nothing here compares startsOn with targetDate.
    static const Fields<P> fields{
        requiredText(u"id"_s, &P::id),
        requiredText(u"courseId"_s, &P::courseId),
        requiredText(u"title"_s, &P::title),
        requiredInstant(u"startsOn"_s, &P::startsOn),
        requiredInstant(u"targetDate"_s, &P::targetDate),
        requiredCount(u"minutesPerSession"_s, &P::minutesPerSession),
        weekdayList(u"weekdays"_s, &P::weekdays),
        optionalText(u"targetAgendaItemId"_s, &P::targetAgendaItemId),
        requiredInstant(u"createdAt"_s, &P::createdAt),
        requiredInstant(u"updatedAt"_s, &P::updatedAt),
        optionalInstant(u"archivedAt"_s, &P::archivedAt),
    };
    return fields;
}

const Fields<EducationStudySession> &studySessionFields()
{
    using S = EducationStudySession;
    // Names of activity and source fall back, while the times and durations must be present. A
    // mastery number is limited only to the range of int.
    static const Fields<S> fields{
        requiredText(u"id"_s, &S::id),
        requiredText(u"courseId"_s, &S::courseId),
        optionalText(u"chapterId"_s, &S::chapterId),
        optionalText(u"topic"_s, &S::topic),
        lenientEnum(u"activityType"_s, &S::activityType, EducationStudyActivityType::study),
        lenientEnum(u"source"_s, &S::source, EducationStudySessionSource::focus),
        requiredCount(u"plannedMinutes"_s, &S::plannedMinutes),
        requiredWhole(u"actualSeconds"_s, &S::actualSeconds),
        requiredInstant(u"startedAt"_s, &S::startedAt),
        requiredInstant(u"endedAt"_s, &S::endedAt),
        flag(u"completed"_s, &S::completed, false),
        optionalCount(u"mastery"_s, &S::mastery),
        optionalText(u"studyPlanId"_s, &S::studyPlanId),
        optionalText(u"reviewOfSessionId"_s, &S::reviewOfSessionId),
        optionalInstant(u"reviewDueAt"_s, &S::reviewDueAt),
        optionalInstant(u"reviewCompletedAt"_s, &S::reviewCompletedAt),
    };
    return fields;
}

const Fields<EducationTestSession> &testSessionFields()
{
    using T = EducationTestSession;
    // A map with neither marking key reads as negative marking switched on with a penalty of 3.
    // The four question counts are taken as stored, without checking that they add up.
    static const Fields<T> fields{
        requiredText(u"id"_s, &T::id),
        requiredText(u"courseId"_s, &T::courseId),
        optionalText(u"chapterId"_s, &T::chapterId),
        requiredCount(u"totalQuestions"_s, &T::totalQuestions),
        requiredCount(u"correct"_s, &T::correct),
        requiredCount(u"wrong"_s, &T::wrong),
        requiredCount(u"unanswered"_s, &T::unanswered),
        flag(u"negativeMarkingEnabled"_s, &T::negativeMarkingEnabled, true),
        requiredCount(u"wrongPerCorrectPenalty"_s, &T::wrongPerCorrectPenalty, 3),
        optionalWhole(u"durationSeconds"_s, &T::durationSeconds),
        requiredInstant(u"startedAt"_s, &T::startedAt),
        requiredInstant(u"endedAt"_s, &T::endedAt),
        lenientEnum(u"source"_s, &T::source, EducationTestSessionSource::manual),
        optionalText(u"note"_s, &T::note),
    };
    return fields;
}

} // namespace

// The map is read through a reference into the model, so nothing is copied before the fields are
// picked out.
EducationProfile EducationMapper::toProfileEntity(const EducationProfileModel &model)
{
    return readRecord(model.map(), profileFields());
}

// Uses the constructor rather than fromMap, because the table's keys are texts already and need no
// conversion.
EducationProfileModel EducationMapper::toProfileModel(const EducationProfile &profile)
{
    return EducationProfileModel(writeRecord(profile, profileFields()));
}

EducationCourse EducationMapper::toCourseEntity(const EducationCourseModel &model)
{
    return readRecord(model.map(), courseFields());
}

EducationCourseModel EducationMapper::toCourseModel(const EducationCourse &course)
{
    return EducationCourseModel(writeRecord(course, courseFields()));
}

EducationChapter EducationMapper::toChapterEntity(const EducationChapterModel &model)
{
    return readRecord(model.map(), chapterFields());
}

EducationChapterModel EducationMapper::toChapterModel(const EducationChapter &chapter)
{
    return EducationChapterModel(writeRecord(chapter, chapterFields()));
}

EducationAgendaItem EducationMapper::toAgendaEntity(const EducationAgendaItemModel &model)
{
    return readRecord(model.map(), agendaFields());
}

EducationAgendaItemModel EducationMapper::toAgendaModel(const EducationAgendaItem &item)
{
    return EducationAgendaItemModel(writeRecord(item, agendaFields()));
}

EducationStudyPlan EducationMapper::toStudyPlanEntity(const EducationStudyPlanModel &model)
{
    return readRecord(model.map(), studyPlanFields());
}

EducationStudyPlanModel EducationMapper::toStudyPlanModel(const EducationStudyPlan &plan)
{
    return EducationStudyPlanModel(writeRecord(plan, studyPlanFields()));
}

EducationStudySession EducationMapper::toStudySessionEntity(const EducationStudySessionModel &model)
{
    return readRecord(model.map(), studySessionFields());
}

EducationStudySessionModel EducationMapper::toStudySessionModel(const EducationStudySession &session)
{
    return EducationStudySessionModel(writeRecord(session, studySessionFields()));
}

EducationTestSession EducationMapper::toTestSessionEntity(const EducationTestSessionModel &model)
{
    return readRecord(model.map(), testSessionFields());
}

EducationTestSessionModel EducationMapper::toTestSessionModel(const EducationTestSession &session)
{
    return EducationTestSessionModel(writeRecord(session, testSessionFields()));
}

} // namespace vevuvi
