/*
 * Checks a registry that maps an anchor id to the objects registered under it, newest first. It
 * does not own them: a destroyed object drops out by itself, and an id disappears once its last
 * object is unregistered.
 */
#include "core/guides/app_guide_anchor_registry.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(AppGuideAnchorRegistryTest, ViewsAreNewestFirst_OnceEach_AndGoWithTheirObject)
{
    AppGuideAnchorRegistry registry;
    QObject first;
    auto second = std::make_unique<QObject>();
    registry.registerAnchor(u"main.today"_s, &first);
    registry.registerAnchor(u"main.today"_s, second.get());
    registry.registerAnchor(u"main.today"_s, &first); // keeps its place
    registry.registerAnchor(u"main.today"_s, nullptr);
    // The repeat neither moves the object to the front nor lists it twice, and null adds nothing.
    EXPECT_EQ(registry.views(u"main.today"_s), (QList<QObject *>{second.get(), &first}));

    // No unregister call is made here. Destruction alone must remove the entry, or the list would
    // hold a dangling pointer.
    second.reset();
    EXPECT_EQ(registry.views(u"main.today"_s), QList<QObject *>{&first});
    EXPECT_TRUE(registry.views(u"other"_s).isEmpty());
}

TEST(AppGuideAnchorRegistryTest, Unregister_DropsTheIdWhenEmptyAndIgnoresUnknownIds)
{
    AppGuideAnchorRegistry registry;
    QObject first;
    QObject second;
    registry.registerAnchor(u"a.b"_s, &first);
    registry.registerAnchor(u"a.b"_s, &second);
    registry.unregisterAnchor(u"a.b"_s, &second);
    registry.unregisterAnchor(u"x.y"_s, &second);
    EXPECT_EQ(registry.views(u"a.b"_s), QList<QObject *>{&first});
    registry.unregisterAnchor(u"a.b"_s, &first);
    EXPECT_TRUE(registry.anchorIds().isEmpty());
}

} // namespace
} // namespace vevuvi
