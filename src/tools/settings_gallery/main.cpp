// Renders the feature management page (loading, failure, the sections, an opened tile, a save
// under way) and the quick-add sheet in the light and the dark theme at 390, 1100 and 1500
// points, one PNG per scene, theme and width, for a person to look at.
//
//     settings_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shared/enum_names.h"
#include "core/shared/shared_future.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/pages/feature_management_page.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Features in memory: loads may fail, saves may wait for ever.
class GalleryFeatures final : public FeatureRepository {
public:
    QList<AppFeature> features;
    bool failLoads = false;
    bool holdSaves = false;

    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        if (failLoads)
            throw std::runtime_error("store unavailable");
        QList<AppFeature> copy = features;
        co_return copy;
    }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override
    {
        if (holdSaves) {
            SharedFuture<void> never = _never;
            co_await never;
        }
        co_return feature;
    }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { return getFeatures(); }
    // Ends the held saves, so that nothing waits on after the picture.
    void release() { _never.complete(); }

private:
    SharedFuture<void> _never;
};

QList<AppFeature> galleryFeatures()
{
    QList<AppFeature> features = FeatureRegistry::defaults();
    for (AppFeature &f : features) {
        if (f.id == u"water"_s || f.id == u"nutrition"_s || f.id == u"education"_s)
            f.enabled = true;
        if (f.id == u"notes"_s)
            f.pinnedInLife = true;
    }
    return features;
}

void settle(OverlayHost *host, int turns = 8)
{
    for (int pass = 0; pass < turns; ++pass) {
        QApplication::processEvents();
        if (host) {
            if (OverlaySurface *top = host->topSurface())
                top->relayout();
        }
    }
}

// Runs the loop until the machine is idle (at most two seconds).
void waitIdle(FeatureManagerBloc &bloc)
{
    QDeadlineTimer deadline(2000);
    while (bloc.pendingEvents() > 0 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Scene {
    QString name;
    // Sets the repository up, drives the machine and opens what the picture shows.
    std::function<QWidget *(OverlayHost *host, GalleryFeatures &features, std::shared_ptr<FeatureManagerBloc> bloc)>
        build;
};

QList<Scene> scenes()
{
    const auto page = [](std::shared_ptr<FeatureManagerBloc> bloc) { return new FeatureManagementPage(bloc); };
    return {
        {u"features_loading"_s, [page](OverlayHost *, GalleryFeatures &, auto bloc) { return page(bloc); }},
        {u"features_failure"_s,
         [page](OverlayHost *, GalleryFeatures &features, auto bloc) {
             features.failLoads = true;
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             return page(bloc);
         }},
        {u"features_sections"_s,
         [page](OverlayHost *, GalleryFeatures &, auto bloc) {
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             return page(bloc);
         }},
        {u"features_tile_open"_s,
         [page](OverlayHost *, GalleryFeatures &, auto bloc) {
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             FeatureManagementPage *shown = page(bloc);
             if (FeatureTile *tile = shown->tile(u"nutrition"_s))
                 tile->setOpen(true);
             return shown;
         }},
        {u"features_saving"_s,
         [page](OverlayHost *, GalleryFeatures &features, auto bloc) {
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             features.holdSaves = true;
             FeatureManagementPage *shown = page(bloc);
             bloc->add(FeatureToggleRequested{u"travel"_s, true});
             for (int i = 0; i < 6; ++i)
                 QApplication::processEvents();
             return shown;
         }},
        {u"quick_add"_s,
         [](OverlayHost *host, GalleryFeatures &, auto) {
             auto *background = new QWidget;
             background->setAutoFillBackground(true);
             FeatureQuickAddRequest request;
             request.showAlarms = request.showCycle = request.showNutrition = true;
             request.showWater = request.showWeight = true;
             request.onNote = [] {};
             request.onGoal = [] {};
             host->setContent(background);
             showFeatureQuickAddSheet(background, std::move(request));
             return static_cast<QWidget *>(nullptr);
         }},
        {u"quick_add_create_only"_s,
         [](OverlayHost *host, GalleryFeatures &, auto) {
             auto *background = new QWidget;
             background->setAutoFillBackground(true);
             host->setContent(background);
             showFeatureQuickAddSheet(background, FeatureQuickAddRequest{});
             return static_cast<QWidget *>(nullptr);
         }},
    };
}

QPixmap render(const Scene &scene, int width)
{
    const int height = width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();

    GalleryFeatures features;
    features.features = galleryFeatures();
    auto repository = std::shared_ptr<GalleryFeatures>(&features, [](GalleryFeatures *) {});
    auto bloc = std::make_shared<FeatureManagerBloc>(repository, nullptr);
    if (QWidget *content = scene.build(host, features, bloc)) {
        content->setAutoFillBackground(true);
        content->setBackgroundRole(QPalette::Window);
        host->setContent(content);
    }
    settle(host);
    QPixmap picture = window->grab();
    host->dismissAll();
    settle(nullptr, 2);
    window.reset();
    features.release();
    QApplication::processEvents();
    bloc->close();
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"settings_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
