/*
 * Covers the notification payload in its three ways in (stored text, a parsed JSON map and remote
 * push data) and the registry that hands payloads to observers. Stored text and JSON are read
 * leniently, with defaults for unusable fields, while remote data is narrowed to a list of
 * destinations and checked ids. The registry tests use RecordingObserver, whose instances share
 * one log, so the order of entries shows who was called and when.
 */
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_payload_observer.h"
#include "core/notifications/notification_payload_observer_registry.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"

#include "support/wait_for.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the payload's own
// namespace. Moved into the unnamed namespace below, it would be missed and failures would no
// longer show the JSON.
void PrintTo(const NotificationPayload &payload, std::ostream *os)
{
    *os << payload.encode().toStdString();
}

namespace {

const QString uuid4 = u"3f2b8c1e-9d4a-4b7e-a1c2-5e6f7a8b9c0d"_s;
const QString uuid4Upper = u"3F2B8C1E-9D4A-4B7E-B1C2-5E6F7A8B9C0D"_s;
// Differs from uuid4 in the version digit alone (7 for 4 at the start of the third group), so a
// refusal can be put down to the version check.
const QString uuid7 = u"3f2b8c1e-9d4a-7b7e-a1c2-5e6f7a8b9c0d"_s;

TEST(NotificationPayload_Json, FullPayload_EncodesKeysInOrderAndRoundTrips)
{
    // Inserted in an order that is not alphabetical, so a map that sorts its keys would fail both
    // the text comparison and the key comparison below.
    ValueMap data;
    data.insert(u"scheduledAt"_s, u"2024-03-21T08:00:00.000"_s);
    data.insert(u"count"_s, 3);
    data.insert(u"ratio"_s, 2.0);
    const NotificationPayload payload(u"/habits/h1"_s,
                                      {.version = 2, .entityType = u"habit"_s, .entityId = u"h1"_s, .data = data});

    // The double is written as 2.0 and not 2. That keeps its type through the round trip, which
    // isDouble() confirms at the end.
    EXPECT_EQ(payload.encode(),
              uR"({"version":2,"route":"/habits/h1","action":"open","entityType":"habit","entityId":"h1",)"
              uR"("data":{"scheduledAt":"2024-03-21T08:00:00.000","count":3,"ratio":2.0}})"_s);

    const std::optional<NotificationPayload> decoded = NotificationPayload::tryDecode(payload.encode());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, payload);
    EXPECT_EQ(decoded->data().keys(), data.keys());
    EXPECT_TRUE(decoded->data().value(u"ratio"_s).isDouble());
}

TEST(NotificationPayload_Json, OptionalKeys_LeftOutWhenUnsetOrEmpty)
{
    const NotificationPayload payload(u"/nightly-review"_s);
    // Unset type and id and an empty data map leave no key behind, not even a null one.
    EXPECT_EQ(payload.toJson().keys(), (ValueList{u"version"_s, u"route"_s, u"action"_s}));
    EXPECT_EQ(payload.encode(), uR"({"version":1,"route":"/nightly-review","action":"open"})"_s);
    // Comparing an optional with a plain value also fails when the optional is empty, so this
    // needs no separate check for a failed decode.
    EXPECT_EQ(NotificationPayload::tryDecode(payload.encode()), payload);

    // The two entity fields are independent: an id without a type is still written.
    const NotificationPayload onlyId(u"/x"_s, {.entityId = u"7"_s});
    EXPECT_EQ(onlyId.toJson().keys(), (ValueList{u"version"_s, u"route"_s, u"action"_s, u"entityId"_s}));
}

TEST(NotificationPayload_Json, NonTextDataKeys_BecomeText)
{
    ValueMap data;
    // An integer key is turned into "42" as the payload is built, since JSON object keys can only
    // be strings. Encoding then has nothing left to reject.
    data.insert(42, u"answer"_s);
    const NotificationPayload payload(u"/"_s, {.data = data});
    EXPECT_EQ(payload.data().keys(), ValueList{u"42"_s});
    EXPECT_NO_THROW(payload.encode());
}

// One input for tryDecode(). The name becomes the suffix of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct DecodeCase {
    const char *name;
    std::optional<QString> text;
    std::optional<QString> route; // nullopt: no payload expected
};

class NotificationPayloadTryDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(NotificationPayloadTryDecodeTest, GivesPayloadOrNothing)
{
    const std::optional<NotificationPayload> decoded = NotificationPayload::tryDecode(GetParam().text);
    // Cases without an expected route must give no payload at all, and the return keeps the checks
    // below from reading an empty optional.
    if (!GetParam().route) {
        EXPECT_FALSE(decoded.has_value());
        return;
    }
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->route(), *GetParam().route);
}

// Text that is missing, blank, malformed or not a JSON object gives nothing. Any object is
// accepted, even {}: a missing or null route becomes "/" and the number 5 becomes "5". Whitespace
// around the object is ignored.
INSTANTIATE_TEST_SUITE_P(
    EdgeInputs, NotificationPayloadTryDecodeTest,
    ::testing::Values(DecodeCase{"missing", std::nullopt, std::nullopt}, DecodeCase{"empty", u""_s, std::nullopt},
                      DecodeCase{"blank", u"   "_s, std::nullopt}, DecodeCase{"array", u"[1,2]"_s, std::nullopt},
                      DecodeCase{"truncated", u"{"_s, std::nullopt}, DecodeCase{"null", u"null"_s, std::nullopt},
                      DecodeCase{"notJson", u"not json"_s, std::nullopt},
                      DecodeCase{"string", u"\"x\""_s, std::nullopt}, DecodeCase{"emptyObject", u"{}"_s, u"/"_s},
                      DecodeCase{"nullRoute", uR"({"route":null})"_s, u"/"_s},
                      DecodeCase{"numberRoute", uR"({"route":5})"_s, u"5"_s},
                      DecodeCase{"padded", u"  {\"route\":\"today\"}\n"_s, u"today"_s}),
    [](const ::testing::TestParamInfo<DecodeCase> &info) { return info.param.name; });

TEST(NotificationPayload_Decode, EmptyObject_GivesDefaults)
{
    const std::optional<NotificationPayload> decoded = NotificationPayload::tryDecode(u"{}"_s);
    ASSERT_TRUE(decoded);
    // Whole-object equality shows that a decoded {} and a payload built from just the route "/"
    // cannot be told apart. The checks after it pin what those shared defaults are.
    EXPECT_EQ(*decoded, NotificationPayload(u"/"_s));
    EXPECT_EQ(decoded->version(), 1);
    EXPECT_EQ(decoded->action(), u"open"_s);
    EXPECT_FALSE(decoded->entityType());
    EXPECT_FALSE(decoded->entityId());
    EXPECT_TRUE(decoded->data().isEmpty());
}

// One JSON object and the fields expected from it. The text is a UTF-16 literal, which lives for
// the whole run and ends in a zero, as fromUtf16() needs when it is given no length.
struct FromJsonCase {
    const char *name;
    const char16_t *json;
    qint64 version;
    std::optional<QString> entityId;
    int dataSize;
};

class NotificationPayloadFromJsonTest : public ::testing::TestWithParam<FromJsonCase> {};

TEST_P(NotificationPayloadFromJsonTest, ReadsLeniently)
{
    const NotificationPayload payload =
        NotificationPayload::fromJson(parseJson(QString::fromUtf16(GetParam().json)).toMap());
    EXPECT_EQ(payload.version(), GetParam().version);
    EXPECT_EQ(payload.entityId(), GetParam().entityId);
    EXPECT_EQ(payload.data().size(), GetParam().dataSize);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NotificationPayloadFromJsonTest,
    ::testing::Values(FromJsonCase{"versionText", uR"({"version":"7"})", 7, std::nullopt, 0},
                      FromJsonCase{"versionTextPadded", uR"({"version":" 12 "})", 12, std::nullopt, 0},
                      FromJsonCase{"versionWord", uR"({"version":"x"})", 1, std::nullopt, 0},
                      FromJsonCase{"versionMissing", uR"({})", 1, std::nullopt, 0},
                      FromJsonCase{"versionDouble", uR"({"version":7.0})", 1, std::nullopt, 0},
                      FromJsonCase{"versionNull", uR"({"version":null})", 1, std::nullopt, 0},
                      FromJsonCase{"numericEntityId", uR"({"entityId":42})", 1, u"42"_s, 0},
                      FromJsonCase{"nullEntityId", uR"({"entityId":null})", 1, std::nullopt, 0},
                      FromJsonCase{"dataList", uR"({"data":[1,2]})", 1, std::nullopt, 0},
                      FromJsonCase{"dataMap", uR"({"data":{"a":1,"b":[true]}})", 1, std::nullopt, 2}),
    [](const ::testing::TestParamInfo<FromJsonCase> &info) { return info.param.name; });

// Push data as a map, with the route and entity that may come out of it. Unset type and id mean
// the payload must name no entity.
struct RemoteCase {
    const char *name;
    ValueMap data;
    QString route;
    std::optional<QString> entityType;
    std::optional<QString> entityId;
};

class NotificationPayloadRemoteTest : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(NotificationPayloadRemoteTest, AllowListAndIdCheck)
{
    const NotificationPayload payload = NotificationPayload::fromUntrustedRemoteData(GetParam().data);
    EXPECT_EQ(payload.route(), GetParam().route);
    EXPECT_EQ(payload.entityType(), GetParam().entityType);
    EXPECT_EQ(payload.entityId(), GetParam().entityId);
    // These hold for every case: whatever the push carries, action and version keep their defaults
    // and none of its entries are copied into data.
    EXPECT_EQ(payload.action(), u"open"_s);
    EXPECT_EQ(payload.version(), 1);
    EXPECT_TRUE(payload.data().isEmpty());
}

// The destination is trimmed and matched without regard to case (" TASK " gives task). If it is
// null, route is read in its place, and anything outside the list leads to today. Ids are trimmed
// but keep their case. A null taskId gives way to entityId, whereas a bad one such as "x" does
// not. A task without a usable id falls back to today, but support keeps its route and just loses
// the entity.
INSTANTIATE_TEST_SUITE_P(
    PushData, NotificationPayloadRemoteTest,
    ::testing::Values(
        RemoteCase{
            "paddedUpperTask", {{u"destination"_s, u" TASK "_s}, {u"taskId"_s, uuid4}}, u"task"_s, u"task"_s, uuid4},
        RemoteCase{"upperCaseIdKept",
                   {{u"destination"_s, u"habit"_s}, {u"habitId"_s, uuid4Upper}},
                   u"habit"_s,
                   u"habit"_s,
                   uuid4Upper},
        RemoteCase{"paddedId",
                   {{u"destination"_s, u"goal"_s}, {u"goalId"_s, u"  "_s + uuid4 + u" "_s}},
                   u"goal"_s,
                   u"goal"_s,
                   uuid4},
        RemoteCase{"version7Id",
                   {{u"destination"_s, u"task"_s}, {u"taskId"_s, uuid7}},
                   u"today"_s,
                   std::nullopt,
                   std::nullopt},
        RemoteCase{"taskWithoutId", {{u"destination"_s, u"task"_s}}, u"today"_s, std::nullopt, std::nullopt},
        RemoteCase{"taskFromEntityId",
                   {{u"destination"_s, u"task"_s}, {u"taskId"_s, Value()}, {u"entityId"_s, uuid4}},
                   u"task"_s,
                   u"task"_s,
                   uuid4},
        RemoteCase{"badSpecificIdNotReplaced",
                   {{u"destination"_s, u"task"_s}, {u"taskId"_s, u"x"_s}, {u"entityId"_s, uuid4}},
                   u"today"_s,
                   std::nullopt,
                   std::nullopt},
        RemoteCase{"supportFromRoute", {{u"route"_s, u"support"_s}}, u"support"_s, std::nullopt, std::nullopt},
        RemoteCase{"supportTicket",
                   {{u"destination"_s, u"support"_s}, {u"supportTicketId"_s, uuid4}},
                   u"support"_s,
                   u"support_ticket"_s,
                   uuid4},
        RemoteCase{"supportBadId",
                   {{u"destination"_s, u"support"_s}, {u"ticketId"_s, 12}},
                   u"support"_s,
                   std::nullopt,
                   std::nullopt},
        RemoteCase{"profileIgnoresEntityId",
                   {{u"destination"_s, u"profile"_s}, {u"entityId"_s, uuid4}},
                   u"profile"_s,
                   std::nullopt,
                   std::nullopt},
        RemoteCase{"nullDestinationUsesRoute",
                   {{u"destination"_s, Value()}, {u"route"_s, u"partner"_s}},
                   u"partner"_s,
                   std::nullopt,
                   std::nullopt},
        RemoteCase{"unknownDestination", {{u"destination"_s, u"settings"_s}}, u"today"_s, std::nullopt, std::nullopt},
        RemoteCase{"localPath", {{u"destination"_s, u"/tasks/x"_s}}, u"today"_s, std::nullopt, std::nullopt},
        RemoteCase{"numberDestination", {{u"destination"_s, 5}}, u"today"_s, std::nullopt, std::nullopt},
        RemoteCase{"nothing", {}, u"today"_s, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<RemoteCase> &info) { return info.param.name; });

// Records calls into a shared log; fails or registers another observer when told to.
class RecordingObserver final : public NotificationPayloadObserver {
public:
    // The two failures reach the registry by different ways: atOnce throws out of the call itself,
    // before there is a task to await, and later throws inside the task, where it shows up on
    // awaiting. A registry that guards only one of them fails the test below.
    enum class Failure { none, atOnce, later };

    RecordingObserver(QString name, std::shared_ptr<QStringList> log, Failure failure = Failure::none)
        : _name(std::move(name)), _log(std::move(log)), _failure(failure)
    {
    }

    // Runs in the middle of a walk, after the call is logged and before a failure is raised, so a
    // test can change the registry while it is notifying.
    std::function<void()> onCall;

    QCoro::Task<void> onNotificationTap(NotificationPayload payload) override
    {
        return record(u"tap"_s, std::move(payload));
    }
    QCoro::Task<void> onForegroundNotification(NotificationPayload payload) override
    {
        return record(u"foreground"_s, std::move(payload));
    }

private:
    // A plain function, not a coroutine: it must not gain a co_return or co_await, or the atOnce
    // exception would be stored in the task and no longer thrown from the call.
    QCoro::Task<void> record(QString kind, NotificationPayload payload)
    {
        // Logged first, so observers that fail still leave their entry.
        _log->append(_name + u':' + kind + u':' + payload.route());
        if (onCall)
            onCall();
        if (_failure == Failure::atOnce)
            throw StateError(u"observer failed"_s);
        return run(_failure);
    }

    // Static and given the failure by value, so the suspended coroutine holds no reference to its
    // observer. The timer lives in the coroutine frame and so lasts across the wait. Its 1 ms
    // forces a real trip through the event loop before the task ends or throws.
    static QCoro::Task<void> run(Failure failure)
    {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(1);
        co_await timer;
        if (failure == Failure::later)
            throw StateError(u"observer failed later"_s);
    }

    QString _name;
    std::shared_ptr<QStringList> _log;
    Failure _failure;
};

TEST(NotificationPayloadObserverRegistry_Notify, FailingObservers_DoNotStopTheOthers)
{
    auto log = std::make_shared<QStringList>();
    NotificationPayloadObserverRegistry registry;
    // The failing observers come first on purpose: c is reached only if neither the direct throw
    // nor the one from the task ends the walk.
    registry.registerObserver(std::make_shared<RecordingObserver>(u"a"_s, log, RecordingObserver::Failure::atOnce));
    registry.registerObserver(std::make_shared<RecordingObserver>(u"b"_s, log, RecordingObserver::Failure::later));
    registry.registerObserver(std::make_shared<RecordingObserver>(u"c"_s, log));

    EXPECT_NO_THROW(testing::waitFor(registry.notifyTap(NotificationPayload(u"today"_s))));
    EXPECT_NO_THROW(testing::waitFor(registry.notifyForeground(NotificationPayload(u"support"_s))));

    // Order of registration is order of calling, for both kinds of notification.
    EXPECT_EQ(*log, (QStringList{u"a:tap:today"_s, u"b:tap:today"_s, u"c:tap:today"_s, u"a:foreground:support"_s,
                                 u"b:foreground:support"_s, u"c:foreground:support"_s}));
}

TEST(NotificationPayloadObserverRegistry_Register, SameObserverTwice_CalledOnce)
{
    auto log = std::make_shared<QStringList>();
    NotificationPayloadObserverRegistry registry;
    auto observer = std::make_shared<RecordingObserver>(u"a"_s, log);
    registry.registerObserver(observer);
    registry.registerObserver(observer);
    // A null observer is ignored, as the count of 1 below shows.
    registry.registerObserver(nullptr);

    testing::waitFor(registry.notifyTap(NotificationPayload(u"today"_s)));
    EXPECT_EQ(registry.observerCount(), 1);
    EXPECT_EQ(*log, QStringList{u"a:tap:today"_s});
}

TEST(NotificationPayloadObserverRegistry_Notify, ObserverRegisteredDuringWalk_WaitsForNextPayload)
{
    auto log = std::make_shared<QStringList>();
    NotificationPayloadObserverRegistry registry;
    auto first = std::make_shared<RecordingObserver>(u"a"_s, log);
    auto late = std::make_shared<RecordingObserver>(u"late"_s, log);
    // Runs on both walks, so the second one registers late again. That repeat adds nothing, which
    // is why late:tap:two appears once in the log.
    first->onCall = [&registry, late] { registry.registerObserver(late); };
    registry.registerObserver(first);

    // The registry grows while this walk is under way, yet late must not receive "one". Walking
    // the live list could call it too early or be upset by the list being changed.
    testing::waitFor(registry.notifyTap(NotificationPayload(u"one"_s)));
    testing::waitFor(registry.notifyTap(NotificationPayload(u"two"_s)));
    EXPECT_EQ(*log, (QStringList{u"a:tap:one"_s, u"a:tap:two"_s, u"late:tap:two"_s}));
}

} // namespace
} // namespace vevuvi
