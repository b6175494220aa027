/*
 * Draws the adaptive shell into pixmaps and writes them as pictures, for both brightnesses at
 * several widths. The exported function applies a theme and gives a renderer a width and an
 * optional callback, which opens the palette or a dialog on the shown window; what comes back is
 * written and failures are counted. Both renderers keep one order: build a hidden window, show it,
 * run events, call back, settle over several passes, grab, dismiss overlays, destroy. The applied
 * theme is shared state, so the renderer that switches it puts back the one it found.
 */
#include "shell_scenes.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/palette/command_palette.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/enum_names.h"
#include "core/shared/spawn.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The selected icon starts equal to the plain one and the item starts as an ordinary destination;
// a caller changes the fields that differ afterwards, as galleryConfig does for the settings icon
// and the quick add.
AppNavigationItem destination(const QString &label, const QString &icon, std::optional<QString> anchor)
{
    return {.label = label,
            .icon = icon,
            .selectedIcon = icon,
            .semanticsLabel = std::nullopt,
            .isCenterAction = false,
            .guideAnchorId = std::move(anchor)};
}

// The five destinations and the compact list as the main navigation shell gives them.
AdaptiveAppShellConfig galleryConfig()
{
    AdaptiveAppShellConfig config;
    config.destinations = {destination(u"امروز"_s, u"dashboard_rounded"_s, u"main.today"_s),
                           destination(u"برنامه"_s, u"event_note_rounded"_s, u"main.program"_s),
                           destination(u"روند"_s, u"insights_rounded"_s, u"main.analytics"_s),
                           destination(u"زندگی"_s, u"spa_rounded"_s, u"main.life"_s),
                           destination(u"تنظیمات"_s, u"settings_outlined"_s, std::nullopt)};
    config.destinations[4].selectedIcon = u"settings_rounded"_s;
    config.selectedIndex = 0;
    // Position of the settings entry in `destinations`; it has to move with that entry if the list
    // is reordered.
    config.utilityIndex = 4;
    config.userDisplayName = u"سارا رضایی"_s;
    AppNavigationItem quickAdd = destination(u"افزودن"_s, u"add_rounded"_s, u"main.quick_add"_s);
    quickAdd.semanticsLabel = u"افزودن سریع"_s;
    quickAdd.isCenterAction = true;
    // Takes copies, so changes to the items must come before this line. The quick add sits third
    // and shifts what follows: destination 2 is compact entry 3. Settings has no compact entry.
    config.compactDestinations = {config.destinations.at(0), config.destinations.at(1), quickAdd,
                                  config.destinations.at(2), config.destinations.at(3)};
    config.compactSelectedIndex = 0;
    return config;
}

// A page to stand for the destinations' pages.
QWidget *dummyBody(int width)
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(page);
    const int margin = int(AppBreakpoints::horizontalPagePadding(width));
    column->setContentsMargins(margin, 20, margin, 20);
    column->setSpacing(12);
    column->addWidget(new AppText(u"امروز"_s, TypeRole::headlineSmall));
    for (const QString &text : {u"مرور برنامه هفته"_s, u"تماس با دفتر"_s, u"نوشتن گزارش"_s}) {
        auto *content = new QWidget;
        auto *lines = new QVBoxLayout(content);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(new AppText(text, TypeRole::titleSmall));
        auto *time = new AppText(u"ساعت ۱۰ تا ۱۱"_s, TypeRole::bodyMedium);
        time->setMuted(true);
        lines->addWidget(time);
        auto *card = new AppCard(content);
        card->setVariant(AppCardVariant::outlined);
        column->addWidget(card);
    }
    column->addStretch(1);
    return page;
}

// A window of `width` with the shell on its overlay host; `after` runs once it is shown.
QPixmap renderShell(int width, const std::function<void(AdaptiveAppShell *, OverlayHost *)> &after)
{
    const int height = width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    // Lets show() run layout and painting as for a visible window while nothing appears on the
    // screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    auto *shell = new AdaptiveAppShell(dummyBody(width), galleryConfig());
    host->setContent(shell);
    window->show();
    // The shell must be shown and laid out before the callback opens an overlay on it.
    QApplication::processEvents();
    if (after)
        after(shell, host);
    // One pass may queue further layout work, so events and relayout alternate. The top surface is
    // asked for anew each time because running events can open or replace it.
    for (int pass = 0; pass < 3; ++pass) {
        QApplication::processEvents();
        if (OverlaySurface *top = host->topSurface())
            top->relayout();
    }
    QPixmap picture = window->grab();
    // Only after the grab, or the overlay would be absent from the picture; and before the window
    // goes, since the host is its child.
    host->dismissAll();
    window.reset();
    QApplication::processEvents();
    return picture;
}

// The window as the signed-in shell stands: the pill with the link status over the page stack's
// overlay host, the shell on that host. Built in the theme `builtIn` and shown in the one
// applied when called, as after a change of theme at run time. `after` runs once it is shown.
QPixmap renderShellWithChip(int width, int height, Brightness builtIn,
                            const std::function<void(AdaptiveAppShell *, OverlayHost *)> &after)
{
    // A copy, not the pointer, so the caller's theme is still at hand after the next line applies
    // another.
    const AppThemeData shown = *AppTheme::current();
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, builtIn));
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *pages = new OverlayHost;
    auto *shell = new AdaptiveAppShell(dummyBody(width), galleryConfig());
    pages->setContent(shell);
    auto *feedback = new AppFeedbackHost(pages, {}, window.get());
    feedback->controller()->setPersistent(u"wifi_rounded"_s, u"آنلاین"_s, false, AppDynamicIslandTone::online);
    feedback->controller()->dismiss(); // no message of an earlier scene over the status
    feedback->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();
    // Runs while the `builtIn` theme still holds, so a dialog opened here goes through the theme
    // change as well.
    if (after)
        after(shell, pages);
    AppTheme::apply(shown);
    for (int pass = 0; pass < 4; ++pass) {
        QApplication::processEvents();
        feedback->placeIsland();
        if (OverlaySurface *top = pages->topSurface())
            top->relayout();
    }
    QPixmap picture = window->grab();
    pages->dismissAll();
    window.reset();
    QApplication::processEvents();
    return picture;
}

} // namespace

int renderShellScenes(const QString &folder, QStringList &written)
{
    int failures = 0;
    const auto save = [&](const QPixmap &picture, const QString &name, Brightness brightness, int width) {
        const QString path = gallery::picturePath(folder, name, brightness, width);
        // Added before the write is tried, so a path whose write fails is in the list too; only
        // the returned count tells of it.
        written.append(path);
        if (!gallery::writePicture(picture, path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++failures;
        }
    };
    // Each theme gives 5 widths x 2 scenes, then 4 widths x 2 heights x 2 scenes: 10 + 16 = 26
    // pictures, 52 in all.
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        for (int width : {390, 800, 1100, 1300, 1500}) {
            save(renderShell(width, {}), u"shell"_s, brightness, width);
            save(renderShell(width,
                             [](AdaptiveAppShell *shell, OverlayHost *host) {
                                 shell->openPalette();
                                 // Gives the palette a chance to come up before it is looked for;
                                 // if it is not found, the picture is taken without a query.
                                 QApplication::processEvents();
                                 if (OverlaySurface *top = host->topSurface()) {
                                     if (auto *palette = top->findChild<CommandPaletteDialog *>())
                                         palette->searchField()->setText(u"تقویم"_s);
                                 }
                             }),
                 u"command_palette"_s, brightness, width);
        }
        // The rail and the sidebar with the link chip, at the runner's 720 high and at 900; a
        // dialog over them, the chip giving way. Each built in the other theme and switched.
        const Brightness other = brightness == Brightness::dark ? Brightness::light : Brightness::dark;
        for (int width : {390, 800, 1100, 1500}) {
            for (int height : {720, 900}) {
                // The path is made from name, theme and width only, so the height goes into the
                // name, as in `shell_chip_h720`; otherwise the 900 picture would take the path of
                // the 720 one.
                const QString size = u"_h%1"_s.arg(height);
                save(renderShellWithChip(width, height, other, {}), u"shell_chip"_s + size, brightness, width);
                save(renderShellWithChip(width, height, other,
                                         [](AdaptiveAppShell *shell, OverlayHost *) {
                                             // The answer is not awaited: nobody presses a button
                                             // here, the dialog stays open for the grab and
                                             // dismissAll clears it.
                                             spawnBestEffort(ConfirmationDialog::show(
                                                 shell, u"خروج از حساب؟"_s,
                                                 u"داده‌های این دستگاه می‌مانند."_s,
                                                 u"خروج"_s, u"انصراف"_s, true, ConfirmationTone::neutral));
                                             QApplication::processEvents();
                                         }),
                     u"shell_chip_dialog"_s + size, brightness, width);
            }
        }
    }
    return failures;
}

} // namespace vevuvi
