/*
 * Maps each shared-life operation to one HTTP call on the ApiClient and pairs it with the reader
 * that turns the JSON answer into a domain type. Collection routes are the constants below, while
 * routes for a single item are built from its id by ApiEndpoints. Answers holding one record pass
 * through the small read functions; list, today and reaction answers go straight to
 * PartnerSharedLifeModels. Apart from remove, which is a coroutine because it drops its answer,
 * the request methods simply hand back the client's task. Nothing is caught here, so failures
 * reach whoever awaits that task.
 */
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/partner/shared/data/partner_shared_life_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// These routes each serve two purposes: GET reads the list and POST creates an entry. Work on an
// existing entry uses an ApiEndpoints route instead.
const QString tasksPath = u"/api/v1/partner/shared/tasks"_s;
const QString eventsPath = u"/api/v1/partner/shared/events"_s;
const QString habitsPath = u"/api/v1/partner/shared/habits"_s;
const QString goalsPath = u"/api/v1/partner/shared/goals"_s;
const QString statusesPath = u"/api/v1/partner/shared/statuses"_s;

// delete_ is instantiated with bool and needs a reader that yields one. This reader never looks at
// the body, so it cannot reject a delete answer for its content.
bool ignoreSharedBody(const Value &)
{
    return true;
}

// Runs the object check first, so that an answer of another type fails with requireObject's
// message before task() starts on the fields. The wrapper also gives the client a function of one
// argument: a default argument such as task()'s label is not part of a function pointer's type.
PartnerSharedTask readTask(const Value &json)
{
    PartnerSharedLifeModels::requireObject(json);
    return PartnerSharedLifeModels::task(json);
}

PartnerSharedEvent readEvent(const Value &json)
{
    PartnerSharedLifeModels::requireObject(json);
    return PartnerSharedLifeModels::event(json);
}

PartnerSharedHabit readHabit(const Value &json)
{
    PartnerSharedLifeModels::requireObject(json);
    return PartnerSharedLifeModels::habit(json);
}

PartnerSharedGoal readGoal(const Value &json)
{
    PartnerSharedLifeModels::requireObject(json);
    return PartnerSharedLifeModels::goal(json);
}

PartnerSharedStatus readStatus(const Value &json)
{
    PartnerSharedLifeModels::requireObject(json);
    return PartnerSharedLifeModels::status(json);
}

// Both bounds become UTC text, so the calendar date may change on the way: local midnight of
// 2024-05-10 at UTC+7 is sent as 2024-05-09T17:00:00.000Z.
QueryParameters window(const DateTime &from, const DateTime &to)
{
    QueryParameters query;
    query.append({u"from"_s, Value(VevuviPartnerSharedLifeRemoteDataSource::utcText(from))});
    query.append({u"to"_s, Value(VevuviPartnerSharedLifeRemoteDataSource::utcText(to))});
    return query;
}

} // namespace

VevuviPartnerSharedLifeRemoteDataSource::VevuviPartnerSharedLifeRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

// Converting before formatting makes the text name the same instant whatever zone the value was
// in. The repository calls this for the times in its bodies too, so query and body times share one
// format.
QString VevuviPartnerSharedLifeRemoteDataSource::utcText(const DateTime &time)
{
    return time.toUtc().toIso8601String();
}

QCoro::Task<PartnerSharedToday> VevuviPartnerSharedLifeRemoteDataSource::getToday(DateTime from, DateTime to)
{
    return _client->get<PartnerSharedToday>(u"/api/v1/partner/shared/today"_s, &PartnerSharedLifeModels::today,
                                            window(from, to));
}

QCoro::Task<QList<PartnerSharedTask>> VevuviPartnerSharedLifeRemoteDataSource::getTasks()
{
    QueryParameters query;
    // Sent as true on every call, so a caller that wants just the open tasks has to filter the
    // list itself.
    query.append({u"includeCompleted"_s, Value(true)});
    return _client->get<QList<PartnerSharedTask>>(tasksPath, &PartnerSharedLifeModels::taskList, std::move(query));
}

// The body goes out as given. The repository has already put clientMutationId into it and relies
// on a repeated call carrying the same id.
QCoro::Task<PartnerSharedTask> VevuviPartnerSharedLifeRemoteDataSource::createTask(Value body)
{
    return _client->post<PartnerSharedTask>(tasksPath, &readTask, std::move(body));
}

QCoro::Task<PartnerSharedTask> VevuviPartnerSharedLifeRemoteDataSource::updateTask(QString id, Value body)
{
    return _client->put<PartnerSharedTask>(ApiEndpoints::partnerSharedTask(id), std::move(body), &readTask);
}

QCoro::Task<PartnerSharedTask> VevuviPartnerSharedLifeRemoteDataSource::taskAction(QString id, QString action,
                                                                                   qint64 expectedRevision)
{
    // The action becomes the last path segment, so "accept" posts to the task's own route followed
    // by "/accept". The revision travels in the body here, whereas remove sends it in the query.
    return _client->post<PartnerSharedTask>(ApiEndpoints::partnerSharedTask(id) + u"/"_s + action, &readTask,
                                            Value(ValueMap{{u"expectedRevision"_s, expectedRevision}}));
}

// Common path of all the deletes. The path is taken by value because a coroutine can outlive its
// caller's arguments; the copy lives in the coroutine frame.
QCoro::Task<void> VevuviPartnerSharedLifeRemoteDataSource::remove(QString path, qint64 expectedRevision)
{
    // This copy keeps the client alive while the coroutine is suspended, even if the data source
    // is destroyed in the meantime.
    const std::shared_ptr<ApiClient> client = _client;
    QueryParameters query;
    query.append({u"expectedRevision"_s, Value(expectedRevision)});
    auto request = client->delete_<bool>(std::move(path), &ignoreSharedBody, std::move(query));
    // The awaited bool carries no information and is dropped; an exception from the request still
    // propagates from here.
    co_await std::move(request);
}

QCoro::Task<void> VevuviPartnerSharedLifeRemoteDataSource::deleteTask(QString id, qint64 expectedRevision)
{
    return remove(ApiEndpoints::partnerSharedTask(id), expectedRevision);
}

QCoro::Task<QList<PartnerSharedEvent>> VevuviPartnerSharedLifeRemoteDataSource::getEvents(DateTime from, DateTime to)
{
    return _client->get<QList<PartnerSharedEvent>>(eventsPath, &PartnerSharedLifeModels::eventList, window(from, to));
}

QCoro::Task<PartnerSharedEvent> VevuviPartnerSharedLifeRemoteDataSource::createEvent(Value body)
{
    return _client->post<PartnerSharedEvent>(eventsPath, &readEvent, std::move(body));
}

QCoro::Task<PartnerSharedEvent> VevuviPartnerSharedLifeRemoteDataSource::updateEvent(QString id, Value body)
{
    return _client->put<PartnerSharedEvent>(ApiEndpoints::partnerSharedEvent(id), std::move(body), &readEvent);
}

QCoro::Task<void> VevuviPartnerSharedLifeRemoteDataSource::deleteEvent(QString id, qint64 expectedRevision)
{
    return remove(ApiEndpoints::partnerSharedEvent(id), expectedRevision);
}

QCoro::Task<QList<PartnerSharedHabit>> VevuviPartnerSharedLifeRemoteDataSource::getHabits()
{
    return _client->get<QList<PartnerSharedHabit>>(habitsPath, &PartnerSharedLifeModels::habitList);
}

QCoro::Task<PartnerSharedHabit> VevuviPartnerSharedLifeRemoteDataSource::createHabit(Value body)
{
    return _client->post<PartnerSharedHabit>(habitsPath, &readHabit, std::move(body));
}

QCoro::Task<PartnerSharedHabit> VevuviPartnerSharedLifeRemoteDataSource::updateHabit(QString id, Value body)
{
    return _client->put<PartnerSharedHabit>(ApiEndpoints::partnerSharedHabit(id), std::move(body), &readHabit);
}

// The answer is read as a whole habit, not as a single day's mark, so the caller can replace its
// old copy with it.
QCoro::Task<PartnerSharedHabit> VevuviPartnerSharedLifeRemoteDataSource::setHabitDayCompletion(QString id, Value body)
{
    return _client->put<PartnerSharedHabit>(ApiEndpoints::partnerSharedHabit(id) + u"/completion"_s, std::move(body),
                                            &readHabit);
}

QCoro::Task<void> VevuviPartnerSharedLifeRemoteDataSource::deleteHabit(QString id, qint64 expectedRevision)
{
    return remove(ApiEndpoints::partnerSharedHabit(id), expectedRevision);
}

QCoro::Task<QList<PartnerSharedGoal>> VevuviPartnerSharedLifeRemoteDataSource::getGoals()
{
    return _client->get<QList<PartnerSharedGoal>>(goalsPath, &PartnerSharedLifeModels::goalList);
}

QCoro::Task<PartnerSharedGoal> VevuviPartnerSharedLifeRemoteDataSource::createGoal(Value body)
{
    return _client->post<PartnerSharedGoal>(goalsPath, &readGoal, std::move(body));
}

QCoro::Task<PartnerSharedGoal> VevuviPartnerSharedLifeRemoteDataSource::updateGoal(QString id, Value body)
{
    return _client->put<PartnerSharedGoal>(ApiEndpoints::partnerSharedGoal(id), std::move(body), &readGoal);
}

QCoro::Task<PartnerSharedGoal> VevuviPartnerSharedLifeRemoteDataSource::setGoalProgress(QString id, Value body)
{
    return _client->post<PartnerSharedGoal>(ApiEndpoints::partnerSharedGoal(id) + u"/progress"_s, &readGoal,
                                            std::move(body));
}

QCoro::Task<void> VevuviPartnerSharedLifeRemoteDataSource::deleteGoal(QString id, qint64 expectedRevision)
{
    return remove(ApiEndpoints::partnerSharedGoal(id), expectedRevision);
}

QCoro::Task<QList<PartnerSharedStatus>> VevuviPartnerSharedLifeRemoteDataSource::getStatuses()
{
    return _client->get<QList<PartnerSharedStatus>>(statusesPath, &PartnerSharedLifeModels::statusList);
}

QCoro::Task<PartnerSharedStatus> VevuviPartnerSharedLifeRemoteDataSource::setStatus(Value body)
{
    return _client->post<PartnerSharedStatus>(statusesPath, &readStatus, std::move(body));
}

QCoro::Task<void> VevuviPartnerSharedLifeRemoteDataSource::clearStatus(QString id, qint64 expectedRevision)
{
    return remove(ApiEndpoints::partnerSharedStatus(id), expectedRevision);
}

// The answer is a list of counts per reaction, not the reaction that was set, hence the summary
// reader in place of a single-record one.
QCoro::Task<QList<PartnerSharedReactionCount>> VevuviPartnerSharedLifeRemoteDataSource::setReaction(Value body)
{
    return _client->put<QList<PartnerSharedReactionCount>>(u"/api/v1/partner/shared/reactions"_s, std::move(body),
                                                           &PartnerSharedLifeModels::reactionSummary);
}

} // namespace vevuvi
