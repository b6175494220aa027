#include "app/root/vevuvi_app_controller.h"
#include "app/router/app_page_stack.h"
#include "app/router/router_pages.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"

#include "support/event_pump.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Pictures for a person to look at, in the build tree: the home-widget confirmation open over
// the ready root, at the five widths, light and dark.
TEST(RootScreenshots, WidgetConfirmation_AtEachWidthInBothBrightnesses)
{
    const QString folder = QDir::current().filePath(u"root_view"_s);
    QDir().mkpath(folder);
    AppMotionPolicy::setPlatformReduceMotion(true);
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        const QString shade = brightness == Brightness::light ? u"light"_s : u"dark"_s;
        for (const int width : {390, 800, 1100, 1300, 1500}) {
            AppPageStack::Routes routes;
            routes.buildRoot = [] { return new PlaceholderPage(u"/"_s); };
            AppPageStack stack(std::move(routes), nullptr);
            stack.setLayoutDirection(Qt::RightToLeft);
            stack.resize(width, 760);
            stack.show();
            stack.setRootKey(u"ready:u1"_s);
            QCoro::Task<bool> asked = ConfirmationDialog::show(
                stack.topPage(), VevuviAppController::confirmTitle, VevuviAppController::confirmMessage,
                VevuviAppController::confirmLabel, VevuviAppController::cancelLabel);
            testing::pumpTurns(30);
            const QString path = folder + u"/widget_confirmation_%1_%2.png"_s.arg(shade).arg(width);
            EXPECT_TRUE(stack.grab().save(path)) << path.toStdString();
            stack.pop(false);
            testing::pumpUntil([&] { return asked.isReady(); });
            EXPECT_TRUE(asked.isReady());
        }
    }
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    testing::pumpTurns(5);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

} // namespace
} // namespace vevuvi
