/*
 * Checks that ClientDeviceMetadata gives one stable device id, builds the device headers from it,
 * and that its interceptor adds them to outgoing requests. The id comes from secure storage when a
 * valid one is there; otherwise the uuid service makes one, which is written back before it is
 * used. The tests preset or read the fake storage's entries, then compare its call log and the
 * count of generated ids to tell a load from a reuse. A restart is a second metadata object over
 * the same fakes. The interceptor tests put the same storage behind an HttpClient with a scripted
 * transport, so a storage failure can be followed up to the refused request.
 */
#include "core/network/client_device_metadata.h"
#include "core/network/client_device_metadata_interceptor.h"

#include "support/fake_secure_storage.h"
#include "support/fake_uuid_service.h"
#include "support/network/scripted_http_transport.h"
#include "support/wait_for.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// Must equal the key ClientDeviceMetadata itself uses: the tests preset entries under it and
// compare the logged calls with it.
const QString kKey = u"client_device_id_v1"_s;
// A valid id whose fourth group starts with b; the variant cases further down change just that
// digit.
const QString kStoredId = u"3f2b8c1e-9a4d-4c7e-b1f0-6d5e4c3b2a19"_s;

// Secure storage whose reads finish on a later turn of the event loop, as the real one does.
class SlowSecureStorage : public FakeSecureStorage {
protected:
    // The wait makes the first load suspend, so a second caller can arrive while it is still
    // running. The timer has to be started before it is awaited, because QCoro does not suspend on
    // an inactive timer.
    QCoro::Task<std::optional<QString>> readEntry(QString key) override
    {
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        co_return co_await FakeSecureStorage::readEntry(key);
    }
};

class ClientDeviceMetadataTest : public ::testing::Test {
protected:
    // Each call gives a new object with nothing loaded, over the fixture's shared fakes. Calling
    // it twice in one test therefore acts as an application restart with the stored data intact.
    std::shared_ptr<ClientDeviceMetadata> makeMetadata()
    {
        return std::make_shared<ClientDeviceMetadata>(storage, uuids);
    }

    // GoogleTest builds a new fixture for each test, so entries, scripted failures and counts do
    // not carry over from one test to the next.
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
};

TEST_F(ClientDeviceMetadataTest, FirstRun_CreatesIdOnceAndReusesItAfterRestart)
{
    auto metadata = makeMetadata();
    const QString first = vevuvi::testing::waitFor(metadata->deviceId());
    EXPECT_EQ(first, u"00000000-0000-4000-8000-000000000001"_s);
    EXPECT_EQ(storage->entries.value(kKey), first);
    for (int call = 0; call < 3; ++call) // the kept id survives being handed out
        EXPECT_EQ(vevuvi::testing::waitFor(metadata->deviceId()), first) << call;
    EXPECT_EQ(storage->calls, (QStringList{u"read "_s + kKey, u"write "_s + kKey})); // loaded once

    // The new object has no id in memory, so an equal result can only come from the stored entry.
    // The log grows from read, write to read, write, read.
    auto restarted = makeMetadata();
    EXPECT_EQ(vevuvi::testing::waitFor(restarted->deviceId()), first);
    EXPECT_EQ(uuids->generatedCount(), 1);
    EXPECT_EQ(storage->calls.size(), 3); // one more read, no write
}

TEST_F(ClientDeviceMetadataTest, Headers_AreTheThreeDeviceHeadersInOrder)
{
    storage->entries.insert(kKey, kStoredId);
    // The temporary metadata object lives until the end of the full expression, so it outlasts the
    // wait for its own coroutine.
    const HttpHeaders headers = vevuvi::testing::waitFor(makeMetadata()->headers());
#ifdef Q_OS_WIN
    const QByteArray name = "Vevuvi Windows", platform = "windows";
#else
    const QByteArray name = "Vevuvi Linux", platform = "linux";
#endif
    // Comparing the whole list checks order and count as well as values, so an extra header would
    // fail here too.
    EXPECT_EQ(headers, (HttpHeaders{{"X-Vevuvi-Device-Id", kStoredId.toUtf8()},
                                    {"X-Vevuvi-Device-Name", name},
                                    {"X-Vevuvi-Device-Platform", platform}}));
    EXPECT_EQ(ClientDeviceMetadata::deviceName(), QString::fromUtf8(name));
}

struct StoredCase {
    // Becomes the suffix of the test name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char *name;
    QString stored;
    bool kept; // false: replaced by a new id written back
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredDeviceIdTest : public ClientDeviceMetadataTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredDeviceIdTest, KeepsValidIdsAndReplacesOthers)
{
    const StoredCase &c = GetParam();
    storage->entries.insert(kKey, c.stored);
    const QString id = vevuvi::testing::waitFor(makeMetadata()->deviceId());
    if (c.kept) {
        // The id is trimmed only on the way out: for paddedWithSpaces the caller gets the bare id
        // while the entry keeps its spaces and line break. Letter case is left alone, so upperCase
        // comes back in upper case.
        EXPECT_EQ(id, c.stored.trimmed());
        EXPECT_EQ(storage->entries.value(kKey), c.stored); // not rewritten
        EXPECT_EQ(uuids->generatedCount(), 0);
    } else {
        EXPECT_EQ(id, u"00000000-0000-4000-8000-000000000001"_s);
        EXPECT_EQ(storage->entries.value(kKey), id);
    }
}

// The variant cases differ from the stored id in the first digit of the fourth group: b and 9 are
// kept, c and 7 are replaced. An id in braces or without dashes is replaced as well, although it
// holds the same digits.
INSTANTIATE_TEST_SUITE_P(Cases, StoredDeviceIdTest,
                         ::testing::Values(StoredCase{"canonical", kStoredId, true},
                                           StoredCase{"paddedWithSpaces", u"  "_s + kStoredId + u"\n"_s, true},
                                           StoredCase{"upperCase", kStoredId.toUpper(), true},
                                           StoredCase{"variant9", u"3f2b8c1e-9a4d-4c7e-91f0-6d5e4c3b2a19"_s, true},
                                           StoredCase{"empty", QString(), false}, StoredCase{"blank", u"   "_s, false},
                                           StoredCase{"notAUuid", u"device-1"_s, false},
                                           StoredCase{"nilUuid", u"00000000-0000-0000-0000-000000000000"_s, false},
                                           StoredCase{"variantC", u"3f2b8c1e-9a4d-4c7e-c1f0-6d5e4c3b2a19"_s, false},
                                           StoredCase{"variant7", u"3f2b8c1e-9a4d-4c7e-71f0-6d5e4c3b2a19"_s, false},
                                           StoredCase{"noDashes", u"3f2b8c1e9a4d4c7eb1f06d5e4c3b2a19"_s, false},
                                           StoredCase{"braced", u"{3f2b8c1e-9a4d-4c7e-b1f0-6d5e4c3b2a19}"_s, false},
                                           StoredCase{"notHex", u"3f2b8c1e-9a4d-4c7e-b1f0-6d5e4c3b2a1g"_s, false},
                                           StoredCase{"tooLong", kStoredId + u"0"_s, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClientDeviceMetadataTest, ConcurrentFirstCalls_ShareOneLoad)
{
    auto slow = std::make_shared<SlowSecureStorage>();
    auto metadata = std::make_shared<ClientDeviceMetadata>(slow, uuids);
    // QCoro tasks start running when called, so both calls are under way before either is waited
    // for. The second one meets the first one's unfinished read.
    QCoro::Task<QString> first = metadata->deviceId();
    QCoro::Task<QString> second = metadata->deviceId();
    const QString a = vevuvi::testing::waitFor(first);
    const QString b = vevuvi::testing::waitFor(second);
    EXPECT_EQ(a, b);
    // Two separate loads would log two reads and two writes, and the callers could end up with
    // different ids.
    EXPECT_EQ(slow->calls, (QStringList{u"read "_s + kKey, u"write "_s + kKey}));
    EXPECT_EQ(uuids->generatedCount(), 1);
}

TEST_F(ClientDeviceMetadataTest, FailedLoad_IsNotKeptAndTheNextCallTriesAgain)
{
    auto metadata = makeMetadata();
    storage->failWith(FakeSecureStorage::Operation::read,
                      SecureStorageError(SecureStorageError::Kind::unavailable, u"no secret service"_s));
    EXPECT_THROW(vevuvi::testing::waitFor(metadata->deviceId()), SecureStorageError);

    storage->clearFailures();
    // Reading works again and finds no entry, so a new id is made and the failure now comes from
    // writing it.
    storage->failWith(FakeSecureStorage::Operation::write,
                      SecureStorageError(SecureStorageError::Kind::failed, u"write refused"_s));
    EXPECT_THROW(vevuvi::testing::waitFor(metadata->deviceId()), SecureStorageError); // nothing stored, nothing used

    storage->clearFailures();
    // Had the id from the refused write been kept in memory, the next call would return that one
    // instead of this entry.
    storage->entries.insert(kKey, kStoredId);
    EXPECT_EQ(vevuvi::testing::waitFor(metadata->deviceId()), kStoredId);
}

// The interceptor, in a client over a scripted transport.
class DeviceMetadataInterceptorTest : public ClientDeviceMetadataTest {
protected:
    // The device step is added before the observer, so the observer stands after it in the chain.
    // The metadata shares the fixture's storage, so entries and failures a test sets later still
    // take effect on the first request.
    void SetUp() override
    {
        transport = std::make_shared<ScriptedHttpTransport>();
        client = std::make_unique<HttpClient>(HttpClientOptions{.baseUrl = QUrl(u"https://api.test"_s)}, transport);
        client->addInterceptor(std::make_shared<ClientDeviceMetadataInterceptor>(makeMetadata()));
        client->addInterceptor(observer);
    }

    // Counts the failures that reach the steps after the device step.
    struct FailureObserver : HttpInterceptor {
        int failures = 0;
        // Counts and then passes the failure on unchanged, so watching does not alter what the
        // caller receives.
        QCoro::Task<ErrorDecision> onError(HttpFailure failure) override
        {
            ++failures;
            co_return ErrorDecision::next(std::move(failure));
        }
    };

    std::shared_ptr<ScriptedHttpTransport> transport;
    std::unique_ptr<HttpClient> client;
    // Created with the fixture rather than in SetUp, so it already exists when SetUp hands it to
    // the client.
    std::shared_ptr<FailureObserver> observer = std::make_shared<FailureObserver>();
};

TEST_F(DeviceMetadataInterceptorTest, AddsMissingHeadersAndKeepsTheRequestsOwn)
{
    storage->entries.insert(kKey, kStoredId);
    HttpRequest request;
    request.path = u"/api/v1/things"_s;
    // Written in lower case on purpose: the device step must match names without regard to case,
    // or it would add a second id line. The count below checks that exactly one remains.
    request.headers = {{"x-vevuvi-device-id", "caller-chosen"}};
    vevuvi::testing::waitFor(client->fetch(request));

    ASSERT_EQ(transport->requests().size(), 1);
    const HttpHeaders &sent = transport->requests().first().headers;
    EXPECT_EQ(headerValue(sent, "X-Vevuvi-Device-Id"), QByteArray("caller-chosen"));
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const auto &line) { return line.first.toLower() == "x-vevuvi-device-id"; }),
              1);
    EXPECT_EQ(headerValue(sent, "X-Vevuvi-Device-Name"), ClientDeviceMetadata::deviceName().toUtf8());
    EXPECT_EQ(headerValue(sent, "X-Vevuvi-Device-Platform"), ClientDeviceMetadata::devicePlatform().toUtf8());
}

TEST_F(DeviceMetadataInterceptorTest, UnavailableMetadata_RefusesTheRequestBeforeSending)
{
    storage->failWith(FakeSecureStorage::Operation::read,
                      SecureStorageError(SecureStorageError::Kind::accessDenied, u"denied"_s));
    HttpRequest request;
    request.path = u"/api/v1/things"_s;
    try {
        vevuvi::testing::waitFor(client->fetch(request));
        // FAIL also returns from the test, so the checks after the catch block run only when the
        // request was refused.
        FAIL() << "the request was sent";
    } catch (const HttpFailure &failure) {
        EXPECT_EQ(failure.kind(), HttpFailureKind::unknown);
        EXPECT_EQ(failure.message(), u"Unable to prepare client device metadata."_s);
        EXPECT_FALSE(failure.response().has_value());
        // The original storage error travels inside the HttpFailure as its cause, so callers can
        // still tell why the preparation failed.
        EXPECT_THROW(std::rethrow_exception(failure.cause()), SecureStorageError);
    }
    EXPECT_TRUE(transport->requests().isEmpty());
    EXPECT_EQ(observer->failures, 0); // a refused request reaches no error step

    // The same client recovers once storage works. No entry was preset, so this request goes out
    // with a newly made id.
    storage->clearFailures();
    vevuvi::testing::waitFor(client->fetch(request));
    EXPECT_EQ(transport->requests().size(), 1);
}

} // namespace
} // namespace vevuvi::testing
