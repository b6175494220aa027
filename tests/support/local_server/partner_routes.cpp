/*
 * Serves the partner API: invites, the space that joins two users, blocks, the partner's avatar
 * and the live event streams. Handlers share one State object, which holds lists of value maps so
 * that it can be written out and restored as plain data. An invite code is created by one user and
 * accepted by another, which makes a space; pausing, resuming, blocking or ending then works on
 * that space. Fixed paths are registered directly, while paths with an id go through the server's
 * fallback. Shared tasks, life entries and sharing settings are mounted from elsewhere on the same
 * State.
 */
#include "support/local_server/partner_routes.h"

#include "support/local_server/partner_routes_state.h"

#include <variant>

#include <QRandomGenerator>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

using namespace partner_routes;

// Handlers capture the shared State, not `this`, so the state lives as long as the server holds a
// handler. The auth routes are kept as a plain pointer and must outlive the requests.
PartnerRoutes::PartnerRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options)
    : _state(std::make_shared<State>())
{
    std::shared_ptr<State> state = _state;
    state->auth = &auth;
    state->options = std::move(options);
    using Handler = std::function<FakeServerAnswer(const FakeServerRequest &, const QString &userId)>;
    // Wraps a handler so that it runs with a known user id; a request without a valid session gets
    // 401 and the handler is not called.
    const auto signedIn = [state](Handler handler) {
        return [state, handler](const FakeServerRequest &request) {
            const std::optional<QString> userId = state->auth->userOf(request);
            if (!userId)
                return partnerError(401, u"authentication_required"_s);
            return handler(request, *userId);
        };
    };

    // Having no space is a normal answer here, 200 with "space" null, not an error.
    server.on("GET", u"/api/v1/partner/me"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  const ValueMap *space = state->activeSpaceOf(user);
                  return partnerOk(Value(ValueMap{{u"space"_s, space ? state->spaceFor(*space, user) : Value()}}));
              }));
    server.on("GET", u"/api/v1/partner/blocks"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  ValueList list;
                  // Lists the blocks this user made. Blocks made against the user are left out and
                  // so are not revealed.
                  for (const ValueMap &block : std::as_const(state->blocks)) {
                      if (textIn(block, u"by"_s) != user)
                          continue;
                      // An unknown or empty name is sent as null, as in the other answers that
                      // carry a partner's name.
                      const QString name = state->nameOf(textIn(block, u"blocked"_s));
                      list.append(Value(ValueMap{{u"id"_s, block.value(u"id"_s)},
                                                 {u"blockedDisplayName"_s, name.isEmpty() ? Value() : Value(name)},
                                                 {u"createdAt"_s, block.value(u"createdAt"_s)}}));
                  }
                  return partnerOk(Value(ValueMap{{u"blocks"_s, Value(list)}}));
              }));
    server.on("POST", u"/api/v1/partner/invites"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  // A user holds one invite at a time: a new one makes the earlier code useless.
                  state->invites.removeIf([&](const ValueMap &invite) { return textIn(invite, u"ownerId"_s) == user; });
                  QString code;
                  // Dashes go before characters 4, 8 and 12, giving four groups of four, 19
                  // characters in all.
                  for (int i = 0; i < 16; ++i) {
                      if (i > 0 && i % 4 == 0)
                          code += QLatin1Char('-');
                      code += codeAlphabet[QRandomGenerator::global()->bounded(int(codeAlphabet.size()))];
                  }
                  // Kept as UTC text rather than a time value, because the invite is saved and
                  // restored as plain JSON data. It is parsed again when the code is used.
                  const QString expiresAt = DateTime::now().toUtc().add(std::chrono::hours(48)).toIso8601String();
                  const ValueMap invite{{u"id"_s, state->nextId(u"invite"_s)},
                                        {u"code"_s, code},
                                        {u"ownerId"_s, user},
                                        {u"expiresAt"_s, expiresAt}};
                  state->invites.append(invite);
                  if (state->options.print)
                      state->options.print(u"invite code for %1: %2"_s.arg(state->nameOf(user), code));
                  // The callback is optional; mountAllRoutes leaves it empty and watches answered
                  // requests instead.
                  if (state->options.changed)
                      state->options.changed();
                  return partnerOk(Value(ValueMap{
                      {u"id"_s, invite.value(u"id"_s)}, {u"inviteCode"_s, code}, {u"expiresAt"_s, expiresAt}}));
              }));

    // The invite of a code with the checks both preview and accept make.
    const auto checkedInvite = [state](const FakeServerRequest &request, const QString &user,
                                       bool accepting) -> std::variant<FakeServerAnswer, ValueMap> {
        // Both the sent and the kept code go through normalized(), so they are compared in the
        // same form.
        const QString code = normalized(textIn(bodyMapOf(request), u"inviteCode"_s));
        for (const ValueMap &invite : std::as_const(state->invites)) {
            if (normalized(textIn(invite, u"code"_s)) != code)
                continue;
            const QString owner = textIn(invite, u"ownerId"_s);
            // The order of checks decides the answer: an own code gives 422 even when it has
            // expired, and an expired one gives 410 even when a conflict exists too.
            if (owner == user)
                return partnerError(422, u"validation_error"_s);
            if (DateTime::parse(textIn(invite, u"expiresAt"_s)).isBefore(DateTime::now()))
                return partnerError(410, u"expired"_s);
            // Checked on accepting alone, so a preview still shows an invite that could not be
            // accepted. Either user already having a space, or a block between the two, gives 409.
            if (accepting
                && (state->activeSpaceOf(user) || state->activeSpaceOf(owner) || state->blockedBetween(user, owner)))
                return partnerError(409, u"conflict"_s);
            // Returned as a copy, so it stays valid when accepting removes the invite from the
            // list.
            return invite;
        }
        return partnerError(404, u"not_found"_s);
    };
    server.on("POST", u"/api/v1/partner/invites/preview"_s,
              signedIn([state, checkedInvite](const FakeServerRequest &request, const QString &user) {
                  // The variant holds either a finished error answer, passed on as it is, or the
                  // invite found.
                  auto found = checkedInvite(request, user, false);
                  if (auto *answer = std::get_if<FakeServerAnswer>(&found))
                      return *answer;
                  const ValueMap invite = std::get<ValueMap>(found);
                  const QString name = state->nameOf(textIn(invite, u"ownerId"_s));
                  return partnerOk(Value(ValueMap{{u"inviteId"_s, invite.value(u"id"_s)},
                                                  {u"inviterDisplayName"_s, name.isEmpty() ? Value() : Value(name)},
                                                  {u"expiresAt"_s, invite.value(u"expiresAt"_s)}}));
              }));
    server.on("POST", u"/api/v1/partner/invites/accept"_s,
              signedIn([state, checkedInvite](const FakeServerRequest &request, const QString &user) {
                  auto found = checkedInvite(request, user, true);
                  if (auto *answer = std::get_if<FakeServerAnswer>(&found))
                      return *answer;
                  const ValueMap invite = std::get<ValueMap>(found);
                  const QString owner = textIn(invite, u"ownerId"_s);
                  // Drops the invites of both users, not just the accepted one. One left behind
                  // could be accepted after this space has ended, as long as its 48 hours last.
                  state->invites.removeIf([&](const ValueMap &held) {
                      return held.value(u"ownerId"_s) == Value(owner) || held.value(u"ownerId"_s) == Value(user);
                  });
                  const QString now = nowText();
                  // "a" is the inviter and "b" the one who accepted. While a space is active,
                  // "pausedBy" is empty text and "pausedAt" is null; pause and resume keep to
                  // this.
                  const ValueMap space{{u"id"_s, state->nextId(u"space"_s)},
                                       {u"a"_s, owner},
                                       {u"b"_s, user},
                                       {u"status"_s, u"active"_s},
                                       {u"pausedBy"_s, u""_s},
                                       {u"acceptedAt"_s, now},
                                       {u"createdAt"_s, now},
                                       {u"pausedAt"_s, Value()}};
                  state->spaces.append(space);
                  // Tells the listening members that the connection changed, so the inviter learns
                  // of the acceptance without asking.
                  state->announceToSpace(space, {u"connection"_s});
                  return partnerOk(state->spaceFor(space, user));
              }));

    // Paths with an id in them.
    const FakeServerHandler previous = server.fallback();
    server.setFallback([state, previous](const FakeServerRequest &request) {
        const QString path = request.path;
        const auto chained = [&] { return previous ? previous(request) : FakeServerAnswer::empty(404); };
        const QString spaces = u"/api/v1/partner/spaces/"_s;
        const QString invites = u"/api/v1/partner/invites/"_s;
        const QString blocks = u"/api/v1/partner/blocks/"_s;
        if (!path.startsWith(spaces) && !path.startsWith(invites) && !path.startsWith(blocks))
            return chained();
        // The fallback does not pass through signedIn, so it checks the session itself, and does
        // so after the path test so that foreign paths reach their own handler unchecked.
        const std::optional<QString> signedInUser = state->auth->userOf(request);
        if (!signedInUser)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedInUser;
        if (path.startsWith(invites) && request.method == "DELETE") {
            const QString id = path.mid(invites.size());
            // Id and owner must both match. Another user's invite gives the same 404 as an unknown
            // id, so its existence is not revealed.
            const qsizetype removed = state->invites.removeIf([&](const ValueMap &invite) {
                return textIn(invite, u"id"_s) == id && textIn(invite, u"ownerId"_s) == user;
            });
            if (removed == 0)
                return partnerError(404, u"not_found"_s);
            // Both arms of the conditional must have type void, hence the void() for an empty
            // callback.
            state->options.changed ? state->options.changed() : void();
            return FakeServerAnswer::empty(204);
        }
        if (path.startsWith(blocks) && request.method == "DELETE") {
            const QString id = path.mid(blocks.size());
            // Only the user who made the block can lift it. The space that ended with the block is
            // not brought back.
            const qsizetype removed = state->blocks.removeIf(
                [&](const ValueMap &block) { return textIn(block, u"id"_s) == id && textIn(block, u"by"_s) == user; });
            if (removed == 0)
                return partnerError(404, u"not_found"_s);
            state->options.changed ? state->options.changed() : void();
            return FakeServerAnswer::empty(204);
        }
        if (path.startsWith(spaces)) {
            // "x/pause" gives "x" and "pause". QStringList::value returns empty text past the end,
            // so a bare "x" has an empty action.
            const QStringList parts = path.mid(spaces.size()).split(QLatin1Char('/'));
            // Points into the state, so the inserts below change the kept space directly. A paused
            // space is found here too, otherwise it could not be resumed.
            ValueMap *space = state->activeSpaceOf(user);
            // The id must be that of the user's own current space; an ended space or someone
            // else's gives 404.
            if (!space || textIn(*space, u"id"_s) != parts.value(0))
                return partnerError(404, u"not_found"_s);
            // A copy, because ending the space may take the entry out of the list and leave the
            // pointer dangling. Code that runs after endSpace reads the copy.
            const ValueMap before = *space;
            const QString action = parts.value(1);
            if (request.method == "DELETE" && action.isEmpty()) {
                state->endSpace(before);
                return FakeServerAnswer::empty(204);
            }
            // Also catches a DELETE that names an action, such as "x/pause".
            if (request.method != "POST")
                return partnerError(405, u"bad_request"_s);
            const bool paused = textIn(*space, u"status"_s) == u"paused"_s;
            if (action == u"pause"_s) {
                // Pausing again would take the right to resume from the member who paused.
                if (paused)
                    return partnerError(409, u"conflict"_s);
                space->insert(u"status"_s, u"paused"_s);
                space->insert(u"pausedBy"_s, user);
                space->insert(u"pausedAt"_s, nowText());
            } else if (action == u"resume"_s) {
                if (!paused)
                    return partnerError(409, u"conflict"_s);
                // Only the member who paused may resume; the partner gets 403. An active space has
                // already been answered with 409 above.
                if (textIn(*space, u"pausedBy"_s) != user)
                    return partnerError(403, u"forbidden"_s);
                space->insert(u"status"_s, u"active"_s);
                space->insert(u"pausedBy"_s, u""_s);
                space->insert(u"pausedAt"_s, Value());
            } else if (action == u"block"_s) {
                // Blocking works on active and paused spaces alike. The other member is read from
                // the copy, and the entry is stored before the space ends.
                const ValueMap block{{u"id"_s, state->nextId(u"block"_s)},
                                     {u"by"_s, user},
                                     {u"blocked"_s, State::otherOf(before, user)},
                                     {u"createdAt"_s, nowText()}};
                state->blocks.append(block);
                state->endSpace(before);
                const QString name = state->nameOf(textIn(block, u"blocked"_s));
                // Returns at once with the block itself, since no space is left to describe or
                // announce below.
                return partnerOk(Value(ValueMap{{u"id"_s, block.value(u"id"_s)},
                                                {u"blockedDisplayName"_s, name.isEmpty() ? Value() : Value(name)},
                                                {u"createdAt"_s, block.value(u"createdAt"_s)}}));
            } else {
                return partnerError(404, u"not_found"_s);
            }
            // Pause and resume arrive here, and the answer is built after the change, so it shows
            // the new status as this member sees it.
            const Value answer = state->spaceFor(*space, user);
            state->announceToSpace(*space, {u"connection"_s});
            return partnerOk(answer);
        }
        // Reached by a signed-in user for invite and block paths with a method other than DELETE.
        return partnerError(404, u"not_found"_s);
    });

    // The partner's avatar, while a space joins the two.
    server.on(
        "GET", u"/api/v1/partner/avatar/content"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
            const ValueMap *space = state->activeSpaceOf(user);
            // No space, no avatar source and an empty avatar all end in the same 404.
            const QByteArray avatar =
                space && state->options.avatarOf ? state->options.avatarOf(State::otherOf(*space, user)) : QByteArray();
            if (avatar.isEmpty())
                return partnerError(404, u"not_found"_s);
            return FakeServerAnswer::text(200, avatar, "application/octet-stream");
        }));

    mountPartnerSharedTaskRoutes(server, state);
    mountPartnerSharedLifeRoutes(server, state);
    mountPartnerSharingRoutes(server, state);

    // Every signed-in user may listen, with or without a space.
    server.on("GET", u"/api/v1/partner/events"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  // A line starting with a colon is a comment in an event stream. It sends
                  // something at once without the client seeing an event, and the live part then
                  // keeps the answer open.
                  FakeServerAnswer answer = FakeServerAnswer::stream({": ping\n\n"});
                  answer.live = std::make_shared<FakeLiveStream>();
                  QList<std::shared_ptr<FakeLiveStream>> &open = state->streams[user];
                  // Closed streams of this user are cleared out on each new connection, so
                  // reconnecting again and again does not grow the list. Several open streams per
                  // user are allowed.
                  open.removeIf([](const std::shared_ptr<FakeLiveStream> &stream) { return !stream->isOpen(); });
                  open.append(answer.live);
                  return answer;
              }));
}

PartnerRoutes::~PartnerRoutes() = default;

// Writes the state out as one map for saving. Open streams and the options are left out, as they
// belong to the running process. The keys must match those in restoreKeptState.
ValueMap PartnerRoutes::keptState() const
{
    const auto listOf = [](const QList<ValueMap> &maps) {
        ValueList list;
        for (const ValueMap &map : maps)
            list.append(Value(map));
        return Value(list);
    };
    // Users in a fixed order, so the kept text changes only with the state.
    QStringList users = _state->sharing.keys();
    users.sort();
    // The map is filled in the sorted order, which matters because mountAllRoutes compares the
    // resulting text to decide whether to save.
    ValueMap sharing;
    for (const QString &user : std::as_const(users))
        sharing.insert(Value(user), Value(_state->sharing.value(user)));
    return ValueMap{{u"serial"_s, qint64(_state->serial)},
                    {u"invites"_s, listOf(_state->invites)},
                    {u"spaces"_s, listOf(_state->spaces)},
                    {u"blocks"_s, listOf(_state->blocks)},
                    {u"tasks"_s, listOf(_state->tasks)},
                    {u"events"_s, listOf(_state->events)},
                    {u"habits"_s, listOf(_state->habits)},
                    {u"goals"_s, listOf(_state->goals)},
                    {u"statuses"_s, listOf(_state->statuses)},
                    {u"reactions"_s, listOf(_state->reactions)},
                    {u"sharing"_s, Value(sharing)}};
}

// Replaces the current state instead of merging into it. A missing key gives an empty list, so
// text kept before a list was added still loads.
void PartnerRoutes::restoreKeptState(const ValueMap &kept)
{
    const auto mapsOf = [&](const QString &key) {
        QList<ValueMap> maps;
        for (const Value &entry : kept.value(key).asList().value_or(ValueList())) {
            // Entries that are not maps are skipped, so one bad entry does not lose the rest of
            // the list.
            if (entry.isMap())
                maps.append(entry.toMap());
        }
        return maps;
    };
    // Falls back to 0 when the kept map has no whole number here.
    _state->serial = int(kept.value(u"serial"_s).asInt().value_or(0));
    _state->invites = mapsOf(u"invites"_s);
    _state->spaces = mapsOf(u"spaces"_s);
    _state->blocks = mapsOf(u"blocks"_s);
    _state->tasks = mapsOf(u"tasks"_s);
    _state->events = mapsOf(u"events"_s);
    _state->habits = mapsOf(u"habits"_s);
    _state->goals = mapsOf(u"goals"_s);
    _state->statuses = mapsOf(u"statuses"_s);
    _state->reactions = mapsOf(u"reactions"_s);
    // The lists above are replaced by assignment, but sharing is filled entry by entry and so has
    // to be emptied first.
    _state->sharing.clear();
    for (const ValueMap::Entry &entry : kept.value(u"sharing"_s).asMap().value_or(ValueMap())) {
        if (entry.key.isString() && entry.value.isMap())
            _state->sharing.insert(entry.key.toString(), entry.value.toMap());
    }
}

int PartnerRoutes::openEventStreams(const QString &userId) const
{
    int open = 0;
    // Looks the user up with value(), which adds no entry for an unknown user, and asks each
    // stream, since closed ones may still be in the list.
    for (const std::shared_ptr<FakeLiveStream> &stream : _state->streams.value(userId))
        open += stream->isOpen() ? 1 : 0;
    return open;
}

void PartnerRoutes::onSpaceEnded(std::function<void()> handler)
{
    // Holds a single handler: a second call replaces the first.
    _state->spaceEnded = std::move(handler);
}

// Names are not stored in the space, so a rename needs just a signal that makes clients fetch
// again. A user without a space is skipped.
void PartnerRoutes::announceNameChange(const QString &userId)
{
    if (const ValueMap *space = std::as_const(*_state).activeSpaceOf(userId))
        _state->announceToSpace(*space, {u"connection"_s});
}

// Gives other route sets a small copy instead of a pointer into the state. A paused space is still
// returned, with `paused` set, so the caller decides what pausing means for it.
std::optional<PartnerRoutes::CurrentSpace> PartnerRoutes::currentSpaceOf(const QString &userId) const
{
    const ValueMap *space = std::as_const(*_state).activeSpaceOf(userId);
    if (!space)
        return std::nullopt;
    return CurrentSpace{.id = textIn(*space, u"id"_s),
                        .partnerId = State::otherOf(*space, userId),
                        .paused = textIn(*space, u"status"_s) == u"paused"_s};
}

} // namespace vevuvi::testing
