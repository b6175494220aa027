/*
 * Holds the built-in table of features that stored choices are laid over. Each row packs its
 * switches into a short string, which is unpacked into an AppFeature when the table is first asked
 * for. Lookups by id search that same table.
 */
#include "features/feature_manager/domain/feature_registry.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using C = FeatureCategory;

// Capabilities and default choices, each as a string of y/n: enabled, always enabled, the
// three capabilities (today, quick add, life), then the four choices (today, quick add,
// life, pinned).
AppFeature make(QString id, QString title, QString description, FeatureCategory category, const char (&flags)[10])
{
    // Any character but y reads as off. The parameter is a reference to exactly ten chars, nine
    // flags and the closing null, so a string of another length doesn't compile. The goals row,
    // ynnyynyyn, reads as on but switchable, no Today support, quick add and Life supported and
    // both shown, not pinned.
    const auto on = [&flags](int i) { return flags[i] == 'y'; };
    AppFeature f;
    f.id = std::move(id);
    f.title = std::move(title);
    f.description = std::move(description);
    f.category = category;
    f.enabled = on(0);
    f.alwaysEnabled = on(1);
    f.supportsToday = on(2);
    f.supportsQuickAdd = on(3);
    f.supportsLife = on(4);
    f.showInToday = on(5);
    f.showInQuickAdd = on(6);
    f.showInLife = on(7);
    f.pinnedInLife = on(8);
    return f;
}

// The order of rows is the order in which features are loaded and reset. Each id is also the key
// of the stored entry, so renaming one cuts it off from the user's saved choices. In every row a
// placement is on only where its capability is on, and none is pinned. Stored flags win over these
// on reading, so a changed default reaches existing entries only through an upgrade step or a
// reset.
QList<AppFeature> buildDefaults()
{
    return {
        make(u"tasks"_s, u"کارها"_s, u"مدیریت کارها و برنامه روزانه"_s, C::core, "yyyynyynn"),
        make(u"habits"_s, u"عادت‌ها"_s, u"پیگیری عادت‌ها و زنجیره‌ها"_s, C::core,
             "yyyynyynn"),
        make(u"calendar"_s, u"تقویم"_s, u"تقویم و برنامه زمانی"_s, C::core, "yyynnynnn"),
        make(u"focus"_s, u"تمرکز"_s, u"جلسه‌های تمرکز و پومودورو"_s, C::core, "yyynnynnn"),
        make(u"nutrition"_s, u"تغذیه"_s, u"ثبت غذا، کالری و روند تغذیه"_s, C::lifestyle, "nnyyyyyyn"),
        make(
            u"sports"_s, u"فعالیت بدنی"_s,
            u"ثبت فعالیت‌های شخصی و مشاهده تاریخچه؛ بدون برنامه‌سازی"_s,
            C::lifestyle, "nnynyynyn"),
        make(u"water"_s, u"آب"_s, u"ثبت آب روزانه، هدف شخصی و یادآوری‌های مستقل"_s,
             C::lifestyle, "nnyyyyyyn"),
        make(u"weight"_s, u"وزن"_s, u"ثبت وزن، روند تغییرات و هدف‌های مستقل"_s,
             C::lifestyle, "nnyyyyyyn"),
        make(u"cycle"_s, u"پریود"_s, u"ثبت پریود، علائم و داده‌های روزانه"_s,
             C::lifestyle, "nnyyynnyn"),
        make(u"medications"_s, u"دارو"_s, u"داروها و زمان‌های مصرف"_s, C::lifestyle, "nnnnynnyn"),
        make(u"sleep_mood"_s, u"خواب و حال روزانه"_s, u"چک‌این، خواب، انرژی و حال روزانه"_s,
             C::lifestyle, "ynnnynnyn"),
        make(u"education"_s, u"تحصیل"_s, u"فضای ساده برای درس‌ها، مطالعه و پیشرفت"_s,
             C::growth, "nnynyynyn"),
        make(u"goals"_s, u"اهداف"_s, u"هدف‌ها، مراحل و میزان پیشرفت"_s, C::growth,
             "ynnyynyyn"),
        make(u"notes"_s, u"یادداشت‌ها"_s, u"ثبت و جست‌وجوی یادداشت‌ها"_s,
             C::personalManagement, "ynnyynyyn"),
        make(u"books"_s, u"کتاب‌ها"_s,
             u"کتابخانه شخصی، پیشرفت مطالعه و ادامه آرام کتاب‌ها"_s,
             C::growth, "nnynyynyn"),
        make(u"alarms"_s, u"آلارم"_s, u"بیدارباش و آلارم‌های دقیق روی دستگاه"_s,
             C::personalManagement, "ynnyynyyn"),
        make(u"travel"_s, u"سفر"_s, u"برنامه‌ریزی سفر، تاریخ‌ها و لیست وسایل"_s,
             C::personalManagement, "nnynyynyn"),
        make(u"budget"_s, u"بودجه"_s,
             u"جریان پول، هزینه‌ها، درآمدها و بودجه ماهانه"_s,
             C::personalManagement, "nnynyynyn"),
    };
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Initialisation of a local static is also safe when several threads make that first call.
const QList<AppFeature> &FeatureRegistry::defaults()
{
    static const QList<AppFeature> features = buildDefaults();
    return features;
}

// Compares ids exactly, case included, and returns a copy that the caller can change without
// touching the table.
std::optional<AppFeature> FeatureRegistry::byId(const QString &id)
{
    for (const AppFeature &feature : defaults()) {
        if (feature.id == id)
            return feature;
    }
    return std::nullopt;
}

} // namespace vevuvi
