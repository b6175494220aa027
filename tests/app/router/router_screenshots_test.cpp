#include "app/router/app_page_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shell_contracts/router_pages.h"

#include "support/event_pump.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Pictures for a person to look at, in the build tree: each router page pushed over a root
// (so its back button shows) at the five widths, light and dark.
TEST(RouterPagesScreenshots, SavesEachPageAtEachWidthInBothBrightnesses)
{
    const QString folder = QStringLiteral(VEVUVI_ROUTER_PAGES_PICTURES);
    QDir().mkpath(folder);
    AppMotionPolicy::setPlatformReduceMotion(true);
    const std::pair<QString, std::function<QWidget *()>> pages[] = {
        {u"feature_placeholder"_s, [] { return new PlaceholderPage(u"/life/budget/reports"_s); }},
        {u"missing_entity"_s, [] { return new MissingEntityPage(u"کار"_s); }},
        {u"unknown_route"_s, [] { return new UnknownRoutePage(); }},
    };
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        const QString shade = brightness == Brightness::light ? u"light"_s : u"dark"_s;
        for (const auto &[name, build] : pages) {
            for (const int width : {390, 800, 1100, 1300, 1500}) {
                AppPageStack::Routes routes;
                routes.buildRoot = [] { return new QWidget; };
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
                auto pushed = stack.push(u"/page"_s, {});
                QCoreApplication::processEvents();
                const QString path = folder + u"/%1_%2_%3.png"_s.arg(name, shade).arg(width);
                EXPECT_TRUE(stack.grab().save(path)) << path.toStdString();
                stack.popUntilFirst();
                EXPECT_TRUE(pushed.isReady());
            }
        }
    }
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    testing::pumpTurns(5);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

} // namespace
} // namespace vevuvi
