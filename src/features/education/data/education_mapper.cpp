#include "features/education/data/education_mapper.h"

#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

class Reader {
public:
    explicit Reader(const ValueMap &map) : _map(map) {}

    Value at(const QString &key) const
    {
        const Value *value = _map.find(Value(key));
        return value ? *value : Value();
    }

    QString requiredString(const QString &key) const
    {
        const QString text = textOf(at(key));
        if (text.isEmpty())
            throw FormatError(u"Missing education field: "_s + key);
        return text;
    }
    std::optional<QString> optionalString(const QString &key) const
    {
        const QString text = textOf(at(key));
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    DateTime requiredDate(const QString &key) const { return DateTime::parse(requiredString(key)).toUtc(); }
    std::optional<DateTime> optionalDate(const QString &key) const
    {
        const std::optional<QString> text = optionalString(key);
        if (!text)
            return std::nullopt;
        return DateTime::parse(*text).toUtc();
    }
    std::optional<qint64> optionalInt(const QString &key) const { return intOf(at(key)); }
    qint64 requiredInt(const QString &key) const
    {
        const std::optional<qint64> value = optionalInt(key);
        if (!value)
            throw FormatError(u"Invalid education integer field: "_s + key);
        return *value;
    }
    QList<int> weekdays(const QString &key) const
    {
        const Value value = at(key);
        if (!value.isAnyList())
            return {};
        QList<int> days;
        for (const Value &item : plainItems(value)) {
            const std::optional<qint64> day = intOf(item);
            if (day && *day >= 1 && *day <= 7 && !days.contains(int(*day)))
                days.append(int(*day));
        }
        std::sort(days.begin(), days.end());
        return days;
    }
    std::optional<int> progress(const QString &key) const
    {
        const std::optional<qint64> value = optionalInt(key);
        if (!value)
            return std::nullopt;
        return int(std::clamp<qint64>(*value, 0, 100));
    }
    template <NamedEnum E>
    E strictName(const QString &text, const QString &unknown) const
    {
        const std::optional<E> value = enumFromName<E>(text);
        if (!value)
            throw FormatError(unknown + text);
        return *value;
    }
    template <NamedEnum E>
    E lenientName(const QString &key, E fallback) const
    {
        const std::optional<QString> text = optionalString(key);
        return text ? enumFromName<E>(*text).value_or(fallback) : fallback;
    }

private:
    static QString textOf(const Value &value)
    {
        if (value.isNull())
            return {};
        return (value.isString() ? value.toString() : plainText(value)).trimmed();
    }
    static std::optional<qint64> intOf(const Value &value)
    {
        if (value.isNull())
            return std::nullopt;
        if (value.isInt())
            return value.toInt();
        if (value.isDouble()) {
            const double number = std::trunc(value.toDouble());
            if (!std::isfinite(number) || number < double(std::numeric_limits<qint64>::min())
                || number >= double(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return qint64(number);
        }
        if (value.isBool())
            return std::nullopt;
        bool ok = false;
        const qint64 parsed = textOf(value).toLongLong(&ok);
        return ok ? std::optional<qint64>(parsed) : std::nullopt;
    }

    const ValueMap &_map;
};

int clampedInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Value text(const std::optional<QString> &value)
{
    return value ? Value(*value) : Value();
}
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

} // namespace

EducationProfile EducationMapper::toProfileEntity(const EducationProfileModel &model)
{
    const Reader r(model.map());
    EducationProfile profile;
    profile.id = r.requiredString(u"id"_s);
    profile.track = r.strictName<EducationTrack>(r.requiredString(u"track"_s), u"Unknown education track: "_s);
    profile.studyField = r.optionalString(u"studyField"_s);
    profile.stage = r.optionalString(u"stage"_s);
    profile.createdAt = r.requiredDate(u"createdAt"_s);
    profile.updatedAt = r.requiredDate(u"updatedAt"_s);
    return profile;
}

EducationProfileModel EducationMapper::toProfileModel(const EducationProfile &p)
{
    return EducationProfileModel(ValueMap{
        {Value(u"id"_s), Value(p.id)},
        {Value(u"track"_s), Value(enumName(p.track))},
        {Value(u"studyField"_s), text(p.studyField)},
        {Value(u"stage"_s), text(p.stage)},
        {Value(u"createdAt"_s), instant(p.createdAt)},
        {Value(u"updatedAt"_s), instant(p.updatedAt)},
    });
}

EducationCourse EducationMapper::toCourseEntity(const EducationCourseModel &model)
{
    const Reader r(model.map());
    EducationCourse course;
    course.id = r.requiredString(u"id"_s);
    course.title = r.requiredString(u"title"_s);
    course.instructorName = r.optionalString(u"instructorName"_s);
    course.colorValue = r.requiredInt(u"colorValue"_s);
    course.createdAt = r.requiredDate(u"createdAt"_s);
    course.updatedAt = r.requiredDate(u"updatedAt"_s);
    return course;
}

EducationCourseModel EducationMapper::toCourseModel(const EducationCourse &c)
{
    return EducationCourseModel(ValueMap{
        {Value(u"id"_s), Value(c.id)},
        {Value(u"title"_s), Value(c.title)},
        {Value(u"instructorName"_s), text(c.instructorName)},
        {Value(u"colorValue"_s), Value(c.colorValue)},
        {Value(u"createdAt"_s), instant(c.createdAt)},
        {Value(u"updatedAt"_s), instant(c.updatedAt)},
    });
}

EducationChapter EducationMapper::toChapterEntity(const EducationChapterModel &model)
{
    const Reader r(model.map());
    EducationChapter chapter;
    chapter.id = r.requiredString(u"id"_s);
    chapter.courseId = r.requiredString(u"courseId"_s);
    chapter.title = r.requiredString(u"title"_s);
    chapter.order = r.requiredInt(u"order"_s);
    chapter.stage = r.lenientName(u"stage"_s, EducationChapterStage::notStarted);
    chapter.manualProgressPercent = r.progress(u"manualProgressPercent"_s);
    chapter.createdAt = r.requiredDate(u"createdAt"_s);
    chapter.updatedAt = r.requiredDate(u"updatedAt"_s);
    return chapter;
}

EducationChapterModel EducationMapper::toChapterModel(const EducationChapter &c)
{
    return EducationChapterModel(ValueMap{
        {Value(u"id"_s), Value(c.id)},
        {Value(u"courseId"_s), Value(c.courseId)},
        {Value(u"title"_s), Value(c.title)},
        {Value(u"order"_s), Value(c.order)},
        {Value(u"stage"_s), Value(enumName(c.stage))},
        {Value(u"manualProgressPercent"_s), whole(c.manualProgressPercent)},
        {Value(u"createdAt"_s), instant(c.createdAt)},
        {Value(u"updatedAt"_s), instant(c.updatedAt)},
    });
}

EducationAgendaItem EducationMapper::toAgendaEntity(const EducationAgendaItemModel &model)
{
    const Reader r(model.map());
    EducationAgendaItem item;
    item.id = r.requiredString(u"id"_s);
    item.courseId = r.requiredString(u"courseId"_s);
    item.kind = r.strictName<EducationAgendaKind>(r.requiredString(u"kind"_s), u"Unknown education agenda kind: "_s);
    item.title = r.requiredString(u"title"_s);
    item.scheduledAt = r.requiredDate(u"scheduledAt"_s);
    const std::optional<qint64> duration = r.optionalInt(u"durationMinutes"_s);
    if (duration)
        item.durationMinutes = clampedInt(*duration);
    item.recurrence = r.strictName<EducationAgendaRecurrence>(r.optionalString(u"recurrence"_s).value_or(u"none"_s),
                                                              u"Unknown education recurrence: "_s);
    item.weekdays = r.weekdays(u"weekdays"_s);
    item.note = r.optionalString(u"note"_s);
    item.completedAt = r.optionalDate(u"completedAt"_s);
    item.createdAt = r.requiredDate(u"createdAt"_s);
    item.updatedAt = r.requiredDate(u"updatedAt"_s);
    return item;
}

EducationAgendaItemModel EducationMapper::toAgendaModel(const EducationAgendaItem &i)
{
    return EducationAgendaItemModel(ValueMap{
        {Value(u"id"_s), Value(i.id)},
        {Value(u"courseId"_s), Value(i.courseId)},
        {Value(u"kind"_s), Value(enumName(i.kind))},
        {Value(u"title"_s), Value(i.title)},
        {Value(u"scheduledAt"_s), instant(i.scheduledAt)},
        {Value(u"durationMinutes"_s), whole(i.durationMinutes)},
        {Value(u"recurrence"_s), Value(enumName(i.recurrence))},
        {Value(u"weekdays"_s), days(i.weekdays)},
        {Value(u"note"_s), text(i.note)},
        {Value(u"completedAt"_s), instant(i.completedAt)},
        {Value(u"createdAt"_s), instant(i.createdAt)},
        {Value(u"updatedAt"_s), instant(i.updatedAt)},
    });
}

EducationStudyPlan EducationMapper::toStudyPlanEntity(const EducationStudyPlanModel &model)
{
    const Reader r(model.map());
    EducationStudyPlan plan;
    plan.id = r.requiredString(u"id"_s);
    plan.courseId = r.requiredString(u"courseId"_s);
    plan.title = r.requiredString(u"title"_s);
    plan.startsOn = r.requiredDate(u"startsOn"_s);
    plan.targetDate = r.requiredDate(u"targetDate"_s);
    plan.minutesPerSession = clampedInt(r.requiredInt(u"minutesPerSession"_s));
    plan.weekdays = r.weekdays(u"weekdays"_s);
    plan.targetAgendaItemId = r.optionalString(u"targetAgendaItemId"_s);
    plan.createdAt = r.requiredDate(u"createdAt"_s);
    plan.updatedAt = r.requiredDate(u"updatedAt"_s);
    plan.archivedAt = r.optionalDate(u"archivedAt"_s);
    return plan;
}

EducationStudyPlanModel EducationMapper::toStudyPlanModel(const EducationStudyPlan &p)
{
    return EducationStudyPlanModel(ValueMap{
        {Value(u"id"_s), Value(p.id)},
        {Value(u"courseId"_s), Value(p.courseId)},
        {Value(u"title"_s), Value(p.title)},
        {Value(u"startsOn"_s), instant(p.startsOn)},
        {Value(u"targetDate"_s), instant(p.targetDate)},
        {Value(u"minutesPerSession"_s), Value(qint64(p.minutesPerSession))},
        {Value(u"weekdays"_s), days(p.weekdays)},
        {Value(u"targetAgendaItemId"_s), text(p.targetAgendaItemId)},
        {Value(u"createdAt"_s), instant(p.createdAt)},
        {Value(u"updatedAt"_s), instant(p.updatedAt)},
        {Value(u"archivedAt"_s), instant(p.archivedAt)},
    });
}

EducationStudySession EducationMapper::toStudySessionEntity(const EducationStudySessionModel &model)
{
    const Reader r(model.map());
    EducationStudySession s;
    s.id = r.requiredString(u"id"_s);
    s.courseId = r.requiredString(u"courseId"_s);
    s.chapterId = r.optionalString(u"chapterId"_s);
    s.topic = r.optionalString(u"topic"_s);
    s.activityType = r.lenientName(u"activityType"_s, EducationStudyActivityType::study);
    s.source = r.lenientName(u"source"_s, EducationStudySessionSource::focus);
    s.plannedMinutes = clampedInt(r.requiredInt(u"plannedMinutes"_s));
    s.actualSeconds = r.requiredInt(u"actualSeconds"_s);
    s.startedAt = r.requiredDate(u"startedAt"_s);
    s.endedAt = r.requiredDate(u"endedAt"_s);
    const Value completed = r.at(u"completed"_s);
    s.completed = completed.isBool() && completed.toBool();
    const std::optional<qint64> mastery = r.optionalInt(u"mastery"_s);
    if (mastery)
        s.mastery = clampedInt(*mastery);
    s.studyPlanId = r.optionalString(u"studyPlanId"_s);
    s.reviewOfSessionId = r.optionalString(u"reviewOfSessionId"_s);
    s.reviewDueAt = r.optionalDate(u"reviewDueAt"_s);
    s.reviewCompletedAt = r.optionalDate(u"reviewCompletedAt"_s);
    return s;
}

EducationStudySessionModel EducationMapper::toStudySessionModel(const EducationStudySession &s)
{
    return EducationStudySessionModel(ValueMap{
        {Value(u"id"_s), Value(s.id)},
        {Value(u"courseId"_s), Value(s.courseId)},
        {Value(u"chapterId"_s), text(s.chapterId)},
        {Value(u"topic"_s), text(s.topic)},
        {Value(u"activityType"_s), Value(enumName(s.activityType))},
        {Value(u"source"_s), Value(enumName(s.source))},
        {Value(u"plannedMinutes"_s), Value(qint64(s.plannedMinutes))},
        {Value(u"actualSeconds"_s), Value(s.actualSeconds)},
        {Value(u"startedAt"_s), instant(s.startedAt)},
        {Value(u"endedAt"_s), instant(s.endedAt)},
        {Value(u"completed"_s), Value(s.completed)},
        {Value(u"mastery"_s), whole(s.mastery)},
        {Value(u"studyPlanId"_s), text(s.studyPlanId)},
        {Value(u"reviewOfSessionId"_s), text(s.reviewOfSessionId)},
        {Value(u"reviewDueAt"_s), instant(s.reviewDueAt)},
        {Value(u"reviewCompletedAt"_s), instant(s.reviewCompletedAt)},
    });
}

EducationTestSession EducationMapper::toTestSessionEntity(const EducationTestSessionModel &model)
{
    const Reader r(model.map());
    EducationTestSession t;
    t.id = r.requiredString(u"id"_s);
    t.courseId = r.requiredString(u"courseId"_s);
    t.chapterId = r.optionalString(u"chapterId"_s);
    t.totalQuestions = clampedInt(r.requiredInt(u"totalQuestions"_s));
    t.correct = clampedInt(r.requiredInt(u"correct"_s));
    t.wrong = clampedInt(r.requiredInt(u"wrong"_s));
    t.unanswered = clampedInt(r.requiredInt(u"unanswered"_s));
    const Value negative = r.at(u"negativeMarkingEnabled"_s);
    t.negativeMarkingEnabled = !(negative.isBool() && !negative.toBool());
    t.wrongPerCorrectPenalty = clampedInt(r.optionalInt(u"wrongPerCorrectPenalty"_s).value_or(3));
    t.durationSeconds = r.optionalInt(u"durationSeconds"_s);
    t.startedAt = r.requiredDate(u"startedAt"_s);
    t.endedAt = r.requiredDate(u"endedAt"_s);
    t.source = r.lenientName(u"source"_s, EducationTestSessionSource::manual);
    t.note = r.optionalString(u"note"_s);
    return t;
}

EducationTestSessionModel EducationMapper::toTestSessionModel(const EducationTestSession &t)
{
    return EducationTestSessionModel(ValueMap{
        {Value(u"id"_s), Value(t.id)},
        {Value(u"courseId"_s), Value(t.courseId)},
        {Value(u"chapterId"_s), text(t.chapterId)},
        {Value(u"totalQuestions"_s), Value(qint64(t.totalQuestions))},
        {Value(u"correct"_s), Value(qint64(t.correct))},
        {Value(u"wrong"_s), Value(qint64(t.wrong))},
        {Value(u"unanswered"_s), Value(qint64(t.unanswered))},
        {Value(u"negativeMarkingEnabled"_s), Value(t.negativeMarkingEnabled)},
        {Value(u"wrongPerCorrectPenalty"_s), Value(qint64(t.wrongPerCorrectPenalty))},
        {Value(u"durationSeconds"_s), whole(t.durationSeconds)},
        {Value(u"startedAt"_s), instant(t.startedAt)},
        {Value(u"endedAt"_s), instant(t.endedAt)},
        {Value(u"source"_s), Value(enumName(t.source))},
        {Value(u"note"_s), text(t.note)},
    });
}

} // namespace vevuvi
