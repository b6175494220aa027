/*
 * Turns the JSON answers about sharing into the domain types. The public readers first pass their
 * value through requireObject, then read fields with the helpers flag, text, named and objectsOf,
 * which replace missing or mistyped fields by defaults. Readers nest: overview calls policy, which
 * calls feature, and page calls item. A FormatError thrown at any depth is not caught here, so one
 * bad entry fails the whole answer.
 */
#include "features/partner/sharing/data/partner_sharing_models.h"

#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Only a real boolean true counts; a missing key, null, the number 1 or the string "true" all read
// as false.
bool flag(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value && value->isBool() && value->toBool();
}

// A missing or null value gives a null QString. Anything else goes through plainText, so a value
// that is not a string is turned into text rather than refused.
QString text(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return {};
    return plainText(*value);
}

// The fallback serves twice: it is returned for a missing or non-string value, and handed to
// enumFromName for a string that names no enumerator.
template <typename E>
E named(const ValueMap &map, const QString &key, E fallback)
{
    const Value *value = map.find(Value(key));
    if (!value || !value->isString())
        return fallback;
    return enumFromName<E>(value->toString(), fallback);
}

QList<ValueMap> objectsOf(const ValueMap &map, const QString &key)
{
    QList<ValueMap> objects;
    const Value *value = map.find(Value(key));
    // A missing key and a value that is not a list both end as nullopt and give an empty list.
    const std::optional<ValueList> items = value ? value->asList() : std::nullopt;
    if (!items)
        return objects;
    for (const Value &item : *items) {
        // requireObject throws on a non-object, so this test must come first; without it one stray
        // element would fail the whole list.
        if (item.isMap())
            objects.append(PartnerSharingModels::requireObject(item));
    }
    return objects;
}

} // namespace

ValueMap PartnerSharingModels::requireObject(const Value &json)
{
    if (!json.isMap())
        throw FormatError(u"Invalid companion sharing response."_s);
    const ValueMap &map = json.toMap();
    bool allText = true;
    for (const ValueMap::Entry &entry : map)
        allText = allText && entry.key.isString();
    // When all keys are strings, as in an empty map, the map is returned as it is.
    if (allText)
        return map;
    // Fields are looked up by string keys, so a map with other key types is rebuilt with each key
    // as text; otherwise those lookups could not match.
    ValueMap keyed;
    for (const ValueMap::Entry &entry : map)
        keyed.insert(Value(plainText(entry.key)), entry.value);
    return keyed;
}

PartnerShareFeature PartnerSharingModels::feature(const Value &json)
{
    const ValueMap map = requireObject(json);
    named(map, u"defaultDetailLevel"_s, PartnerShareDetailLevel::standard);
    return PartnerShareFeature{.id = text(map, u"id"_s),
                               .label = text(map, u"label"_s),
                               .supportsAll = flag(map, u"supportsAll"_s),
                               .sensitive = flag(map, u"sensitive"_s)};
}

PartnerSharePolicy PartnerSharingModels::policy(const Value &json)
{
    const ValueMap map = requireObject(json);
    return PartnerSharePolicy{.feature = feature(map.value(Value(u"feature"_s))),
                              .mode = named(map, u"mode"_s, PartnerShareMode::off),
                              .includeFuture = flag(map, u"includeFuture"_s),
                              .detailLevel = named(map, u"detailLevel"_s, PartnerShareDetailLevel::standard)};
}

PartnerSharingOverview PartnerSharingModels::overview(const Value &json)
{
    const ValueMap map = requireObject(json);
    PartnerSharingOverview overview;
    overview.sharingPaused = flag(map, u"sharingPaused"_s);
    // objectsOf drops only non-objects. An entry that is an object but whose feature is not still
    // throws in policy and loses the overview.
    for (const ValueMap &entry : objectsOf(map, u"policies"_s))
        overview.policies.append(policy(Value(entry)));
    return overview;
}

PartnerShareItem PartnerSharingModels::item(const Value &json, const DateTime &now)
{
    const ValueMap map = requireObject(json);
    PartnerShareItem item;
    item.featureId = text(map, u"featureId"_s);
    item.featureLabel = text(map, u"featureLabel"_s);
    item.recordId = text(map, u"recordId"_s);
    const Value projection = map.value(Value(u"projection"_s));
    // A projection that is not an object leaves the item's default in place, where requireObject
    // alone would throw.
    if (projection.isMap())
        item.projection = requireObject(projection);
    const Value updatedAt = map.value(Value(u"updatedAt"_s));
    const std::optional<DateTime> parsed =
        updatedAt.isString() ? DateTime::tryParse(updatedAt.toString().trimmed()) : std::nullopt;
    // A parsed time is converted to local time; a missing, non-string or unparsable one becomes
    // `now` unchanged.
    item.updatedAt = parsed ? parsed->toLocal() : now;
    item.effectiveShared = flag(map, u"effectiveShared"_s);
    item.decision = named(map, u"decision"_s, PartnerShareDecision::inherit);
    // Reactions are checked but not stored in the item. A missing or null count passes, while a
    // count such as "3" in quotes throws.
    for (const ValueMap &reaction : objectsOf(map, u"reactions"_s)) {
        const Value *count = reaction.find(Value(u"count"_s));
        if (count && !count->isNull() && !count->isNumber())
            throw FormatError(u"count must be a number."_s);
    }
    return item;
}

PartnerShareItemPage PartnerSharingModels::page(const Value &json, const DateTime &now)
{
    const ValueMap map = requireObject(json);
    PartnerShareItemPage page;
    for (const ValueMap &entry : objectsOf(map, u"items"_s))
        page.items.append(item(Value(entry), now));
    const Value cursor = map.value(Value(u"nextCursor"_s));
    // An absent cursor stays unset in the page, which collectPages in the repository tells apart
    // from a usable one.
    if (!cursor.isNull())
        page.nextCursor = plainText(cursor);
    page.hasMore = flag(map, u"hasMore"_s);
    return page;
}

} // namespace vevuvi
