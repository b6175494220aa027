#include "support/local_server/partner_routes.h"

#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_error_bodies.h"

#include "core/datetime/date_time.h"
#include "core/shared/json.h"

#include <variant>

#include <QHash>
#include <QRandomGenerator>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

constexpr QStringView codeAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

FakeServerAnswer partnerError(int status, const QString &code)
{
    FakeServerAnswer answer = FakeServerAnswer::text(status, envelopeErrorBody(code), "application/json");
    return answer;
}

FakeServerAnswer partnerOk(const Value &body)
{
    return FakeServerAnswer::json(200, body);
}

QString nowText()
{
    return DateTime::now().toUtc().toIso8601String();
}

QString normalized(QString code)
{
    code.remove(QLatin1Char('-'));
    code.remove(QLatin1Char(' '));
    return code.trimmed().toUpper();
}

ValueMap bodyMapOf(const FakeServerRequest &request)
{
    try {
        return request.json().asMap().value_or(ValueMap());
    } catch (...) {
        return {};
    }
}

QString textIn(const ValueMap &map, const QString &key)
{
    return map.value(key).asString().value_or(QString());
}

} // namespace

struct PartnerRoutes::State {
    FakeAuthRoutes *auth = nullptr;
    Options options;
    int serial = 0;
    // Kept: invites, spaces, blocks and shared tasks as the server's own maps.
    QList<ValueMap> invites; // id, code, ownerId, expiresAt
    QList<ValueMap> spaces;  // id, a, b, status, pausedBy, acceptedAt, createdAt, pausedAt
    QList<ValueMap> blocks;  // id, by, blocked, createdAt
    QList<ValueMap> tasks;   // the wire fields and spaceId, createdBy, assignee, clientMutationId, payload
    QHash<QString, QList<std::shared_ptr<FakeLiveStream>>> streams;

    QString nextId(const QString &kind) { return u"%1-%2"_s.arg(kind).arg(++serial); }

    QString nameOf(const QString &userId) const
    {
        return options.nameOf ? options.nameOf(userId).value_or(QString()) : QString();
    }

    ValueMap *activeSpaceOf(const QString &userId)
    {
        for (ValueMap &space : spaces) {
            if (textIn(space, u"a"_s) == userId || textIn(space, u"b"_s) == userId)
                return &space;
        }
        return nullptr;
    }

    static QString otherOf(const ValueMap &space, const QString &userId)
    {
        return textIn(space, u"a"_s) == userId ? textIn(space, u"b"_s) : textIn(space, u"a"_s);
    }

    bool blockedBetween(const QString &one, const QString &other) const
    {
        for (const ValueMap &block : blocks) {
            const QString by = textIn(block, u"by"_s);
            const QString blocked = textIn(block, u"blocked"_s);
            if ((by == one && blocked == other) || (by == other && blocked == one))
                return true;
        }
        return false;
    }

    Value spaceFor(const ValueMap &space, const QString &userId) const
    {
        const QString partnerName = nameOf(otherOf(space, userId));
        return Value(ValueMap{{u"status"_s, space.value(u"status"_s)},
                              {u"id"_s, space.value(u"id"_s)},
                              {u"partnerDisplayName"_s, partnerName.isEmpty() ? Value() : Value(partnerName)},
                              {u"acceptedAt"_s, space.value(u"acceptedAt"_s)},
                              {u"pausedAt"_s, space.value(u"pausedAt"_s)},
                              {u"pausedByMe"_s, textIn(space, u"pausedBy"_s) == userId},
                              {u"createdAt"_s, space.value(u"createdAt"_s)}});
    }

    void announce(const QStringList &users, const QStringList &topics)
    {
        ValueList list;
        for (const QString &topic : topics)
            list.append(Value(topic));
        const QByteArray event =
            "event: changed\ndata: " + toJson(Value(ValueMap{{u"topics"_s, Value(list)}})).toUtf8() + "\n\n";
        for (const QString &user : users) {
            QList<std::shared_ptr<FakeLiveStream>> &open = streams[user];
            open.removeIf([](const std::shared_ptr<FakeLiveStream> &stream) { return !stream->isOpen(); });
            for (const std::shared_ptr<FakeLiveStream> &stream : open)
                stream->send(event);
        }
        if (options.changed)
            options.changed();
    }

    void announceToSpace(const ValueMap &space, const QStringList &topics)
    {
        announce({textIn(space, u"a"_s), textIn(space, u"b"_s)}, topics);
    }

    Value taskFor(const ValueMap &task, const QString &userId) const
    {
        const QString assignee = textIn(task, u"assignee"_s);
        const QString assignment = textIn(task, u"assignment"_s);
        const bool mine = textIn(task, u"createdBy"_s) == userId;
        QString seen = assignment;
        if (!mine && (assignment == u"me"_s || assignment == u"partner"_s))
            seen = assignment == u"me"_s ? u"partner"_s : u"me"_s;
        const QStringList done = task.value(u"completedBy"_s).asStringList().value_or(QStringList());
        return Value(ValueMap{{u"id"_s, task.value(u"id"_s)},
                              {u"title"_s, task.value(u"title"_s)},
                              {u"description"_s, task.value(u"description"_s)},
                              {u"assignment"_s, seen},
                              {u"assignmentStatus"_s, task.value(u"assignmentStatus"_s)},
                              {u"assignedToMe"_s, assignee == userId || assignee.isEmpty()},
                              {u"createdByMe"_s, mine},
                              {u"scheduledAt"_s, task.value(u"scheduledAt"_s)},
                              {u"dueAt"_s, Value()},
                              {u"status"_s, task.value(u"status"_s)},
                              {u"completedByMe"_s, done.contains(userId)},
                              {u"completedByPartner"_s, !done.isEmpty() && !done.contains(userId)},
                              {u"revision"_s, task.value(u"revision"_s)},
                              {u"createdAt"_s, task.value(u"createdAt"_s)},
                              {u"updatedAt"_s, task.value(u"updatedAt"_s)}});
    }
};

PartnerRoutes::PartnerRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options)
    : _state(std::make_shared<State>())
{
    std::shared_ptr<State> state = _state;
    state->auth = &auth;
    state->options = std::move(options);
    using Handler = std::function<FakeServerAnswer(const FakeServerRequest &, const QString &userId)>;
    const auto signedIn = [state](Handler handler) {
        return [state, handler](const FakeServerRequest &request) {
            const std::optional<QString> userId = state->auth->userOf(request);
            if (!userId)
                return partnerError(401, u"authentication_required"_s);
            return handler(request, *userId);
        };
    };

    server.on("GET", u"/api/v1/partner/me"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  const ValueMap *space = state->activeSpaceOf(user);
                  return partnerOk(Value(ValueMap{{u"space"_s, space ? state->spaceFor(*space, user) : Value()}}));
              }));
    server.on("GET", u"/api/v1/partner/blocks"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  ValueList list;
                  for (const ValueMap &block : std::as_const(state->blocks)) {
                      if (textIn(block, u"by"_s) != user)
                          continue;
                      const QString name = state->nameOf(textIn(block, u"blocked"_s));
                      list.append(Value(ValueMap{{u"id"_s, block.value(u"id"_s)},
                                                 {u"blockedDisplayName"_s, name.isEmpty() ? Value() : Value(name)},
                                                 {u"createdAt"_s, block.value(u"createdAt"_s)}}));
                  }
                  return partnerOk(Value(ValueMap{{u"blocks"_s, Value(list)}}));
              }));
    server.on("POST", u"/api/v1/partner/invites"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  state->invites.removeIf([&](const ValueMap &invite) { return textIn(invite, u"ownerId"_s) == user; });
                  QString code;
                  for (int i = 0; i < 16; ++i) {
                      if (i > 0 && i % 4 == 0)
                          code += QLatin1Char('-');
                      code += codeAlphabet[QRandomGenerator::global()->bounded(int(codeAlphabet.size()))];
                  }
                  const QString expiresAt = DateTime::now().toUtc().add(std::chrono::hours(48)).toIso8601String();
                  const ValueMap invite{{u"id"_s, state->nextId(u"invite"_s)},
                                        {u"code"_s, code},
                                        {u"ownerId"_s, user},
                                        {u"expiresAt"_s, expiresAt}};
                  state->invites.append(invite);
                  if (state->options.print)
                      state->options.print(u"invite code for %1: %2"_s.arg(state->nameOf(user), code));
                  if (state->options.changed)
                      state->options.changed();
                  return partnerOk(Value(ValueMap{
                      {u"id"_s, invite.value(u"id"_s)}, {u"inviteCode"_s, code}, {u"expiresAt"_s, expiresAt}}));
              }));

    // The invite of a code with the checks both preview and accept make.
    const auto checkedInvite = [state](const FakeServerRequest &request, const QString &user,
                                       bool accepting) -> std::variant<FakeServerAnswer, ValueMap> {
        const QString code = normalized(textIn(bodyMapOf(request), u"inviteCode"_s));
        for (const ValueMap &invite : std::as_const(state->invites)) {
            if (normalized(textIn(invite, u"code"_s)) != code)
                continue;
            const QString owner = textIn(invite, u"ownerId"_s);
            if (owner == user)
                return partnerError(422, u"validation_error"_s);
            if (DateTime::parse(textIn(invite, u"expiresAt"_s)).isBefore(DateTime::now()))
                return partnerError(410, u"expired"_s);
            if (accepting
                && (state->activeSpaceOf(user) || state->activeSpaceOf(owner) || state->blockedBetween(user, owner)))
                return partnerError(409, u"conflict"_s);
            return invite;
        }
        return partnerError(404, u"not_found"_s);
    };
    server.on("POST", u"/api/v1/partner/invites/preview"_s,
              signedIn([state, checkedInvite](const FakeServerRequest &request, const QString &user) {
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
                  state->invites.removeIf([&](const ValueMap &held) {
                      return held.value(u"ownerId"_s) == Value(owner) || held.value(u"ownerId"_s) == Value(user);
                  });
                  const QString now = nowText();
                  const ValueMap space{{u"id"_s, state->nextId(u"space"_s)},
                                       {u"a"_s, owner},
                                       {u"b"_s, user},
                                       {u"status"_s, u"active"_s},
                                       {u"pausedBy"_s, u""_s},
                                       {u"acceptedAt"_s, now},
                                       {u"createdAt"_s, now},
                                       {u"pausedAt"_s, Value()}};
                  state->spaces.append(space);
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
        const QString tasks = u"/api/v1/partner/shared/tasks/"_s;
        const QString items = u"/api/v1/partner/sharing/items/"_s;
        if (!path.startsWith(spaces) && !path.startsWith(invites) && !path.startsWith(blocks) && !path.startsWith(tasks)
            && !path.startsWith(items))
            return chained();
        const std::optional<QString> signedInUser = state->auth->userOf(request);
        if (!signedInUser)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedInUser;
        if (path.startsWith(items) && request.method == "GET")
            return partnerOk(Value(ValueMap{{u"items"_s, Value(ValueList())}, {u"hasMore"_s, false}}));
        if (path.startsWith(items))
            return partnerError(404, u"not_found"_s);
        if (path.startsWith(invites) && request.method == "DELETE") {
            const QString id = path.mid(invites.size());
            const qsizetype removed = state->invites.removeIf([&](const ValueMap &invite) {
                return textIn(invite, u"id"_s) == id && textIn(invite, u"ownerId"_s) == user;
            });
            if (removed == 0)
                return partnerError(404, u"not_found"_s);
            state->options.changed ? state->options.changed() : void();
            return FakeServerAnswer::empty(204);
        }
        if (path.startsWith(blocks) && request.method == "DELETE") {
            const QString id = path.mid(blocks.size());
            const qsizetype removed = state->blocks.removeIf(
                [&](const ValueMap &block) { return textIn(block, u"id"_s) == id && textIn(block, u"by"_s) == user; });
            if (removed == 0)
                return partnerError(404, u"not_found"_s);
            state->options.changed ? state->options.changed() : void();
            return FakeServerAnswer::empty(204);
        }
        if (path.startsWith(spaces)) {
            const QStringList parts = path.mid(spaces.size()).split(QLatin1Char('/'));
            ValueMap *space = state->activeSpaceOf(user);
            if (!space || textIn(*space, u"id"_s) != parts.value(0))
                return partnerError(404, u"not_found"_s);
            const ValueMap before = *space;
            const QString action = parts.value(1);
            if (request.method == "DELETE" && action.isEmpty()) {
                state->spaces.removeIf(
                    [&](const ValueMap &held) { return held.value(u"id"_s) == before.value(u"id"_s); });
                state->announceToSpace(before, {u"connection"_s});
                return FakeServerAnswer::empty(204);
            }
            if (request.method != "POST")
                return partnerError(405, u"bad_request"_s);
            if (action == u"pause"_s) {
                space->insert(u"status"_s, u"paused"_s);
                space->insert(u"pausedBy"_s, user);
                space->insert(u"pausedAt"_s, nowText());
            } else if (action == u"resume"_s) {
                if (textIn(*space, u"pausedBy"_s) != user)
                    return partnerError(403, u"forbidden"_s);
                space->insert(u"status"_s, u"active"_s);
                space->insert(u"pausedBy"_s, u""_s);
                space->insert(u"pausedAt"_s, Value());
            } else if (action == u"block"_s) {
                const ValueMap block{{u"id"_s, state->nextId(u"block"_s)},
                                     {u"by"_s, user},
                                     {u"blocked"_s, State::otherOf(before, user)},
                                     {u"createdAt"_s, nowText()}};
                state->blocks.append(block);
                state->spaces.removeIf(
                    [&](const ValueMap &held) { return held.value(u"id"_s) == before.value(u"id"_s); });
                state->announceToSpace(before, {u"connection"_s});
                const QString name = state->nameOf(textIn(block, u"blocked"_s));
                return partnerOk(Value(ValueMap{{u"id"_s, block.value(u"id"_s)},
                                                {u"blockedDisplayName"_s, name.isEmpty() ? Value() : Value(name)},
                                                {u"createdAt"_s, block.value(u"createdAt"_s)}}));
            } else {
                return partnerError(404, u"not_found"_s);
            }
            const Value answer = state->spaceFor(*space, user);
            state->announceToSpace(*space, {u"connection"_s});
            return partnerOk(answer);
        }
        // A shared task: PUT, DELETE, or POST with an action.
        const QStringList parts = path.mid(tasks.size()).split(QLatin1Char('/'));
        ValueMap *space = state->activeSpaceOf(user);
        if (!space)
            return partnerError(404, u"shared_space_unavailable"_s);
        ValueMap *task = nullptr;
        for (ValueMap &held : state->tasks) {
            if (textIn(held, u"id"_s) == parts.value(0) && held.value(u"spaceId"_s) == space->value(u"id"_s))
                task = &held;
        }
        if (!task)
            return partnerError(404, u"not_found"_s);
        const qint64 expected = request.method == "DELETE"
                                    ? request.queryValue(u"expectedRevision"_s).value_or(QString()).toLongLong()
                                    : bodyMapOf(request).value(u"expectedRevision"_s).asInt().value_or(-1);
        if (expected != task->value(u"revision"_s).asInt().value_or(0))
            return partnerError(409, u"shared_revision_conflict"_s);
        if (textIn(*space, u"status"_s) == u"paused"_s)
            return partnerError(409, u"shared_space_paused"_s);
        if (request.method == "DELETE") {
            const QString id = textIn(*task, u"id"_s);
            state->tasks.removeIf([&](const ValueMap &held) { return textIn(held, u"id"_s) == id; });
            state->announceToSpace(*space, {u"shared_tasks"_s});
            return FakeServerAnswer::empty(204);
        }
        const QString action = parts.value(1);
        if (request.method == "PUT" && action.isEmpty()) {
            const ValueMap body = bodyMapOf(request);
            for (const QString &key : {u"title"_s, u"description"_s, u"assignment"_s, u"scheduledAt"_s})
                task->insert(key, body.value(key));
        } else if (request.method == "POST" && action == u"complete"_s) {
            QStringList done = task->value(u"completedBy"_s).asStringList().value_or(QStringList());
            if (!done.contains(user))
                done.append(user);
            task->insert(u"completedBy"_s, Value::stringList(done));
            task->insert(u"status"_s, u"completed"_s);
        } else if (request.method == "POST" && (action == u"accept"_s || action == u"decline"_s)) {
            task->insert(u"assignmentStatus"_s, action == u"accept"_s ? u"accepted"_s : u"declined"_s);
        } else {
            return partnerError(404, u"not_found"_s);
        }
        task->insert(u"revision"_s, task->value(u"revision"_s).asInt().value_or(1) + 1);
        task->insert(u"updatedAt"_s, nowText());
        const Value answer = state->taskFor(*task, user);
        state->announceToSpace(*space, {u"shared_tasks"_s});
        return partnerOk(answer);
    });

    server.on("GET", u"/api/v1/partner/shared/tasks"_s,
              signedIn([state](const FakeServerRequest &, const QString &user) {
                  const ValueMap *space = state->activeSpaceOf(user);
                  ValueList list;
                  for (const ValueMap &task : std::as_const(state->tasks)) {
                      if (space && task.value(u"spaceId"_s) == space->value(u"id"_s))
                          list.append(state->taskFor(task, user));
                  }
                  return partnerOk(Value(ValueMap{{u"tasks"_s, Value(list)}}));
              }));
    server.on(
        "POST", u"/api/v1/partner/shared/tasks"_s,
        signedIn([state](const FakeServerRequest &request, const QString &user) {
            ValueMap *space = state->activeSpaceOf(user);
            if (!space)
                return partnerError(404, u"shared_space_unavailable"_s);
            if (textIn(*space, u"status"_s) == u"paused"_s)
                return partnerError(409, u"shared_space_paused"_s);
            ValueMap body = bodyMapOf(request);
            const QString mutation = textIn(body, u"clientMutationId"_s);
            body.remove(Value(u"clientMutationId"_s));
            const QString payload = toJson(Value(body));
            for (const ValueMap &task : std::as_const(state->tasks)) {
                // A client's mutation ids are its own.
                if (mutation.isEmpty() || textIn(task, u"clientMutationId"_s) != mutation
                    || textIn(task, u"createdBy"_s) != user)
                    continue;
                if (textIn(task, u"payload"_s) != payload)
                    return partnerError(409, u"shared_mutation_reuse"_s);
                return partnerOk(state->taskFor(task, user));
            }
            if (textIn(body, u"title"_s).trimmed().isEmpty())
                return partnerError(422, u"validation_error"_s);
            const QString assignment = textIn(body, u"assignment"_s);
            const QString other = State::otherOf(*space, user);
            const QString assignee = assignment == u"me"_s ? user : assignment == u"partner"_s ? other : QString();
            const QString now = nowText();
            ValueMap task{{u"id"_s, state->nextId(u"shared-task"_s)},
                          {u"spaceId"_s, space->value(u"id"_s)},
                          {u"title"_s, textIn(body, u"title"_s).trimmed()},
                          {u"description"_s, body.value(u"description"_s)},
                          {u"assignment"_s, assignment},
                          {u"assignmentStatus"_s, assignee == other ? u"pending"_s : u"accepted"_s},
                          {u"assignee"_s, assignee},
                          {u"createdBy"_s, user},
                          {u"scheduledAt"_s, body.value(u"scheduledAt"_s)},
                          {u"status"_s, u"open"_s},
                          {u"completedBy"_s, Value::stringList(QStringList())},
                          {u"revision"_s, qint64(1)},
                          {u"createdAt"_s, now},
                          {u"updatedAt"_s, now},
                          {u"clientMutationId"_s, mutation},
                          {u"payload"_s, payload}};
            state->tasks.append(task);
            state->announceToSpace(*space, {u"shared_tasks"_s});
            return partnerOk(state->taskFor(task, user));
        }));

    // The other shared kinds are kept empty here; the shared day lists the day's shared tasks.
    for (const QString &kind : {u"events"_s, u"habits"_s, u"goals"_s, u"statuses"_s}) {
        server.on("GET", u"/api/v1/partner/shared/"_s + kind,
                  signedIn([kind](const FakeServerRequest &, const QString &) {
                      return partnerOk(Value(ValueMap{{kind, Value(ValueList())}}));
                  }));
    }
    server.on("GET", u"/api/v1/partner/shared/today"_s,
              signedIn([state](const FakeServerRequest &request, const QString &user) {
                  const ValueMap *space = state->activeSpaceOf(user);
                  if (!space || textIn(*space, u"status"_s) != u"active"_s)
                      return partnerError(404, u"shared_space_unavailable"_s);
                  const std::optional<DateTime> from =
                      DateTime::tryParse(request.queryValue(u"from"_s).value_or(QString()));
                  const std::optional<DateTime> to =
                      DateTime::tryParse(request.queryValue(u"to"_s).value_or(QString()));
                  ValueList tasks;
                  for (const ValueMap &task : std::as_const(state->tasks)) {
                      if (task.value(u"spaceId"_s) != space->value(u"id"_s))
                          continue;
                      const std::optional<DateTime> at = DateTime::tryParse(textIn(task, u"scheduledAt"_s));
                      if (at && from && to && !at->isBefore(*from) && at->isBefore(*to))
                          tasks.append(state->taskFor(task, user));
                  }
                  const QString name = state->nameOf(State::otherOf(*space, user));
                  return partnerOk(Value(ValueMap{{u"spaceId"_s, space->value(u"id"_s)},
                                                  {u"partnerDisplayName"_s, name.isEmpty() ? Value() : Value(name)},
                                                  {u"tasks"_s, Value(tasks)},
                                                  {u"events"_s, Value(ValueList())}}));
              }));

    // Selective sharing: every feature off and nothing shared yet.
    server.on("GET", u"/api/v1/partner/sharing/me"_s, signedIn([](const FakeServerRequest &, const QString &) {
                  ValueList policies;
                  const QList<std::pair<QString, QString>> features{{u"tasks"_s, u"کارها"_s},
                                                                    {u"habits"_s, u"عادت‌ها"_s},
                                                                    {u"calendar"_s, u"تقویم"_s},
                                                                    {u"goals"_s, u"هدف‌ها"_s},
                                                                    {u"notes"_s, u"یادداشت‌ها"_s}};
                  for (const auto &[id, label] : features) {
                      const bool notes = id == u"notes"_s;
                      policies.append(
                          Value(ValueMap{{u"feature"_s, Value(ValueMap{{u"id"_s, id},
                                                                       {u"label"_s, label},
                                                                       {u"supportsAll"_s, !notes},
                                                                       {u"sensitive"_s, notes},
                                                                       {u"defaultDetailLevel"_s, u"standard"_s}})},
                                         {u"mode"_s, u"off"_s},
                                         {u"includeFuture"_s, false},
                                         {u"detailLevel"_s, u"standard"_s}}));
                  }
                  return partnerOk(Value(ValueMap{{u"sharingPaused"_s, false}, {u"policies"_s, Value(policies)}}));
              }));
    server.on("GET", u"/api/v1/partner/sharing/feed"_s, signedIn([](const FakeServerRequest &, const QString &) {
                  return partnerOk(Value(ValueMap{{u"items"_s, Value(ValueList())}, {u"hasMore"_s, false}}));
              }));

    // Every signed-in user may listen, with or without a space.
    server.on("GET", u"/api/v1/partner/events"_s, signedIn([state](const FakeServerRequest &, const QString &user) {
                  FakeServerAnswer answer = FakeServerAnswer::stream({": ping\n\n"});
                  answer.live = std::make_shared<FakeLiveStream>();
                  QList<std::shared_ptr<FakeLiveStream>> &open = state->streams[user];
                  open.removeIf([](const std::shared_ptr<FakeLiveStream> &stream) { return !stream->isOpen(); });
                  open.append(answer.live);
                  return answer;
              }));
}

PartnerRoutes::~PartnerRoutes() = default;

ValueMap PartnerRoutes::keptState() const
{
    const auto listOf = [](const QList<ValueMap> &maps) {
        ValueList list;
        for (const ValueMap &map : maps)
            list.append(Value(map));
        return Value(list);
    };
    return ValueMap{{u"serial"_s, qint64(_state->serial)},
                    {u"invites"_s, listOf(_state->invites)},
                    {u"spaces"_s, listOf(_state->spaces)},
                    {u"blocks"_s, listOf(_state->blocks)},
                    {u"tasks"_s, listOf(_state->tasks)}};
}

void PartnerRoutes::restoreKeptState(const ValueMap &kept)
{
    const auto mapsOf = [&](const QString &key) {
        QList<ValueMap> maps;
        for (const Value &entry : kept.value(key).asList().value_or(ValueList())) {
            if (entry.isMap())
                maps.append(entry.toMap());
        }
        return maps;
    };
    _state->serial = int(kept.value(u"serial"_s).asInt().value_or(0));
    _state->invites = mapsOf(u"invites"_s);
    _state->spaces = mapsOf(u"spaces"_s);
    _state->blocks = mapsOf(u"blocks"_s);
    _state->tasks = mapsOf(u"tasks"_s);
}

int PartnerRoutes::openEventStreams(const QString &userId) const
{
    int open = 0;
    for (const std::shared_ptr<FakeLiveStream> &stream : _state->streams.value(userId))
        open += stream->isOpen() ? 1 : 0;
    return open;
}

} // namespace vevuvi::testing
