/*
 * Adds the sharing endpoints to the fake server, where a user sets what their partner may see and
 * reads what the partner shows them. Each user's settings are one map in the shared state with a
 * paused flag, a policy per feature and decisions per record. The items themselves come from the
 * synced records on each request: ownItems joins them with the settings, and feedOf keeps the
 * shared ones of the partner. Fixed paths are registered directly, while paths with a feature or
 * record id go through the server's fallback. Changes are stored first and then announced.
 */
#include "support/local_server/partner_routes_state.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

using namespace partner_routes;

namespace {

using State = PartnerRoutes::State;

// A kind of content that can be shared. The id is the key in paths and stored settings, while
// entityType picks the matching synced records; the two differ, as with "tasks" and "task".
struct ShareFeature {
    QString id;
    QString label;
    QString entityType; // of the synced records it shares
    // When false, the policy route refuses the mode "all", so records can be shared only one by
    // one.
    bool supportsAll = true;
    // Passed on to the client in featureObject; no rule here depends on it.
    bool sensitive = false;
};

// The list is built once and stays for the life of the program, so the pointers featureOf hands
// out remain valid. Its order is also the order of the policies in the overview and of the
// features in the feed.
const QList<ShareFeature> &shareFeatures()
{
    static const QList<ShareFeature> features{
        {u"tasks"_s, u"کارها"_s, u"task"_s},
        {u"habits"_s, u"عادت‌ها"_s, u"habit"_s},
        {u"calendar"_s, u"تقویم"_s, u"calendar_event"_s},
        {u"goals"_s, u"هدف‌ها"_s, u"goal"_s},
        {u"notes"_s, u"یادداشت‌ها"_s, u"note"_s, false, true},
    };
    return features;
}

// Null for an unknown id, which the routes answer with 404.
const ShareFeature *featureOf(const QString &id)
{
    const auto found = std::ranges::find_if(shareFeatures(), [&](const ShareFeature &f) { return f.id == id; });
    return found == shareFeatures().end() ? nullptr : &*found;
}

const QStringList modes{u"off"_s, u"selected"_s, u"all"_s};
// "inherit" follows the feature's mode and is stored as no entry at all.
const QStringList decisions{u"inherit"_s, u"shared"_s, u"private"_s};
const QStringList detailLevels{u"summary"_s, u"standard"_s, u"details"_s};
// A request without a limit gets 100 items. A larger limit such as 500 is cut to 200 rather than
// refused.
constexpr qint64 defaultPageSize = 100;
constexpr qint64 largestPageSize = 200;

// Always returns all three fields: a missing or unknown value falls back by itself to "off", false
// or "standard". A user who has set nothing therefore shares nothing, and reading does not create
// settings for them.
ValueMap policyIn(const State &state, const QString &user, const QString &feature)
{
    const ValueMap kept = state.sharing.value(user).value(u"policies"_s).asMap().value_or(ValueMap());
    const ValueMap policy = kept.value(feature).asMap().value_or(ValueMap());
    return ValueMap{{u"mode"_s, modes.contains(textIn(policy, u"mode"_s)) ? textIn(policy, u"mode"_s) : u"off"_s},
                    {u"includeFuture"_s, policy.value(u"includeFuture"_s).asBool().value_or(false)},
                    {u"detailLevel"_s, detailLevels.contains(textIn(policy, u"detailLevel"_s))
                                           ? textIn(policy, u"detailLevel"_s)
                                           : u"standard"_s}};
}

// A record without a stored decision, or with an unknown one, reads as "inherit".
QString decisionIn(const State &state, const QString &user, const QString &feature, const QString &recordId)
{
    const ValueMap kept = state.sharing.value(user).value(u"decisions"_s).asMap().value_or(ValueMap());
    const QString decision = textIn(kept.value(feature).asMap().value_or(ValueMap()), recordId);
    return decisions.contains(decision) ? decision : u"inherit"_s;
}

bool pausedIn(const State &state, const QString &user)
{
    return state.sharing.value(user).value(u"paused"_s).asBool().value_or(false);
}

// Writes one part of a user's sharing settings.
void keepSharing(State &state, const QString &user, const QString &key, const Value &value)
{
    // The map is copied, changed in one key and put back, so the user's other settings survive the
    // write.
    ValueMap settings = state.sharing.value(user);
    settings.insert(Value(key), value);
    state.sharing.insert(user, settings);
}

// Decisions are nested by feature and then by record id, so the same record id under two features
// keeps two separate decisions. Each level is read, changed and written back whole to keep its
// other entries.
void keepDecision(State &state, const QString &user, const QString &feature, const QString &recordId,
                  const QString &decision)
{
    ValueMap all = state.sharing.value(user).value(u"decisions"_s).asMap().value_or(ValueMap());
    ValueMap ofFeature = all.value(feature).asMap().value_or(ValueMap());
    // Removing the entry gives the same reading as storing "inherit", because decisionIn falls
    // back to it.
    if (decision == u"inherit"_s)
        ofFeature.remove(Value(recordId));
    else
        ofFeature.insert(Value(recordId), decision);
    all.insert(Value(feature), Value(ofFeature));
    keepSharing(state, user, u"decisions"_s, Value(all));
}

Value featureObject(const ShareFeature &feature)
{
    return Value(ValueMap{{u"id"_s, feature.id},
                          {u"label"_s, feature.label},
                          {u"supportsAll"_s, feature.supportsAll},
                          {u"sensitive"_s, feature.sensitive},
                          {u"defaultDetailLevel"_s, u"standard"_s}});
}

// Reads through policyIn, so a feature the user never touched is still listed with its defaults.
Value policyObject(const State &state, const QString &user, const ShareFeature &feature)
{
    const ValueMap policy = policyIn(state, user, feature.id);
    return Value(ValueMap{{u"feature"_s, featureObject(feature)},
                          {u"mode"_s, policy.value(u"mode"_s)},
                          {u"includeFuture"_s, policy.value(u"includeFuture"_s)},
                          {u"detailLevel"_s, policy.value(u"detailLevel"_s)}});
}

Value overviewOf(const State &state, const QString &user)
{
    ValueList policies;
    for (const ShareFeature &feature : shareFeatures())
        policies.append(policyObject(state, user, feature));
    return Value(ValueMap{{u"sharingPaused"_s, pausedIn(state, user)}, {u"policies"_s, Value(policies)}});
}

// The mode decides how a decision counts. With "selected" a record needs an explicit "shared", so
// "inherit" hides it; with "all" only "private" hides it, so "inherit" shows it. With "off" even a
// "shared" record stays hidden, though its decision is kept for a later mode.
bool effectiveShared(const QString &mode, const QString &decision)
{
    if (mode == u"selected"_s)
        return decision == u"shared"_s;
    if (mode == u"all"_s)
        return decision != u"private"_s;
    return false;
}

// What the partner sees of a record at a detail level.
ValueMap projectionOf(const ValueMap &payload, const QString &detailLevel)
{
    // Records that carry a name instead of a title still get a heading; if both are blank the
    // title is empty.
    QString title = textIn(payload, u"title"_s).trimmed();
    if (title.isEmpty())
        title = textIn(payload, u"name"_s).trimmed();
    ValueMap projection{{u"title"_s, title}};
    // The levels build on each other: "summary" stops at the title, "standard" adds status and
    // progress, and "details" adds the description.
    if (detailLevel == u"summary"_s)
        return projection;
    // A status given as text wins over the isCompleted flag. With neither, the projection has no
    // status key.
    if (const Value status = payload.value(u"status"_s); status.isString())
        projection.insert(u"status"_s, status);
    else if (payload.value(u"isCompleted"_s).asBool().value_or(false))
        projection.insert(u"status"_s, u"completed"_s);
    // Only the first numeric key is sent: with progress 40 and progressPercent 60 the result holds
    // progress 40 alone.
    for (const QString &key : {u"progress"_s, u"progressPercent"_s}) {
        if (payload.value(key).isNumber()) {
            projection.insert(key, payload.value(key));
            break;
        }
    }
    if (detailLevel == u"details"_s) {
        const QString description = textIn(payload, u"description"_s).trimmed();
        if (!description.isEmpty())
            projection.insert(u"description"_s, description);
    }
    return projection;
}

// The user's own items of one feature with their decisions, in the records' order.
ValueList ownItems(const State &state, const QString &user, const ShareFeature &feature)
{
    // Unshared items are included too, marked by effectiveShared, because the owner needs them to
    // decide; feedOf filters them out for the partner.
    const ValueMap policy = policyIn(state, user, feature.id);
    const QString mode = textIn(policy, u"mode"_s);
    const QString detailLevel = textIn(policy, u"detailLevel"_s);
    ValueList items;
    // Without a record source in the options there is nothing to list, and calling an empty
    // function would throw.
    if (!state.options.recordsOf)
        return items;
    for (const FakeSyncRoutes::Record &record : state.options.recordsOf(user)) {
        // Deleted records and those without a payload have nothing to project. Since the PUT
        // routes check ids against this list, no decision can be set on them either.
        if (record.entityType != feature.entityType || record.deleted || !record.payload)
            continue;
        const QString decision = decisionIn(state, user, feature.id, record.recordId);
        items.append(Value(ValueMap{{u"featureId"_s, feature.id},
                                    {u"featureLabel"_s, feature.label},
                                    {u"recordId"_s, record.recordId},
                                    {u"projection"_s, Value(projectionOf(*record.payload, detailLevel))},
                                    {u"updatedAt"_s, record.updatedAt.toUtc().toIso8601String()},
                                    {u"effectiveShared"_s, effectiveShared(mode, decision)},
                                    {u"decision"_s, decision},
                                    {u"detailLevel"_s, detailLevel},
                                    {u"reactions"_s, Value(ValueList())}}));
    }
    return items;
}

// One page of a list; the cursor is the opaque form of the offset it starts at.
FakeServerAnswer pageOf(const ValueList &items, const FakeServerRequest &request)
{
    // For 250 items and no limit the pages cover 0 to 99, 100 to 199 and 200 to 249. The first two
    // carry cursors for "at:100" and "at:200"; the last has a null cursor and hasMore false.
    qint64 limit = defaultPageSize;
    if (const std::optional<QString> text = request.queryValue(u"limit"_s)) {
        bool ok = false;
        limit = text->toLongLong(&ok);
        // Text that is no number, zero and negative limits are refused; only limits that are too
        // large are adjusted.
        if (!ok || limit < 1)
            return partnerError(400, u"bad_request"_s);
        limit = std::min(limit, largestPageSize);
    }
    qint64 offset = 0;
    if (const std::optional<QString> cursor = request.queryValue(u"cursor"_s)) {
        // Broken Base64 decodes to an empty array, so it fails the prefix test below and ends in
        // the same 400 as a foreign cursor.
        const QByteArray decoded = QByteArray::fromBase64(
            cursor->toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        bool ok = decoded.startsWith("at:");
        offset = ok ? decoded.mid(3).toLongLong(&ok) : 0;
        // An offset equal to the size is allowed and gives an empty last page; one beyond it is
        // refused.
        if (!ok || offset < 0 || offset > items.size())
            return partnerError(400, u"invalid_cursor"_s);
    }
    // The offset is at most the list size and the limit at most 200, so the sum cannot overflow.
    const qint64 end = std::min<qint64>(offset + limit, items.size());
    const bool more = end < items.size();
    const QString next = QString::fromLatin1(("at:" + QByteArray::number(end)).toBase64(QByteArray::Base64UrlEncoding));
    return partnerOk(Value(ValueMap{{u"items"_s, Value(items.mid(offset, end - offset))},
                                    {u"nextCursor"_s, more ? Value(next) : Value()},
                                    {u"hasMore"_s, more}}));
}

// What the user's partner shows the user now: nothing without an active space or while the
// partner has paused sharing.
ValueList feedOf(const State &state, const QString &user, const std::optional<QString> &only)
{
    ValueList feed;
    const ValueMap *space = state.activeSpaceOf(user);
    // A paused space is found by activeSpaceOf but shows nothing, hence the second test.
    if (!space || textIn(*space, u"status"_s) != u"active"_s)
        return feed;
    const QString partner = State::otherOf(*space, user);
    // It is the partner's own pause that counts here. A user who paused their sharing still sees
    // what the partner shares.
    if (pausedIn(state, partner))
        return feed;
    for (const ShareFeature &feature : shareFeatures()) {
        if (only && *only != feature.id)
            continue;
        // The items are built from the partner's records, policy and decisions, so the detail
        // level is the one the partner chose.
        for (const Value &item : ownItems(state, partner, feature)) {
            if (item.toMap().value(u"effectiveShared"_s) == Value(true))
                feed.append(item);
        }
    }
    return feed;
}

// A sharing change reaches both members, or the user alone without a space.
void announceSharing(State &state, const QString &user, const QString &topic)
{
    // A user without a space can still prepare their settings, and then only they are told.
    if (const ValueMap *space = state.activeSpaceOf(user))
        state.announceToSpace(*space, {topic});
    else
        state.announce({user}, {topic});
}

} // namespace

void mountPartnerSharingRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state)
{
    FakeAuthRoutes *auth = state->auth;
    const QString base = u"/api/v1/partner/sharing"_s;

    server.on("GET", base + u"/me"_s, signedInOnly(auth, [state](const FakeServerRequest &, const QString &user) {
                  return partnerOk(overviewOf(*state, user));
              }));
    server.on("PUT", base + u"/pause"_s,
              signedInOnly(auth, [state](const FakeServerRequest &request, const QString &user) {
                  // A missing flag or one that is not a boolean is refused. Pausing touches only
                  // this flag, so policies and decisions apply again unchanged once it is lifted.
                  const std::optional<bool> paused = bodyMapOf(request).value(u"paused"_s).asBool();
                  if (!paused)
                      return partnerError(422, u"validation_error"_s);
                  keepSharing(*state, user, u"paused"_s, *paused);
                  announceSharing(*state, user, u"sharing_all"_s);
                  return partnerOk(overviewOf(*state, user));
              }));
    server.on("GET", base + u"/feed"_s,
              signedInOnly(auth, [state](const FakeServerRequest &request, const QString &user) {
                  // Without the parameter the feed covers every feature; an unknown one is an
                  // error rather than an empty feed.
                  const std::optional<QString> only = request.queryValue(u"feature"_s);
                  if (only && !featureOf(*only))
                      return partnerError(404, u"not_found"_s);
                  return pageOf(feedOf(*state, user, only), request);
              }));

    // Paths with a feature or record id in them.
    const FakeServerHandler previous = server.fallback();
    // Wraps the fallback set earlier and passes on paths that are neither policies nor items, so
    // several groups of routes can share the single fallback.
    server.setFallback([state, previous, base](const FakeServerRequest &request) {
        const QString policies = base + u"/policies/"_s;
        const QString items = base + u"/items/"_s;
        const bool policy = request.path.startsWith(policies);
        if (!policy && !request.path.startsWith(items))
            return previous ? previous(request) : FakeServerAnswer::empty(404);
        // Handlers in the fallback are not wrapped in signedInOnly, so the user is looked up here.
        const std::optional<QString> signedInUser = state->auth->userOf(request);
        if (!signedInUser)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedInUser;
        // The record id is the rest of the path, a slash in it included.
        const QString rest = request.path.mid(policy ? policies.size() : items.size());
        // Only the first slash separates: "habits/a/b" gives the feature "habits" and the record
        // id "a/b", and "habits" alone gives no record id.
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const ShareFeature *feature = featureOf(slash < 0 ? rest : rest.left(slash));
        const std::optional<QString> recordId = slash < 0 ? std::nullopt : std::optional(rest.mid(slash + 1));
        // A policy belongs to a whole feature, so a policy path with a record id does not exist.
        if (!feature || (policy && recordId))
            return partnerError(404, u"not_found"_s);
        const ValueMap body = bodyMapOf(request);
        // Listeners are told which feature changed, such as "sharing_habits"; the pause route uses
        // "sharing_all" instead.
        const QString topic = u"sharing_"_s + feature->id;

        if (policy) {
            if (request.method != "PUT")
                return partnerError(405, u"bad_request"_s);
            const QString mode = textIn(body, u"mode"_s);
            const QString detailLevel = textIn(body, u"detailLevel"_s);
            const std::optional<bool> includeFuture = body.value(u"includeFuture"_s).asBool();
            // All three fields are required, so a policy is replaced as a whole. For notes the
            // mode "all" fails here because supportsAll is false.
            if (!modes.contains(mode) || !detailLevels.contains(detailLevel) || !includeFuture
                || (mode == u"all"_s && !feature->supportsAll))
                return partnerError(422, u"validation_error"_s);
            // The user's policies for other features are carried over, since keepSharing replaces
            // the entire "policies" value.
            ValueMap all = state->sharing.value(user).value(u"policies"_s).asMap().value_or(ValueMap());
            all.insert(Value(feature->id),
                       Value(ValueMap{
                           {u"mode"_s, mode}, {u"includeFuture"_s, *includeFuture}, {u"detailLevel"_s, detailLevel}}));
            keepSharing(*state, user, u"policies"_s, Value(all));
            announceSharing(*state, user, topic);
            return partnerOk(policyObject(*state, user, *feature));
        }

        // Only the list of a feature can be read; a GET with a record id falls through to the 405.
        if (request.method == "GET" && !recordId)
            return pageOf(ownItems(*state, user, *feature), request);
        if (request.method != "PUT")
            return partnerError(405, u"bad_request"_s);
        // Decisions are accepted only for the user's own live records of this feature, so the ids
        // are gathered from ownItems.
        QStringList known;
        for (const Value &item : ownItems(*state, user, *feature))
            known.append(textIn(item.toMap(), u"recordId"_s));
        if (recordId) {
            const QString decision = textIn(body, u"decision"_s);
            // The decision is checked before the record, so a bad decision gives 422 even when the
            // record is unknown.
            if (!decisions.contains(decision))
                return partnerError(422, u"validation_error"_s);
            if (!known.contains(*recordId))
                return partnerError(404, u"not_found"_s);
            keepDecision(*state, user, feature->id, *recordId, decision);
        } else {
            // Every entry is checked before any is kept.
            const std::optional<ValueList> entries = body.value(u"items"_s).asList();
            if (!entries)
                return partnerError(422, u"validation_error"_s);
            // Valid entries wait here, so if the third of three fails, the first two are not
            // stored either.
            QList<std::pair<QString, QString>> wanted;
            for (const Value &entry : *entries) {
                const ValueMap map = entry.asMap().value_or(ValueMap());
                const QString id = textIn(map, u"recordId"_s);
                const QString decision = textIn(map, u"decision"_s);
                if (!decisions.contains(decision) || id.isEmpty())
                    return partnerError(422, u"validation_error"_s);
                if (!known.contains(id))
                    return partnerError(404, u"not_found"_s);
                wanted.append({id, decision});
            }
            // Kept in the order sent, so when a record is listed twice the later decision stands.
            for (const auto &[id, decision] : std::as_const(wanted))
                keepDecision(*state, user, feature->id, id, decision);
        }
        // One announcement covers the whole request, however many records it changed.
        announceSharing(*state, user, topic);
        return FakeServerAnswer::empty(204);
    });
}

} // namespace vevuvi::testing
