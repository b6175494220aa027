/*
 * Pushes three router pages, one after another, onto a fresh AppPageStack for each theme and
 * width, grabs the stack as an image and saves it through PictureFolder. The builder in the table
 * decides which page appears; the pushed path is the same for all of them. Reduced motion and the
 * theme are process-wide, so the test puts both back after the last picture.
 */
#include "app/router/app_page_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shell_contracts/router_pages.h"

#include "support/event_pump.h"
#include "support/screenshots.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Pictures for a person to look at, in the build tree: each router page pushed over a root
// (so its back button shows) at the five widths, light and dark.
TEST(RouterPagesScreenshots, SavesEachPageAtEachWidthInBothBrightnesses)
{
    testing::PictureFolder folder(QStringLiteral(VEVUVI_ROUTER_PAGES_PICTURES));
    // Stops before the motion setting is touched, so an early exit here leaves nothing to restore.
    ASSERT_TRUE(folder.ok());
    // Only one round of events runs before the grab, so an animated transition would be caught
    // part of the way through.
    AppMotionPolicy::setPlatformReduceMotion(true);
    const std::pair<QString, std::function<QWidget *()>> pages[] = {
        {u"feature_placeholder"_s, [] { return new PlaceholderPage(u"/life/budget/reports"_s); }},
        {u"missing_entity"_s, [] { return new MissingEntityPage(u"کار"_s); }},
        {u"unknown_route"_s, [] { return new UnknownRoutePage(); }},
    };
    for (const auto &page : pages) {
        const QString &name = page.first;
        const auto &build = page.second;
        testing::forEachThemeAndWidth({390, 800, 1100, 1300, 1500}, [&](const AppThemeData &theme, int width) {
            AppPageStack::Routes routes;
            routes.buildRoot = [] { return new QWidget; };
            // Copies the builder into the closure, which moves into the stack with the routes and
            // runs later, on the push.
            routes.generateRoute = [build = build](const QString &path, const std::any &) {
                AppPageRouteOptions options;
                options.settings = AppRouteSettings{path, {}};
                return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(build), std::move(options));
            };
            AppPageStack stack(std::move(routes), nullptr);
            stack.setLayoutDirection(Qt::RightToLeft);
            stack.resize(width, 760);
            stack.show();
            stack.setRootKey(u"ready:u1"_s);
            // The returned result stays pending while the page is on the stack; popping back to
            // the root must complete it, which is checked after the picture.
            auto pushed = stack.push(u"/page"_s, {});
            QCoreApplication::processEvents();
            EXPECT_TRUE(folder.save(stack.grab().toImage(), name, theme.brightness(), width))
                << folder.pathOf(name, theme.brightness(), width).toStdString();
            stack.popUntilFirst();
            EXPECT_TRUE(pushed.isReady());
        });
    }
    folder.expectAllOnDisk();
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    testing::pumpTurns(5);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

} // namespace
} // namespace vevuvi
