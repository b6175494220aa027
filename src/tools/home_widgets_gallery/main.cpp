// Renders the widgets page in the light and the dark theme at 390, 619, 620, 940 and 1200 points, one
// PNG per scene, theme and width:
//
//     home_widgets_gallery <output folder> [name filter]
//
// The starred families, all of them, a search, a search that finds nothing, the page with a
// provider path and both section switches on, the question a ninth star asks, and the page while
// the feature switches are read and after reading them failed. Exits with 1 when a picture could not
// be written.

#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "features/home_widgets/ui/home_widget_gallery_page.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class GalleryStars final : public HomeWidgetGalleryPreferences {
public:
    explicit GalleryStars(QList<HomeWidgetFamily> starred) : HomeWidgetGalleryPreferences(nullptr), _starred(starred) {}
    QList<HomeWidgetFamily> read() const override { return _starred; }

private:
    QList<HomeWidgetFamily> _starred;
};

class GallerySettings final : public HomeWidgetDeviceSettings {
public:
    GallerySettings(QString path, bool switchesOn)
        : HomeWidgetDeviceSettings(nullptr), _path(std::move(path)), _on(switchesOn)
    {
    }
    QString providerPath() const override { return _path; }
    bool showMedications() const override { return _on; }
    bool showCycle() const override { return _on; }

private:
    QString _path;
    bool _on;
};

class NoFeatures final : public FeatureRepository {
public:
    QCoro::Task<QList<AppFeature>> getFeatures() override { co_return QList<AppFeature>(); }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { co_return QList<AppFeature>(); }
};

// The feature switches held in one status.
class HeldFeatures final : public FeatureManagerBloc {
public:
    explicit HeldFeatures(FeatureManagerStatus status) : FeatureManagerBloc(std::make_shared<NoFeatures>(), nullptr)
    {
        FeatureManagerState held;
        held.status = status;
        emitState(std::move(held));
    }
};

struct Scene {
    QString name;
    QList<HomeWidgetFamily> starred;
    bool recommendedOnly = true;
    QString search;
    QString providerPath;
    bool switchesOn = false;
    // Starred once the page shows: a ninth star opens the question which one it replaces.
    std::optional<HomeWidgetFamily> ninthStar;
    // The switches' status; none: every family's feature is on.
    std::optional<FeatureManagerStatus> features;
};

// A family outside the default stars.
HomeWidgetFamily ninthFamily()
{
    const QList<HomeWidgetFamily> starred = HomeWidgetGalleryPreferences::defaultFamilies();
    for (HomeWidgetFamily family : systemHomeWidgetFamilies()) {
        if (!starred.contains(family))
            return family;
    }
    return starred.first();
}

QList<Scene> scenes()
{
    using F = HomeWidgetFamily;
    return {
        {u"widgets_starred"_s, HomeWidgetGalleryPreferences::defaultFamilies()},
        {u"widgets_all"_s, {F::tasks, F::water}, false},
        {u"widgets_searched"_s, HomeWidgetGalleryPreferences::defaultFamilies(), true, u"كار"_s},
        {u"widgets_empty"_s, HomeWidgetGalleryPreferences::defaultFamilies(), true, u"ناموجود"_s},
        {u"widgets_unstarred"_s, {}, true},
        {u"widgets_provider"_s, {F::travel, F::fitness}, true, {}, u"/opt/widgets/provider"_s, true},
        {u"widgets_replace"_s, HomeWidgetGalleryPreferences::defaultFamilies(), true, {}, {}, false, ninthFamily()},
        {u"widgets_features_loading"_s,
         HomeWidgetGalleryPreferences::defaultFamilies(),
         true,
         {},
         {},
         false,
         std::nullopt,
         FeatureManagerStatus::loading},
        {u"widgets_features_failed"_s,
         HomeWidgetGalleryPreferences::defaultFamilies(),
         true,
         {},
         {},
         false,
         std::nullopt,
         FeatureManagerStatus::failure},
    };
}

QPixmap render(const Scene &scene, int width)
{
    QPixmap picture;
    {
        gallery::PictureWindow window(width);
        HomeWidgetGalleryInputs inputs;
        inputs.preferences = std::make_shared<GalleryStars>(scene.starred);
        inputs.settings = std::make_shared<GallerySettings>(scene.providerPath, scene.switchesOn);
        if (scene.features)
            inputs.features = std::make_shared<HeldFeatures>(*scene.features);
        auto *page = new HomeWidgetGalleryPage(std::move(inputs));
        page->showRecommendedOnly(scene.recommendedOnly);
        page->searchField()->setText(scene.search);
        window.show(page);
        if (scene.ninthStar) {
            gallery::settle(window.host());
            page->toggleStar(*scene.ninthStar);
        }
        picture = window.grab(12);
        window.close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(
        argc, argv, u"home_widgets_gallery"_s,
        [] {
            QList<gallery::Picture> pictures;
            for (const Scene &scene : scenes())
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 619, 620, 940, 1200});
}
