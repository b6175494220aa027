/*
 * Checks how parsed JSON becomes a story feed, which story is shown first and which addresses a
 * story may lead to. The decoding tests start from one valid story, change or remove single fields
 * and decode the result. A broken story that is alone in its feed makes decodeStoryFeed throw a
 * FormatError with a fixed message, while the same story between two readable ones is left out.
 * The address tests run one address through both the picture rule and the call-to-action rule,
 * because the two differ.
 */
#include "features/stories/data/story_decoder.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/value.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A valid story with details to normalize: spaces around the id and the title, an empty body, and
// keys that are present but null.
ValueMap storyItem()
{
    return parseJson(uR"({"storyId":" s1 ","type":"text","durationSeconds":6,"viewed":false,"completed":false,
"title":" سلام ","body":"","backgroundKey":"night","cta":null,"mediaUrl":null,
"startsAt":"2025-06-01T00:00:00Z","expiresAt":"2025-07-01T00:00:00Z"})"_s)
        .toMap();
}

// Builds a feed holding one changed copy of storyItem(). An entry with a value replaces the field;
// std::nullopt removes the key altogether, which is different from a JSON null. So {expiresAt,
// nullopt} gives a story without that key.
Value feedWith(std::initializer_list<std::pair<QString, std::optional<Value>>> changes)
{
    ValueMap item = storyItem();
    for (const auto &[key, value] : changes) {
        if (value)
            item.insert(Value(key), *value);
        else
            item.remove(Value(key));
    }
    return Value(ValueMap{{u"stories"_s, Value(ValueList{Value(item)})}, {u"unseenCount"_s, qint64(1)}});
}

// An empty body and a null cta both decode to std::nullopt, so later code has one form of absence
// to handle.
TEST(StoryDecoderTest, ValidFeed_TrimsAndKeepsTheNullCta)
{
    const VevuviStoryFeed feed = decodeStoryFeed(feedWith({}));
    ASSERT_EQ(feed.stories.size(), 1);
    const VevuviStory &story = feed.stories.first();
    EXPECT_EQ(story.storyId, u"s1"_s);
    EXPECT_EQ(story.title, u"سلام"_s);
    EXPECT_EQ(story.body, std::nullopt);
    EXPECT_EQ(story.durationSeconds, 6);
    EXPECT_EQ(story.cta, std::nullopt);
    EXPECT_EQ(feed.unseenCount, 1);
}

TEST(StoryDecoderTest, CtaAndLongDuration_AreRead_TheDurationClamped)
{
    const Value cta(
        ValueMap{{u"type"_s, u"external_url"_s}, {u"label"_s, u" بیشتر "_s}, {u"value"_s, u"https://vevuvi.test/a"_s}});
    // 1 << 40 is 1,099,511,627,776, and its low 32 bits are all zero. Narrowed to a 32-bit int
    // before the clamp it would turn into 0; clamped first, it gives the upper bound of 3600.
    const VevuviStoryFeed feed =
        decodeStoryFeed(feedWith({{u"cta"_s, cta}, {u"durationSeconds"_s, Value(qint64(1) << 40)}}));
    ASSERT_TRUE(feed.stories.first().cta);
    EXPECT_EQ(feed.stories.first().cta->label, u"بیشتر"_s);
    EXPECT_EQ(feed.stories.first().durationSeconds, 3600);
}

// With all four stories viewed the start falls back to index 0. Once index 2 is unviewed, it
// becomes the start.
TEST(StoryDecoderTest, PreferredStart_IsTheFirstUnviewed_OrTheFirst)
{
    VevuviStoryFeed feed;
    for (int i = 0; i < 4; ++i)
        feed.stories << VevuviStory{u"s%1"_s.arg(i), std::nullopt, true};
    EXPECT_EQ(feed.preferredStartIndex(), 0);
    feed.stories[2].viewed = false;
    EXPECT_EQ(feed.preferredStartIndex(), 2);
}

// The name ends up in the gtest name, so it has to be unique and made of letters and digits. The
// message is compared in full.
struct BadStoryCase {
    const char *name;
    Value feed;
    QString message;
};

class StoryDecoderMalformedTest : public ::testing::TestWithParam<BadStoryCase> {};

TEST_P(StoryDecoderMalformedTest, TheWholeFeedFails)
{
    try {
        decodeStoryFeed(GetParam().feed);
        // FAIL() records the failure and returns, so the catch below does not see it. An exception
        // of another type leaves the body and gtest reports it.
        FAIL() << "decoded";
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The cases built with feedWith() break one field each, so the message can be traced to that
// field. Some messages are shared: a cta that is plain text gives the same one as a response that
// is not an object, and a zero duration the same one as a missing completed flag. A number as
// title is refused instead of being turned into text.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoryDecoderMalformedTest,
    ::testing::Values(
        BadStoryCase{"NotAnObject", Value(u"x"_s), u"Story response must be an object."_s},
        BadStoryCase{"NoList", Value(ValueMap{{u"unseenCount"_s, qint64(0)}}), u"Story list is missing."_s},
        BadStoryCase{"NegativeUnseen",
                     Value(ValueMap{{u"stories"_s, Value(ValueList{})}, {u"unseenCount"_s, qint64(-1)}}),
                     u"Story unseen count is invalid."_s},
        BadStoryCase{"BlankId", feedWith({{u"storyId"_s, Value(u" "_s)}}), u"Missing story field: storyId"_s},
        BadStoryCase{"VideoType", feedWith({{u"type"_s, Value(u"video"_s)}}), u"Unsupported story type."_s},
        BadStoryCase{"ZeroDuration", feedWith({{u"durationSeconds"_s, Value(qint64(0))}}),
                     u"Story state is invalid."_s},
        BadStoryCase{"NoCompleted", feedWith({{u"completed"_s, std::nullopt}}), u"Story state is invalid."_s},
        BadStoryCase{"NumberTitle", feedWith({{u"title"_s, Value(3)}}), u"Invalid story string."_s},
        BadStoryCase{
            "CtaWithoutLabel",
            feedWith({{u"cta"_s, Value(ValueMap{{u"type"_s, u"external_url"_s}, {u"value"_s, u"https://a.test/"_s}})}}),
            u"Missing story field: label"_s},
        BadStoryCase{"CtaText", feedWith({{u"cta"_s, Value(u"go"_s)}}), u"Story response must be an object."_s},
        BadStoryCase{"NoExpiry", feedWith({{u"expiresAt"_s, std::nullopt}}), u"Missing story field: expiresAt"_s}),
    [](const ::testing::TestParamInfo<BadStoryCase> &info) { return std::string(info.param.name); });

// A story that cannot be read is left out; the stories around it stay in their order.
TEST(StoryDecoderTest, AnUnreadableStory_IsSkipped_AndTheOthersKept)
{
    // Each entry is a whole feed around one bad item, so feedWith() can be reused; the loop takes
    // the item out again. The last entry is a bare 7 in place of a story.
    const QList<std::pair<const char *, Value>> bad = {
        {"video", feedWith({{u"type"_s, Value(u"video"_s)}})},
        {"no expiry", feedWith({{u"expiresAt"_s, std::nullopt}})},
        {"number title", feedWith({{u"title"_s, Value(3)}})},
        {"cta text", feedWith({{u"cta"_s, Value(u"go"_s)}})},
        {"not an object", Value(ValueMap{{u"stories"_s, Value(ValueList{Value(7)})}})},
    };
    for (const auto &[name, badFeed] : bad) {
        SCOPED_TRACE(name);
        ValueMap first = storyItem();
        first.insert(Value(u"storyId"_s), Value(u"a"_s));
        ValueMap last = storyItem();
        last.insert(Value(u"storyId"_s), Value(u"b"_s));
        // The bad item goes between a and b, so the result shows both that decoding continues
        // after it and that the order holds.
        const Value badItem = badFeed.toMap().value(Value(u"stories"_s)).toList().first();
        const Value json(ValueMap{{u"stories"_s, Value(ValueList{Value(first), badItem, Value(last)})},
                                  {u"unseenCount"_s, qint64(2)}});
        const VevuviStoryFeed feed = decodeStoryFeed(json);
        ASSERT_EQ(feed.stories.size(), 2);
        EXPECT_EQ(feed.stories[0].storyId, u"a"_s);
        EXPECT_EQ(feed.stories[1].storyId, u"b"_s);
        EXPECT_EQ(feed.unseenCount, 2);
    }
}

// One address with the expected result of each rule: media for a picture, cta for a page opened
// from the story.
struct AddressCase {
    const char *name;
    QString address;
    // Empty: refused.
    QString media;
    QString cta;
};

class StoryAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StoryAddressTest, OnlyTheServerOrHttpsPagesAreReached)
{
    const QUrl server(u"http://127.0.0.1:47821"_s);
    const AddressCase c = GetParam();
    const std::optional<QUrl> media = storyMediaAddress(c.address, server);
    // A refusal becomes a null QString, which compares equal to the empty string of the case.
    EXPECT_EQ(media ? media->toString() : QString(), c.media);
    // The type stays external_url, so that the address alone decides the outcome.
    const std::optional<QUrl> cta = storyCtaAddress(VevuviStoryCta{u"external_url"_s, u"l"_s, c.address}, server);
    EXPECT_EQ(cta ? cta->toString() : QString(), c.cta);
}

// The server's origin includes its port: 47821 is accepted over plain http and 9 is refused.
// Another host needs https. A relative path is resolved for a picture but refused for a call to
// action. The last two addresses start with slashes like a relative path, yet have an empty
// authority, and both rules refuse them.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoryAddressTest,
    ::testing::Values(AddressCase{"Relative", u"/api/v1/stories/s2/media"_s,
                                  u"http://127.0.0.1:47821/api/v1/stories/s2/media"_s, QString()},
                      AddressCase{"SameOrigin", u"http://127.0.0.1:47821/m.png"_s, u"http://127.0.0.1:47821/m.png"_s,
                                  u"http://127.0.0.1:47821/m.png"_s},
                      AddressCase{"HttpsElsewhere", u"https://cdn.example.test/m.png"_s,
                                  u"https://cdn.example.test/m.png"_s, u"https://cdn.example.test/m.png"_s},
                      AddressCase{"HttpElsewhere", u"http://cdn.example.test/m.png"_s, QString(), QString()},
                      AddressCase{"OtherPort", u"http://127.0.0.1:9/m.png"_s, QString(), QString()},
                      AddressCase{"Javascript", u"javascript:alert(1)"_s, QString(), QString()},
                      AddressCase{"File", u"file:///etc/passwd"_s, QString(), QString()},
                      AddressCase{"AppLink", u"vevuvi://tasks"_s, QString(), QString()},
                      AddressCase{"EmptyAuthority", u"///m.png"_s, QString(), QString()},
                      AddressCase{"EmptyAuthorityFragment", u"//#vil.test/p.png"_s, QString(), QString()}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

// The type counts as well as the address: the same https page is refused for share and accepted
// for deep_link. An absolute https address needs no server to resolve against, hence the empty
// QUrl.
TEST(StoryAddressTest, OtherCtaTypes_OpenNothing)
{
    EXPECT_EQ(storyCtaAddress(VevuviStoryCta{u"share"_s, u"l"_s, u"https://a.test/"_s}, QUrl()), std::nullopt);
    EXPECT_TRUE(storyCtaAddress(VevuviStoryCta{u"deep_link"_s, u"l"_s, u"https://a.test/"_s}, QUrl()));
}

} // namespace
} // namespace vevuvi
