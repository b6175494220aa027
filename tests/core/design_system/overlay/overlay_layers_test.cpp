/*
 * Checks that plain layer widgets in an overlay host are stacked above its content and below its
 * surfaces and follow its size, and that the host of a bare window shows when a layer arrives and
 * hides again once that layer is deleted.
 */
#include "core/design_system/overlay/overlay_host.h"
#include "overlay_fixture.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace vevuvi::testing {
namespace {

class OverlayLayersTest : public OverlayTest {};

TEST_F(OverlayLayersTest, Layer_FillsTheHostBetweenContentAndSurfaces)
{
    auto *content = new QWidget;
    host->setContent(content);
    auto *layer = new QWidget;
    host->addLayer(layer);
    EXPECT_FALSE(host->hasModal());
    EXPECT_EQ(layer->geometry(), host->rect());
    EXPECT_EQ(window->childAt(100, 100), layer);

    host->push(new QWidget, {});
    // Qt paints siblings in the order of children(), so a higher index lies on top.
    const auto children = host->children();
    EXPECT_LT(children.indexOf(content), children.indexOf(layer));
    EXPECT_LT(children.indexOf(layer), children.indexOf(host->topSurface()));
    host->topSurface()->dismiss();
    QApplication::processEvents();

    resizeWindow(600, 500);
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 600, 500));
    host->removeLayer(layer);
    EXPECT_TRUE(host->layers().isEmpty());
    EXPECT_TRUE(layer->isHidden());
    // The removed layer still exists and is merely hidden, so the test frees it.
    delete layer;
}

TEST_F(OverlayLayersTest, WindowHost_ShowsWhileALayerIsThere)
{
    QWidget bare;
    bare.resize(300, 200);
    bare.show();
    OverlayHost *windowHost = OverlayHost::of(&bare);
    EXPECT_TRUE(windowHost->isHidden());
    auto *layer = new QWidget;
    windowHost->addLayer(layer);
    EXPECT_FALSE(windowHost->isHidden());
    EXPECT_EQ(windowHost->geometry(), bare.rect());
    // Deleted without removeLayer(), so the host has to drop the layer by itself.
    delete layer;
    EXPECT_TRUE(windowHost->layers().isEmpty());
    EXPECT_TRUE(windowHost->isHidden());
}

} // namespace
} // namespace vevuvi::testing
