/*
 * Turns the server's story answer into a feed and decides which addresses its stories may use.
 * decodeStoryFeed checks the outer object, decodes the stories one at a time through the field
 * helpers, and reads the unseen count last. The two address functions are separate from decoding
 * and share one origin check; they report a refusal as an empty result, while the decoding helpers
 * throw FormatError.
 */
#include "features/stories/data/story_decoder.h"

#include "core/datetime/date_time.h"
#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The progress animation's range: a story runs from one second to an hour.
constexpr qint64 kMaxStorySeconds = 3600;

[[noreturn]] void fail(const QString &message)
{
    throw FormatError(message);
}

ValueMap requireMap(const Value &value)
{
    if (!value.isMap())
        fail(u"Story response must be an object."_s);
    return value.toMap();
}

// A missing key, a value of another type and a blank string all fail alike, and the message names
// the key. The result is trimmed.
QString requiredString(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || !value->isString() || value->toString().trimmed().isEmpty())
        fail(u"Missing story field: "_s + key);
    return value->toString().trimmed();
}

// Null and blank text both mean none, but a value of another type is an error that fails its
// story.
std::optional<QString> optionalString(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(u"Invalid story string."_s);
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

VevuviStory decodeStory(const ValueMap &map)
{
    VevuviStory story;
    story.storyId = requiredString(map, u"storyId"_s);
    story.type = requiredString(map, u"type"_s);
    if (story.type != u"text" && story.type != u"image")
        fail(u"Unsupported story type."_s);
    const Value duration = map.value(Value(u"durationSeconds"_s));
    const Value viewed = map.value(Value(u"viewed"_s));
    const Value completed = map.value(Value(u"completed"_s));
    // A duration below 1 is refused, while one that is too long is only shortened below.
    if (!duration.isInt() || duration.toInt() < 1 || !viewed.isBool() || !completed.isBool())
        fail(u"Story state is invalid."_s);
    // The limit is applied before the cast, so a huge 64-bit value cannot overflow int: 7200
    // becomes 3600.
    story.durationSeconds = int(std::min(duration.toInt(), kMaxStorySeconds));
    story.viewed = viewed.toBool();
    story.title = optionalString(map.value(Value(u"title"_s)));
    story.body = optionalString(map.value(Value(u"body"_s)));
    story.backgroundKey = optionalString(map.value(Value(u"backgroundKey"_s)));
    const Value cta = map.value(Value(u"cta"_s));
    // The call to action may be absent, but once present it needs all three fields, or the whole
    // story fails.
    if (!cta.isNull()) {
        const ValueMap ctaMap = requireMap(cta);
        story.cta = VevuviStoryCta{requiredString(ctaMap, u"type"_s), requiredString(ctaMap, u"label"_s),
                                   requiredString(ctaMap, u"value"_s)};
    }
    story.mediaUrl = optionalString(map.value(Value(u"mediaUrl"_s)));
    // Both times are required and go through the parser, but the results are dropped since a story
    // has no field for them.
    DateTime::parse(requiredString(map, u"startsAt"_s));
    DateTime::parse(requiredString(map, u"expiresAt"_s));
    return story;
}

// Scheme, host and port must agree. A port left out counts as 443 for https and 80 otherwise, so
// an https address with :443 equals the same one without it.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

} // namespace

VevuviStoryFeed decodeStoryFeed(const Value &json)
{
    const ValueMap map = requireMap(json);
    const std::optional<ValueList> items = map.value(Value(u"stories"_s)).asList();
    if (!items)
        fail(u"Story list is missing."_s);
    VevuviStoryFeed feed;
    feed.stories.reserve(items->size());
    // Remembers the first unreadable story in case no story can be read.
    std::exception_ptr first;
    for (const Value &item : *items) {
        try {
            feed.stories.append(decodeStory(requireMap(item)));
        } catch (const FormatError &) {
            if (!first)
                first = std::current_exception();
        }
    }
    // One bad and one good story give a feed of one; two bad ones throw the first's error; an
    // empty list gives an empty feed.
    if (feed.stories.isEmpty() && first)
        std::rethrow_exception(first);
    const Value unseen = map.value(Value(u"unseenCount"_s));
    // A bad count fails the whole feed, even when its stories were read. The upper bound makes the
    // cast to int exact.
    if (!unseen.isInt() || unseen.toInt() < 0 || unseen.toInt() > std::numeric_limits<int>::max())
        fail(u"Story unseen count is invalid."_s);
    feed.unseenCount = int(unseen.toInt());
    return feed;
}

std::optional<QUrl> storyMediaAddress(const QString &mediaUrl, const QUrl &serverBase)
{
    const QString trimmed = mediaUrl.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    // An address with a host but no scheme is relative too, yet it skips this branch, as its host
    // may not be the server's.
    if (url.isRelative() && url.host().isEmpty()) {
        if (!serverBase.isValid() || serverBase.host().isEmpty())
            return std::nullopt;
        // An empty authority ("//#x", "///m.png") resolves to no host at all.
        const QUrl resolved = serverBase.resolved(url);
        // Checked again after resolving, because the outcome and not the written form decides
        // which host is asked.
        if (!sameOrigin(resolved, serverBase))
            return std::nullopt;
        return resolved;
    }
    // This admits a plain http address when the server itself is on that origin; elsewhere only
    // https passes.
    if (serverBase.isValid() && sameOrigin(url, serverBase))
        return url;
    if (url.scheme() == u"https" && !url.host().isEmpty())
        return url;
    return std::nullopt;
}

std::optional<QUrl> storyCtaAddress(const VevuviStoryCta &cta, const QUrl &serverBase)
{
    if (cta.type != u"external_url" && cta.type != u"deep_link")
        return std::nullopt;
    const QUrl url(cta.value.trimmed(), QUrl::StrictMode);
    // Unlike a picture address, a relative one is refused here and never resolved against the
    // server.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() == u"https")
        return url;
    if (serverBase.isValid() && sameOrigin(url, serverBase))
        return url;
    return std::nullopt;
}

} // namespace vevuvi
