// Reads the fuzzer's bytes as the story feed's answer, as the client does: UTF-8 JSON, then the
// strict decoder; each story's picture and call to action then go through the address checks
// the viewer applies. A refusal is only one of the core's errors, and an address let through is
// an https one or one on the server's own origin.

#include "fuzz_json_answer.h"

#include "core/errors/core_error.h"
#include "features/stories/data/story_decoder.h"

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

using fuzz::keptText;

bool onServer(const QUrl &url, const QUrl &server)
{
    return url.scheme() == server.scheme() && url.host().compare(server.host(), Qt::CaseInsensitive) == 0;
}

void checkAddress(const std::optional<QUrl> &address, const QUrl &server)
{
    if (!address)
        return;
    VEVUVI_FUZZ_CHECK(address->isValid() && !address->host().isEmpty());
    VEVUVI_FUZZ_CHECK(address->scheme() == u"https" || onServer(*address, server));
}

void check(const VevuviStoryFeed &feed)
{
    VEVUVI_FUZZ_CHECK(feed.unseenCount >= 0);
    VEVUVI_FUZZ_CHECK(feed.preferredStartIndex() >= 0
                      && feed.preferredStartIndex() <= qMax(0, feed.stories.size() - 1));
    for (const QUrl &server : {QUrl(u"http://127.0.0.1:8787/api/"_s), QUrl(u"https://vevuvi.test"_s), QUrl()}) {
        for (const VevuviStory &story : feed.stories) {
            VEVUVI_FUZZ_CHECK(keptText(story.storyId));
            VEVUVI_FUZZ_CHECK(story.type == u"text" || story.type == u"image");
            VEVUVI_FUZZ_CHECK(story.durationSeconds >= 1 && story.durationSeconds <= 3600);
            VEVUVI_FUZZ_CHECK(keptText(story.title) && keptText(story.body) && keptText(story.backgroundKey));
            if (story.mediaUrl)
                checkAddress(storyMediaAddress(*story.mediaUrl, server), server);
            if (story.cta) {
                VEVUVI_FUZZ_CHECK(keptText(story.cta->type) && keptText(story.cta->label)
                                  && keptText(story.cta->value));
                checkAddress(storyCtaAddress(*story.cta, server), server);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::checkJsonAnswer(data, size, [](const Value &body) {
        fuzz::refusedOnlyAsFormat("a story feed", [&] {
            const VevuviStoryFeed feed = decodeStoryFeed(body);
            check(feed);
            VEVUVI_FUZZ_CHECK(decodeStoryFeed(body) == feed);
        });
    });
}
