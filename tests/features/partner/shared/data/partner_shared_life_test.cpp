// The shared objects' strict answers and the repository's safety rules on creates, deletes
// and the shared day.
#include "features/partner/shared/data/partner_shared_life_models.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"

#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "support/expect_throws.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Checks how shared objects are read from JSON and how the repository behaves on creates, toggles,
// deletes and the shared day. The reader tests feed JSON text straight to the models and expect
// either typed values or one exact sentence. The repository tests run the real repository and data
// source over a fake API client: a test scripts the answers of a route, makes the call, then looks
// at the requests that were sent. The JSON constants are open fragments, so a test can add fields
// before closing the object.
const QString sharedTaskJson =
    uR"({"id":" t1 ","title":"Shop","assignment":"anyone","assignmentStatus":"accepted","assignedToMe":true,)"
    uR"("createdByMe":false,"status":"open","completedByMe":false,"completedByPartner":false,"revision":3,)"
    uR"("createdAt":"2025-01-01T09:00:00Z","updatedAt":"2025-01-01T09:00:00Z")"_s;

// `extra` follows a fragment that ends without a comma, so it is either empty or begins with one,
// as in `,"description":null`. The closing brace is added here.
Value sharedTaskWith(const QString &extra)
{
    return parseJson(sharedTaskJson + extra + u"}"_s);
}

// One row of the failure table. `name` becomes part of the test's name, so it has to be unique and
// made of letters and digits; `reader` picks the model function, and `message` is the whole
// sentence expected.
struct SharedBadRecord {
    const char *name;
    QString reader;
    QString json;
    QString message;
};

class PartnerSharedReaderFailure : public ::testing::TestWithParam<SharedBadRecord> {};

TEST_P(PartnerSharedReaderFailure, FailsWithItsSentence)
{
    const SharedBadRecord &c = GetParam();
    const Value json = parseJson(c.json);
    const FormatError error = testing::expectThrows<FormatError>([&] {
        // A word not listed here falls through to `taskList`; the "tasks" rows of the table depend
        // on that.
        if (c.reader == u"task")
            PartnerSharedLifeModels::task(json);
        else if (c.reader == u"habit")
            PartnerSharedLifeModels::habit(json);
        else if (c.reader == u"goal")
            PartnerSharedLifeModels::goal(json);
        else if (c.reader == u"status")
            PartnerSharedLifeModels::status(json);
        else if (c.reader == u"today")
            PartnerSharedLifeModels::today(json);
        else
            PartnerSharedLifeModels::taskList(json);
    });
    EXPECT_EQ(error.message(), c.message);
}

// Ends with a comma while `times` has none, so head, further fields that each end with a comma,
// `times` and a brace make one whole object.
const QString habitHead = uR"({"daysOfWeek":[1],"completionDays":{},"id":"h","title":"Walk","mode":"anyone",)"
                          uR"("createdByMe":true,"revision":1,)"_s;
const QString times = uR"("createdAt":"2025-01-01T09:00:00Z","updatedAt":"2025-01-01T09:00:00Z")"_s;

// Each row breaks a readable object in one way or shows which check speaks first. The reader is
// strict about types: 3.0 is no integer and "true" is no boolean. In the row without completion
// days the id is a number as well, yet the sentence is about the habit's fields, so that check
// runs before the id is read. Where a constant is changed it is copied into a new QString first,
// because `replace` edits in place.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerSharedReaderFailure,
    ::testing::Values(
        SharedBadRecord{"descriptionNumber", u"task"_s, sharedTaskJson + u",\"description\":5}"_s,
                        u"description must be a string."_s},
        SharedBadRecord{"revisionWithFraction", u"task"_s,
                        QString(sharedTaskJson).replace(u"\"revision\":3"_s, u"\"revision\":3.0"_s) + u"}"_s,
                        u"revision must be an integer."_s},
        SharedBadRecord{"assignedToMeText", u"task"_s,
                        QString(sharedTaskJson).replace(u"\"assignedToMe\":true"_s, u"\"assignedToMe\":\"true\""_s)
                            + u"}"_s,
                        u"assignedToMe must be a boolean."_s},
        SharedBadRecord{"unknownAssignment", u"task"_s,
                        QString(sharedTaskJson).replace(u"\"anyone\""_s, u"\"both\""_s) + u"}"_s,
                        u"Unknown assignment: both"_s},
        SharedBadRecord{"habitWithoutCompletionDays", u"habit"_s, u"{\"id\":5,\"daysOfWeek\":[1]}"_s,
                        u"habit fields are invalid."_s},
        SharedBadRecord{
            "habitDayNotBool", u"habit"_s,
            QString(habitHead).replace(u"\"completionDays\":{}"_s, u"\"completionDays\":{\"2025-01-01\":{\"me\":1}}"_s)
                + times + u"}"_s,
            u"me must be a boolean."_s},
        SharedBadRecord{"habitDayNotInteger", u"habit"_s,
                        QString(habitHead).replace(u"[1]"_s, u"[1.5]"_s) + times + u"}"_s,
                        u"daysOfWeek must be integers."_s},
        SharedBadRecord{"reactionsObject", u"habit"_s, habitHead + u"\"reactions\":{},"_s + times + u"}"_s,
                        u"reactions must be a list."_s},
        SharedBadRecord{"unknownReaction", u"habit"_s,
                        habitHead + u"\"reactions\":[{\"reaction\":\"wow\",\"count\":1,\"mine\":false}],"_s + times
                            + u"}"_s,
                        u"Unknown reaction: wow"_s},
        SharedBadRecord{"goalEmptyStatus", u"goal"_s,
                        u"{\"id\":\"g\",\"title\":\"G\",\"progress\":10,\"status\":\" \"}"_s,
                        u"status must be a non-empty string."_s},
        SharedBadRecord{"statusKindOwnName", u"status"_s, u"{\"id\":\"s\",\"kind\":\"needSpace\"}"_s,
                        u"Unknown status kind: needSpace"_s},
        SharedBadRecord{"todayEventsNull", u"today"_s, u"{\"tasks\":[],\"events\":null}"_s,
                        u"today lists are invalid."_s},
        SharedBadRecord{"listAnswer", u"tasks"_s, u"[]"_s, u"response must be an object."_s},
        SharedBadRecord{"tasksNotList", u"tasks"_s, u"{\"tasks\":{}}"_s, u"tasks must be a list."_s}),
    [](const ::testing::TestParamInfo<SharedBadRecord> &info) { return std::string(info.param.name); });

TEST(PartnerSharedReaders, TrimmedIdsEmptyDescriptionsDaysAsTheyComeKinds)
{
    // A missing, a null and a blank description all read as empty, while a number in its place
    // fails, as the table shows.
    for (const QString &description : {u""_s, u",\"description\":null"_s, u",\"description\":\"  \""_s}) {
        const PartnerSharedTask task = PartnerSharedLifeModels::task(sharedTaskWith(description));
        // The JSON has " t1 " with blanks; the trimmed id is what later ends up in request paths.
        EXPECT_EQ(task.id, u"t1"_s);
        EXPECT_EQ(task.description, QString());
        EXPECT_EQ(task.revision, 3);
    }
    const PartnerSharedHabit habit =
        PartnerSharedLifeModels::habit(parseJson(QString(habitHead).replace(u"[1]"_s, u"[1, 8]"_s) + times + u"}"_s));
    // The reader keeps day 8 as it came and does not refuse the habit; a day outside the week
    // simply matches no date.
    EXPECT_EQ(habit.daysOfWeek, (QList<int>{1, 8}));
    EXPECT_TRUE(habit.completionDays.isEmpty());
    EXPECT_TRUE(habit.reactions.isEmpty());
    // 18 March 2024 is a Monday, day 1. The 19th is a Tuesday, which the habit does not list.
    EXPECT_TRUE(habit.isScheduledFor(DateTime::local(2024, 3, 18)));
    EXPECT_FALSE(habit.isScheduledFor(DateTime::local(2024, 3, 19)));
    // A day without an entry gives the default completion and not an error.
    EXPECT_EQ(habit.completionFor(DateTime::local(2024, 3, 18)), PartnerSharedHabitDayCompletion{});

    // Days beyond an int stay outside the week (cut to 32 bits they would be Monday and Tuesday).
    const PartnerSharedHabit far = PartnerSharedLifeModels::habit(
        parseJson(QString(habitHead).replace(u"[1]"_s, u"[4294967297, -4294967294]"_s) + times + u"}"_s));
    // The values are 2^32 + 1 and -2^32 + 2. They are held at the ends of the int range; keeping
    // just the low 32 bits would give 1 and 2, which are real weekdays.
    EXPECT_EQ(far.daysOfWeek, (QList<int>{INT_MAX, INT_MIN}));
    EXPECT_FALSE(far.isScheduledFor(DateTime::local(2024, 3, 18)));
    EXPECT_FALSE(far.isScheduledFor(DateTime::local(2024, 3, 19)));

    const PartnerSharedGoal goal = PartnerSharedLifeModels::goal(
        parseJson(u"{\"id\":\"g\",\"title\":\"G\",\"progress\":140,\"status\":\"done\",\"createdByMe\":true,"
                  u"\"revision\":2,\"reactions\":[{\"reaction\":\"sprout\",\"count\":2,\"mine\":true}],"_s
                  + times + u"}"_s));
    // Neither progress above 100 nor the status word "done" makes the goal completed, and the
    // progress is kept at 140 without being cut.
    EXPECT_FALSE(goal.completed);
    EXPECT_EQ(goal.progress, 140);
    EXPECT_EQ(goal.reactions, (QList<PartnerSharedReactionCount>{{PartnerSharedReaction::sprout, 2, true}}));

    const PartnerSharedStatus status = PartnerSharedLifeModels::status(
        parseJson(u"{\"id\":\"s\",\"kind\":\"need_space\",\"isMine\":false,\"expiresAt\":\"2025-01-01T21:00:00Z\","
                  u"\"revision\":1,"_s
                  + times + u"}"_s));
    EXPECT_EQ(status.kind, PartnerSharedStatusKind::needSpace);
    // The names used on the wire differ from the enum's own spelling, and reading and writing have
    // to agree on them.
    EXPECT_EQ(wireName(PartnerSharedStatusKind::needSpace), u"need_space"_s);
    EXPECT_EQ(wireName(PartnerSharedStatusKind::wantTalk), u"want_talk"_s);

    // Month and day are padded to two digits and the year to four, so 987 becomes "0987". The
    // server's completion days are looked up by this text, so the form must not vary.
    EXPECT_EQ(PartnerSharedHabit::dayKey(DateTime::local(2024, 3, 5)), u"2024-03-05"_s);
    EXPECT_TRUE(PartnerSharedHabit::dayKey(DateTime::local(987, 6, 1)).startsWith(u"0987-"_s));
}

// Sets up the real repository over a fake client, with helpers that send one fixed create and
// collect the mutation ids it used.
class PartnerSharedRepositoryTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeApiClient> api = std::make_shared<testing::FakeApiClient>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    // Members are built in the order they are declared, so `api` and `uuids` must stay above the
    // repository that takes them.
    PartnerSharedLifeRepositoryImpl repository{std::make_shared<VevuviPartnerSharedLifeRemoteDataSource>(api), uuids};

    QString tasksPath = u"/api/v1/partner/shared/tasks"_s;

    // A server with no scripts yet (scripted answers of a route are used in order).
    void freshServer()
    {
        api = std::make_shared<testing::FakeApiClient>();
        // The repository reaches the client through its data source. Replacing `api` alone would
        // leave it calling the old one while the test scripts the new one.
        repository =
            PartnerSharedLifeRepositoryImpl(std::make_shared<VevuviPartnerSharedLifeRemoteDataSource>(api), uuids);
    }

    // One id for each request in the order sent, retries included, so the length of the list is
    // also the number of attempts.
    QStringList sentMutationIds() const
    {
        QStringList ids;
        for (const HttpRequest &request : api->requestsTo(u"POST"_s, tasksPath))
            ids << request.body->get(u"clientMutationId"_s).toString();
        return ids;
    }

    // The same input each time, so repeated calls count as the same create. The blanks are there
    // to show that title and description are trimmed.
    void createShop()
    {
        wait(repository.createTask(PartnerSharedTaskAssignment::me, u" list "_s, std::nullopt, u"  Shop "_s));
    }
};

// `retryable` is what decides in these tests whether a create is tried a second time; the code "x"
// is the same for all and not looked at.
std::exception_ptr sharedFailure(NetworkFailureKind kind, int status, bool retryable)
{
    return testing::networkFailure(kind, u"x"_s, status, retryable);
}

TEST_F(PartnerSharedRepositoryTest, ARetriedCreateSendsOneMutationIdTwice_AndBodyInOrder)
{
    testing::FakeApiClient::Answer timeout;
    // A timeout has no status, because no answer came. The server may still have kept the object,
    // which is why the second attempt has to be recognisable as the same create.
    timeout.failure = testing::networkFailure(NetworkFailureKind::timeout, u"network_timeout"_s, std::nullopt, true);
    // Answers are used in the order they are scripted: the first attempt times out, the second
    // gets the task.
    api->script(u"POST"_s, tasksPath, timeout);
    api->scriptBody(u"POST"_s, tasksPath, sharedTaskWith(QString()));

    createShop();
    const QStringList ids = sentMutationIds();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[0], ids[1]);
    // Once a create has succeeded its id is forgotten, so a later create with equal text is a new
    // object.
    EXPECT_TRUE(repository.pendingClientMutationIds().isEmpty());
    const Value body = *api->requestsTo(u"POST"_s, tasksPath).first().body;
    QStringList keys;
    for (const Value &key : body.toMap().keys())
        keys << key.toString();
    // The order of the keys is checked too. Both dates are present although none was given, and
    // the mutation id comes last.
    EXPECT_EQ(keys, (QStringList{u"title"_s, u"description"_s, u"assignment"_s, u"scheduledAt"_s, u"dueAt"_s,
                                 u"clientMutationId"_s}));
    EXPECT_EQ(body.get(u"title"_s), Value(u"Shop"_s));
    // A date that is not set is sent as null and not left out.
    EXPECT_TRUE(body.get(u"dueAt"_s).isNull());
}

TEST_F(PartnerSharedRepositoryTest, TwoFailedAttemptsKeepTheId_AChangedFieldGetsANewOne)
{
    // This one failure answers every attempt on the route: two calls with two attempts each make
    // the four requests counted below.
    api->scriptFailure(u"POST"_s, tasksPath, sharedFailure(NetworkFailureKind::noConnection, 0, true));
    EXPECT_THROW(createShop(), NetworkException);
    EXPECT_THROW(createShop(), NetworkException);
    QStringList ids = sentMutationIds();
    ASSERT_EQ(ids.size(), 4);
    // The id outlives the failed call. When the user tries again the server can tell that it is
    // the same create, even if an earlier attempt did get through.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 1);
    EXPECT_EQ(repository.pendingClientMutationIds().size(), 1);

    // The description has no blanks this time but equals the trimmed one, so the title is the one
    // real difference.
    EXPECT_THROW(wait(repository.createTask(PartnerSharedTaskAssignment::me, u"list"_s, std::nullopt, u"Shops"_s)),
                 NetworkException);
    ids = sentMutationIds();
    EXPECT_NE(ids.last(), ids.first());
    // The kind is part of the key.
    api->scriptFailure(u"POST"_s, u"/api/v1/partner/shared/goals"_s,
                       sharedFailure(NetworkFailureKind::noConnection, 0, true));
    // Title and description are those of the failed task. If the kind were not part of the key,
    // the goal would go out under the task's id.
    EXPECT_THROW(wait(repository.createGoal(u"Shop"_s, u"list"_s, std::nullopt)), NetworkException);
    const QString goalId = api->requests().last().body->get(u"clientMutationId"_s).toString();
    EXPECT_NE(goalId, ids.first());
    EXPECT_NE(goalId, ids.last());
}

TEST_F(PartnerSharedRepositoryTest, RefusedOrUnreadableCreatesAreNotRetried_AndLeaveNoEntry)
{
    // The server has given its answer, and sending the same body again would not change it. So
    // there is one attempt, and the entry is dropped.
    for (const int status : {400, 422}) {
        freshServer();
        api->scriptFailure(u"POST"_s, tasksPath, sharedFailure(NetworkFailureKind::validation, status, false));
        EXPECT_THROW(createShop(), NetworkException);
        EXPECT_EQ(sentMutationIds().size(), 1);
        EXPECT_TRUE(repository.pendingClientMutationIds().isEmpty());
    }
    freshServer();
    // The answer is a success with most of the task missing. It counts as malformed and is not
    // sent again.
    api->scriptBody(u"POST"_s, tasksPath, parseJson(u"{\"id\":\"t\"}"_s));
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { createShop(); }).kind(),
              NetworkFailureKind::malformedResponse);
    EXPECT_EQ(sentMutationIds().size(), 1);
    EXPECT_TRUE(repository.pendingClientMutationIds().isEmpty());
}

TEST_F(PartnerSharedRepositoryTest, DeletesOfWhatIsGoneAreDone_AStaleOneFails)
{
    const PartnerSharedTask task = PartnerSharedLifeModels::task(sharedTaskWith(QString()));
    // 404 on a delete means the task is already gone, which is what the caller wanted, so the call
    // ends without an error.
    api->scriptFailure(u"DELETE"_s, tasksPath + u"/t1"_s, sharedFailure(NetworkFailureKind::notFound, 404, false));
    EXPECT_NO_THROW(wait(repository.deleteTask(task)));
    // The delete carries the revision of the copy it was given, 3 in the JSON, so the server can
    // notice a stale one.
    EXPECT_EQ(api->requests().last().queryParameters.first().second, Value(qint64(3)));
    freshServer();
    // 409 means the task still exists but has changed since it was read. Hiding that would let the
    // caller believe it was deleted.
    api->scriptFailure(u"DELETE"_s, tasksPath + u"/t1"_s, sharedFailure(NetworkFailureKind::conflict, 409, false));
    EXPECT_THROW(wait(repository.deleteTask(task)), NetworkException);
}

TEST_F(PartnerSharedRepositoryTest, TheSharedDayOfTheLocalDate_NoneWhenTheServerHasNoDay)
{
    const QString todayPath = u"/api/v1/partner/shared/today"_s;
    api->scriptBody(u"GET"_s, todayPath,
                    parseJson(u"{\"spaceId\":\"s\",\"partnerDisplayName\":\"Sara\",\"tasks\":[],\"events\":[]}"_s));
    // Late in the evening on purpose: in many time zones 23:30 local time is already another date
    // in UTC, and the request must still cover the local one.
    const std::optional<PartnerSharedToday> today = wait(repository.getToday(DateTime::local(2025, 3, 21, 23, 30)));
    ASSERT_TRUE(today);
    EXPECT_EQ(today->partnerDisplayName, u"Sara"_s);
    const HttpRequest asked = api->requests().last();
    // The range runs from local midnight to 24 hours later, and it is turned to UTC only after the
    // local date has been cut out.
    EXPECT_EQ(asked.queryParameters.at(0).second, Value(DateTime::local(2025, 3, 21).toUtc().toIso8601String()));
    EXPECT_EQ(asked.queryParameters.at(1).second,
              Value(DateTime::local(2025, 3, 21).add(std::chrono::hours(24)).toUtc().toIso8601String()));

    // Both refusals stand for "no shared day" and give an empty result.
    for (const auto &[kind, status] :
         {std::pair{NetworkFailureKind::notFound, 404}, std::pair{NetworkFailureKind::conflict, 409}}) {
        freshServer();
        api->scriptFailure(u"GET"_s, todayPath, sharedFailure(kind, status, false));
        EXPECT_FALSE(wait(repository.getToday(DateTime::local(2025, 3, 21))));
    }
    freshServer();
    // A server error must stay an error, or a passing fault would look like a missing day.
    api->scriptFailure(u"GET"_s, todayPath, sharedFailure(NetworkFailureKind::server, 500, true));
    EXPECT_THROW(wait(repository.getToday(DateTime::local(2025, 3, 21))), NetworkException);
}

TEST_F(PartnerSharedRepositoryTest, TogglingADaySendsTheOppositeOfMyOwnCheckIn_AStatusNoteTrimmed)
{
    // Only the fields the toggle needs are set: the id for the path and the revision for the body.
    PartnerSharedHabit habit{.id = u"h"_s, .revision = 4};
    const DateTime day = DateTime::local(2025, 3, 21, 9);
    // The entry is stored under the key of the local date, the same key the toggle looks up.
    habit.completionDays.insert(PartnerSharedHabit::dayKey(day), {.me = true, .partner = false});
    const QString completionPath = u"/api/v1/partner/shared/habits/h/completion"_s;
    api->scriptBody(u"PUT"_s, completionPath, parseJson(habitHead + times + u"}"_s));
    wait(repository.toggleHabitDay(habit, day));
    // The next day has no entry, which counts as not done, so this call has to send true where the
    // first one sends false.
    wait(repository.toggleHabitDay(habit, day.add(std::chrono::hours(24))));
    const QList<HttpRequest> sent = api->requestsTo(u"PUT"_s, completionPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].body->get(u"completed"_s), Value(false));
    EXPECT_EQ(sent[0].body->get(u"day"_s), Value(u"2025-03-21"_s));
    // The revision of the habit that was passed in goes along, so a toggle based on an old copy
    // can be refused.
    EXPECT_EQ(sent[0].body->get(u"expectedRevision"_s), Value(qint64(4)));
    EXPECT_EQ(sent[1].body->get(u"completed"_s), Value(true));

    api->scriptBody(u"POST"_s, u"/api/v1/partner/shared/statuses"_s,
                    parseJson(u"{\"id\":\"s\",\"kind\":\"busy\",\"isMine\":true,\"expiresAt\":\"2025-01-01T21:00:00Z\","
                              u"\"revision\":1,"_s
                              + times + u"}"_s));
    // A note of blanks goes out as an empty string and not as null, and the 720 minutes are passed
    // on unchanged.
    wait(repository.setStatus(720, PartnerSharedStatusKind::wantTalk, u"   "_s));
    const Value status = *api->requests().last().body;
    EXPECT_EQ(status.get(u"kind"_s), Value(u"want_talk"_s));
    EXPECT_EQ(status.get(u"note"_s), Value(u""_s));
    EXPECT_EQ(status.get(u"durationMinutes"_s), Value(qint64(720)));
}

} // namespace
} // namespace vevuvi
