#pragma once

#include <QList>
#include <QString>

namespace vevuvi {

// One announcement story of the product.
struct VevuviStory {
    QString id;
    QString title;
    bool viewed = false;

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
