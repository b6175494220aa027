/*
 * Checks the notification data source from both ends: how server JSON becomes registrations and
 * preferences, and which requests the calls send through a fake API client. Registrations are
 * decoded strictly and preferences leniently, so the two are tested with opposite expectations.
 * Arguments must be refused before a request exists, while unusable answers come out as network
 * exceptions. The last test covers the push services that deliver nothing.
 */
#include "core/notification_session/vevuvi_notification_remote_data_source.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/notification_session/firebase_push_notification_service.h"
#include "core/notification_session/push_notifications_disabled_service.h"

#include "support/expect_throws.h"
#include "support/network/fake_api_client.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::FakeApiClient;

const QString devicesPath = u"/api/v1/notifications/devices"_s;
const QString preferencesPath = u"/api/v1/notifications/preferences"_s;

// A valid answer that tests copy and then spoil in one place. It is untidy on purpose: the id has
// spaces around it, lastSeenAt has an offset, and disabledAt is no time at all, which must not
// make decoding fail.
ValueMap registrationJson()
{
    return ValueMap{
        {u"registrationId"_s, u" reg-1 "_s},
        {u"platform"_s, u"web"_s},
        {u"provider"_s, u"fcm"_s},
        {u"enabled"_s, true},
        {u"lastSeenAt"_s, u"2024-03-20T12:00:00+03:30"_s},
        {u"createdAt"_s, u"2024-03-01T10:00:00Z"_s},
        {u"disabledAt"_s, u"not a time"_s},
    };
}

TEST(NotificationDeviceRegistration, FromJson_KeepsTrimmedTextsAndUtcTime)
{
    const NotificationDeviceRegistration registration = NotificationDeviceRegistration::fromJson(registrationJson());
    EXPECT_EQ(registration.registrationId, u"reg-1"_s);
    EXPECT_EQ(registration.platform, u"web"_s);
    EXPECT_EQ(registration.provider, u"fcm"_s);
    EXPECT_TRUE(registration.enabled);
    // 12:00 at +03:30 is 08:30 in UTC; the offset is applied, not cut off.
    EXPECT_EQ(registration.lastSeenAt, DateTime::utc(2024, 3, 20, 8, 30));
    // Compared as a list, so the order of the keys counts as well. createdAt is required when
    // decoding but is not part of the secure form.
    EXPECT_EQ(registration.toSecureJson(u"user-1"_s).keys(), (ValueList{u"registrationId"_s, u"userId"_s, u"platform"_s,
                                                                        u"provider"_s, u"enabled"_s, u"lastSeenAt"_s}));
    EXPECT_EQ(registration.toSecureJson(u"user-1"_s).value(u"lastSeenAt"_s), Value(u"2024-03-20T08:30:00.000Z"_s));

    // Only a real boolean true enables the device. The text "true", the number 1 and null all read
    // as false and raise no error.
    for (const Value &notTrue : {Value(u"true"_s), Value(1), Value()}) {
        ValueMap json = registrationJson();
        json.insert(u"enabled"_s, notTrue);
        EXPECT_FALSE(NotificationDeviceRegistration::fromJson(json).enabled) << notTrue.debugString().toStdString();
    }
    // A number is accepted as an id and turned into text, whereas an object in the same place is
    // refused in the next test.
    ValueMap numericId = registrationJson();
    numericId.insert(u"registrationId"_s, 42);
    EXPECT_EQ(NotificationDeviceRegistration::fromJson(numericId).registrationId, u"42"_s);
}

// The first bad field decides the message. Two cases spoil two fields at once to fix that order:
// platform is reported before provider, and lastSeenAt before createdAt.
TEST(NotificationDeviceRegistration, FromJson_RefusesMissingTextsAndBadTimesInOrder)
{
    struct Case {
        const char *name;
        std::function<void(ValueMap &)> change;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no id", [](ValueMap &j) { j.remove(u"registrationId"_s); },
         u"Notification response is missing \"registrationId\"."_s},
        {"blank id", [](ValueMap &j) { j.insert(u"registrationId"_s, u"  "_s); },
         u"Notification response is missing \"registrationId\"."_s},
        {"id is an object", [](ValueMap &j) { j.insert(u"registrationId"_s, ValueMap{}); },
         u"Notification response is missing \"registrationId\"."_s},
        {"blank platform and no provider",
         [](ValueMap &j) {
             j.insert(u"platform"_s, u""_s);
             j.remove(u"provider"_s);
         },
         u"Notification response is missing \"platform\"."_s},
        {"null provider", [](ValueMap &j) { j.insert(u"provider"_s, Value()); },
         u"Notification response is missing \"provider\"."_s},
        {"bad last seen and no created",
         [](ValueMap &j) {
             // Well formed but not a real date: February 2024 has 29 days. The parser must refuse
             // it and not roll over into March.
             j.insert(u"lastSeenAt"_s, u"2024-02-30T10:00:00Z"_s);
             j.remove(u"createdAt"_s);
         },
         u"Notification response has invalid \"lastSeenAt\"."_s},
        {"last seen as a number", [](ValueMap &j) { j.insert(u"lastSeenAt"_s, 1710923400); },
         u"Notification response has invalid \"lastSeenAt\"."_s},
        {"no created", [](ValueMap &j) { j.remove(u"createdAt"_s); },
         u"Notification response has invalid \"createdAt\"."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one change cannot leak into the next.
        ValueMap json = registrationJson();
        c.change(json);
        const FormatError error = expectThrows<FormatError>([&] { NotificationDeviceRegistration::fromJson(json); });
        EXPECT_EQ(error.message(), c.message);
    }
}

// Nothing here throws. Missing or wrongly typed flags become false, absent texts become nullopt,
// and a missing or unreadable updatedAt becomes the start of 1970.
TEST(NotificationServerPreferences, FromJson_IsLenient)
{
    const NotificationServerPreferences empty = NotificationServerPreferences::fromJson(ValueMap{});
    EXPECT_FALSE(empty.pushEnabled);
    EXPECT_FALSE(empty.quietHoursEnabled);
    EXPECT_EQ(empty.timezone, std::nullopt);
    EXPECT_TRUE(empty.categories.isEmpty());
    EXPECT_EQ(empty.updatedAt, DateTime::utc(1970));

    const NotificationServerPreferences read = NotificationServerPreferences::fromJson(ValueMap{
        {u"pushEnabled"_s, u"true"_s},
        {u"quietHoursEnabled"_s, true},
        {u"timezone"_s, u"Asia/Tehran"_s},
        {u"quietStartLocal"_s, u"22:00"_s},
        {u"quietEndLocal"_s, Value()},
        {u"categories"_s, ValueMap{{u"tasks"_s, true}, {u"habits"_s, u"yes"_s}}},
        {u"updatedAt"_s, u"yesterday"_s},
    });
    EXPECT_FALSE(read.pushEnabled);
    EXPECT_TRUE(read.quietHoursEnabled);
    EXPECT_EQ(read.timezone, std::optional(u"Asia/Tehran"_s));
    EXPECT_EQ(read.quietStartLocal, std::optional(u"22:00"_s));
    EXPECT_EQ(read.quietEndLocal, std::nullopt);
    // A category with a non-boolean value keeps its key and reads as off; "yes" does not switch
    // habits on, and the entry is not dropped.
    EXPECT_EQ(read.categories, (QMap<QString, bool>{{u"tasks"_s, true}, {u"habits"_s, false}}));
    EXPECT_EQ(read.updatedAt, DateTime::utc(1970));

    // A list in place of the map counts as no categories.
    EXPECT_TRUE(
        NotificationServerPreferences::fromJson(ValueMap{{u"categories"_s, ValueList{1}}}).categories.isEmpty());
}

class VevuviNotificationRemoteDataSourceTest : public ::testing::Test {
protected:
    // Must stay above remote, which is built from it: members are initialised in the order of
    // declaration.
    std::shared_ptr<FakeApiClient> api = std::make_shared<FakeApiClient>();
    VevuviNotificationRemoteDataSource remote{api};
};

// The token is trimmed, and the platform is trimmed and put in lower case, so " WEB " is sent as
// "web". The provider is not an argument; the data source adds "fcm" itself.
TEST_F(VevuviNotificationRemoteDataSourceTest, RegisterFcmToken_PostsTheNormalisedRequest)
{
    api->scriptBody(u"POST"_s, devicesPath, registrationJson());
    const NotificationDeviceRegistration registration =
        testing::waitFor(remote.registerFcmToken(u"  token-0123456789abcdefgh  "_s, u" WEB "_s));

    ASSERT_EQ(api->requests().size(), 1);
    const HttpRequest &request = api->requests().first();
    EXPECT_EQ(request.method, u"POST"_s);
    EXPECT_EQ(request.path, devicesPath);
    // Guards the dereference of the optional body below.
    ASSERT_TRUE(request.body.has_value());
    // Compares the order of the keys too, so reordering the fields of the request body breaks this
    // test.
    EXPECT_TRUE(request.body->toMap().equalsInOrder(
        ValueMap{{u"platform"_s, u"web"_s}, {u"provider"_s, u"fcm"_s}, {u"token"_s, u"token-0123456789abcdefgh"_s}}));
    EXPECT_EQ(registration.registrationId, u"reg-1"_s);
}

// Covers answers that are not a map and a map without a required field. The FormatError that
// fromJson() throws for the latter must not reach the caller: both kinds end as the same
// malformed_response, which is not retryable.
TEST_F(VevuviNotificationRemoteDataSourceTest, RegisterFcmToken_MalformedAnswersFailAsMalformedResponse)
{
    ValueMap missingProvider = registrationJson();
    missingProvider.remove(u"provider"_s);
    for (const Value &answer : {Value(), Value(ValueList{}), Value(u"ok"_s), Value(missingProvider)}) {
        SCOPED_TRACE(answer.debugString().toStdString());
        // Each round gets its own client with a single scripted answer. The fixture's remote was
        // built with the earlier client, hence the local source.
        api = std::make_shared<FakeApiClient>();
        VevuviNotificationRemoteDataSource source(api);
        api->scriptBody(u"POST"_s, devicesPath, answer);
        const NetworkException error = expectThrows<NetworkException>(
            [&] { testing::waitFor(source.registerFcmToken(u"token-0123456789abcdefgh"_s, u"android"_s)); });
        EXPECT_EQ(error.code(), u"malformed_response"_s);
        EXPECT_EQ(error.kind(), NetworkFailureKind::malformedResponse);
        EXPECT_FALSE(error.isRetryable());
    }
}

TEST_F(VevuviNotificationRemoteDataSourceTest, InvalidArguments_FailBeforeAnyRequest)
{
    struct Case {
        const char *name;
        std::function<void()> call;
        QString argument;
        QString message;
        Value invalidValue;
    };
    // The token has 21 characters as passed but 19 once trimmed, so this case shows that the
    // length is measured after trimming. The error still carries the value as the caller gave it,
    // spaces included.
    const std::vector<Case> cases = {
        {"token of 19 characters after trimming",
         [&] { testing::waitFor(remote.registerFcmToken(u" 0123456789012345678 "_s, u"web"_s)); }, u"token"_s,
         u"FCM token is invalid."_s, Value(u" 0123456789012345678 "_s)},
        {"platform ios", [&] { testing::waitFor(remote.registerFcmToken(u"token-0123456789abcdefgh"_s, u"ios"_s)); },
         u"platform"_s, u"FCM platform must be android or web."_s, Value(u"ios"_s)},
        {"blank registration id", [&] { testing::waitFor(remote.unregisterDevice(u"  "_s)); }, u"registrationId"_s,
         u"Must not be blank."_s, Value(u"  "_s)},
        {"blank zone",
         [&] { testing::waitFor(remote.updatePreferences({}, true, false, std::nullopt, std::nullopt, u" "_s)); },
         u"timezoneName"_s, u"Must not be blank."_s, Value(u" "_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The wait belongs inside the call, because an exception thrown in a coroutine surfaces
        // only when its task is awaited.
        const ArgumentValueError error = expectThrows<ArgumentValueError>(c.call);
        EXPECT_EQ(error.name(), c.argument);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(error.invalidValue(), c.invalidValue);
    }
    // One check for all cases: no refused argument has reached the client.
    EXPECT_TRUE(api->requests().isEmpty());
}

// The id is trimmed and then percent-encoded as a single path segment. Its slash becomes %2F, so
// it cannot split the path, the space becomes %20, and the letter س becomes its UTF-8 bytes D8 B3.
// A text body on a 204 must not disturb the call.
TEST_F(VevuviNotificationRemoteDataSourceTest, UnregisterDevice_DeletesTheEncodedPathWithoutReadingTheAnswer)
{
    api->scriptBody(u"DELETE"_s, devicesPath + u"/a%2Fb%20%D8%B3"_s, Value(u"anything"_s), 204);
    testing::waitFor(remote.unregisterDevice(u" a/b س "_s));
    ASSERT_EQ(api->requests().size(), 1);
    EXPECT_EQ(api->requests().first().method, u"DELETE"_s);
    EXPECT_EQ(api->requests().first().path, devicesPath + u"/a%2Fb%20%D8%B3"_s);
}

TEST_F(VevuviNotificationRemoteDataSourceTest, UpdatePreferences_PutsTheBodyAndDecodesTheAnswer)
{
    // The answer differs from the request, so the checks at the end can tell decoded server data
    // from an echo of the arguments.
    api->scriptBody(u"PUT"_s, preferencesPath, ValueMap{{u"pushEnabled"_s, true}, {u"timezone"_s, u"UTC"_s}});
    const NotificationServerPreferences answer = testing::waitFor(
        remote.updatePreferences({{u"tasks"_s, true}}, true, true, u"22:00"_s, std::nullopt, u" UTC "_s));

    const ValueMap body = api->requests().first().body->toMap();
    // The missing end of the quiet hours is sent as an explicit null, not left out, and the zone
    // is trimmed.
    EXPECT_TRUE(body.equalsInOrder(ValueMap{{u"pushEnabled"_s, true},
                                            {u"timezone"_s, u"UTC"_s},
                                            {u"quietHoursEnabled"_s, true},
                                            {u"quietStartLocal"_s, u"22:00"_s},
                                            {u"quietEndLocal"_s, Value()},
                                            {u"categories"_s, ValueMap{{u"tasks"_s, true}}}}));
    EXPECT_TRUE(answer.pushEnabled);
    EXPECT_EQ(answer.timezone, std::optional(u"UTC"_s));
}

// Callers may use either service like a working one: every call completes and yields nothing. They
// differ in their streams, which end for the disabled service but stay open for the inactive one
// until it is disposed.
TEST(PushNotificationServices, InactiveAndDisabledServices_NeverYieldAnything)
{
    FirebasePushNotificationService inactive;
    PushNotificationsDisabledService disabled;
    EXPECT_EQ(inactive.availability(), PushNotificationAvailability::unavailable);
    EXPECT_EQ(disabled.availability(), PushNotificationAvailability::disabled);

    for (PushNotificationService *service :
         {static_cast<PushNotificationService *>(&inactive), static_cast<PushNotificationService *>(&disabled)}) {
        testing::waitFor(service->initialize());
        EXPECT_EQ(testing::waitFor(service->currentDeviceToken()), std::nullopt);
        EXPECT_EQ(service->registrationPlatform(), std::nullopt);
        EXPECT_EQ(testing::waitFor(service->initialPayload()), std::nullopt);
        testing::waitFor(service->clearDeviceToken());
    }

    int events = 0;
    int inactiveDone = 0;
    int disabledDone = 0;
    // Takes any arguments, so one counter serves the token, message and tap callbacks alike.
    const auto count = [&](auto &&...) { ++events; };
    Subscription inactiveTokens = inactive.tokenChanges(count, [&] { ++inactiveDone; });
    Subscription inactiveMessages = inactive.messages(count, [&] { ++inactiveDone; });
    Subscription inactiveTaps = inactive.taps(count, [&] { ++inactiveDone; });
    Subscription disabledTokens = disabled.tokenChanges(count, [&] { ++disabledDone; });
    Subscription disabledTaps = disabled.taps(count, [&] { ++disabledDone; });
    // Lets queued callbacks run first; otherwise a count of 0 could merely mean that the end had
    // not been delivered yet.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(inactiveDone, 0) << "the inactive streams stay open until dispose";
    // Two subscriptions were made on the disabled service, and each has ended once.
    EXPECT_EQ(disabledDone, 2) << "the disabled streams are empty";

    // Disposing twice must be harmless: the count of 3 below is one end for each subscription, not
    // two.
    testing::waitFor(inactive.dispose());
    testing::waitFor(inactive.dispose());
    EXPECT_EQ(inactiveDone, 3);
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace vevuvi
