/*
 * Translates domain calls into request bodies, sends them through the remote data source and
 * decides which failures the caller gets to see. Creates and setStatus go through createSafely,
 * which tags the body with a mutation id, retries once and remembers the id in the shared pending
 * map while the outcome is unclear. Updates and actions are sent once with the revision of the
 * object passed in, so callers should continue with the returned object. Deletes go through
 * deleteAsDesired, which accepts an entry that is already gone. Coroutines that need the remote
 * after suspending copy its shared_ptr first, so they do not depend on this object staying alive.
 */
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "core/shared/uuid_service.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An absent time becomes a null value under its key, not a missing key, so the body always states
// the field.
Value utcOrNull(const std::optional<DateTime> &time)
{
    return time ? Value(VevuviPartnerSharedLifeRemoteDataSource::utcText(*time)) : Value();
}

Value utc(const DateTime &time)
{
    return Value(VevuviPartnerSharedLifeRemoteDataSource::utcText(time));
}

// Shared by create and update, so both send the full set of fields. Trimming happens before
// createSafely computes its key: " Buy milk " and "Buy milk" therefore count as the same create.
// dueAt is always sent as null; the time travels in scheduledAt.
ValueMap taskBody(PartnerSharedTaskAssignment assignment, const QString &description,
                  const std::optional<DateTime> &scheduledAt, const QString &title)
{
    return ValueMap{{u"title"_s, title.trimmed()},
                    {u"description"_s, description.trimmed()},
                    {u"assignment"_s, enumName(assignment)},
                    {u"scheduledAt"_s, utcOrNull(scheduledAt)},
                    {u"dueAt"_s, Value()}};
}

ValueMap eventBody(const QString &title, const QString &description, const DateTime &startsAt, const DateTime &endsAt,
                   bool isAllDay, const std::optional<QString> &location)
{
    // A missing, empty or blank location ends up as an empty string here and is sent as null.
    const QString place = location ? location->trimmed() : QString();
    return ValueMap{{u"title"_s, title.trimmed()},  {u"description"_s, description.trimmed()},
                    {u"startsAt"_s, utc(startsAt)}, {u"endsAt"_s, utc(endsAt)},
                    {u"isAllDay"_s, isAllDay},      {u"location"_s, place.isEmpty() ? Value() : Value(place)}};
}

ValueMap habitBody(const QString &title, const QString &description, PartnerSharedHabitMode mode,
                   const QList<int> &daysOfWeek)
{
    // Days keep the order and duplicates they came with. Since the list is part of the create
    // fingerprint, [1, 3] and [3, 1] count as different habits there.
    ValueList days;
    for (const int day : daysOfWeek)
        days.append(Value(qint64(day)));
    return ValueMap{{u"title"_s, title.trimmed()},
                    {u"description"_s, description.trimmed()},
                    {u"mode"_s, enumName(mode)},
                    {u"daysOfWeek"_s, Value(days)}};
}

ValueMap goalBody(const QString &title, const QString &description, const std::optional<DateTime> &dueAt)
{
    return ValueMap{
        {u"title"_s, title.trimmed()}, {u"description"_s, description.trimmed()}, {u"dueAt"_s, utcOrNull(dueAt)}};
}

// Used for updates alone. Creates must not pass through here, as they have no earlier revision to
// state.
Value withRevision(ValueMap body, qint64 revision)
{
    body.insert(Value(u"expectedRevision"_s), Value(revision));
    return Value(std::move(body));
}

// Only exactly a NetworkException counts as a network failure (not a type made from one).
struct NetworkVerdict {
    // True just for an exact NetworkException. Conflict and not-found exceptions fill in kind but
    // leave this false, so createSafely neither retries them nor forgets their id.
    bool isNetwork = false;
    // Meaningful only together with isNetwork.
    bool retryable = false;
    // Empty when the error is none of the three recognised types.
    std::optional<NetworkFailureKind> kind;
};

// Rethrows the stored exception to learn its type, which is the standard way to look inside an
// exception_ptr. The pointer must not be null, so callers check for a failure first.
NetworkVerdict verdictOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        // A handler for a base type also catches derived types, so typeid filters those out. A
        // derived exception then leaves this handler without trying the later ones and gets the
        // default verdict at the end.
        if (typeid(network) == typeid(NetworkException))
            return {.isNetwork = true, .retryable = network.isRetryable(), .kind = network.kind()};
    } catch (const ConflictException &conflict) {
        if (typeid(conflict) == typeid(ConflictException))
            return {.isNetwork = false, .retryable = false, .kind = NetworkFailureKind::conflict};
    } catch (const NotFoundException &missing) {
        if (typeid(missing) == typeid(NotFoundException))
            return {.isNetwork = false, .retryable = false, .kind = NetworkFailureKind::notFound};
    } catch (...) {
    }
    // Reached for unrecognised errors and for derived types alike: not network, not retryable, no
    // kind. Callers then rethrow the original error.
    return {};
}

} // namespace

// The given ids seed the pending map, so a create left unsettled earlier can go on with its old
// id. The map sits behind a shared_ptr because running creates hold it as well.
PartnerSharedLifeRepositoryImpl::PartnerSharedLifeRepositoryImpl(
    std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote, std::shared_ptr<UuidService> uuids,
    QHash<QString, QString> pending)
    : _remote(std::move(remote)),
      _uuids(std::move(uuids)),
      _pending(std::make_shared<QHash<QString, QString>>(std::move(pending)))
{
}

// Base64 is an encoding, not a hash, so different JSON texts cannot collide, and the key grows
// with the payload. Its output is plain ASCII, which makes fromLatin1 lossless.
QString PartnerSharedLifeRepositoryImpl::payloadFingerprint(const ValueMap &payload)
{
    return QString::fromLatin1(toJson(Value(payload)).toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

// Sends a create so that a repeat can be recognised by its clientMutationId. The id is stored per
// kind and payload; success or a final network refusal removes it, while an unclear outcome keeps
// it for the next call with the same content. create is a function rather than a task because each
// attempt needs a fresh request.
template <typename T>
QCoro::Task<T> PartnerSharedLifeRepositoryImpl::createSafely(QString kind, ValueMap payload,
                                                             std::function<QCoro::Task<T>(Value)> create)
{
    // Keeps the map alive across the awaits below, independently of the repository.
    const std::shared_ptr<QHash<QString, QString>> pending = _pending;
    // The kind keeps equal payloads of different types apart. "|" is not in the URL-safe Base64
    // alphabet, so it separates the two parts clearly.
    const QString key = kind + u"|"_s + payloadFingerprint(payload);
    // An id left by an earlier unsettled attempt is reused. Two equal creates running at the same
    // time also share one id.
    if (!pending->contains(key))
        pending->insert(key, _uuids->generate());
    // The id goes into a copy, after the fingerprint was taken from the bare payload. Were it part
    // of the fingerprint, a later attempt would never find its stored id.
    ValueMap body = payload;
    body.insert(Value(u"clientMutationId"_s), Value(pending->value(key)));
    const Value sent(std::move(body));
    // An optional lets the result be filled in by either attempt without T needing a default
    // constructor.
    std::optional<T> created;
    std::exception_ptr failure;
    try {
        QCoro::Task<T> first = create(sent);
        created.emplace(co_await std::move(first));
    } catch (...) {
        // C++ forbids co_await inside a catch handler, so the error is stored and the retry
        // happens outside.
        failure = std::current_exception();
    }
    if (failure) {
        const NetworkVerdict verdict = verdictOf(failure);
        // A network failure that is not retryable settles the matter, so the id is dropped. Other
        // errors, such as a FormatError on an unreadable answer, may come after the server has
        // acted, so their id stays.
        if (verdict.isNetwork && !verdict.retryable)
            pending->remove(key);
        // Just one case passes this line: a retryable network failure. Everything else goes to the
        // caller after a single attempt.
        if (!verdict.isNetwork || !verdict.retryable)
            std::rethrow_exception(failure);
        // Cleared so that the check after the second attempt sees that attempt's error alone.
        failure = nullptr;
        try {
            // Sends the very same value, id included, and at once without a delay.
            QCoro::Task<T> second = create(sent);
            created.emplace(co_await std::move(second));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const NetworkVerdict again = verdictOf(failure);
            // The same rule as after the first attempt. If both attempts fail in a retryable way,
            // the id survives, and calling again with the same content sends it a third time.
            if (again.isNetwork && !again.retryable)
                pending->remove(key);
            std::rethrow_exception(failure);
        }
    }
    // Forgetting the id after success means that creating an identical entry later gets a new id
    // and counts as a new request.
    pending->remove(key);
    // created is certainly set here, because each path with a failure has already rethrown.
    co_return *std::move(created);
}

// Treats a delete as done when the entry no longer exists, since that is the state the caller
// wanted. Conflicts and other failures are passed on. There is no retry, as the task given is a
// single request.
QCoro::Task<void> PartnerSharedLifeRepositoryImpl::deleteAsDesired(QCoro::Task<void> remove)
{
    std::exception_ptr failure;
    try {
        co_await std::move(remove);
    } catch (...) {
        failure = std::current_exception();
    }
    // The null check has to come first: verdictOf rethrows its argument, and rethrowing a null
    // exception_ptr is undefined behaviour.
    if (failure && verdictOf(failure).kind != NetworkFailureKind::notFound)
        std::rethrow_exception(failure);
}

// Returns nothing, instead of throwing, when the server answers with a conflict or not found;
// callers must handle that empty case. All other failures are rethrown.
QCoro::Task<std::optional<PartnerSharedToday>> PartnerSharedLifeRepositoryImpl::getToday(DateTime day)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    // Only the calendar date of day counts: 15:30 on May 10 gives the window that starts at local
    // midnight of May 10.
    const DateTime from = DateTime::local(day.year(), day.month(), day.day());
    const DateTime to = from.add(std::chrono::hours(24));
    std::exception_ptr failure;
    try {
        PartnerSharedToday today = co_await remote->getToday(from, to);
        co_return today;
    } catch (...) {
        failure = std::current_exception();
    }
    // Matches both the dedicated exception types and a NetworkException with one of these kinds,
    // because verdictOf fills in kind for either.
    const std::optional<NetworkFailureKind> kind = verdictOf(failure).kind;
    if (kind == NetworkFailureKind::conflict || kind == NetworkFailureKind::notFound)
        co_return std::nullopt;
    std::rethrow_exception(failure);
}

QCoro::Task<QList<PartnerSharedTask>> PartnerSharedLifeRepositoryImpl::getTasks()
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->getTasks();
}

QCoro::Task<PartnerSharedTask> PartnerSharedLifeRepositoryImpl::createTask(PartnerSharedTaskAssignment assignment,
                                                                           QString description,
                                                                           std::optional<DateTime> scheduledAt,
                                                                           QString title)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    // The lambda owns its reference to the remote, and createSafely may call it twice; each call
    // receives its own copy of the body.
    std::function<QCoro::Task<PartnerSharedTask>(Value)> send = [remote](Value body) {
        return remote->createTask(body);
    };
    QCoro::Task<PartnerSharedTask> creating = createSafely<PartnerSharedTask>(
        u"task"_s, taskBody(assignment, description, scheduledAt, title), std::move(send));
    co_return co_await std::move(creating);
}

// Sent once, without createSafely: the body carries the revision of the task passed in instead of
// a mutation id. All editable fields are sent, not just the changed ones.
QCoro::Task<PartnerSharedTask>
PartnerSharedLifeRepositoryImpl::updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                            QString description, std::optional<DateTime> scheduledAt, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->updateTask(
        task.id, withRevision(taskBody(assignment, description, scheduledAt, title), task.revision));
}

QCoro::Task<void> PartnerSharedLifeRepositoryImpl::deleteTask(PartnerSharedTask task)
{
    // The revision comes from the caller's copy of the task, so an outdated copy sends an outdated
    // revision.
    co_await deleteAsDesired(_remote->deleteTask(task.id, task.revision));
}

// Accept, decline and complete share one request shape and differ in the action word. A following
// call should use the returned task, as this one still holds the old revision.
QCoro::Task<PartnerSharedTask> PartnerSharedLifeRepositoryImpl::acceptTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->taskAction(task.id, u"accept"_s, task.revision);
}

QCoro::Task<PartnerSharedTask> PartnerSharedLifeRepositoryImpl::declineTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->taskAction(task.id, u"decline"_s, task.revision);
}

QCoro::Task<PartnerSharedTask> PartnerSharedLifeRepositoryImpl::completeTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->taskAction(task.id, u"complete"_s, task.revision);
}

// Passes the bounds through unchanged, unlike getToday, which derives its own from a date.
QCoro::Task<QList<PartnerSharedEvent>> PartnerSharedLifeRepositoryImpl::getEvents(DateTime from, DateTime to)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->getEvents(from, to);
}

QCoro::Task<PartnerSharedEvent> PartnerSharedLifeRepositoryImpl::createEvent(QString title, QString description,
                                                                             DateTime startsAt, DateTime endsAt,
                                                                             bool isAllDay,
                                                                             std::optional<QString> location)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    std::function<QCoro::Task<PartnerSharedEvent>(Value)> send = [remote](Value body) {
        return remote->createEvent(body);
    };
    QCoro::Task<PartnerSharedEvent> creating = createSafely<PartnerSharedEvent>(
        u"event"_s, eventBody(title, description, startsAt, endsAt, isAllDay, location), std::move(send));
    co_return co_await std::move(creating);
}

QCoro::Task<PartnerSharedEvent> PartnerSharedLifeRepositoryImpl::updateEvent(PartnerSharedEvent event, QString title,
                                                                             QString description, DateTime startsAt,
                                                                             DateTime endsAt, bool isAllDay,
                                                                             std::optional<QString> location)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->updateEvent(
        event.id, withRevision(eventBody(title, description, startsAt, endsAt, isAllDay, location), event.revision));
}

QCoro::Task<void> PartnerSharedLifeRepositoryImpl::deleteEvent(PartnerSharedEvent event)
{
    co_await deleteAsDesired(_remote->deleteEvent(event.id, event.revision));
}

QCoro::Task<QList<PartnerSharedHabit>> PartnerSharedLifeRepositoryImpl::getHabits()
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->getHabits();
}

QCoro::Task<PartnerSharedHabit> PartnerSharedLifeRepositoryImpl::createHabit(QString title, QString description,
                                                                             PartnerSharedHabitMode mode,
                                                                             QList<int> daysOfWeek)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    std::function<QCoro::Task<PartnerSharedHabit>(Value)> send = [remote](Value body) {
        return remote->createHabit(body);
    };
    QCoro::Task<PartnerSharedHabit> creating =
        createSafely<PartnerSharedHabit>(u"habit"_s, habitBody(title, description, mode, daysOfWeek), std::move(send));
    co_return co_await std::move(creating);
}

QCoro::Task<PartnerSharedHabit> PartnerSharedLifeRepositoryImpl::updateHabit(PartnerSharedHabit habit, QString title,
                                                                             QString description,
                                                                             PartnerSharedHabitMode mode,
                                                                             QList<int> daysOfWeek)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->updateHabit(
        habit.id, withRevision(habitBody(title, description, mode, daysOfWeek), habit.revision));
}

// The day is sent as the habit's day key, not through utcText, so it names a day instead of an
// instant.
QCoro::Task<PartnerSharedHabit> PartnerSharedLifeRepositoryImpl::setHabitDayCompletion(PartnerSharedHabit habit,
                                                                                       DateTime day, bool completed)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    const Value body(ValueMap{{u"expectedRevision"_s, habit.revision},
                              {u"day"_s, PartnerSharedHabit::dayKey(day)},
                              {u"completed"_s, completed}});
    co_return co_await remote->setHabitDayCompletion(habit.id, body);
}

// The new value is the opposite of this user's mark in the habit passed in: marked gives false,
// unmarked gives true. Calling it twice with the same old object therefore sends the same value
// twice; to toggle back, pass the returned habit.
QCoro::Task<PartnerSharedHabit> PartnerSharedLifeRepositoryImpl::toggleHabitDay(PartnerSharedHabit habit, DateTime date)
{
    const bool completed = !habit.completionFor(date).me;
    co_return co_await setHabitDayCompletion(habit, date, completed);
}

QCoro::Task<void> PartnerSharedLifeRepositoryImpl::deleteHabit(PartnerSharedHabit habit)
{
    co_await deleteAsDesired(_remote->deleteHabit(habit.id, habit.revision));
}

QCoro::Task<QList<PartnerSharedGoal>> PartnerSharedLifeRepositoryImpl::getGoals()
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->getGoals();
}

QCoro::Task<PartnerSharedGoal> PartnerSharedLifeRepositoryImpl::createGoal(QString title, QString description,
                                                                           std::optional<DateTime> dueAt)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    std::function<QCoro::Task<PartnerSharedGoal>(Value)> send = [remote](Value body) {
        return remote->createGoal(body);
    };
    QCoro::Task<PartnerSharedGoal> creating =
        createSafely<PartnerSharedGoal>(u"goal"_s, goalBody(title, description, dueAt), std::move(send));
    co_return co_await std::move(creating);
}

QCoro::Task<PartnerSharedGoal> PartnerSharedLifeRepositoryImpl::updateGoal(PartnerSharedGoal goal, QString title,
                                                                           QString description,
                                                                           std::optional<DateTime> dueAt)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->updateGoal(goal.id, withRevision(goalBody(title, description, dueAt), goal.revision));
}

QCoro::Task<PartnerSharedGoal> PartnerSharedLifeRepositoryImpl::setGoalProgress(PartnerSharedGoal goal, int progress)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    const Value body(ValueMap{{u"expectedRevision"_s, goal.revision}, {u"progress"_s, qint64(progress)}});
    co_return co_await remote->setGoalProgress(goal.id, body);
}

QCoro::Task<void> PartnerSharedLifeRepositoryImpl::deleteGoal(PartnerSharedGoal goal)
{
    co_await deleteAsDesired(_remote->deleteGoal(goal.id, goal.revision));
}

QCoro::Task<QList<PartnerSharedStatus>> PartnerSharedLifeRepositoryImpl::getStatuses()
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    co_return co_await remote->getStatuses();
}

// A status is posted like a create, so it gets a mutation id and one retry. Kind, trimmed note and
// duration form the key: the same status for 30 and for 60 minutes are two separate requests. The
// kind is written with wireName, where the other bodies use enumName.
QCoro::Task<PartnerSharedStatus> PartnerSharedLifeRepositoryImpl::setStatus(int durationMinutes,
                                                                            PartnerSharedStatusKind kind, QString note)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    const ValueMap payload{
        {u"kind"_s, wireName(kind)}, {u"note"_s, note.trimmed()}, {u"durationMinutes"_s, qint64(durationMinutes)}};
    std::function<QCoro::Task<PartnerSharedStatus>(Value)> send = [remote](Value body) {
        return remote->setStatus(body);
    };
    QCoro::Task<PartnerSharedStatus> creating =
        createSafely<PartnerSharedStatus>(u"status"_s, payload, std::move(send));
    co_return co_await std::move(creating);
}

QCoro::Task<void> PartnerSharedLifeRepositoryImpl::clearStatus(PartnerSharedStatus status)
{
    co_await deleteAsDesired(_remote->clearStatus(status.id, status.revision));
}

// States the wanted outcome through active instead of asking for a toggle, so repeating a call
// asks for the same state. It is sent once, with no revision and no mutation id.
QCoro::Task<QList<PartnerSharedReactionCount>>
PartnerSharedLifeRepositoryImpl::setReaction(bool active, PartnerSharedReaction reaction, QString targetId)
{
    const std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote = _remote;
    const Value body(
        ValueMap{{u"targetId"_s, targetId.trimmed()}, {u"reaction"_s, enumName(reaction)}, {u"active"_s, active}});
    co_return co_await remote->setReaction(body);
}

} // namespace vevuvi
