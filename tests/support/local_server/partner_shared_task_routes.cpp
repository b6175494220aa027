#include "support/local_server/partner_routes_state.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

using namespace partner_routes;

void mountPartnerSharedTaskRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state)
{
    FakeAuthRoutes *auth = state->auth;
    using State = PartnerRoutes::State;

    // A task's path: PUT, DELETE, or POST with an action.
    const FakeServerHandler previous = server.fallback();
    server.setFallback([state, previous](const FakeServerRequest &request) {
        const QString tasks = u"/api/v1/partner/shared/tasks/"_s;
        if (!request.path.startsWith(tasks))
            return previous ? previous(request) : FakeServerAnswer::empty(404);
        const std::optional<QString> signedInUser = state->auth->userOf(request);
        if (!signedInUser)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedInUser;
        const QStringList parts = request.path.mid(tasks.size()).split(QLatin1Char('/'));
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
              signedInOnly(auth, [state](const FakeServerRequest &, const QString &user) {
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
        signedInOnly(auth, [state](const FakeServerRequest &request, const QString &user) {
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
}

} // namespace vevuvi::testing
