#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// A story's call to action; the viewer acts on "external_url" and "deep_link".
struct VevuviStoryCta {
    QString type;
    QString label;
    QString value;

    friend bool operator==(const VevuviStoryCta &, const VevuviStoryCta &) = default;
};

// One announcement story of the product: a text on a coloured background or a picture, shown
// for its duration.
struct VevuviStory {
    QString storyId;
    std::optional<QString> title;
    bool viewed = false;
    // "text" or "image".
    QString type = QStringLiteral("text");
    std::optional<QString> body;
    std::optional<QString> backgroundKey;
    std::optional<QString> mediaUrl;
    // At least 1.
    int durationSeconds = 5;
    std::optional<VevuviStoryCta> cta;

    bool isImage() const noexcept { return type == u"image"; }

    friend bool operator==(const VevuviStory &, const VevuviStory &) = default;
};

// The active stories the server offers this build, with how many the user has not seen.
struct VevuviStoryFeed {
    QList<VevuviStory> stories;
    int unseenCount = 0;

    bool hasStories() const noexcept { return !stories.isEmpty(); }
    bool hasUnseen() const noexcept { return unseenCount > 0; }
    // The first story not yet viewed; 0 when every story is viewed.
    int preferredStartIndex() const noexcept
    {
        for (int i = 0; i < stories.size(); ++i) {
            if (!stories[i].viewed)
                return i;
        }
        return 0;
    }

    friend bool operator==(const VevuviStoryFeed &, const VevuviStoryFeed &) = default;
};

} // namespace vevuvi
