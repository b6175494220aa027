/*
 * Adds the shared-task endpoints to the fake server: a list and a create on the fixed path, and
 * edit, delete, complete, accept and decline on paths that hold a task id. A request on an
 * existing task must come from a signed-in member of its space, name the current revision and find
 * the space unpaused before anything changes. Tasks are maps in the shared state, which the
 * handlers keep alive through their shared pointer. Assignments are stored from the creator's
 * side, so answers are built by taskFor for the user who asks. Changes are announced to the space.
 */
#include "support/local_server/partner_routes_state.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

using namespace partner_routes;

namespace {

using State = PartnerRoutes::State;

// Matched exactly by taskFieldsOf, so "Me" or an empty assignment is refused.
const QStringList assignments{u"me"_s, u"partner"_s, u"anyone"_s, u"together"_s};

// What a create or an edit writes, checked; none when the body is not one the server takes.
struct TaskFields {
    QString title;
    QString description;
    // As the writer sent it: "me" is the writer.
    QString assignment;
    // Null for an unscheduled task, otherwise ISO 8601 text in UTC.
    Value scheduledAt;
};

std::optional<TaskFields> taskFieldsOf(const ValueMap &body)
{
    TaskFields fields{.title = textIn(body, u"title"_s).trimmed(),
                      .description = textIn(body, u"description"_s).trimmed(),
                      .assignment = textIn(body, u"assignment"_s)};
    // The title is already trimmed here, so one made of spaces alone is refused too.
    if (fields.title.isEmpty() || !assignments.contains(fields.assignment))
        return std::nullopt;
    // A null time means unscheduled. Anything else has to parse, and a value that is not a string
    // is tried as empty text.
    const Value scheduled = body.value(u"scheduledAt"_s);
    if (!scheduled.isNull()) {
        const std::optional<DateTime> at = DateTime::tryParse(scheduled.asString().value_or(QString()));
        if (!at)
            return std::nullopt;
        // Offsets are folded into UTC, so 12:00+03:30 is kept as 08:30.
        fields.scheduledAt = Value(at->toUtc().toIso8601String());
    }
    return fields;
}

// The member the writer names, none for "anyone" and "together".
QString assigneeNamedBy(const QString &assignment, const QString &writer, const ValueMap &space)
{
    if (assignment == u"me"_s)
        return writer;
    if (assignment == u"partner"_s)
        return State::otherOf(space, writer);
    // The empty name is stored as the assignee as well, and writeTaskFields takes it to mean that
    // nobody has to accept.
    return {};
}

// Writes the fields as the creator sees them ("me" is the creator), with the assignee they name;
// a new assignee other than the writer has to accept first.
void writeTaskFields(ValueMap &task, const TaskFields &fields, const QString &writer, const ValueMap &space)
{
    // The writer may be either member, so the assignment is turned round when the partner writes.
    // If A created the task and B edits it with "me", the assignee is B, the stored assignment is
    // "partner", and the status is "accepted" because B chose it for themselves.
    const QString creator = textIn(task, u"createdBy"_s);
    const QString assignee = assigneeNamedBy(fields.assignment, writer, space);
    const QString stored = assignee.isEmpty() ? fields.assignment : assignee == creator ? u"me"_s : u"partner"_s;
    // This compares with the old assignee, so it has to run before the new one is inserted below.
    // An edit that keeps the assignee keeps their answer, a "declined" included. A new task has no
    // assignee key yet, so its status gets written even when the assignee is empty.
    if (!task.contains(Value(u"assignee"_s)) || textIn(task, u"assignee"_s) != assignee) {
        const bool asked = !assignee.isEmpty() && assignee != writer;
        task.insert(u"assignmentStatus"_s, asked ? u"pending"_s : u"accepted"_s);
    }
    task.insert(u"title"_s, fields.title);
    task.insert(u"description"_s, fields.description);
    task.insert(u"assignment"_s, stored);
    task.insert(u"assignee"_s, assignee);
    task.insert(u"scheduledAt"_s, fields.scheduledAt);
}

// A member's completion: a "together" task is done once both members completed it, any other
// at the first. False when it changes nothing.
bool complete(ValueMap &task, const QString &user)
{
    // Both a finished task and a second completion by the same user are left untouched, so a name
    // enters the list at most once and its size counts distinct members.
    QStringList done = task.value(u"completedBy"_s).asStringList().value_or(QStringList());
    if (textIn(task, u"status"_s) == u"completed"_s || done.contains(user))
        return false;
    done.append(user);
    task.insert(u"completedBy"_s, Value::stringList(done));
    // For "together" the first completion leaves one name and the status as it was; the second
    // brings the size to 2 and completes the task.
    if (textIn(task, u"assignment"_s) != u"together"_s || done.size() >= 2)
        task.insert(u"status"_s, u"completed"_s);
    return true;
}

} // namespace

void mountPartnerSharedTaskRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state)
{
    FakeAuthRoutes *auth = state->auth;

    // A task's path: PUT, DELETE, or POST with an action.
    const FakeServerHandler previous = server.fallback();
    // The server has one fallback, so this handler wraps the one set before it and hands over
    // paths outside its prefix. Dropping that call would cut off the routes mounted earlier.
    server.setFallback([state, previous](const FakeServerRequest &request) {
        const QString tasks = u"/api/v1/partner/shared/tasks/"_s;
        if (!request.path.startsWith(tasks))
            return previous ? previous(request) : FakeServerAnswer::empty(404);
        const std::optional<QString> signedInUser = state->auth->userOf(request);
        if (!signedInUser)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedInUser;
        const QStringList parts = request.path.mid(tasks.size()).split(QLatin1Char('/'));
        // The space found here can still be paused, which is checked separately below.
        ValueMap *space = state->activeSpaceOf(user);
        if (!space)
            return partnerError(404, u"shared_space_unavailable"_s);
        // The task must belong to the user's own space, so an id from another space gets the same
        // 404 as an unknown one. The pointer leads into the state's list and holds only while that
        // list is not changed.
        ValueMap *task = nullptr;
        for (ValueMap &held : state->tasks) {
            if (textIn(held, u"id"_s) == parts.value(0) && held.value(u"spaceId"_s) == space->value(u"id"_s))
                task = &held;
        }
        if (!task)
            return partnerError(404, u"not_found"_s);
        // A DELETE carries the revision in its query, the other methods in their body. Stored
        // revisions start at 1, so a request without one reads as 0 or -1 and conflicts. A client
        // that still holds 3 when the task is at 4 gets the 409 as well.
        const qint64 expected = request.method == "DELETE"
                                    ? request.queryValue(u"expectedRevision"_s).value_or(QString()).toLongLong()
                                    : bodyMapOf(request).value(u"expectedRevision"_s).asInt().value_or(-1);
        if (expected != task->value(u"revision"_s).asInt().value_or(0))
            return partnerError(409, u"shared_revision_conflict"_s);
        if (textIn(*space, u"status"_s) == u"paused"_s)
            return partnerError(409, u"shared_space_paused"_s);
        if (request.method == "DELETE") {
            // The id is copied out first because the removal invalidates the task pointer, which
            // is not used afterwards.
            const QString id = textIn(*task, u"id"_s);
            state->tasks.removeIf([&](const ValueMap &held) { return textIn(held, u"id"_s) == id; });
            state->announceToSpace(*space, {u"shared_tasks"_s});
            return FakeServerAnswer::empty(204);
        }
        // Empty when the path ends at the id, which is what a PUT requires.
        const QString action = parts.value(1);
        const QString assignee = textIn(*task, u"assignee"_s);
        const bool pending = textIn(*task, u"assignmentStatus"_s) == u"pending"_s;
        if (request.method == "PUT" && action.isEmpty()) {
            const std::optional<TaskFields> fields = taskFieldsOf(bodyMapOf(request));
            if (!fields)
                return partnerError(422, u"validation_error"_s);
            writeTaskFields(*task, *fields, user, *space);
        } else if (request.method == "POST" && action == u"complete"_s) {
            // Only a task its assignee took on can be done.
            if (textIn(*task, u"assignmentStatus"_s) != u"accepted"_s)
                return partnerError(409, u"conflict"_s);
            // Completing again succeeds with the task as it stands, without a new revision or an
            // announcement, so a repeated request does no harm.
            if (!complete(*task, user))
                return partnerOk(state->taskFor(*task, user));
        } else if (request.method == "POST" && (action == u"accept"_s || action == u"decline"_s)) {
            // The assignee answers, once.
            if (assignee != user)
                return partnerError(403, u"forbidden"_s);
            // An accepted or declined task is no longer pending, so a second answer conflicts
            // until an edit gives the task a new assignee who must be asked.
            if (!pending)
                return partnerError(409, u"conflict"_s);
            task->insert(u"assignmentStatus"_s, action == u"accept"_s ? u"accepted"_s : u"declined"_s);
        } else {
            return partnerError(404, u"not_found"_s);
        }
        // Reached only after an edit, completion or answer took effect. Raising the revision makes
        // requests based on the earlier one conflict.
        task->insert(u"revision"_s, task->value(u"revision"_s).asInt().value_or(1) + 1);
        task->insert(u"updatedAt"_s, nowText());
        const Value answer = state->taskFor(*task, user);
        state->announceToSpace(*space, {u"shared_tasks"_s});
        return partnerOk(answer);
    });

    server.on("GET", u"/api/v1/partner/shared/tasks"_s,
              signedInOnly(auth, [state](const FakeServerRequest &, const QString &user) {
                  // Without a space the list is empty rather than an error, and a paused space can
                  // still be read.
                  const ValueMap *space = state->activeSpaceOf(user);
                  ValueList list;
                  for (const ValueMap &task : std::as_const(state->tasks)) {
                      if (space && task.value(u"spaceId"_s) == space->value(u"id"_s))
                          list.append(state->taskFor(task, user));
                  }
                  return partnerOk(Value(ValueMap{{u"tasks"_s, Value(list)}}));
              }));
    server.on("POST", u"/api/v1/partner/shared/tasks"_s,
              signedInOnly(auth, [state](const FakeServerRequest &request, const QString &user) {
                  ValueMap *space = state->activeSpaceOf(user);
                  if (!space)
                      return partnerError(404, u"shared_space_unavailable"_s);
                  if (textIn(*space, u"status"_s) == u"paused"_s)
                      return partnerError(409, u"shared_space_paused"_s);
                  ValueMap body = bodyMapOf(request);
                  // The rest of the body, as JSON text, is kept with the task so that a retry can
                  // be told from a new request under the same id.
                  const QString mutation = textIn(body, u"clientMutationId"_s);
                  body.remove(Value(u"clientMutationId"_s));
                  const QString payload = toJson(Value(body));
                  for (const ValueMap &task : std::as_const(state->tasks)) {
                      // A client's mutation ids are its own.
                      if (mutation.isEmpty() || textIn(task, u"clientMutationId"_s) != mutation
                          || textIn(task, u"createdBy"_s) != user)
                          continue;
                      // The same id with the same body returns the existing task in its present
                      // state instead of adding another. The same id with, say, a different title
                      // is refused. Requests without an id skip this check.
                      if (textIn(task, u"payload"_s) != payload)
                          return partnerError(409, u"shared_mutation_reuse"_s);
                      return partnerOk(state->taskFor(task, user));
                  }
                  const std::optional<TaskFields> fields = taskFieldsOf(body);
                  if (!fields)
                      return partnerError(422, u"validation_error"_s);
                  const QString now = nowText();
                  // The creator has to be in the map before writeTaskFields runs, since the stored
                  // assignment depends on it. The assignee is left out so that the call sets the
                  // assignment status.
                  ValueMap task{{u"id"_s, state->nextId(u"shared-task"_s)},
                                {u"spaceId"_s, space->value(u"id"_s)},
                                {u"createdBy"_s, user},
                                {u"status"_s, u"open"_s},
                                {u"completedBy"_s, Value::stringList(QStringList())},
                                {u"revision"_s, qint64(1)},
                                {u"createdAt"_s, now},
                                {u"updatedAt"_s, now},
                                {u"clientMutationId"_s, mutation},
                                {u"payload"_s, payload}};
                  writeTaskFields(task, *fields, user, *space);
                  state->tasks.append(task);
                  state->announceToSpace(*space, {u"shared_tasks"_s});
                  return partnerOk(state->taskFor(task, user));
              }));
}

} // namespace vevuvi::testing
