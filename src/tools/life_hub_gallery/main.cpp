// Renders the Life hub (every module shown with three pinned, a hub with a single domain, and
// the empty hub) in the light and the dark theme at 390, 1024 and 1440 points, tall enough to
// show the whole page, one PNG per scene, theme and width.
//
//     life_hub_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "tools/gallery_support/gallery_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPixmap>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The registry's features, each enabled and shown, those of `pinned` pinned.
QList<AppFeature> features(const QStringList &pinned, const std::function<bool(const AppFeature &)> &keep = {})
{
    QList<AppFeature> out;
    for (AppFeature feature : FeatureRegistry::defaults()) {
        if (keep && !keep(feature))
            continue;
        feature.enabled = true;
        feature.showInLife = true;
        feature.pinnedInLife = pinned.contains(feature.id);
        out.append(feature);
    }
    return out;
}

struct Scene {
    QString name;
    std::function<QList<AppFeature>()> features;
    // Runs after the first layout.
    std::function<void(LifeOsPage *)> after;
};

QList<Scene> scenes()
{
    return {
        {u"hub"_s,
         [] {
             return features({u"water"_s, u"goals"_s, u"budget"_s});
         },
         {}},
        {u"hub_expanded"_s,
         [] {
             return features({u"water"_s, u"goals"_s, u"budget"_s});
         },
         [](LifeOsPage *page) {
             for (QAbstractButton *toggle : page->findChildren<QAbstractButton *>(u"life-domain-toggle"_s))
                 toggle->click();
         }},
        {u"growth_only"_s,
         [] { return features({}, [](const AppFeature &f) { return f.category == FeatureCategory::growth; }); },
         {}},
        {u"empty"_s, [] { return QList<AppFeature>{}; }, {}},
    };
}

void settle(int turns = 8)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

QPixmap render(const Scene &scene, int width)
{
    const int height = width == 390 ? 1900 : 1200;
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    host->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();
    QPixmap picture;
    {
        LifeHubPageInputs inputs;
        inputs.features = scene.features();
        inputs.open = [](const QString &) {};
        inputs.openAccountSettings = [] {};
        auto *page = new LifeOsPage(std::move(inputs));
        page->setAutoFillBackground(true);
        page->setBackgroundRole(QPalette::Window);
        host->setContent(page);
        settle();
        if (scene.after)
            scene.after(page);
        settle();
        picture = window->grab();
        host->dismissAll();
        settle(2);
        window.reset();
        QApplication::processEvents();
        // Without a running event loop, widgets handed to deleteLater wait for one forever.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(
        argc, argv, u"life_hub_gallery"_s,
        [] {
            QList<gallery::Picture> pictures;
            for (const Scene &scene : scenes())
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 1024, 1440});
}
