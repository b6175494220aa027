/*
 * Checks how a guide anchor id is turned into a widget on screen: which registered view wins,
 * where it lies in its window and how it is scrolled into sight. The tests put plain child widgets
 * in a registry under an id, then query that same registry through free functions. Order of
 * registration matters, since a later view is preferred as long as it can be seen.
 */
#include "core/design_system/guide/guide_anchor_views.h"

#include "core/guides/app_guide_anchor_registry.h"

#include "support/animation_time.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class GuideAnchorViewsTest : public ::testing::Test {
protected:
    GuideAnchorViewsTest()
    {
        window.resize(400, 300);
        first->setGeometry(10, 20, 100, 40);
        second->setGeometry(200, 120, 80, 30);
        window.show();
    }

    // Declared before its two children because their initializers take its address. It also owns
    // them, so they need no delete of their own.
    QWidget window;
    QWidget *first = new QWidget(&window);
    QWidget *second = new QWidget(&window);
    AppGuideAnchorRegistry registry;
};

TEST_F(GuideAnchorViewsTest, LiveViews_NewestFirstAndOnlyShownOnes)
{
    registry.registerAnchor(u"main.today"_s, first);
    registry.registerAnchor(u"main.today"_s, second);
    registry.registerAnchor(u"main.today"_s, first); // keeps its place
    EXPECT_EQ(liveAnchorViews(registry, u"main.today"_s), (QList<QWidget *>{second, first}));
    EXPECT_EQ(anchorRectInWindow(registry, u"main.today"_s), QRect(200, 120, 80, 30));

    // Hiding the newest view makes the lookup fall back to the older one.
    second->hide();
    EXPECT_EQ(anchorRectInWindow(registry, u"main.today"_s), QRect(10, 20, 100, 40));
    delete first;
    first = nullptr;
    EXPECT_FALSE(isAnchorShown(registry, u"main.today"_s));
    EXPECT_EQ(anchorRectInWindow(registry, u"main.today"_s), std::nullopt);
    second->show();
    EXPECT_TRUE(isAnchorShown(registry, u"main.today"_s));

    window.hide();
    EXPECT_FALSE(isAnchorShown(registry, u"main.today"_s));
}

TEST_F(GuideAnchorViewsTest, RectInWindow_SkipsEmptyViewsAndMapsNestedOnesToTheWindow)
{
    auto *panel = new QWidget(&window);
    panel->setGeometry(50, 60, 200, 200);
    auto *inner = new QWidget(panel);
    inner->setGeometry(5, 7, 30, 20);
    // Children added to a window that is already shown stay hidden until they are shown, unlike
    // the two made before window.show().
    panel->show();
    inner->show();
    // With no width this view is passed over although it is registered last, so the answer is
    // inner, at 50 + 5 = 55 and 60 + 7 = 67.
    first->resize(0, 40);
    registry.registerAnchor(u"a.b"_s, inner);
    registry.registerAnchor(u"a.b"_s, first);
    EXPECT_EQ(anchorRectInWindow(registry, u"a.b"_s), QRect(55, 67, 30, 20));
}

TEST_F(GuideAnchorViewsTest, ScrollIntoView_ScrollsTheEnclosingAreaToTheAlignment)
{
    auto *area = new QScrollArea(&window);
    area->setGeometry(0, 0, 300, 200);
    auto *content = new QWidget;
    content->resize(280, 2000);
    auto *target = new QWidget(content);
    target->setGeometry(0, 1000, 100, 50);
    area->setWidget(content);
    area->show();
    QCoreApplication::processEvents();
    registry.registerAnchor(u"a.b"_s, target);

    const int viewport = area->viewport()->height();
    // The target comes to rest 42% of the way down the free height: a viewport 200 high gives 1000
    // - 0.42 * 150 = 937.
    const int expected = int(std::lround(1000 - 0.42 * (viewport - 50)));
    bool done = false;
    scrollAnchorIntoView(
        registry, u"a.b"_s, [&] { done = true; }, std::chrono::milliseconds(0));
    EXPECT_TRUE(done);
    EXPECT_EQ(area->verticalScrollBar()->value(), expected);

    area->verticalScrollBar()->setValue(0);
    done = false;
    scrollAnchorIntoView(
        registry, u"a.b"_s, [&] { done = true; }, std::chrono::milliseconds(40));
    EXPECT_FALSE(done);
    // One millisecond short of the duration the callback must not have run yet.
    testing::advanceAnimations(std::chrono::milliseconds(39));
    EXPECT_FALSE(done);
    EXPECT_TRUE(testing::advanceAnimationsUntil([&] { return done; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(area->verticalScrollBar()->value(), expected);

    // Outside a scroll area it is already visible; without a live view nothing happens.
    registry.registerAnchor(u"c.d"_s, first);
    done = false;
    scrollAnchorIntoView(registry, u"c.d"_s, [&] { done = true; });
    EXPECT_TRUE(done);
    done = false;
    scrollAnchorIntoView(registry, u"e.f"_s, [&] { done = true; });
    EXPECT_FALSE(done);
}

} // namespace
} // namespace vevuvi
