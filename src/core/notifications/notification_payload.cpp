/*
 * Builds notification payloads from two kinds of input and writes them back as JSON. Text made by
 * encode() returns through tryDecode() and fromJson(), which fill gaps with defaults and leave the
 * route as it is. Push data goes through fromUntrustedRemoteData() instead, which takes over
 * nothing but a listed destination and a well-formed id. Both ways end in the constructor, which
 * makes the top-level keys of the data text.
 */
#include "core/notifications/notification_payload.h"

#include "core/shared/json.h"
#include "core/shared/value_text.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString versionKey = u"version"_s;
const QString routeKey = u"route"_s;
const QString actionKey = u"action"_s;
const QString entityTypeKey = u"entityType"_s;
const QString entityIdKey = u"entityId"_s;
const QString dataKey = u"data"_s;

// A value as text, the way a dynamic value prints itself.
QString textForm(const Value &value)
{
    return valueText(value, {.times = ValueTextOptions::Times::iso8601,
                             .bigIntSuffix = false,
                             .containers = ValueTextOptions::Containers::json});
}

// A missing key and an explicit null are the same to the callers, which then use their default or
// leave the field unset. Other types are accepted as text, so a numeric id 7 is read as "7".
std::optional<QString> optionalText(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    return textForm(*value);
}

// An int as it is; anything else read as decimal text; 1 when that fails.
qint64 readInt(const Value *value)
{
    if (!value || value->isNull())
        return 1;
    if (value->isInt())
        return value->toInt();
    // The pattern admits ASCII digits with one optional sign: " 42 " gives 42, while "2.5" gives
    // 1. A text of twenty nines matches too but overflows 64 bits, so `ok` is false and the result
    // is again 1.
    const QString text = textForm(*value).trimmed();
    static const QRegularExpression decimal(u"^[+-]?[0-9]+$"_s);
    if (!decimal.match(text).hasMatch())
        return 1;
    bool ok = false;
    const qint64 parsed = text.toLongLong(&ok, 10);
    return ok ? parsed : 1;
}

// Converts the keys of this map only; maps nested in its values keep theirs. When all keys are
// text already, the map is returned as it is, so calling this a second time, as fromJson() and the
// constructor do, rebuilds nothing.
ValueMap withTextKeys(const ValueMap &map)
{
    bool allText = true;
    for (const ValueMap::Entry &entry : map) {
        if (!entry.key.isString()) {
            allText = false;
            break;
        }
    }
    if (allText)
        return map;
    ValueMap copy;
    for (const ValueMap::Entry &entry : map)
        copy.insert(textForm(entry.key), entry.value);
    return copy;
}

// Compared after lowercasing, so entries must be lower case. Each name has its branch in
// NotificationNavigationHandler::resolve(); a name added here alone would open the dashboard.
const QStringList allowedDestinations = {
    u"today"_s, u"task"_s, u"habit"_s, u"goal"_s, u"profile"_s, u"notification_center"_s, u"support"_s, u"partner"_s,
};

// Accepts the hyphenated form in either letter case, with a version digit from 1 to 5 and a
// variant digit of 8, 9, a or b. Other versions and the all-zero UUID are refused.
bool isUuid(const QString &text)
{
    static const QRegularExpression pattern(
        u"^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[1-5][0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-[0-9a-fA-F]{12}$"_s);
    return pattern.match(text).hasMatch();
}

// Treats null as absent so that the fallback key gets its turn: with "destination" null and
// "route" set to "goal", the destination is "goal".
const Value *presentValue(const ValueMap &data, const QString &key)
{
    const Value *value = data.find(key);
    return value && !value->isNull() ? value : nullptr;
}

} // namespace

NotificationPayload::NotificationPayload(QString route, NotificationPayloadOptions options)
    : _version(options.version),
      _route(std::move(route)),
      _action(std::move(options.action)),
      _entityType(std::move(options.entityType)),
      _entityId(std::move(options.entityId)),
      _data(withTextKeys(options.data))
{
}

ValueMap NotificationPayload::toJson() const
{
    ValueMap json;
    json.insert(versionKey, _version);
    json.insert(routeKey, _route);
    json.insert(actionKey, _action);
    if (_entityType)
        json.insert(entityTypeKey, *_entityType);
    if (_entityId)
        json.insert(entityIdKey, *_entityId);
    if (!_data.isEmpty())
        json.insert(dataKey, _data);
    return json;
}

QString NotificationPayload::encode() const
{
    // The qualified name is needed: inside the class, plain toJson finds the member, which takes
    // no argument.
    return vevuvi::toJson(Value(toJson()));
}

NotificationPayload NotificationPayload::fromJson(const ValueMap &json)
{
    NotificationPayloadOptions options;
    options.version = readInt(json.find(versionKey));
    options.action = optionalText(json.find(actionKey)).value_or(u"open"_s);
    options.entityType = optionalText(json.find(entityTypeKey));
    options.entityId = optionalText(json.find(entityIdKey));
    // Data that is not a map is dropped without failing the rest of the payload.
    if (const Value *data = json.find(dataKey); data && data->isMap())
        options.data = withTextKeys(data->toMap());
    return NotificationPayload(optionalText(json.find(routeKey)).value_or(u"/"_s), std::move(options));
}

std::optional<NotificationPayload> NotificationPayload::tryDecode(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    try {
        const Value decoded = parseJson(*text);
        if (!decoded.isMap())
            return std::nullopt;
        // The keys must be text before fromJson() looks them up by name.
        return fromJson(withTextKeys(decoded.toMap()));
    } catch (...) {
        return std::nullopt;
    }
}

// Reads the destination, then the id that belongs to it. The result holds no more than route,
// entity type and entity id; action, version and data keep their defaults whatever the message
// says. For example, " Task " with a valid "taskId" gives route "task", entity type "task" and
// that id.
NotificationPayload NotificationPayload::fromUntrustedRemoteData(const ValueMap &data)
{
    try {
        const Value *destinationValue = presentValue(data, u"destination"_s);
        if (!destinationValue)
            destinationValue = presentValue(data, routeKey);
        QString destination = destinationValue ? textForm(*destinationValue).trimmed().toLower() : QString();
        if (!allowedDestinations.contains(destination))
            destination = u"today"_s;

        const Value *candidate = nullptr;
        bool takesId = true;
        if (destination == u"task")
            candidate = presentValue(data, u"taskId"_s);
        else if (destination == u"habit")
            candidate = presentValue(data, u"habitId"_s);
        else if (destination == u"goal")
            candidate = presentValue(data, u"goalId"_s);
        else if (destination == u"support") {
            candidate = presentValue(data, u"ticketId"_s);
            if (!candidate)
                candidate = presentValue(data, u"supportTicketId"_s);
        } else
            takesId = false;
        // The general key is used when the specific one is absent, not when it is malformed: a bad
        // "taskId" beside a good "entityId" still yields no id.
        if (takesId && !candidate)
            candidate = presentValue(data, entityIdKey);

        std::optional<QString> id;
        if (candidate) {
            const QString text = textForm(*candidate).trimmed();
            if (isUuid(text))
                id = text;
        }

        // These three cannot be opened without a record. Support can, so it keeps its destination
        // and merely loses a bad id.
        const bool needsId = destination == u"task" || destination == u"habit" || destination == u"goal";
        if (needsId && !id)
            return NotificationPayload(u"today"_s);

        NotificationPayloadOptions options;
        options.entityId = id;
        if (id)
            options.entityType = destination == u"support" ? u"support_ticket"_s : destination;
        return NotificationPayload(destination, std::move(options));
    } catch (...) {
        return NotificationPayload(u"today"_s);
    }
}

bool NotificationPayload::operator==(const NotificationPayload &other) const
{
    return _version == other._version && _route == other._route && _action == other._action
           && _entityType == other._entityType && _entityId == other._entityId && _data.equalsInOrder(other._data);
}

} // namespace vevuvi
