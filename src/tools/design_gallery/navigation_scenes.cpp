/*
 * Renders sample screens off screen and saves each as a picture, for light and dark themes and a
 * range of window widths. A table of scenes pairs a name with a builder function, and the entry
 * point walks brightness, width and scene in that order. For each combination a fresh window,
 * overlay host, container and navigator are made, the builder fills the container, and the settled
 * window is grabbed into a pixmap. Builders size their widgets from the container once, so the
 * container must have its final size before they run. Only failed writes are counted and returned.
 */
#include "navigation_scenes.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_bottom_navigation.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/navigation/vevuvi_social_footer.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/enum_names.h"
#include "core/shared/spawn.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A page stack that is never empty: what a pushed page finds above it. Pushed pages cover the
// first one at once.
class GalleryNavigator final : public AppNavigatorHandle {
public:
    GalleryNavigator(OverlayHost *host, QWidget *container)
        : AppNavigatorHandle(host), _host(host), _container(container)
    {
        attach(container);
    }

    // Builds the page straight over the container and then waits for the route's result. No
    // animation runs, so the page has its final place as soon as this reaches the await.
    QCoro::Task<std::any> push(std::unique_ptr<AppPageRoute> route) override
    {
        QWidget *page = route->buildPage(_container);
        page->setParent(_container);
        page->setGeometry(_container->rect());
        // Without its own background the page would let the container's earlier content show
        // through.
        page->setAutoFillBackground(true);
        page->show();
        page->raise();
        // Taken before the move on the next line, because route is null afterwards.
        SharedFuture<std::any> result = route->result();
        _routes.push_back(std::move(route));
        std::any value = co_await result;
        co_return value;
    }
    // Answers true even with nothing pushed, while pop below leaves the pages as they are; a scene
    // is a still picture and is torn down whole.
    bool canPop() const override { return true; }
    void pop(std::any) override {}
    // The widget asked about is ignored: whatever it is, it counts as current until the host has a
    // modal.
    bool isCurrent(const QWidget *) const override { return !_host->hasModal(); }
    OverlayHost *overlayHost() const override { return _host; }

private:
    OverlayHost *_host;
    QWidget *_container;
    // Keeps pushed routes alive while push is suspended on their results. Entries are added but
    // not removed, so they last as long as the navigator.
    std::vector<std::unique_ptr<AppPageRoute>> _routes;
};

// Title above muted body text in an outlined card. The inner layout has zero margins, so it adds
// no padding of its own.
QWidget *card(const QString &title, const QString &body)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new AppText(title, TypeRole::titleSmall));
    auto *text = new AppText(body, TypeRole::bodyMedium);
    text->setMuted(true);
    column->addWidget(text);
    auto *box = new AppCard(content);
    box->setVariant(AppCardVariant::outlined);
    return box;
}

// Shared page content: three cards and a closing stretch, with side margins derived from the
// window width. Callers cast its layout to QVBoxLayout to insert more rows, so the layout type and
// the stretch in last place must stay.
QWidget *listBody(int width)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const int margin = int(AppBreakpoints::horizontalPagePadding(width));
    column->setContentsMargins(margin, 16, margin, 16);
    column->setSpacing(12);
    column->addWidget(card(u"بیدار شدن"_s, u"هر روز ساعت ۶:۳۰"_s));
    column->addWidget(card(u"داروی ظهر"_s, u"شنبه تا چهارشنبه ساعت ۱۳"_s));
    column->addWidget(card(u"جلسه هفتگی"_s, u"دوشنبه‌ها ساعت ۱۰"_s));
    // Takes up the spare height, which keeps the cards at the top instead of spread down the page.
    column->addStretch(1);
    return body;
}

// A bar with back and help, and under it a bar whose long title and subtitle end in ellipses.
void compactBar(QWidget *window, OverlayHost *host, QWidget *container)
{
    const int width = window->width();
    auto *body = listBody(width);
    auto *longBar = new CompactPageAppBar(
        u"برنامه‌ریزی هفتگی کارهای خانه و محل کار با جزئیات کامل"_s,
        {.subtitle =
             u"همه‌ی کارهای این هفته، مرتب‌شده بر اساس اولویت و زمان انجام"_s,
         .actions = {new AppIconButton(u"add_rounded"_s, u"افزودن"_s)}});
    // Index 0 puts the long bar above the first card, inside the page margins, while the other bar
    // goes to the scaffold as its top bar.
    static_cast<QVBoxLayout *>(body->layout())->insertWidget(0, longBar);
    auto *bar = new CompactPageAppBar(u"یادآورها"_s, {.subtitle = u"۳ یادآور فعال"_s,
                                                      .icon = u"alarm_rounded"_s,
                                                      .actions = {new AppIconButton(u"add_rounded"_s, u"افزودن"_s),
                                                                  new AppIconButton(u"repeat_rounded"_s, u"تکرار"_s)},
                                                      .helpTopicId = u"topic.alarms"_s});
    auto *scaffold = new AppScaffold(body, {.topBar = bar});
    scaffold->setParent(container);
    scaffold->setGeometry(container->rect());
    scaffold->show();
    Q_UNUSED(host);
}

// Form page with two sections and a row of save and cancel buttons whose handlers do nothing. It
// is returned without a parent, so the caller must place it.
QWidget *editorPage()
{
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new DesktopFormSection(u"عنوان و توضیح"_s, card(u"خرید هفتگی"_s, u"شیر، نان، میوه"_s),
                                             u"کار را در یک جمله بنویسید"_s));
    column->addWidget(
        new DesktopFormSection(u"زمان‌بندی"_s, card(u"پنجشنبه"_s, u"ساعت ۱۸"_s), std::nullopt, 14));
    column->addStretch(1);
    auto *footer = new QWidget;
    auto *buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(new PrimaryButton(u"ذخیره"_s, [] {}));
    buttons->addWidget(new SecondaryButton(u"انصراف"_s, [] {}));
    auto *page = new DesktopFormScaffold(u"کار تازه"_s, fields,
                                         {.subtitle = u"جزئیات کار را وارد کنید"_s, .footer = footer, .maxWidth = 780});
    return page;
}

// Opens the editor over an ordinary list. The list is parented, sized and shown first because it
// is the widget the surface is opened from.
void editorSurface(QWidget *window, OverlayHost *, QWidget *container)
{
    auto *behind = listBody(window->width());
    behind->setParent(container);
    behind->setGeometry(container->rect());
    behind->show();
    // This function returns without waiting for the editor to close; the event passes in
    // renderScene then give the surface time to settle before the grab. The page is made inside
    // the lambda, when the surface asks for it.
    spawnBestEffort(showAdaptiveEditorSurfaceAny(
        behind, [] { return editorPage(); }, 780));
}

void footer(QWidget *window, OverlayHost *, QWidget *container)
{
    auto *page = listBody(window->width());
    auto *links = new VevuviSocialFooter(VevuviSocialLinks::fromBuild(), [](const QUrl &) { return true; });
    // The layout holds three cards and a stretch, so count() - 1 is 3 and the footer lands after
    // the last card but before the stretch. Appending it instead would push it to the bottom of
    // the page.
    static_cast<QVBoxLayout *>(page->layout())->insertWidget(page->layout()->count() - 1, links);
    page->setParent(container);
    page->setGeometry(container->rect());
    page->show();
}

// Uses one icon for both states, so a selected item does not change its glyph. Only the centre
// item gets a separate semantics label.
AppNavigationItem item(const QString &label, const QString &icon, bool centre = false)
{
    AppNavigationItem out;
    out.label = label;
    out.icon = icon;
    out.selectedIcon = icon;
    out.isCenterAction = centre;
    if (centre)
        out.semanticsLabel = u"افزودن سریع"_s;
    return out;
}

// Three bars: today selected, quick add selected, and the plain bar without a centre item.
void bottomBars(QWidget *window, OverlayHost *, QWidget *container)
{
    const QList<AppNavigationItem> compact = {
        item(u"امروز"_s, u"calendar_today_rounded"_s), item(u"برنامه"_s, u"event_available_rounded"_s),
        item(u"افزودن"_s, u"add_rounded"_s, true), item(u"روند"_s, u"auto_graph_rounded"_s),
        item(u"زندگی"_s, u"self_improvement_rounded"_s)};
    auto *page = new QWidget(container);
    page->setGeometry(container->rect());
    page->setAutoFillBackground(true);
    page->show();
    const int w = window->width();
    // Lower edge of the next bar. The lambda captures it by reference and moves it up after each
    // bar, so the bars stack from the bottom in call order.
    int bottom = container->height();
    const auto place = [&](int selected, QList<AppNavigationItem> items) {
        auto *bar = new AppBottomNavigation(
            items, selected, [](int) {}, page);
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, bottom - h, w, h);
        bar->show();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!items[i].isCenterAction)
                continue;
            // Docked as the shell docks it: centred on the bar's top edge, 4 lower.
            auto *centre = new AppCenterNavigationAction(
                items[i], int(i) == selected, [] {}, page);
            // The button is 52 square, so 26 is half its side. At w = 390 its x is 195 - 26 = 169,
            // and its middle sits 4 below the bar's top edge at bottom - h.
            centre->setGeometry(w / 2 - 26, bottom - h + 4 - 26, 52, 52);
            centre->show();
            // The button overlaps the bar, its sibling on the page, and must be drawn above it.
            centre->raise();
            break;
        }
        // Leaves a gap of 60 between bars, enough for the centre button, which rises 22 above its
        // bar.
        bottom -= h + 60;
    };
    place(0, compact);
    // Index 2 is the centre item, so here the raised button is the one drawn as selected.
    place(2, compact);
    place(1, {item(u"امروز"_s, u"calendar_today_rounded"_s), item(u"برنامه"_s, u"event_available_rounded"_s),
              item(u"روند"_s, u"auto_graph_rounded"_s)});
}

struct Scene {
    QString name;
    std::function<void(QWidget *, OverlayHost *, QWidget *)> build;
    // Limits a scene to the 390 width; entries that leave it out are drawn at every width.
    bool compactOnly = false;
};

// Draws one scene in a window of its own, so nothing carries over from the scene before. Width 390
// gets a height of 844 and the others 900.
QPixmap renderScene(int width, const Scene &scene)
{
    const int height = width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    // Lets show() lay out and polish the widgets as usual without a window appearing on the
    // screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    auto *container = new QWidget;
    container->setAutoFillBackground(true);
    host->setContent(container);
    // Must exist before the scene is built, so that widgets in the scene can find a navigator.
    new GalleryNavigator(host, container);
    window->show();
    QApplication::processEvents();
    scene.build(window.get(), host, container);
    // Layout can need several rounds, since a relayout may post new events. Each pass handles
    // pending events and then lays out the top overlay surface, if there is one.
    for (int pass = 0; pass < 3; ++pass) {
        QApplication::processEvents();
        if (OverlaySurface *top = host->topSurface())
            top->relayout();
    }
    QPixmap picture = window->grab();
    // The pixmap holds its own pixels, so the whole widget tree can go before it is returned.
    window.reset();
    QApplication::processEvents();
    return picture;
}

} // namespace

// Three scenes at five widths plus one at a single width make 16 pictures per brightness, 32 in
// all. A failed write is reported and counted, and the loop carries on.
int renderNavigationScenes(const QString &folder, QStringList &written)
{
    const std::vector<Scene> scenes = {
        {u"page_bar"_s, compactBar},
        {u"editor_surface"_s, editorSurface},
        {u"social_footer"_s, footer},
        {u"bottom_navigation"_s, bottomBars, true},
    };
    int failures = 0;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        // Applied before the widgets for this brightness are built. Dark comes last, so it is the
        // theme left in place on return.
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        for (int width : {390, 800, 1100, 1300, 1500}) {
            for (const Scene &scene : scenes) {
                if (scene.compactOnly && width != 390)
                    continue;
                const QPixmap picture = renderScene(width, scene);
                const QString path = gallery::picturePath(folder, scene.name, brightness, width);
                // Recorded before the write is tried, so the list names failed pictures too.
                written.append(path);
                if (!gallery::writePicture(picture, path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    ++failures;
                }
            }
        }
    }
    return failures;
}

} // namespace vevuvi
