/*
 * Builds two window scenes for the design gallery, each a name with a function that fills a given
 * OverlayHost. The tour scene wraps a small navigation layout in an AppGuideHost, marks its
 * buttons as anchors in that host's scope and then steps the controller forward. The help scene
 * sets a plain page as content and opens a help topic over it. Both process events after setting
 * the content and before starting the guide, so that the widgets are laid out when it looks for
 * them.
 */
#include "guide_scenes.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_controller.h"
#include "core/shared/spawn.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct Destination {
    QString anchorId;
    QString label;
};

// The order counts: the compact bar picks the entries by index, two before the quick-add button
// and two after it, so it needs exactly these four.
const Destination destinations[] = {
    {u"main.today"_s, u"امروز"_s},
    {u"main.program"_s, u"برنامه"_s},
    {u"main.analytics"_s, u"روند"_s},
    {u"main.life"_s, u"زندگی"_s},
};

QWidget *todayContent()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new AppText(u"کارهای امروز"_s, TypeRole::headlineSmall));
    for (const QString &text : {u"مرور برنامه هفته"_s, u"تماس با دفتر"_s, u"نوشتن گزارش"_s}) {
        auto *card = new AppCard(new AppText(text, TypeRole::titleMedium));
        card->setVariant(AppCardVariant::outlined);
        column->addWidget(card);
    }
    column->addStretch(1);
    return page;
}

// A stand-in for the navigation shell: a bottom bar on compact windows, a side rail
// otherwise, each item and the quick-add button marked as tour anchors.
QWidget *shellStandIn(int width, AppGuideScope *scope)
{
    auto *shell = new QWidget;
    shell->setAutoFillBackground(true);
    const bool compact = width < AppBreakpoints::mediumMin;
    auto *nav = new QWidget;
    QBoxLayout *navLayout =
        compact ? static_cast<QBoxLayout *>(new QHBoxLayout(nav)) : static_cast<QBoxLayout *>(new QVBoxLayout(nav));
    navLayout->setContentsMargins(12, 12, 12, 12);
    navLayout->setSpacing(8);
    // Wraps the button in an anchor registered under the destination's id, then adds it to the bar
    // or rail, so the order of calls is the order on screen.
    const auto item = [&](const Destination &d) {
        auto *button = new AppTextButton(d.label);
        navLayout->addWidget(new AppGuideAnchor(d.anchorId, scope, button));
    };
    // The bottom bar has no room for a label, so the compact button shows its icon alone.
    auto *quickAdd = new PrimaryButton(compact ? QString() : u"افزودن سریع"_s);
    quickAdd->setIconName(u"add_rounded"_s);
    if (compact) {
        item(destinations[0]);
        item(destinations[1]);
        navLayout->addWidget(new AppGuideAnchor(u"main.quick_add"_s, scope, quickAdd));
        item(destinations[2]);
        item(destinations[3]);
    } else {
        navLayout->addWidget(new AppGuideAnchor(u"main.quick_add"_s, scope, quickAdd));
        navLayout->addSpacing(12);
        for (const Destination &d : destinations)
            item(d);
        navLayout->addStretch(1);
    }
    QBoxLayout *outer =
        compact ? static_cast<QBoxLayout *>(new QVBoxLayout(shell)) : static_cast<QBoxLayout *>(new QHBoxLayout(shell));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The rail leads (the right edge in a right-to-left window); the bottom bar trails.
    if (!compact)
        outer->addWidget(nav);
    outer->addWidget(todayContent(), 1);
    if (compact)
        outer->addWidget(nav);
    return shell;
}

void mainTourStepThree(QWidget *window, OverlayHost *host)
{
    // The gallery builds this scene again for further widths and themes within one process, so
    // what an earlier run left behind is reset first.
    AppGuideController::resetOfferConsumedThisRunForTesting();
    auto *controller = new AppGuideController;
    AppGuideHostOptions options;
    options.handledGuideIds = {u"main_shell"_s};
    // The controller is created without a parent, and this flag hands it to the host.
    options.ownsController = true;
    auto *guideHost = new AppGuideHost(controller, nullptr, std::move(options));
    guideHost->setChild(shellStandIn(window->width(), guideHost->scope()));
    host->setContent(guideHost);
    QApplication::processEvents();
    // The tour starts on step one and two calls move it on: 1 + 2 = step three.
    controller->startMainTour();
    controller->next();
    controller->next();
    QApplication::processEvents();
}

void contextHelp(QWidget *, OverlayHost *host)
{
    auto *page = todayContent();
    page->setAutoFillBackground(true);
    host->setContent(page);
    QApplication::processEvents();
    // Not awaited, so the help is still open when the picture is taken.
    spawnBestEffort(showAppContextHelp(page, u"topic.today"_s));
}

} // namespace

std::vector<std::pair<QString, std::function<void(QWidget *, OverlayHost *)>>> guideWindowScenes()
{
    return {
        {u"guide_main_tour_step3"_s, mainTourStepThree},
        {u"guide_context_help"_s, contextHelp},
    };
}

} // namespace vevuvi
