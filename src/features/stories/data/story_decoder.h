#pragma once

#include "features/stories/domain/vevuvi_story_feed.h"

#include <QUrl>

#include <optional>

namespace vevuvi {

class Value;

// Decodes the active feed strictly; every fault throws FormatError with an English text. A story
// that cannot be read is skipped with the others kept; a list of only such stories fails as its
// first one did.
VevuviStoryFeed decodeStoryFeed(const Value &json);

// Where a story's picture may be fetched from: a relative address or one on the server's own
// origin resolves against it; another https address stands as it is; anything else is none
// (the viewer shows the broken picture without a request).
std::optional<QUrl> storyMediaAddress(const QString &mediaUrl, const QUrl &serverBase);

// What a call to action may open: an https page, or an address on the server's own origin.
// Other schemes ("javascript:", "file:", "vevuvi:") and types give none.
std::optional<QUrl> storyCtaAddress(const VevuviStoryCta &cta, const QUrl &serverBase);

} // namespace vevuvi
