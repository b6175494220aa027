/*
 * Checks how file and quota JSON is decoded into typed models, and how the repository turns list,
 * remove and restore calls into requests on a fake API client. Most cases start from a complete,
 * valid object and change only the fields they name, so a result can be traced to that change.
 * Malformed answers must raise FormatError, for file lists with an exact text, while blank ids
 * must raise ValidationException before a request is made.
 */
#include "features/files/data/remote_file_models.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "features/files/data/vevuvi_file_remote_data_source.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

ValueMap fileItem()
{
    return parseJson(uR"({"purpose":"document","createdAt":"2025-06-15T06:30:00Z","originalName":"report.pdf",
"fileId":"f1","contentType":"application/pdf","sizeBytes":1536,"sha256":"ab12","status":"active","deletedAt":null})"_s)
        .toMap();
}

// Returns the valid file with some fields changed. An empty optional removes the key, while an
// empty Value keeps the key with a null in it, so a missing field and a null field can be tested
// apart.
Value fileWith(std::initializer_list<std::pair<QString, std::optional<Value>>> changes)
{
    ValueMap item = fileItem();
    for (const auto &[key, value] : changes) {
        if (value)
            item.insert(Value(key), *value);
        else
            item.remove(Value(key));
    }
    return Value(item);
}

// Patches a complete quota answer by the same rule as fileWith: a value replaces the field, an
// empty optional removes it.
Value quotaWith(std::initializer_list<std::pair<QString, std::optional<Value>>> changes)
{
    ValueMap quota = parseJson(uR"({"storedBytes":3145728,"maxStoredBytes":104857600,"activeFiles":3,"totalRows":4,
"maxFiles":100,"maxFileBytes":10485760,"deletionRetentionDays":30,"avatarMaxDimension":512,
"avatarMaxStoredBytes":262144,"avatarOutputContentType":"image/webp"})"_s)
                         .toMap();
    for (const auto &[key, value] : changes) {
        if (value)
            quota.insert(Value(key), *value);
        else
            quota.remove(Value(key));
    }
    return Value(quota);
}

TEST(RemoteFileModelsTest, AFile_IsReadInLocalTime_WithTheDerivedFlag)
{
    const RemoteFile file = decodeRemoteFile(fileWith({}));
    EXPECT_EQ(file.fileId, u"f1"_s);
    EXPECT_EQ(file.sizeBytes, 1536);
    // The time was sent with a Z, so a result that is not UTC shows it was converted while
    // decoding.
    EXPECT_FALSE(file.createdAt.isUtc());
    EXPECT_FALSE(file.isDeleted());
    // Some odd input is tolerated: a missing name becomes "file", a size sent as the text 2048 is
    // read as a number, and 1.9 is cut down to 1 rather than rounded up to 2.
    EXPECT_EQ(decodeRemoteFile(fileWith({{u"originalName"_s, std::nullopt}})).originalName, u"file"_s);
    EXPECT_EQ(decodeRemoteFile(fileWith({{u"sizeBytes"_s, Value(u"2048"_s)}})).sizeBytes, 2048);
    EXPECT_EQ(decodeRemoteFile(fileWith({{u"sizeBytes"_s, Value(1.9)}})).sizeBytes, 1);
}

struct DeletedCase {
    const char *name;
    QString status;
    Value deletedAt;
    bool deleted;
};

class RemoteFileDeletedTest : public ::testing::TestWithParam<DeletedCase> {};

// Either sign is enough: a status of exactly "deleted", or a deletion time that can be parsed.
TEST_P(RemoteFileDeletedTest, DeletedByExactStatusOrATime)
{
    const DeletedCase c = GetParam();
    const RemoteFile file = decodeRemoteFile(fileWith({{u"status"_s, Value(c.status)}, {u"deletedAt"_s, c.deletedAt}}));
    EXPECT_EQ(file.isDeleted(), c.deleted);
}

// "DELETED" does not match because case counts, and "soon" gives no time, so both files remain
// undeleted. An active file with a real time is deleted in spite of its status.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteFileDeletedTest,
    ::testing::Values(DeletedCase{"DeletedWithoutTime", u"deleted"_s, Value(), true},
                      DeletedCase{"UpperCaseWithoutTime", u"DELETED"_s, Value(), false},
                      DeletedCase{"ActiveWithTime", u"active"_s, Value(u"2025-06-16T00:00:00Z"_s), true},
                      DeletedCase{"UnparsableTime", u"active"_s, Value(u"soon"_s), false}),
    [](const ::testing::TestParamInfo<DeletedCase> &info) { return std::string(info.param.name); });

// Decoding is all or nothing. A percent sign without two hex digits, as in 100%.txt, leaves the
// name as sent, and so does %FF%FE, whose bytes are not valid UTF-8. A plus is never read as a
// space: a+b%20c becomes "a+b c".
TEST(RemoteFileNameTest, PercentEscapesAreDecoded_OnlyWhenValid)
{
    const std::pair<QString, QString> cases[] = {
        {u"%DA%AF%D8%B2%D8%A7%D8%B1%D8%B4.pdf"_s, u"گزارش.pdf"_s},
        {u"100%.txt"_s, u"100%.txt"_s},
        {u"a%zzb"_s, u"a%zzb"_s},
        {u"%FF%FE.bin"_s, u"%FF%FE.bin"_s},
        {u"a+b%20c"_s, u"a+b c"_s},
        {u"plain+name"_s, u"plain+name"_s},
    };
    for (const auto &[sent, shown] : cases)
        EXPECT_EQ(decodeRemoteFileName(sent), shown) << sent.toStdString();
}

struct BadFileCase {
    const char *name;
    Value answer;
    QString message;
};

class RemoteFileMalformedTest : public ::testing::TestWithParam<BadFileCase> {};

// Decoding without an exception reaches FAIL, and an exception of another type is not caught here,
// so it fails the test as well.
TEST_P(RemoteFileMalformedTest, FailsWithItsText)
{
    try {
        decodeRemoteFileList(GetParam().answer);
        FAIL() << "decoded";
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// Wraps one item in the shape of a list answer, so that item errors are reached through the list
// decoder.
Value listOf(const Value &item)
{
    return Value(ValueMap{{u"files"_s, Value(ValueList{item})}});
}

// The first case skips listOf because the list itself has the wrong type. A negative size and a
// size in words share one message, which names the field, while an absent digest is reported as
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteFileMalformedTest,
    ::testing::Values(
        BadFileCase{"FilesIsAnObject", Value(ValueMap{{u"files"_s, Value(ValueMap{})}}),
                    u"File list response has no files list."_s},
        BadFileCase{"ItemNotObject", listOf(Value(3)), u"Invalid file list item."_s},
        BadFileCase{"NegativeSize", listOf(fileWith({{u"sizeBytes"_s, Value(qint64(-1))}})),
                    u"Invalid file integer field: sizeBytes"_s},
        BadFileCase{"WordSize", listOf(fileWith({{u"sizeBytes"_s, Value(u"big"_s)}})),
                    u"Invalid file integer field: sizeBytes"_s},
        BadFileCase{"NoDigest", listOf(fileWith({{u"sha256"_s, std::nullopt}})), u"Missing file field: sha256"_s},
        BadFileCase{"NoTime", listOf(fileWith({{u"createdAt"_s, std::nullopt}})), u"Invalid file timestamp."_s}),
    [](const ::testing::TestParamInfo<BadFileCase> &info) { return std::string(info.param.name); });

TEST(FileStorageStateTest, TheQuotaNeedsEveryField_AndTheBarIsClamped)
{
    const FileStorageState state = decodeFileStorageState(quotaWith({}));
    EXPECT_EQ(state.storedBytes, 3145728);
    EXPECT_EQ(state.deletionRetentionDays, 30);
    // One absent or negative field rejects the whole quota; no default is filled in.
    EXPECT_THROW(decodeFileStorageState(quotaWith({{u"avatarOutputContentType"_s, std::nullopt}})), FormatError);
    EXPECT_THROW(decodeFileStorageState(quotaWith({{u"maxFiles"_s, Value(qint64(-1))}})), FormatError);
    // A maximum of 0 gives 0.0 instead of a division by zero, 200 of 100 is held at 1.0, and 25 of
    // 100 gives 0.25.
    EXPECT_EQ((FileStorageState{10, 0, 0, 0}.usedFraction()), 0.0);
    EXPECT_EQ((FileStorageState{200, 100, 0, 0}.usedFraction()), 1.0);
    EXPECT_DOUBLE_EQ((FileStorageState{25, 100, 0, 0}.usedFraction()), 0.25);
}

TEST(FileRemoteTest, ListAsksForAHundredWithTheFlag_ABlankIdSendsNothing)
{
    auto api = std::make_shared<testing::FakeApiClient>();
    api->scriptBody(u"GET"_s, u"/api/v1/files"_s, listOf(fileWith({})));
    RemoteFileRepositoryImpl repository(std::make_shared<VevuviFileRemoteDataSource>(api));
    EXPECT_EQ(wait(repository.list(true)).size(), 1);
    // The flag travels as the text "true" but the limit as an integer, and the comparison covers
    // the whole query, so an extra parameter would fail it.
    const QueryParameters query{{u"includeDeleted"_s, Value(u"true"_s)}, {u"limit"_s, Value(qint64(100))}};
    EXPECT_EQ(api->requests().first().queryParameters, query);
    // An id holding only a space is refused just like an empty one.
    EXPECT_THROW(wait(repository.remove(u" "_s)), ValidationException);
    EXPECT_THROW(wait(repository.restore(QString())), ValidationException);
    // Still the single request made by list, so both refusals came before the network.
    EXPECT_EQ(api->requests().size(), 1);
}

} // namespace
} // namespace vevuvi
