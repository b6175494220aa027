/*
 * Checks how answers of the backup service become typed values and how repository calls become
 * requests. One sample item is the base for good and bad answers alike; a helper changes or
 * removes single fields, so a bad case built with it differs from the good one in one place. The
 * decoder is tested directly, and the repository through a fake API client that records the
 * requests sent.
 */
#include "features/cloud_backup/data/cloud_backup_models.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "features/cloud_backup/data/vevuvi_cloud_backup_remote_data_source.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Numbers come as text, as a fraction and as a plain integer, and the id has blanks around it,
// because the decoder has to accept these forms.
ValueMap backupItem()
{
    return parseJson(uR"({"backupId":" b1 ","createdAt":"2025-06-15T06:30:00Z","schemaVersion":1,
"sourceRevision":"40","syncRecordCount":12.9,"fileCount":"3","structuredBytes":1536})"_s)
        .toMap();
}

// A change with a value replaces or adds that field and one with nullopt takes it out, so a
// missing field can be told apart from a blank one. With no changes the result is the valid list.
Value listWith(std::initializer_list<std::pair<QString, std::optional<Value>>> changes)
{
    ValueMap item = backupItem();
    for (const auto &[key, value] : changes) {
        if (value)
            item.insert(Value(key), *value);
        else
            item.remove(Value(key));
    }
    return Value(ValueMap{{u"backups"_s, Value(ValueList{Value(item)})}, {u"maxReadyBackups"_s, qint64(3)}});
}

TEST(CloudBackupModelsTest, ReadsNumbersAsTextOrTruncated_AndTheTimeInLocalTime)
{
    const CloudBackupList list = decodeCloudBackupList(listWith({}));
    ASSERT_EQ(list.backups.size(), 1);
    const CloudBackup &backup = list.backups.first();
    EXPECT_EQ(backup.id, u"b1"_s);
    // 12.9 is cut to 12, not rounded to 13, while the text "3" below is read as 3.
    EXPECT_EQ(backup.syncRecordCount, 12);
    EXPECT_EQ(backup.fileCount, 3);
    EXPECT_EQ(backup.structuredBytes, 1536);
    EXPECT_FALSE(backup.createdAt.isUtc());
    // The time text ends in Z, so it names a UTC moment; decoding changes its zone to local and
    // must not shift the moment.
    EXPECT_TRUE(backup.createdAt.isAtSameMomentAs(DateTime::parse(u"2025-06-15T06:30:00Z"_s)));
    EXPECT_EQ(list.maxReadyBackups, 3);
    EXPECT_EQ(decodeCloudBackupList(listWith({{u"backupId"_s, Value(qint64(17))}})).backups.first().id, u"17"_s);
}

struct BadBackupCase {
    const char *name;
    Value answer;
    QString message;
};

class CloudBackupMalformedTest : public ::testing::TestWithParam<BadBackupCase> {};

TEST_P(CloudBackupMalformedTest, TheWholeListFails)
{
    // A single bad item makes the whole call throw instead of being left out of the list. Another
    // exception type would escape this handler and fail the case.
    try {
        decodeCloudBackupList(GetParam().answer);
        FAIL() << "decoded";
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The exact message shows which check caught the fault. NoMax, for example, has a valid empty
// list, so the message names maxReadyBackups. The text "three" is refused where the sample's "3"
// passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudBackupMalformedTest,
    ::testing::Values(
        BadBackupCase{"NotAnObject", Value(ValueList{}), u"Expected a JSON object."_s},
        BadBackupCase{"NoList", Value(ValueMap{{u"maxReadyBackups"_s, qint64(3)}}),
                      u"Backup list response has no backups list."_s},
        BadBackupCase{"NoMax", Value(ValueMap{{u"backups"_s, Value(ValueList{})}}),
                      u"Invalid backup integer field: maxReadyBackups"_s},
        BadBackupCase{"ItemNotObject",
                      Value(ValueMap{{u"backups"_s, Value(ValueList{Value(1)})}, {u"maxReadyBackups"_s, qint64(3)}}),
                      u"Invalid backup list item."_s},
        BadBackupCase{"NegativeBytes", listWith({{u"structuredBytes"_s, Value(qint64(-5))}}),
                      u"Invalid backup integer field: structuredBytes"_s},
        BadBackupCase{"WordCount", listWith({{u"fileCount"_s, Value(u"three"_s)}}),
                      u"Invalid backup integer field: fileCount"_s},
        BadBackupCase{"NoRevision", listWith({{u"sourceRevision"_s, std::nullopt}}),
                      u"Invalid backup integer field: sourceRevision"_s},
        BadBackupCase{"BadTime", listWith({{u"createdAt"_s, Value(u"yesterday"_s)}}),
                      u"Invalid cloud backup timestamp."_s},
        BadBackupCase{"BlankId", listWith({{u"backupId"_s, Value(u" "_s)}}), u"Missing backup field: backupId"_s}),
    [](const ::testing::TestParamInfo<BadBackupCase> &info) { return std::string(info.param.name); });

TEST(CloudBackupRemoteTest, ListAsksForTwenty_ABlankIdSendsNothing)
{
    auto api = std::make_shared<testing::FakeApiClient>();
    api->scriptBody(u"GET"_s, u"/api/v1/backups"_s, listWith({}));
    CloudBackupRepositoryImpl repository(std::make_shared<VevuviCloudBackupRemoteDataSource>(api));
    wait(repository.list());
    ASSERT_EQ(api->requests().size(), 1);
    const QueryParameters limit{{u"limit"_s, Value(qint64(20))}};
    EXPECT_EQ(api->requests().first().queryParameters, limit);
    // Both calls are refused before a request goes out: the first id is blanks and the second
    // empty, and the request count stays at the 1 made by list().
    EXPECT_THROW(wait(repository.remove(u"  "_s)), ValidationException);
    EXPECT_THROW(wait(repository.restore(QString())), ValidationException);
    EXPECT_EQ(api->requests().size(), 1);
}

TEST(CloudBackupRemoteTest, DeleteAndRestore_GoToTheEncodedId)
{
    auto api = std::make_shared<testing::FakeApiClient>();
    // The handler gives the same answer whatever is asked, so it is the recorded requests that
    // prove the method and path. The id "a b" must arrive as a%20b to stay one valid path segment.
    api->setHandler([](const HttpRequest &) {
        testing::FakeApiClient::Answer answer;
        answer.body = Value(backupItem());
        return std::optional(answer);
    });
    CloudBackupRepositoryImpl repository(std::make_shared<VevuviCloudBackupRemoteDataSource>(api));
    wait(repository.remove(u"a b"_s));
    wait(repository.restore(u"b1"_s));
    ASSERT_EQ(api->requests().size(), 2);
    EXPECT_EQ(api->requests()[0].method, u"DELETE"_s);
    EXPECT_EQ(api->requests()[0].path, u"/api/v1/backups/a%20b"_s);
    EXPECT_EQ(api->requests()[1].method, u"POST"_s);
    EXPECT_EQ(api->requests()[1].path, u"/api/v1/backups/b1/restore"_s);
}

} // namespace
} // namespace vevuvi
