/*
 * Turns feature records into Life hub entries by joining them with a fixed table of subtitles and
 * paths keyed by feature id. The title comes from the feature itself and the icon from the icon
 * registry. A feature outside the table yields no entry, and the list builders drop it silently.
 * LifeModuleLists::of() filters once by the enabled and Life flags, then splits what is left by
 * pin and category.
 */
#include "features/life_os/ui/life_modules.h"

#include "core/design_system/icons/feature_icon_registry.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct ModuleText {
    QString id;
    QString subtitle;
    QString path;
};

const QList<ModuleText> &moduleTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<ModuleText> texts{
        {u"nutrition"_s, u"غذاها، کالری و روند روزانه"_s, u"/nutrition"_s},
        {u"goals"_s, u"هدف‌ها، مراحل و میزان پیشرفت"_s, u"/goals"_s},
        {u"notes"_s, u"یادداشت‌ها و ایده‌های شخصی"_s, u"/notes"_s},
        {u"sleep_mood"_s, u"خواب، انرژی و چک‌این روزانه"_s, u"/energy"_s},
        {u"water"_s, u"آب روزانه، هدف و یادآوری‌های شخصی"_s, u"/life/water"_s},
        {u"weight"_s, u"روند وزن، هدف و ثبت‌های شخصی"_s, u"/life/weight"_s},
        {u"cycle"_s, u"پریود، علائم و ثبت‌های روزانه"_s, u"/life/cycle"_s},
        {u"medications"_s, u"داروها و زمان‌های مصرف"_s, u"/life/medications"_s},
        {u"sports"_s, u"پیاده‌روی، دویدن و فعالیت‌های روزانه"_s, u"/life/fitness"_s},
        {u"alarms"_s, u"بیدارباش و آلارم‌های دقیق روی دستگاه"_s, u"/alarms"_s},
        {u"travel"_s, u"برنامه سفر، رزروها، هزینه‌ها و وسایل"_s, u"/life/travel"_s},
        {u"budget"_s, u"جریان پول، پرداخت‌های آینده و هدف‌های مالی"_s,
         u"/life/budget"_s},
        {u"education"_s, u"درس‌ها، مطالعه و پیشرفت در یک فضای ساده"_s,
         u"/life/education"_s},
        {u"books"_s, u"کتابخانه، مطالعه امروز، یادداشت‌ها و روند خواندن"_s,
         u"/life/books"_s},
    };
    return texts;
}

} // namespace

std::optional<LifeModule> lifeModuleFor(const AppFeature &feature)
{
    // Ids are compared exactly and the first match wins, so a second row with the same id would
    // never be reached.
    for (const ModuleText &text : moduleTexts()) {
        if (text.id == feature.id)
            return LifeModule{feature.id, feature.title, text.subtitle, FeatureIconRegistry::forId(feature.id),
                              text.path};
    }
    return std::nullopt;
}

QList<LifeModule> lifeModulesFor(const QList<AppFeature> &features)
{
    QList<LifeModule> modules;
    for (const AppFeature &feature : features) {
        if (std::optional<LifeModule> module = lifeModuleFor(feature))
            modules.append(std::move(*module));
    }
    return modules;
}

LifeModuleLists LifeModuleLists::of(const QList<AppFeature> &features)
{
    QList<AppFeature> visible;
    for (const AppFeature &feature : features) {
        if (feature.enabled && feature.showInLife)
            visible.append(feature);
    }
    // Filters the visible features, then maps them. A visible feature without a table row drops
    // out in the mapping, so the lists can hold fewer entries than there are visible features.
    const auto where = [&visible](auto keep) {
        QList<AppFeature> chosen;
        for (const AppFeature &feature : visible) {
            if (keep(feature))
                chosen.append(feature);
        }
        return lifeModulesFor(chosen);
    };
    LifeModuleLists lists;
    // Pinning is independent of the category: a pinned growth feature lands in both pinned and
    // growth. One pinned outside the three categories below would appear in pinned alone, which
    // hasModules() does not count.
    lists.pinned = where([](const AppFeature &f) { return f.pinnedInLife; });
    lists.health = where([](const AppFeature &f) { return f.category == FeatureCategory::lifestyle; });
    lists.growth = where([](const AppFeature &f) { return f.category == FeatureCategory::growth; });
    lists.personal = where([](const AppFeature &f) { return f.category == FeatureCategory::personalManagement; });
    return lists;
}

} // namespace vevuvi
