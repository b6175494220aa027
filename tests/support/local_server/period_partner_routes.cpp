/*
 * Answers the period-sharing requests of a local test server out of one shared State that holds
 * connections and legacy invites as plain maps. Fixed paths are mounted with server.on, while
 * paths that carry an id are matched by prefix in a fallback placed in front of the server's
 * earlier one. A request is first tied to a signed-in user, then checked against the connection's
 * owner or viewer role, and then answered through connectionFor or snapshotOf. Spaces, names,
 * synced records and the clock come from the Options callbacks at the moment of the request. The
 * kept state must be restored after the spaces it refers to, because restoring drops the shares
 * whose space has gone.
 */
#include "support/local_server/period_partner_routes.h"

#include "features/cycle_tracker/data/period_partner/period_partner_owner_prediction.h"
#include "support/local_server/partner_routes_state.h"

#include <QDate>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

using namespace partner_routes;

namespace {

// flagsOf and addLegacyInvite both walk this list, so a key added here turns up in newly written
// permissions, and a key that is not here is dropped from a request body.
const QStringList flagKeys{u"shareCyclePhase"_s, u"sharePredictedPeriod"_s, u"shareGeneralCalendar"_s,
                           u"shareMood"_s,       u"shareSymptoms"_s,        u"sharePain"_s};

// The six flags of a body, each false unless JSON true.
ValueMap flagsOf(const ValueMap &body)
{
    // The result holds one entry per known key, whatever the body has. A body of {"shareMood":
    // true, "other": true} gives shareMood true, five flags false and no "other".
    ValueMap flags;
    for (const QString &key : flagKeys)
        flags.insert(Value(key), Value(body.value(key).asBool().value_or(false)));
    return flags;
}

// A connection without a permissions map, or with a map that lacks the key, reads as off, so
// nothing is shared by default.
bool flagOn(const ValueMap &connection, const QString &key)
{
    return connection.value(u"permissions"_s).asMap().value_or(ValueMap()).value(key).asBool().value_or(false);
}

// Cutting to ten characters lets a full timestamp pass as a day: "2025-03-04T22:10:00Z" is read as
// 2025-03-04, with no shift between time zones. A value that is missing, not text or not a date
// gives an invalid QDate, which callers must test with isValid().
QDate dayOf(const Value &value)
{
    return QDate::fromString(value.asString().value_or(QString()).left(10), Qt::ISODate);
}

QString dayText(QDate date)
{
    return date.toString(Qt::ISODate);
}

// A synced cycle record as her device stores it: the record's id, its owner and its time stand in
// for what a seed written by hand leaves out.
ValueMap storedRecordOf(const FakeSyncRoutes::Record &record, const QString &owner)
{
    // The payload is dereferenced without a test, so the caller has to skip records that have
    // none, as snapshotOf does before it calls this.
    ValueMap map = *record.payload;
    const QString time = record.updatedAt.toUtc().toIso8601String();
    // A key the payload already has keeps its own value. createdAt and updatedAt both fall back to
    // the record's update time, as the record offers no separate creation time here.
    for (const auto &[key, value] : {std::pair{u"id"_s, record.recordId}, std::pair{u"userId"_s, owner},
                                     std::pair{u"createdAt"_s, time}, std::pair{u"updatedAt"_s, time}})
        if (!map.contains(Value(key)))
            map.insert(Value(key), Value(value));
    return map;
}

} // namespace

// The handlers hold this through a shared_ptr, so it lives on for as long as the server keeps
// them, even after the PeriodPartnerRoutes object is gone. The auth pointer is not owned and must
// stay valid for that whole time.
struct PeriodPartnerRoutes::State {
    FakeAuthRoutes *auth = nullptr;
    Options options;
    QList<ValueMap> connections;
    QList<ValueMap> invites;
    // One counter serves connections and invites alike. It is part of the kept state, so ids given
    // after a restore do not repeat earlier ones.
    int lastId = 0;

    // The counter is raised before use: with lastId at 4 the next invite is period-invite-5 and
    // the connection after it period-connection-6.
    QString nextId(const QString &prefix) { return prefix + u"-"_s + QString::number(++lastId); }
    DateTime now() const { return options.now ? options.now() : DateTime::now(); }
    // Without a callback each user counts as having no space, so a request to start sharing is
    // answered with 404.
    std::optional<Space> spaceOf(const QString &user) const
    {
        return options.spaceOf ? options.spaceOf(user) : std::nullopt;
    }

    // Describes the connection as seen by one user: the role, the other person's name and the
    // space status all depend on who asks. The user must be one of the two sides, because whoever
    // is not the owner is treated as the viewer.
    Value connectionFor(const ValueMap &connection, const QString &user) const
    {
        const bool owner = textIn(connection, u"ownerId"_s) == user;
        const QString other = textIn(connection, owner ? u"viewerId"_s : u"ownerId"_s);
        const QString spaceId = textIn(connection, u"partnerSpaceId"_s);
        const std::optional<Space> space = spaceOf(user);
        // Stays null for a share made by code, and also when the user's present space is not the
        // one the share is linked to.
        Value status;
        if (!spaceId.isEmpty() && space && space->id == spaceId)
            status = Value(space->paused ? u"paused"_s : u"active"_s);
        const QString name = options.nameOf ? options.nameOf(other).value_or(QString()) : QString();
        return Value(ValueMap{{u"id"_s, connection.value(u"id"_s)},
                              {u"role"_s, owner ? u"owner"_s : u"viewer"_s},
                              {u"partnerSpaceId"_s, textOrNull(spaceId)},
                              {u"partnerSpaceLinked"_s, !spaceId.isEmpty()},
                              {u"partnerSpaceStatus"_s, status},
                              {u"counterpartyDisplayName"_s, textOrNull(name)},
                              {u"permissions"_s, connection.value(u"permissions"_s)},
                              {u"shareStartedAt"_s, connection.value(u"shareStartedAt"_s)},
                              {u"createdAt"_s, connection.value(u"createdAt"_s)}});
    }

    // A share made through a partner space ends with the space; an old share by code stays.
    void dropSharesOfEndedSpaces()
    {
        // Without the callback spaceOf would report no space for anyone, and the pass below would
        // remove each linked share. Leaving early keeps them.
        if (!options.spaceOf)
            return;
        connections.removeIf([&](const ValueMap &connection) {
            const QString spaceId = textIn(connection, u"partnerSpaceId"_s);
            if (spaceId.isEmpty())
                return false;
            // The owner's side decides. A share linked to space "s1" goes when its owner has no
            // space now, or is in "s2"; a paused space still counts as present.
            const std::optional<Space> space = spaceOf(textIn(connection, u"ownerId"_s));
            return !space || space->id != spaceId;
        });
    }

    // An unknown id and an id that belongs to two other people both give nullptr, so the caller
    // answers 404 in both cases. The pointer leads into the connections list and must not be used
    // after an append or a removal.
    ValueMap *connectionOf(const QString &id, const QString &user)
    {
        for (ValueMap &connection : connections)
            if (textIn(connection, u"id"_s) == id
                && (textIn(connection, u"ownerId"_s) == user || textIn(connection, u"viewerId"_s) == user))
                return &connection;
        return nullptr;
    }

    // Builds the viewer's picture of the owner from the synced records at the time of the call;
    // nothing is cached, so a new record or a changed flag shows in the next request. Two sets are
    // collected side by side: cycles and logs with a readable day for the answer, and the fuller
    // owned records for the prediction.
    Value snapshotOf(const ValueMap &connection) const
    {
        const QString owner = textIn(connection, u"ownerId"_s);
        QList<ValueMap> cycles;
        QList<ValueMap> logs;
        PeriodPartnerOwnerRecords owned{.ownerId = owner};
        const QList<FakeSyncRoutes::Record> records =
            options.recordsOf ? options.recordsOf(owner) : QList<FakeSyncRoutes::Record>();
        for (const FakeSyncRoutes::Record &record : records) {
            // storedRecordOf and the payload reads below need a payload, so this test has to stay
            // ahead of them.
            if (record.deleted || !record.payload)
                continue;
            if (record.entityType == u"menstrual_cycle"_s) {
                owned.cycles.append(storedRecordOf(record, owner));
                // A cycle without a readable start still goes to the prediction's input above, but
                // is left out of the list that is sorted and shown.
                if (dayOf(record.payload->value(u"startDate"_s)).isValid())
                    cycles.append(*record.payload);
            } else if (record.entityType == u"cycle_day_log"_s) {
                owned.dayLogs.append(storedRecordOf(record, owner));
                if (dayOf(record.payload->value(u"date"_s)).isValid())
                    logs.append(*record.payload);
            } else if (record.entityType == u"cycle_profile"_s) {
                // A later profile record in the list replaces an earlier one, and the same holds
                // for the settings below.
                owned.profile = storedRecordOf(record, owner);
            } else if (record.entityType == u"cycle_setting"_s) {
                owned.settings = storedRecordOf(record, owner);
            }
        }
        const auto byKey = [](const QString &key) {
            return [key](const ValueMap &a, const ValueMap &b) { return dayOf(a.value(key)) < dayOf(b.value(key)); };
        };
        // The phase below relies on this order, as it takes cycles.last() as the latest cycle. The
        // calendar and the insights come out oldest first for the same reason.
        std::ranges::sort(cycles, byKey(u"startDate"_s));
        std::ranges::sort(logs, byKey(u"date"_s));
        // The clock is read once, so the day, the prediction and generatedAt in one answer cannot
        // fall on different sides of midnight.
        const DateTime clock = now();
        const QDate today(clock.year(), clock.month(), clock.day());

        ValueMap todayMap;
        if (flagOn(connection, u"shareCyclePhase"_s) && !cycles.isEmpty()) {
            const QDate start = dayOf(cycles.last().value(u"startDate"_s));
            const QDate end = dayOf(cycles.last().value(u"periodEndDate"_s));
            // If the latest cycle starts in the future the map stays empty; the cycle before it is
            // not tried instead.
            if (start <= today) {
                // A period with no end date counts as active for its first seven days: started on
                // 1 March, it is active on 7 March (6 days on) and over on 8 March (7 days on).
                // With an end date, that day itself is still active.
                const bool active = !end.isValid() ? start.daysTo(today) < 7 : today <= end;
                todayMap.insert(Value(u"currentPhase"_s), Value(active ? u"menstrual"_s : u"luteal"_s));
                todayMap.insert(Value(u"periodActive"_s), Value(active));
                // Days count from 1, so a cycle that starts today is on day 1 and one that started
                // three days ago is on day 4.
                todayMap.insert(Value(u"cycleDay"_s), Value(qint64(start.daysTo(today) + 1)));
            }
        }
        // Her own prediction, from the same records her devices read it from.
        Value prediction;
        // The value stays null both when the flag is off and when the records give no prediction,
        // so a viewer sees the same answer in either case.
        if (flagOn(connection, u"sharePredictedPeriod"_s)) {
            if (const std::optional<ValueMap> own = periodPartnerOwnerPrediction(owned, clock.toLocal()))
                prediction = Value(*own);
        }
        ValueList calendar;
        if (flagOn(connection, u"shareGeneralCalendar"_s)) {
            for (const ValueMap &cycle : std::as_const(cycles)) {
                const QDate end = dayOf(cycle.value(u"periodEndDate"_s));
                calendar.append(Value(ValueMap{{u"startDate"_s, dayText(dayOf(cycle.value(u"startDate"_s)))},
                                               {u"periodEndDate"_s, end.isValid() ? Value(dayText(end)) : Value()}}));
            }
        }
        ValueList insights;
        const bool mood = flagOn(connection, u"shareMood"_s);
        const bool symptoms = flagOn(connection, u"shareSymptoms"_s);
        const bool pain = flagOn(connection, u"sharePain"_s);
        // With all three flags off no dates are listed at all. With any of them on, each dated log
        // gives an entry, even one that has nothing to show for that flag.
        if (mood || symptoms || pain) {
            for (const ValueMap &log : std::as_const(logs)) {
                ValueMap insight{{u"date"_s, dayText(dayOf(log.value(u"date"_s)))}};
                if (mood)
                    insight.insert(Value(u"moodTags"_s),
                                   log.value(u"moodTags"_s).isNull() ? Value(ValueList{}) : log.value(u"moodTags"_s));
                // Copies just the named fields of each entry, so whatever else the owner wrote in
                // it does not reach the viewer. An entry that is not a map still yields a row,
                // which keeps the number of rows equal to that of the log.
                const auto entries = [&](const QString &key, const QStringList &fields) {
                    ValueList out;
                    for (const Value &entry : log.value(key).asList().value_or(ValueList())) {
                        const ValueMap map = entry.asMap().value_or(ValueMap());
                        ValueMap kept;
                        for (const QString &field : fields)
                            kept.insert(Value(field), textOrNull(textIn(map, field)));
                        out.append(Value(kept));
                    }
                    return Value(out);
                };
                if (symptoms)
                    insight.insert(Value(u"symptoms"_s), entries(u"symptoms"_s, {u"type"_s, u"intensity"_s}));
                if (pain)
                    insight.insert(Value(u"pain"_s), entries(u"pain"_s, {u"location"_s, u"intensity"_s}));
                insights.append(Value(insight));
            }
        }
        const QString ownerName = options.nameOf ? options.nameOf(owner).value_or(QString()) : QString();
        // The keys are present whatever the flags say: with a flag off, today is an empty map,
        // prediction is null and the two lists are empty.
        return Value(ValueMap{{u"connectionId"_s, connection.value(u"id"_s)},
                              {u"ownerDisplayName"_s, textOrNull(ownerName)},
                              {u"generatedAt"_s, clock.toUtc().toIso8601String()},
                              {u"permissions"_s, connection.value(u"permissions"_s)},
                              {u"today"_s, Value(todayMap)},
                              {u"prediction"_s, prediction},
                              {u"calendar"_s, Value(calendar)},
                              {u"dailyInsights"_s, Value(insights)}});
    }
};

PeriodPartnerRoutes::PeriodPartnerRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options)
    : _state(std::make_shared<State>())
{
    // The handlers capture this copy instead of the object itself, which lets them run after the
    // object has been destroyed.
    std::shared_ptr<State> state = _state;
    state->auth = &auth;
    state->options = std::move(options);
    const QString root = u"/api/v1/period/partner"_s;

    server.on("GET", root + u"/connections"_s,
              signedInOnly(&auth, [state](const FakeServerRequest &, const QString &user) {
                  ValueList list;
                  for (const ValueMap &connection : std::as_const(state->connections))
                      if (textIn(connection, u"ownerId"_s) == user || textIn(connection, u"viewerId"_s) == user)
                          list.append(state->connectionFor(connection, user));
                  return partnerOk(Value(ValueMap{{u"connections"_s, Value(list)}}));
              }));
    server.on(
        "POST", root + u"/sharing"_s,
        signedInOnly(&auth, [state](const FakeServerRequest &request, const QString &user) {
            // The space is checked before the body is read: no space gives 404 and a paused one
            // 409, whatever flags were sent.
            const std::optional<Space> space = state->spaceOf(user);
            if (!space)
                return partnerError(404, u"not_found"_s);
            if (space->paused)
                return partnerError(409, u"conflict"_s);
            // Here the flags sit under "permissions" in the body, unlike the PATCH route, which
            // reads them from the top level. A body without that key starts a share with all six
            // flags off.
            const ValueMap flags = flagsOf(bodyMapOf(request).value(u"permissions"_s).asMap().value_or(ValueMap()));
            // Asking again for the same space replaces the flags and returns the same connection
            // with its id and start time. The match is on the owner, so when both partners share,
            // one space carries two connections, one in each direction.
            for (ValueMap &connection : state->connections) {
                if (textIn(connection, u"ownerId"_s) == user && textIn(connection, u"partnerSpaceId"_s) == space->id) {
                    connection.insert(Value(u"permissions"_s), Value(flags));
                    return partnerOk(state->connectionFor(connection, user));
                }
            }
            const QString now = state->now().toUtc().toIso8601String();
            const ValueMap connection{{u"id"_s, state->nextId(u"period-connection"_s)},
                                      {u"ownerId"_s, user},
                                      {u"viewerId"_s, space->partnerId},
                                      {u"partnerSpaceId"_s, space->id},
                                      {u"permissions"_s, Value(flags)},
                                      {u"shareStartedAt"_s, now},
                                      {u"createdAt"_s, now}};
            state->connections.append(connection);
            return partnerOk(state->connectionFor(connection, user));
        }));
    server.on("POST", root + u"/invites/accept"_s,
              signedInOnly(&auth, [state](const FakeServerRequest &request, const QString &user) {
                  // The typed code and the stored one go through the same normalized() call, so
                  // they are compared in the same form.
                  const QString code = normalized(textIn(bodyMapOf(request), u"inviteCode"_s));
                  for (qsizetype i = 0; i < state->invites.size(); ++i) {
                      // This has to be a copy and not a reference, since the invite is removed
                      // from the list before its owner and permissions are read.
                      const ValueMap invite = state->invites[i];
                      if (normalized(textIn(invite, u"code"_s)) != code)
                          continue;
                      // Owners cannot accept their own invite, and the refused attempt leaves it
                      // in place for the other person.
                      if (textIn(invite, u"ownerId"_s) == user)
                          return partnerError(422, u"validation_error"_s);
                      // An accepted invite is used up, so the same code cannot make a second
                      // connection from it.
                      state->invites.removeAt(i);
                      const QString now = state->now().toUtc().toIso8601String();
                      // The empty partnerSpaceId marks a share made by code. It survives
                      // dropSharesOfEndedSpaces, has a null space status and is not held back by a
                      // paused space.
                      const ValueMap connection{{u"id"_s, state->nextId(u"period-connection"_s)},
                                                {u"ownerId"_s, invite.value(u"ownerId"_s)},
                                                {u"viewerId"_s, user},
                                                {u"partnerSpaceId"_s, u""_s},
                                                {u"permissions"_s, invite.value(u"permissions"_s)},
                                                {u"shareStartedAt"_s, now},
                                                {u"createdAt"_s, now}};
                      state->connections.append(connection);
                      return partnerOk(state->connectionFor(connection, user));
                  }
                  return partnerError(404, u"not_found"_s);
              }));

    // The earlier fallback must be fetched before setFallback replaces it; fetched afterwards, the
    // handler would get itself and call itself without end.
    const FakeServerHandler previous = server.fallback();
    server.setFallback([state, previous, root](const FakeServerRequest &request) {
        const QString connections = root + u"/connections/"_s;
        const QString invites = root + u"/invites/"_s;
        const QString path = request.path;
        if (!path.startsWith(connections) && !path.startsWith(invites))
            return previous ? previous(request) : FakeServerAnswer::empty(404);
        // This handler is not wrapped in signedInOnly, so it looks up the user itself. It does so
        // after the prefix test, so that paths of other routes are passed on instead of being
        // answered with 401 here.
        const std::optional<QString> signedIn = state->auth->userOf(request);
        if (!signedIn)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedIn;
        if (path.startsWith(invites)) {
            const QString id = path.mid(invites.size());
            if (request.method != "DELETE")
                return partnerError(405, u"method_not_allowed"_s);
            // Both the id and the owner have to match. A count of 0, for an unknown id or someone
            // else's invite, becomes a 404.
            const qsizetype removed = state->invites.removeIf([&](const ValueMap &invite) {
                return textIn(invite, u"id"_s) == id && textIn(invite, u"ownerId"_s) == user;
            });
            return removed ? partnerOk(Value(ValueMap{})) : partnerError(404, u"not_found"_s);
        }
        // The id is the first segment; the decoded path keeps a "/" of an id, so split at the
        // known suffixes.
        QString rest = path.mid(connections.size());
        // For "period-connection-3/snapshot" the action becomes "snapshot" and rest
        // "period-connection-3". An empty action means that the path names the connection itself.
        QString action;
        for (const QString &suffix : {u"/snapshot"_s, u"/permissions"_s}) {
            if (rest.endsWith(suffix)) {
                action = suffix.mid(1);
                rest.chop(suffix.size());
            }
        }
        ValueMap *connection = state->connectionOf(rest, user);
        if (!connection)
            return partnerError(404, u"not_found"_s);
        const bool owner = textIn(*connection, u"ownerId"_s) == user;
        // Owner and viewer may each end the share, and it then ends for both, since they see the
        // same entry.
        if (action.isEmpty() && request.method == "DELETE") {
            const QString id = rest;
            // The removal invalidates the connection pointer found above, so nothing may read
            // through it from here on.
            state->connections.removeIf([&](const ValueMap &held) { return textIn(held, u"id"_s) == id; });
            return partnerOk(Value(ValueMap{}));
        }
        if (action == u"snapshot"_s && request.method == "GET") {
            // The snapshot is for the viewer; an owner gets 403 even while the space is paused,
            // because the role is tested first.
            if (owner)
                return partnerError(403, u"forbidden"_s);
            const QString spaceId = textIn(*connection, u"partnerSpaceId"_s);
            const std::optional<Space> space = state->spaceOf(user);
            // A paused space holds back the shares linked to it. A space that has ended is not
            // tested here: dropSharesOfEndedSpaces has to have removed the share, and then the
            // lookup above answers 404.
            if (!spaceId.isEmpty() && space && space->id == spaceId && space->paused)
                return partnerError(409, u"conflict"_s);
            return partnerOk(state->snapshotOf(*connection));
        }
        if (action == u"permissions"_s && request.method == "PATCH") {
            if (!owner)
                return partnerError(403, u"forbidden"_s);
            // The whole set is replaced, not merged: a body with just {"sharePain": true} turns
            // the other five flags off.
            connection->insert(Value(u"permissions"_s), Value(flagsOf(bodyMapOf(request))));
            return partnerOk(state->connectionFor(*connection, user));
        }
        return partnerError(405, u"method_not_allowed"_s);
    });
}

PeriodPartnerRoutes::~PeriodPartnerRoutes() = default;

// Holds all that restoreKeptState needs: both lists and the id counter. The callbacks in Options
// are not part of it and come from the constructor.
ValueMap PeriodPartnerRoutes::keptState() const
{
    ValueList connections;
    for (const ValueMap &connection : std::as_const(_state->connections))
        connections.append(Value(connection));
    ValueList invites;
    for (const ValueMap &invite : std::as_const(_state->invites))
        invites.append(Value(invite));
    return ValueMap{
        {u"connections"_s, Value(connections)}, {u"invites"_s, Value(invites)}, {u"lastId"_s, qint64(_state->lastId)}};
}

// Replaces the present state instead of adding to it. Missing lists count as empty, entries that
// are not maps are skipped, and a missing counter starts again at 0.
void PeriodPartnerRoutes::restoreKeptState(const ValueMap &kept)
{
    _state->connections.clear();
    for (const Value &connection : kept.value(u"connections"_s).asList().value_or(ValueList()))
        if (const std::optional<ValueMap> map = connection.asMap())
            _state->connections.append(*map);
    _state->invites.clear();
    for (const Value &invite : kept.value(u"invites"_s).asList().value_or(ValueList()))
        if (const std::optional<ValueMap> map = invite.asMap())
            _state->invites.append(*map);
    _state->lastId = int(kept.value(u"lastId"_s).asInt().value_or(0));
    // Spaces may have ended since the state was kept. The spaceOf callback must already know the
    // current spaces when this runs, otherwise linked shares are dropped.
    _state->dropSharesOfEndedSpaces();
}

void PeriodPartnerRoutes::dropSharesOfEndedSpaces()
{
    _state->dropSharesOfEndedSpaces();
}

// The invite shares the cycle phase and nothing else. The code is stored as given and normalized
// when someone accepts it.
void PeriodPartnerRoutes::addLegacyInvite(const QString &ownerId, const QString &code)
{
    ValueMap flags;
    for (const QString &key : flagKeys)
        flags.insert(Value(key), Value(key == u"shareCyclePhase"_s));
    _state->invites.append(ValueMap{{u"id"_s, _state->nextId(u"period-invite"_s)},
                                    {u"code"_s, code},
                                    {u"ownerId"_s, ownerId},
                                    {u"permissions"_s, Value(flags)}});
}

} // namespace vevuvi::testing
