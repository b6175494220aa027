/*
 * Turns decoded JSON answers into connection and snapshot records, and permissions back into JSON.
 * Each record reader first asks for an object, then takes its fields through the partner_json
 * helpers or the local date and list helpers. A failed check throws, so the caller gets a whole
 * record or none. Several members are read only for their check and the value is dropped, and the
 * order of the reads decides which error is reported first.
 */
#include "features/cycle_tracker/data/period_partner/period_partner_models.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "features/partner/data/partner_strict_json.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace json = partner_json;

namespace {

// Absent and null both give no value, which keeps them apart from false; only a present value goes
// on to json::boolean.
std::optional<bool> optionalBoolean(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return std::nullopt;
    return json::boolean(map, key);
}

QDate requiredDate(const ValueMap &map, const QString &key)
{
    return periodPartnerCalendarDate(json::requiredText(map, key), key);
}

// Only the date's absence is forgiven. Any text that optionalText hands back must be a full, valid
// date, so a malformed optional date still ends the read.
std::optional<QDate> optionalDate(const ValueMap &map, const QString &key)
{
    const std::optional<QString> text = json::optionalText(map, key);
    if (!text)
        return std::nullopt;
    return periodPartnerCalendarDate(*text, key);
}

// Absent or null: none; else the list, "{key} must be a list." for anything else. A general list
// is read in place; a typed one is turned into `held`.
const ValueList *optionalList(const ValueMap &map, const QString &key, ValueList &held)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return nullptr;
    if (value->isList())
        return &value->toList();
    std::optional<ValueList> items = value->asList();
    if (!items)
        throw FormatError(key + u" must be a list."_s);
    // The caller owns `held`, so the returned pointer stays good after this call. Passing the same
    // `held` for another key can overwrite the list an earlier call returned.
    held = *std::move(items);
    return &held;
}

// The comparison is exact, so "Owner" is as unknown as any other word. There is no fallback role:
// an unknown one ends the read.
PeriodPartnerRole roleOf(const ValueMap &map)
{
    const QString role = json::requiredText(map, u"role"_s);
    if (role == u"owner"_s)
        return PeriodPartnerRole::owner;
    if (role == u"viewer"_s)
        return PeriodPartnerRole::viewer;
    throw FormatError(u"Unknown Period Partner role: "_s + role);
}

// No status is a valid answer, unlike a status that is neither "active" nor "paused", which
// throws.
std::optional<PeriodPartnerSpaceStatus> spaceStatusOf(const ValueMap &map)
{
    const std::optional<QString> status = json::optionalText(map, u"partnerSpaceStatus"_s);
    if (!status)
        return std::nullopt;
    if (*status == u"active"_s)
        return PeriodPartnerSpaceStatus::active;
    if (*status == u"paused"_s)
        return PeriodPartnerSpaceStatus::paused;
    throw FormatError(u"Unknown Period Partner space status: "_s + *status);
}

PeriodPartnerPrediction predictionOf(const ValueMap &map)
{
    PeriodPartnerPrediction prediction;
    prediction.mostLikelyStart = requiredDate(map, u"mostLikelyStart"_s);
    prediction.windowStart = requiredDate(map, u"windowStart"_s);
    prediction.windowEnd = requiredDate(map, u"windowEnd"_s);
    prediction.confidence = json::requiredText(map, u"confidence"_s);
    // Read for the check alone: the count has to be an integer, but the prediction record does not
    // receive it. Without this call, answers that now fail would be accepted.
    json::integer(map, u"sourceCycleCount"_s);
    return prediction;
}

PeriodPartnerCalendarCycle cycleOf(const Value &item)
{
    const ValueMap &map = json::object(item, u"calendar"_s);
    PeriodPartnerCalendarCycle cycle;
    cycle.startDate = requiredDate(map, u"startDate"_s);
    cycle.periodEndDate = optionalDate(map, u"periodEndDate"_s);
    // Checked and dropped: a malformed next start fails the whole cycle although its value is not
    // used.
    optionalDate(map, u"nextCycleStartDate"_s);
    return cycle;
}

PeriodPartnerDailyInsight insightOf(const Value &item)
{
    const ValueMap &map = json::object(item, u"dailyInsights"_s);
    PeriodPartnerDailyInsight insight;
    insight.date = requiredDate(map, u"date"_s);
    // One `held` serves the three lists in turn. That works because each list is read to its end
    // before the next optionalList call can replace its content.
    ValueList held;
    if (const ValueList *tags = optionalList(map, u"moodTags"_s, held)) {
        QStringList texts;
        texts.reserve(tags->size());
        for (const Value &tag : *tags) {
            // One item that is not a string fails the whole insight; tags are not filtered. Their
            // text is kept as it stands, without trimming.
            if (!tag.isString())
                throw FormatError(u"moodTags items must be strings."_s);
            texts.append(tag.toString());
        }
        insight.moodTags = std::move(texts);
    }
    if (const ValueList *symptoms = optionalList(map, u"symptoms"_s, held)) {
        QList<PeriodPartnerSymptom> read;
        read.reserve(symptoms->size());
        for (const Value &symptom : *symptoms) {
            const ValueMap &entry = json::object(symptom, u"symptoms"_s);
            read.append({.type = json::optionalText(entry, u"type"_s)});
            // The intensity of a symptom is checked but not kept, while the intensity of a pain
            // entry below is.
            json::optionalText(entry, u"intensity"_s);
        }
        // Assigned only when the member was there, so an empty array gives an empty list and null
        // or absent leaves the field unset.
        insight.symptoms = std::move(read);
    }
    if (const ValueList *pains = optionalList(map, u"pain"_s, held)) {
        QList<PeriodPartnerPain> read;
        read.reserve(pains->size());
        for (const Value &pain : *pains) {
            const ValueMap &entry = json::object(pain, u"pain"_s);
            read.append({.location = json::optionalText(entry, u"location"_s),
                         .intensity = json::optionalText(entry, u"intensity"_s)});
        }
        insight.pain = std::move(read);
    }
    return insight;
}

// Holds for empty input too, as all_of over nothing is true. The four characters are the
// whitespace JSON allows.
bool isBlank(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

} // namespace

// Takes the text untrimmed and checks in two stages. "2024-2-3" fails on its shape; "2024-02-30"
// has the right shape but fails isValid, which gives the second message.
QDate periodPartnerCalendarDate(const QString &text, const QString &key)
{
    // "YYYY-MM-DD" in ASCII digits, read by hand: a snapshot carries hundreds of them.
    const auto digit = [&text](qsizetype i) {
        const char16_t c = text.at(i).unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    int parts[3] = {0, 0, 0};
    // The size test stands first so that positions 4 and 7 are looked at only in a text of ten
    // characters.
    bool shaped = text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-';
    for (qsizetype i = 0; shaped && i < 10; ++i) {
        if (i == 4 || i == 7)
            continue;
        const int d = digit(i);
        // A character that is no digit gives -1 and ends the loop. The part it spoils does not
        // matter, as the throw below comes before the parts are used.
        shaped = d >= 0;
        // Positions 0 to 3 build the year, 5 and 6 the month, 8 and 9 the day. In "2024-03-09" the
        // month goes 0, then 0 * 10 + 3 = 3.
        int &part = parts[i < 4 ? 0 : i < 7 ? 1 : 2];
        part = part * 10 + d;
    }
    if (!shaped)
        throw FormatError(key + u" must be an ISO date."_s);
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid())
        throw FormatError(key + u" must be a valid ISO date."_s);
    return date;
}

// The flags are read without optionalBoolean, so there is no default here for an absent or null
// flag that would quietly decide what is shared.
PeriodPartnerPermissions PeriodPartnerPermissionsModel::fromJson(const Value &value)
{
    const ValueMap &map = json::object(value, u"permissions"_s);
    PeriodPartnerPermissions permissions;
    permissions.shareCyclePhase = json::boolean(map, u"shareCyclePhase"_s);
    permissions.sharePredictedPeriod = json::boolean(map, u"sharePredictedPeriod"_s);
    permissions.shareGeneralCalendar = json::boolean(map, u"shareGeneralCalendar"_s);
    permissions.shareMood = json::boolean(map, u"shareMood"_s);
    permissions.shareSymptoms = json::boolean(map, u"shareSymptoms"_s);
    permissions.sharePain = json::boolean(map, u"sharePain"_s);
    return permissions;
}

// Writes the same key names that fromJson asks for, so a permissions value can go out and be read
// back; a renamed key has to change in both.
Value PeriodPartnerPermissionsModel::toJson(const PeriodPartnerPermissions &permissions)
{
    return Value(ValueMap{{u"shareCyclePhase"_s, permissions.shareCyclePhase},
                          {u"sharePredictedPeriod"_s, permissions.sharePredictedPeriod},
                          {u"shareGeneralCalendar"_s, permissions.shareGeneralCalendar},
                          {u"shareMood"_s, permissions.shareMood},
                          {u"shareSymptoms"_s, permissions.shareSymptoms},
                          {u"sharePain"_s, permissions.sharePain}});
}

PeriodPartnerConnection PeriodPartnerConnectionModel::fromJson(const Value &value)
{
    const ValueMap &map = json::object(value, u"response"_s);
    PeriodPartnerConnection connection;
    connection.role = roleOf(map);
    connection.partnerSpaceStatus = spaceStatusOf(map);
    connection.partnerSpaceId = json::optionalText(map, u"partnerSpaceId"_s);
    // Without the flag, the connection counts as linked exactly when it names a space. The id must
    // therefore be read before this line.
    connection.partnerSpaceLinked =
        optionalBoolean(map, u"partnerSpaceLinked"_s).value_or(connection.partnerSpaceId.has_value());
    connection.id = json::requiredText(map, u"id"_s);
    connection.counterpartyDisplayName = json::optionalText(map, u"counterpartyDisplayName"_s);
    const Value *permissions = map.find(Value(u"permissions"_s));
    // An absent member is passed on as a default Value, so the permissions reader judges it and
    // words the error.
    connection.permissions = PeriodPartnerPermissionsModel::fromJson(permissions ? *permissions : Value());
    connection.shareStartedAt = json::dateTime(map, u"shareStartedAt"_s);
    connection.createdAt = json::dateTime(map, u"createdAt"_s);
    return connection;
}

QList<PeriodPartnerConnection> PeriodPartnerConnectionsModel::fromJson(const Value &value)
{
    const ValueMap &map = json::object(value, u"response"_s);
    const ValueList items = json::list(map, u"connections"_s);
    QList<PeriodPartnerConnection> connections;
    connections.reserve(items.size());
    for (const Value &item : items) {
        // Looks like a repeat of the check inside the connection reader, but that one would name
        // the key "response"; checking here first reports a bad item under "connections".
        json::object(item, u"connections"_s);
        connections.append(PeriodPartnerConnectionModel::fromJson(item));
    }
    return connections;
}

PeriodPartnerSnapshot PeriodPartnerSnapshotModel::fromJson(const Value &value)
{
    const ValueMap &map = json::object(value, u"response"_s);
    const Value *todayValue = map.find(Value(u"today"_s));
    // Held in a local because `today` may refer into it until the end of the read; a temporary
    // would be gone after the next statement.
    const Value todayHeld = todayValue ? *todayValue : Value();
    const ValueMap &today = json::object(todayHeld, u"today"_s);
    // Both lists are taken before the single fields, so an answer with a bad calendar and a bad
    // connectionId is reported for its calendar.
    const ValueList calendar = json::list(map, u"calendar"_s);
    const ValueList insights = json::list(map, u"dailyInsights"_s);

    PeriodPartnerSnapshot snapshot;
    snapshot.connectionId = json::requiredText(map, u"connectionId"_s);
    // The owner's name here and the permissions below are checked and dropped; the snapshot gets
    // neither.
    json::optionalText(map, u"ownerDisplayName"_s);
    snapshot.generatedAt = json::dateTime(map, u"generatedAt"_s);
    const Value *permissions = map.find(Value(u"permissions"_s));
    PeriodPartnerPermissionsModel::fromJson(permissions ? *permissions : Value());

    snapshot.today.currentPhase = json::optionalText(today, u"currentPhase"_s);
    snapshot.today.periodActive = optionalBoolean(today, u"periodActive"_s);
    if (const std::optional<qint64> day = json::optionalInteger(today, u"cycleDay"_s))
        snapshot.today.cycleDay = static_cast<int>(*day);

    // The prediction may be absent or null, and the snapshot then has none. Once there is an
    // object, its dates, confidence and count are all required.
    const Value *prediction = map.find(Value(u"prediction"_s));
    if (prediction && !prediction->isNull())
        snapshot.prediction = predictionOf(json::object(*prediction, u"prediction"_s));

    snapshot.calendar.reserve(calendar.size());
    for (const Value &item : calendar)
        snapshot.calendar.append(cycleOf(item));
    snapshot.dailyInsights.reserve(insights.size());
    for (const Value &item : insights)
        snapshot.dailyInsights.append(insightOf(item));
    return snapshot;
}

PeriodPartnerSnapshot PeriodPartnerSnapshotModel::fromUtf8(QByteArrayView bytes)
{
    // An empty body reads as no answer, as the transport hands it over.
    return fromJson(isBlank(bytes) ? Value() : parseJsonUtf8(bytes));
}

PeriodPartnerSnapshot PeriodPartnerSnapshotModel::fromAnswer(const Value &answer)
{
    return answer.isBytes() ? fromUtf8(answer.toBytes()) : fromJson(answer);
}

} // namespace vevuvi
