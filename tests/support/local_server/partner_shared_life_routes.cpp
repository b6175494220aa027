/*
 * Serves the shared events, habits, goals and statuses, the reactions and the shared day. One
 * table of kinds drives both the list and create routes and the fallback that handles paths with a
 * record id. A write is checked by fieldsOf, stored in the kind's list, announced to both members
 * and answered through wireOf, which shapes the record for the user who asked. Every handler looks
 * up the user's space first and passes over records of other spaces. Expired statuses are removed
 * when a request comes in, not by a timer.
 */
#include "support/local_server/partner_routes_state.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

using namespace partner_routes;

namespace {

using State = PartnerRoutes::State;
using Records = QList<ValueMap> State::*;

// One kind of shared object beside the tasks.
struct SharedKind {
    QString name;   // the collection's last path segment and the list key of its answers
    QString prefix; // of its ids
    QString topic;
    // Points to the list inside State: (*state).*kind.records reaches it, and comparing it with
    // &State::habits and the like tells the kinds apart.
    Records records;
};

const QList<SharedKind> &sharedKinds()
{
    // Events must stay first, because eventsIn takes the first entry as their kind. The list lives
    // as long as the program, so references into it remain valid.
    static const QList<SharedKind> kinds{
        {u"events"_s, u"shared-event"_s, u"shared_calendar"_s, &State::events},
        {u"habits"_s, u"shared-habit"_s, u"shared_habits"_s, &State::habits},
        {u"goals"_s, u"shared-goal"_s, u"shared_goals"_s, &State::goals},
        {u"statuses"_s, u"shared-status"_s, u"shared_statuses"_s, &State::statuses},
    };
    return kinds;
}

// This order is also the order of the reactions in an answer.
const QStringList reactionNames{u"heart"_s, u"support"_s, u"celebrate"_s, u"hug"_s, u"sprout"_s};
const QStringList statusKinds{u"available"_s, u"busy"_s, u"need_space"_s, u"want_talk"_s, u"custom"_s};
// The longest status: a week.
constexpr qint64 longestStatusMinutes = 7 * 24 * 60;

QString utcText(const DateTime &time)
{
    return time.toUtc().toIso8601String();
}

std::optional<DateTime> timeIn(const ValueMap &map, const QString &key)
{
    return DateTime::tryParse(textIn(map, key));
}

// The days of a week as 1 (Monday) to 7; none when the value is not such a list.
std::optional<ValueList> weekDaysIn(const Value &value)
{
    // An empty list is accepted, and the days keep the order and repeats they were sent with.
    const std::optional<ValueList> days = value.asList();
    if (!days)
        return std::nullopt;
    for (const Value &day : *days) {
        if (!day.isInt() || day.toInt() < 1 || day.toInt() > 7)
            return std::nullopt;
    }
    return days;
}

// Counts the reactions on one target by name and leaves out names nobody used. If both members
// gave "heart", either of them reads count 2 and mine true; if only the partner did, count 1 and
// mine false.
ValueList reactionsOn(const State &state, const QString &targetId, const QString &user)
{
    ValueList list;
    for (const QString &name : reactionNames) {
        qint64 count = 0;
        bool mine = false;
        for (const ValueMap &reaction : state.reactions) {
            if (textIn(reaction, u"targetId"_s) != targetId || textIn(reaction, u"reaction"_s) != name)
                continue;
            ++count;
            mine = mine || textIn(reaction, u"userId"_s) == user;
        }
        if (count > 0)
            list.append(Value(ValueMap{{u"reaction"_s, name}, {u"count"_s, count}, {u"mine"_s, mine}}));
    }
    return list;
}

// A record as its reader expects it, in the reader's order.
Value wireOf(const State &state, const SharedKind &kind, const ValueMap &record, const QString &user)
{
    const QString id = textIn(record, u"id"_s);
    const bool mine = textIn(record, u"createdBy"_s) == user;
    // The kind is told by its list, and each branch writes its own fields; what is left after
    // events, habits and goals is a status.
    if (kind.records == &State::events) {
        return Value(ValueMap{{u"id"_s, id},
                              {u"title"_s, record.value(u"title"_s)},
                              {u"description"_s, record.value(u"description"_s)},
                              {u"startsAt"_s, record.value(u"startsAt"_s)},
                              {u"endsAt"_s, record.value(u"endsAt"_s)},
                              {u"isAllDay"_s, record.value(u"isAllDay"_s).asBool().value_or(false)},
                              {u"location"_s, record.value(u"location"_s)},
                              {u"createdByMe"_s, mine},
                              {u"revision"_s, record.value(u"revision"_s)},
                              {u"createdAt"_s, record.value(u"createdAt"_s)},
                              {u"updatedAt"_s, record.value(u"updatedAt"_s)}});
    }
    if (kind.records == &State::habits) {
        // Stored days list user ids, while the reader gets two flags: a day holding only Anna's id
        // is me true and partner false for her, and the reverse for her partner.
        ValueMap days;
        for (const ValueMap::Entry &entry : record.value(u"completions"_s).asMap().value_or(ValueMap())) {
            const QStringList done = entry.value.asStringList().value_or(QStringList());
            days.insert(entry.key, Value(ValueMap{{u"me"_s, done.contains(user)},
                                                  {u"partner"_s, std::ranges::any_of(done, [&](const QString &who) {
                                                       return who != user;
                                                   })}}));
        }
        return Value(ValueMap{{u"id"_s, id},
                              {u"title"_s, record.value(u"title"_s)},
                              {u"description"_s, record.value(u"description"_s)},
                              {u"mode"_s, record.value(u"mode"_s)},
                              {u"daysOfWeek"_s, Value(record.value(u"daysOfWeek"_s).asList().value_or(ValueList()))},
                              {u"completionDays"_s, Value(days)},
                              {u"createdByMe"_s, mine},
                              {u"revision"_s, record.value(u"revision"_s)},
                              {u"reactions"_s, Value(reactionsOn(state, id, user))},
                              {u"createdAt"_s, record.value(u"createdAt"_s)},
                              {u"updatedAt"_s, record.value(u"updatedAt"_s)}});
    }
    if (kind.records == &State::goals) {
        return Value(ValueMap{{u"id"_s, id},
                              {u"title"_s, record.value(u"title"_s)},
                              {u"description"_s, record.value(u"description"_s)},
                              {u"dueAt"_s, record.value(u"dueAt"_s)},
                              {u"progress"_s, record.value(u"progress"_s).asInt().value_or(0)},
                              {u"status"_s, record.value(u"status"_s)},
                              {u"createdByMe"_s, mine},
                              {u"revision"_s, record.value(u"revision"_s)},
                              {u"reactions"_s, Value(reactionsOn(state, id, user))},
                              {u"createdAt"_s, record.value(u"createdAt"_s)},
                              {u"updatedAt"_s, record.value(u"updatedAt"_s)}});
    }
    // Reached for statuses alone, so a new kind needs its own branch above. A status says isMine
    // where the other kinds say createdByMe.
    return Value(ValueMap{{u"id"_s, id},
                          {u"kind"_s, record.value(u"kind"_s)},
                          {u"note"_s, record.value(u"note"_s)},
                          {u"isMine"_s, mine},
                          {u"expiresAt"_s, record.value(u"expiresAt"_s)},
                          {u"revision"_s, record.value(u"revision"_s)},
                          {u"reactions"_s, Value(reactionsOn(state, id, user))},
                          {u"createdAt"_s, record.value(u"createdAt"_s)},
                          {u"updatedAt"_s, record.value(u"updatedAt"_s)}});
}

// The fields a create or an update writes, checked; none when the body is not valid.
std::optional<ValueMap> fieldsOf(const SharedKind &kind, const ValueMap &body)
{
    // Three outcomes: a null value when the field is absent, the value when it parses as a time,
    // and none when it does not, which makes the whole body invalid.
    const auto optionalTime = [&](const QString &key) -> std::optional<Value> {
        const Value value = body.value(key);
        if (value.isNull())
            return Value();
        if (!timeIn(body, key))
            return std::nullopt;
        return value;
    };
    // Handled before the title check, since a status has no title.
    if (kind.records == &State::statuses) {
        const QString statusKind = textIn(body, u"kind"_s);
        const std::optional<qint64> minutes = body.value(u"durationMinutes"_s).asInt();
        // The duration is required and runs from 1 to 10080 minutes, both included.
        if (!statusKinds.contains(statusKind) || !minutes || *minutes < 1 || *minutes > longestStatusMinutes)
            return std::nullopt;
        const QString note = textIn(body, u"note"_s).trimmed();
        // A custom status has nothing but its note to say, so a note of white space alone is
        // refused.
        if (statusKind == u"custom"_s && note.isEmpty())
            return std::nullopt;
        return ValueMap{{u"kind"_s, statusKind}, {u"note"_s, note}, {u"durationMinutes"_s, *minutes}};
    }
    const QString title = textIn(body, u"title"_s).trimmed();
    if (title.isEmpty())
        return std::nullopt;
    // A missing description is stored as empty text rather than refused.
    ValueMap fields{{u"title"_s, title}, {u"description"_s, textIn(body, u"description"_s).trimmed()}};
    if (kind.records == &State::events) {
        const std::optional<DateTime> starts = timeIn(body, u"startsAt"_s);
        const std::optional<DateTime> ends = timeIn(body, u"endsAt"_s);
        const std::optional<bool> allDay = body.value(u"isAllDay"_s).asBool();
        // An event may end at the moment it starts, but not earlier; isAllDay has to be sent, as
        // there is no default.
        if (!starts || !ends || ends->isBefore(*starts) || !allDay)
            return std::nullopt;
        // Times are stored as UTC text whatever offset they were sent with.
        fields.insert(u"startsAt"_s, utcText(*starts));
        fields.insert(u"endsAt"_s, utcText(*ends));
        fields.insert(u"isAllDay"_s, *allDay);
        fields.insert(u"location"_s, textOrNull(textIn(body, u"location"_s).trimmed()));
    } else if (kind.records == &State::habits) {
        const QString mode = textIn(body, u"mode"_s);
        const std::optional<ValueList> days = weekDaysIn(body.value(u"daysOfWeek"_s));
        if ((mode != u"anyone"_s && mode != u"together"_s) || !days)
            return std::nullopt;
        fields.insert(u"mode"_s, mode);
        fields.insert(u"daysOfWeek"_s, Value(*days));
    } else {
        // Goals are the one kind left here; their due time may be absent or null.
        const std::optional<Value> due = optionalTime(u"dueAt"_s);
        if (!due)
            return std::nullopt;
        // Parsing again cannot fail here, because optionalTime has accepted the same field of the
        // same body.
        fields.insert(u"dueAt"_s, due->isNull() ? Value() : Value(utcText(*timeIn(body, u"dueAt"_s))));
    }
    return fields;
}

// Statuses whose time is up are gone, with their reactions.
void dropExpiredStatuses(State &state)
{
    // Read once, so all statuses are judged against the same moment.
    const DateTime now = state.now();
    QStringList gone;
    state.statuses.removeIf([&](const ValueMap &status) {
        const std::optional<DateTime> until = timeIn(status, u"expiresAt"_s);
        // A status ending exactly now is already gone, and one whose expiry cannot be read is
        // treated as expired.
        const bool expired = !until || !until->isAfter(now);
        if (expired)
            gone.append(textIn(status, u"id"_s));
        return expired;
    });
    // Reactions refer to their target by id alone, so without this they would stay behind after
    // the status has gone.
    if (!gone.isEmpty())
        state.reactions.removeIf(
            [&](const ValueMap &reaction) { return gone.contains(textIn(reaction, u"targetId"_s)); });
}

bool inSpace(const ValueMap &record, const ValueMap &space)
{
    return record.value(u"spaceId"_s) == space.value(u"id"_s);
}

// The window includes its start and excludes its end, and a missing bound leaves that side open.
// For 10:00 to 12:00, an event from 9:00 to 10:00 and one from 12:00 to 13:00 are out, while one
// from 9:30 to 10:30 is in.
bool overlaps(const ValueMap &event, const std::optional<DateTime> &from, const std::optional<DateTime> &to)
{
    const std::optional<DateTime> starts = timeIn(event, u"startsAt"_s);
    const std::optional<DateTime> ends = timeIn(event, u"endsAt"_s);
    // An event without readable times belongs to no window, which eventsIn relies on when it
    // sorts.
    if (!starts || !ends)
        return false;
    if (to && !starts->isBefore(*to))
        return false;
    // An event of no length at the window's start still belongs to it.
    return !from || ends->isAfter(*from) || !starts->isBefore(*from);
}

ValueList eventsIn(const State &state, const ValueMap &space, const QString &user, const std::optional<DateTime> &from,
                   const std::optional<DateTime> &to)
{
    QList<ValueMap> found;
    for (const ValueMap &event : state.events) {
        if (inSpace(event, space) && overlaps(event, from, to))
            found.append(event);
    }
    // Both times can be dereferenced because overlaps let only events with readable times through.
    // Events with the same start keep their stored order.
    std::ranges::stable_sort(found, [](const ValueMap &a, const ValueMap &b) {
        return timeIn(a, u"startsAt"_s)->isBefore(*timeIn(b, u"startsAt"_s));
    });
    ValueList list;
    for (const ValueMap &event : std::as_const(found))
        list.append(wireOf(state, sharedKinds().first(), event, user));
    return list;
}

// Checks only the form of the key, four, two and two digits, not whether the calendar has such a
// day.
const QRegularExpression &dayKeyPattern()
{
    static const QRegularExpression pattern(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    return pattern;
}

} // namespace

void mountPartnerSharedLifeRoutes(FakeApiServer &server, const std::shared_ptr<PartnerRoutes::State> &state)
{
    // A bare pointer taken from the state; the handlers below use it at each request, so it must
    // be set before mounting and outlive them.
    FakeAuthRoutes *auth = state->auth;
    // Follows the state's clock, so a clock set in the options also governs createdAt and
    // updatedAt.
    const auto stamp = [state] { return utcText(state->now()); };

    for (const SharedKind &kind : sharedKinds()) {
        const QString path = u"/api/v1/partner/shared/"_s + kind.name;
        server.on("GET", path, signedInOnly(auth, [state, kind](const FakeServerRequest &request, const QString &user) {
                      dropExpiredStatuses(*state);
                      // Without a space the answer is an empty list, not an error, and a paused
                      // space can still be read.
                      const ValueMap *space = state->activeSpaceOf(user);
                      ValueList list;
                      if (space && kind.records == &State::events) {
                          // A bound that is missing or cannot be parsed leaves that side of the
                          // window open.
                          list = eventsIn(*state, *space, user,
                                          DateTime::tryParse(request.queryValue(u"from"_s).value_or(QString())),
                                          DateTime::tryParse(request.queryValue(u"to"_s).value_or(QString())));
                      } else if (space) {
                          for (const ValueMap &record : std::as_const((*state).*kind.records)) {
                              if (inSpace(record, *space))
                                  list.append(wireOf(*state, kind, record, user));
                          }
                      }
                      ValueMap answer{{kind.name, Value(list)}};
                      if (kind.records == &State::statuses) {
                          // Only the statuses carry the partner's name; it is null when there is
                          // no space or no name.
                          const QString name = space ? state->nameOf(State::otherOf(*space, user)) : QString();
                          answer.insert(u"partnerDisplayName"_s, textOrNull(name));
                      }
                      return partnerOk(Value(answer));
                  }));

        server.on("POST", path,
                  signedInOnly(auth, [state, kind, stamp](const FakeServerRequest &request, const QString &user) {
                      dropExpiredStatuses(*state);
                      ValueMap *space = state->activeSpaceOf(user);
                      if (!space)
                          return partnerError(404, u"shared_space_unavailable"_s);
                      // Comes before the search for a repeated mutation, so even a repeat of a
                      // create that succeeded is refused while the space is paused.
                      if (textIn(*space, u"status"_s) == u"paused"_s)
                          return partnerError(409, u"shared_space_paused"_s);
                      ValueMap body = bodyMapOf(request);
                      const QString mutation = textIn(body, u"clientMutationId"_s);
                      // Taken out before the payload is written, so the payload compares only what
                      // the client asked to create.
                      body.remove(Value(u"clientMutationId"_s));
                      const QString payload = toJson(Value(body));
                      QList<ValueMap> &records = (*state).*kind.records;
                      // A client's mutation ids are its own.
                      for (const ValueMap &record : std::as_const(records)) {
                          // An empty mutation id matches nothing, so creates sent without one each
                          // make a new record.
                          if (mutation.isEmpty() || textIn(record, u"clientMutationId"_s) != mutation
                              || textIn(record, u"createdBy"_s) != user)
                              continue;
                          // The payload is that of the create and later edits leave it alone, so a
                          // repeat still matches after the record was edited.
                          if (textIn(record, u"payload"_s) != payload)
                              return partnerError(409, u"shared_mutation_reuse"_s);
                          // A repeat gets the record as it is now, with its current revision, and
                          // nothing is announced.
                          return partnerOk(wireOf(*state, kind, record, user));
                      }
                      // Checked before an id is drawn, so a refused body uses up no number.
                      const std::optional<ValueMap> fields = fieldsOf(kind, body);
                      if (!fields)
                          return partnerError(422, u"validation_error"_s);
                      const QString now = stamp();
                      ValueMap record{{u"id"_s, state->nextId(kind.prefix)},
                                      {u"spaceId"_s, space->value(u"id"_s)},
                                      {u"createdBy"_s, user},
                                      {u"revision"_s, qint64(1)},
                                      {u"createdAt"_s, now},
                                      {u"updatedAt"_s, now},
                                      {u"clientMutationId"_s, mutation},
                                      {u"payload"_s, payload}};
                      // Adds the checked fields only; anything else in the body survives just
                      // inside the payload.
                      for (const ValueMap::Entry &entry : *fields)
                          record.insert(entry.key, entry.value);
                      if (kind.records == &State::habits)
                          record.insert(u"completions"_s, Value(ValueMap()));
                      // A goal starts at 0 and active whatever the body says, as progress has a
                      // path of its own.
                      if (kind.records == &State::goals) {
                          record.insert(u"progress"_s, qint64(0));
                          record.insert(u"status"_s, u"active"_s);
                      }
                      if (kind.records == &State::statuses) {
                          // fieldsOf has made sure of a number in range. A status of 90 minutes
                          // set at 10:00 expires at 11:30.
                          const qint64 minutes = fields->value(u"durationMinutes"_s).toInt();
                          record.insert(u"expiresAt"_s, utcText(state->now().add(std::chrono::minutes(minutes))));
                          // One status each: a new one takes the place of the last.
                          QStringList replaced;
                          // Must run before the new record is appended, or the new status would be
                          // removed together with the old one.
                          records.removeIf([&](const ValueMap &held) {
                              const bool same = inSpace(held, *space) && textIn(held, u"createdBy"_s) == user;
                              if (same)
                                  replaced.append(textIn(held, u"id"_s));
                              return same;
                          });
                          // The replaced status takes its reactions with it, so the new one starts
                          // with none.
                          state->reactions.removeIf([&](const ValueMap &reaction) {
                              return replaced.contains(textIn(reaction, u"targetId"_s));
                          });
                      }
                      records.append(record);
                      state->announceToSpace(*space, {kind.topic});
                      return partnerOk(wireOf(*state, kind, record, user));
                  }));
    }

    // A record's path: PUT, DELETE, or a habit's completion and a goal's progress.
    const FakeServerHandler previous = server.fallback();
    server.setFallback([state, previous, stamp](const FakeServerRequest &request) {
        // The slash after the name matters: ".../goals/shared-goal-3" matches, while the bare
        // collection path does not.
        const auto found = std::ranges::find_if(sharedKinds(), [&](const SharedKind &kind) {
            return request.path.startsWith(u"/api/v1/partner/shared/"_s + kind.name + u"/"_s);
        });
        if (found == sharedKinds().end())
            return previous ? previous(request) : FakeServerAnswer::empty(404);
        const SharedKind &kind = *found;
        // The user is checked only after the path has matched, so requests meant for the earlier
        // fallback are not refused here.
        const std::optional<QString> signedInUser = state->auth->userOf(request);
        if (!signedInUser)
            return partnerError(401, u"authentication_required"_s);
        const QString user = *signedInUser;
        dropExpiredStatuses(*state);
        // What follows the collection name is split into id and action:
        // ".../habits/shared-habit-7/completion" gives "shared-habit-7" and "completion". Without
        // an action, value(1) is empty.
        const QStringList parts =
            request.path.mid(qsizetype(u"/api/v1/partner/shared/"_s.size() + kind.name.size() + 1))
                .split(QLatin1Char('/'));
        const QString action = parts.value(1);
        ValueMap *space = state->activeSpaceOf(user);
        if (!space)
            return partnerError(404, u"shared_space_unavailable"_s);
        QList<ValueMap> &records = (*state).*kind.records;
        ValueMap *record = nullptr;
        // The id must belong to the user's own space; a record of another space is answered like
        // one that does not exist.
        for (ValueMap &held : records) {
            if (textIn(held, u"id"_s) == parts.value(0) && inSpace(held, *space))
                record = &held;
        }
        // The allowed pairs of method and path: every kind can be deleted, all but statuses
        // edited, and completion and progress belong to habits and goals alone. A status is
        // changed by posting a new one.
        const bool known = (request.method == "DELETE" && action.isEmpty() && parts.size() == 1)
                           || (request.method == "PUT" && kind.records != &State::statuses && parts.size() == 1)
                           || (request.method == "PUT" && kind.records == &State::habits && action == u"completion"_s)
                           || (request.method == "POST" && kind.records == &State::goals && action == u"progress"_s);
        if (!record || !known)
            return partnerError(404, u"not_found"_s);
        const ValueMap body = bodyMapOf(request);
        // A DELETE names the revision in the query, the other methods in the body. When it is
        // missing it becomes 0 or -1, and as revisions start at 1 this ends in the conflict below.
        const qint64 expected = request.method == "DELETE"
                                    ? request.queryValue(u"expectedRevision"_s).value_or(QString()).toLongLong()
                                    : body.value(u"expectedRevision"_s).asInt().value_or(-1);
        // Guards against overwriting an edit the client has not seen: if both members edit
        // revision 3, the first makes it 4 and the second gets 409. It comes before the pause
        // check, so a stale edit in a paused space is answered as a conflict.
        if (expected != record->value(u"revision"_s).asInt().value_or(0))
            return partnerError(409, u"shared_revision_conflict"_s);
        if (textIn(*space, u"status"_s) == u"paused"_s)
            return partnerError(409, u"shared_space_paused"_s);
        if (request.method == "DELETE") {
            // A status can be removed only by the member who set it; events, habits and goals by
            // either member.
            if (kind.records == &State::statuses && textIn(*record, u"createdBy"_s) != user)
                return partnerError(403, u"forbidden"_s);
            // A copy, because the removal destroys the map that record points to.
            const QString id = textIn(*record, u"id"_s);
            records.removeIf([&](const ValueMap &held) { return textIn(held, u"id"_s) == id; });
            state->reactions.removeIf([&](const ValueMap &reaction) { return textIn(reaction, u"targetId"_s) == id; });
            state->announceToSpace(*space, {kind.topic});
            return FakeServerAnswer::empty(204);
        }
        if (action == u"completion"_s) {
            const QString day = textIn(body, u"day"_s);
            const std::optional<bool> completed = body.value(u"completed"_s).asBool();
            if (!dayKeyPattern().match(day).hasMatch() || !completed)
                return partnerError(422, u"validation_error"_s);
            // The map is a copy to work on and is written back to the record below.
            ValueMap completions = record->value(u"completions"_s).asMap().value_or(ValueMap());
            QStringList done = completions.value(day).asStringList().value_or(QStringList());
            // Removed first in either case, so marking a day twice does not list the user twice,
            // and the partner's mark stays untouched.
            done.removeAll(user);
            if (*completed)
                done.append(user);
            // A day nobody has completed is dropped rather than kept as an empty list.
            if (done.isEmpty())
                completions.remove(Value(day));
            else
                completions.insert(Value(day), Value::stringList(done));
            record->insert(u"completions"_s, Value(completions));
        } else if (action == u"progress"_s) {
            const std::optional<qint64> progress = body.value(u"progress"_s).asInt();
            if (!progress || *progress < 0 || *progress > 100)
                return partnerError(422, u"validation_error"_s);
            record->insert(u"progress"_s, *progress);
            // The status follows the progress both ways: 100 completes the goal, and going back to
            // 80 makes it active again.
            record->insert(u"status"_s, *progress == 100 ? u"completed"_s : u"active"_s);
        } else {
            // An edit replaces all the fields fieldsOf returns, so a description left out becomes
            // empty. Completions, progress and a goal's status are not among them and stay as they
            // were.
            const std::optional<ValueMap> fields = fieldsOf(kind, body);
            if (!fields)
                return partnerError(422, u"validation_error"_s);
            for (const ValueMap::Entry &entry : *fields)
                record->insert(entry.key, entry.value);
        }
        // Goes up with every accepted request, even one that changes no value, so the client must
        // take the new revision from the answer for its next write.
        record->insert(u"revision"_s, record->value(u"revision"_s).asInt().value_or(1) + 1);
        record->insert(u"updatedAt"_s, stamp());
        // Built before the announcement, which runs options.changed while record still points into
        // the list.
        const Value answer = wireOf(*state, kind, *record, user);
        state->announceToSpace(*space, {kind.topic});
        return partnerOk(answer);
    });

    // A reaction given or taken back; the answer counts the target's reactions.
    server.on("PUT", u"/api/v1/partner/shared/reactions"_s,
              signedInOnly(auth, [state](const FakeServerRequest &request, const QString &user) {
                  // An expired status must be gone before targets are looked up, or it could still
                  // receive a reaction.
                  dropExpiredStatuses(*state);
                  ValueMap *space = state->activeSpaceOf(user);
                  if (!space)
                      return partnerError(404, u"shared_space_unavailable"_s);
                  if (textIn(*space, u"status"_s) == u"paused"_s)
                      return partnerError(409, u"shared_space_paused"_s);
                  const ValueMap body = bodyMapOf(request);
                  const QString target = textIn(body, u"targetId"_s).trimmed();
                  const QString reaction = textIn(body, u"reaction"_s);
                  const std::optional<bool> active = body.value(u"active"_s).asBool();
                  // Both the reaction's name and the active flag are required; leaving the flag
                  // out does not mean true.
                  if (!reactionNames.contains(reaction) || !active)
                      return partnerError(422, u"validation_error"_s);
                  // The target is named by id without its kind, so every list of the space is
                  // searched, the shared tasks included.
                  const auto targetIn = [&](const QList<ValueMap> &records) {
                      return std::ranges::any_of(records, [&](const ValueMap &record) {
                          return inSpace(record, *space) && textIn(record, u"id"_s) == target;
                      });
                  };
                  if (target.isEmpty()
                      || !(targetIn(state->tasks) || targetIn(state->events) || targetIn(state->habits)
                           || targetIn(state->goals) || targetIn(state->statuses)))
                      return partnerError(404, u"not_found"_s);
                  // Removing before adding keeps at most one entry per user, target and reaction,
                  // so sending the same request twice still counts once. Different reactions by
                  // the same user stand side by side.
                  state->reactions.removeIf([&](const ValueMap &held) {
                      return textIn(held, u"targetId"_s) == target && textIn(held, u"userId"_s) == user
                             && textIn(held, u"reaction"_s) == reaction;
                  });
                  // Taking back a reaction that was never given changes nothing, yet it is
                  // announced and answered as a success.
                  if (*active) {
                      state->reactions.append(ValueMap{{u"spaceId"_s, space->value(u"id"_s)},
                                                       {u"targetId"_s, target},
                                                       {u"userId"_s, user},
                                                       {u"reaction"_s, reaction}});
                  }
                  state->announceToSpace(*space, {u"shared_reactions"_s});
                  return partnerOk(Value(
                      ValueMap{{u"targetId"_s, target}, {u"reactions"_s, Value(reactionsOn(*state, target, user))}}));
              }));

    // The shared day: the window's shared tasks and events, only in an active space.
    server.on("GET", u"/api/v1/partner/shared/today"_s,
              signedInOnly(auth, [state](const FakeServerRequest &request, const QString &user) {
                  const ValueMap *space = state->activeSpaceOf(user);
                  // A paused space is answered like no space at all, unlike the write routes,
                  // which say it is paused.
                  if (!space || textIn(*space, u"status"_s) != u"active"_s)
                      return partnerError(404, u"shared_space_unavailable"_s);
                  const std::optional<DateTime> from =
                      DateTime::tryParse(request.queryValue(u"from"_s).value_or(QString()));
                  const std::optional<DateTime> to =
                      DateTime::tryParse(request.queryValue(u"to"_s).value_or(QString()));
                  ValueList tasks;
                  for (const ValueMap &task : std::as_const(state->tasks)) {
                      if (!inSpace(task, *space))
                          continue;
                      const std::optional<DateTime> at = timeIn(task, u"scheduledAt"_s);
                      // Needs both bounds and a scheduled time, so without a full window no task
                      // is listed. A task at the window's start is included, one at its end is
                      // not.
                      if (at && from && to && !at->isBefore(*from) && at->isBefore(*to))
                          tasks.append(state->taskFor(task, user));
                  }
                  const QString name = state->nameOf(State::otherOf(*space, user));
                  // Events follow the overlap rule of eventsIn, so one that began before the
                  // window and still runs is listed, while a task counts by its scheduled time
                  // alone.
                  return partnerOk(Value(ValueMap{{u"spaceId"_s, space->value(u"id"_s)},
                                                  {u"partnerDisplayName"_s, textOrNull(name)},
                                                  {u"tasks"_s, Value(tasks)},
                                                  {u"events"_s, Value(eventsIn(*state, *space, user, from, to))}}));
              }));
}

} // namespace vevuvi::testing
