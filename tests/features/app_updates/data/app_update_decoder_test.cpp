/*
 * Checks that decodeAppUpdate turns a parsed update answer into an AppUpdateInfo, or throws a
 * FormatError with a fixed text. The tests start from one valid answer, updateAnswerJson, and
 * answerWith changes single members of it, so a failure can be traced to the member that was
 * changed. Malformed answers run through one parameterised test that compares the error text. The
 * last test covers the label made from a decoded version or build.
 */
#include "features/app_updates/data/app_update_decoder.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/value.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A valid optional answer; each case replaces or removes one member.
QString updateAnswerJson(const QString &patch = {})
{
    // Several values are untidy on purpose: the version and the first note have spaces around
    // them, the title is blank, and the source with priority 5 comes before the one with priority
    // 1. Trimming and sorting would go unnoticed with tidy input.
    QString base = uR"({"status":"optional_update","checkEnabled":true,"currentBuild":41,"currentVersion":"1.0.0",
"minimumSupportedBuild":30,"latestVersion":" 1.1.0 ","latestBuild":42,"title":"  ","releaseNotes":[" a ","b"],
"forceUpdateMessage":null,"publishedAt":"2025-06-15T06:30:00Z",
"downloadSources":[{"type":"direct","enabled":true,"priority":5,"url":"https://five.example.test/d"},
{"type":"myket","enabled":true,"priority":1,"url":"https://one.example.test/m"}]})"_s;
    return patch.isEmpty() ? base : patch;
}

// Returns the valid answer with some members changed. An empty optional removes the key
// altogether, while a Value replaces it, so a missing member can be told apart from one that is
// present but wrong.
Value answerWith(std::initializer_list<std::pair<QString, std::optional<Value>>> changes)
{
    ValueMap map = parseJson(updateAnswerJson()).toMap();
    for (const auto &[key, value] : changes) {
        if (value)
            map.insert(Value(key), *value);
        else
            map.remove(Value(key));
    }
    return Value(map);
}

// Builds one source entry. The priority defaults to 0, since the cases that use this helper fail
// for other reasons.
Value source(const QString &type, bool enabled, const QString &url, qint64 priority = 0)
{
    return Value(ValueMap{{u"type"_s, type}, {u"enabled"_s, enabled}, {u"priority"_s, priority}, {u"url"_s, url}});
}

TEST(AppUpdateDecoderTest, ValidAnswer_TrimsTextsAndSortsSourcesByPriority)
{
    const AppUpdateInfo info = decodeAppUpdate(parseJson(updateAnswerJson()));
    EXPECT_EQ(info.status, AppUpdateStatus::optionalUpdate);
    EXPECT_EQ(info.latestVersion, u"1.1.0"_s);
    EXPECT_EQ(info.latestBuild, 42);
    // A title of spaces only is trimmed to nothing and becomes an absent title, not an empty
    // string and not an error.
    EXPECT_EQ(info.title, std::nullopt);
    EXPECT_EQ(info.releaseNotes, (QStringList{u"a"_s, u"b"_s}));
    ASSERT_EQ(info.downloadSources.size(), 2);
    EXPECT_EQ(info.downloadSources[0].priority, 1);
    EXPECT_EQ(info.downloadSources[0].type, u"myket"_s);
    EXPECT_EQ(info.downloadSources[1].priority, 5);
}

TEST(AppUpdateDecoderTest, EmptyNotesAndNoSources_AreValid)
{
    // Empty lists are accepted, whereas leaving out either key is an error in the malformed cases.
    const AppUpdateInfo info = decodeAppUpdate(
        answerWith({{u"releaseNotes"_s, Value(ValueList{})}, {u"downloadSources"_s, Value(ValueList{})}}));
    EXPECT_TRUE(info.releaseNotes.isEmpty());
    EXPECT_TRUE(info.downloadSources.isEmpty());
}

// Carries one bad answer with the exact error text it must produce; the name becomes part of the
// test's name.
struct MalformedCase {
    const char *name;
    Value answer;
    QString message;
};

class AppUpdateDecoderMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(AppUpdateDecoderMalformedTest, FailsWithItsText)
{
    try {
        decodeAppUpdate(GetParam().answer);
        // Reached only when decoding succeeds, which is a failure here. An exception other than
        // FormatError is not caught below, and GoogleTest reports it as a failure as well.
        FAIL() << "decoded";
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// A disabled source fails with the URL text although its address is https, and "https:/x" fails
// because it parses to a path without a host. A source that is no object gives the same text as a
// bad top-level answer. The oversized build number is patched into the JSON text, as
// 99999999999999999999 exceeds the qint64 maximum of about 9.2e18 and cannot be written as a
// Value(qint64). GoogleTest needs the names from the closing lambda to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppUpdateDecoderMalformedTest,
    ::testing::Values(
        MalformedCase{"NotAnObject", Value(ValueList{}), u"Update response must be an object."_s},
        MalformedCase{"NoStatus", answerWith({{u"status"_s, std::nullopt}}), u"Missing update field: status"_s},
        MalformedCase{"UnknownStatus", answerWith({{u"status"_s, Value(u"later"_s)}}), u"Unsupported update status."_s},
        MalformedCase{"CurrentBuildZero", answerWith({{u"currentBuild"_s, Value(qint64(0))}}),
                      u"Invalid update check state."_s},
        MalformedCase{"CheckEnabledText", answerWith({{u"checkEnabled"_s, Value(u"true"_s)}}),
                      u"Invalid update check state."_s},
        MalformedCase{"NoSources", answerWith({{u"downloadSources"_s, std::nullopt}}),
                      u"Download sources are missing."_s},
        MalformedCase{"DisabledSource",
                      answerWith({{u"downloadSources"_s,
                                   Value(ValueList{source(u"direct"_s, false, u"https://a.example.test/"_s)})}}),
                      u"Invalid update source URL."_s},
        MalformedCase{"HttpSource",
                      answerWith({{u"downloadSources"_s,
                                   Value(ValueList{source(u"direct"_s, true, u"http://a.example.test/"_s)})}}),
                      u"Invalid update source URL."_s},
        MalformedCase{"SourceWithoutHost",
                      answerWith({{u"downloadSources"_s, Value(ValueList{source(u"direct"_s, true, u"https:/x"_s)})}}),
                      u"Invalid update source URL."_s},
        MalformedCase{"UnknownSourceType",
                      answerWith({{u"downloadSources"_s,
                                   Value(ValueList{source(u"store"_s, true, u"https://a.example.test/"_s)})}}),
                      u"Unsupported update source."_s},
        MalformedCase{"SourceItemNotObject", answerWith({{u"downloadSources"_s, Value(ValueList{Value(1)})}}),
                      u"Update response must be an object."_s},
        MalformedCase{"LatestBuildZero", answerWith({{u"latestBuild"_s, Value(qint64(0))}}),
                      u"Invalid update build number."_s},
        MalformedCase{
            "LatestBuildBeyond64Bits",
            parseJson(updateAnswerJson().replace(u"\"latestBuild\":42"_s, u"\"latestBuild\":99999999999999999999"_s)),
            u"Invalid update build number."_s},
        MalformedCase{"TitleNumber", answerWith({{u"title"_s, Value(7)}}), u"Invalid update string."_s},
        MalformedCase{"NoReleaseNotes", answerWith({{u"releaseNotes"_s, std::nullopt}}), u"Invalid release notes."_s},
        MalformedCase{"BlankReleaseNote", answerWith({{u"releaseNotes"_s, Value(ValueList{Value(u"  "_s)})}}),
                      u"Invalid release note item."_s}),
    [](const ::testing::TestParamInfo<MalformedCase> &info) { return std::string(info.param.name); });

TEST(AppUpdateDecoderTest, UnparsablePublishedAt_Fails)
{
    // Only the exception type is checked, so the wording of the date error is left open.
    EXPECT_THROW(decodeAppUpdate(answerWith({{u"publishedAt"_s, Value(u"yesterday"_s)}})), FormatError);
}

TEST(AppUpdateDecoderTest, VersionLabel_PrefersVersionThenBuild)
{
    // The fields are filled step by step on one object: with neither set the label is the Persian
    // word for new, then the build is used, and a version takes over even though the build is
    // still 57.
    AppUpdateInfo info;
    EXPECT_EQ(info.versionLabelOrNew(), u"جدید"_s);
    info.latestBuild = 57;
    EXPECT_EQ(info.versionLabelOrNew(), u"57"_s);
    info.latestVersion = u"2.0"_s;
    EXPECT_EQ(info.versionLabelOrNew(), u"2.0"_s);
}

} // namespace
} // namespace vevuvi
