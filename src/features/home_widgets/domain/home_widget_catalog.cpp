#include "features/home_widgets/domain/home_widget_catalog.h"

#include "core/errors/core_error.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct FamilyRow {
    HomeWidgetFamily family;
    const char16_t *label;
    const char16_t *description;
    const char16_t *featureId;
};

const FamilyRow kFamilyRows[] = {
    {HomeWidgetFamily::tasks, u"کارها", u"کار بعدی، فهرست امروز و میزان پیشرفت", u"tasks"},
    {HomeWidgetFamily::water, u"آب", u"میزان آب، هدف روزانه و پیشرفت بدون شلوغی", u"water"},
    {HomeWidgetFamily::focus, u"تمرکز", u"جلسه تمرکز و زمان متمرکز امروز", u"focus"},
    {HomeWidgetFamily::wellbeing, u"حال و انرژی", u"حال و سطح انرژی امروز در یک نگاه آرام", u"sleep_mood"},
    {HomeWidgetFamily::cycle, u"پریود",
     u"وضعیت سیکل با نمایش محافظه‌کارانه روی Home Screen", u"cycle"},
    {HomeWidgetFamily::weight, u"وزن", u"آخرین وزن و جهت تغییرات اخیر", u"weight"},
    {HomeWidgetFamily::medications, u"داروها", u"دوز بعدی و وضعیت دوزهای امروز با حریم خصوصی", u"medications"},
    {HomeWidgetFamily::budget, u"بودجه", u"نمای خلاصه بودجه و هزینه ماه با حریم خصوصی", u"budget"},
    {HomeWidgetFamily::travel, u"آلارم سفر", u"رزرو بعدی، زمان حرکت و آمادگی سفر", u"travel"},
    {HomeWidgetFamily::fitness, u"گام‌شمار", u"قدم‌ها، مسافت و حرکت روزانه",
     u"sports"},
};

const FamilyRow *rowOf(HomeWidgetFamily family)
{
    for (const FamilyRow &row : kFamilyRows) {
        if (row.family == family)
            return &row;
    }
    return nullptr;
}

HomeWidgetVariant variant(const char16_t *id, HomeWidgetFamily family, const char16_t *title, const char16_t *subtitle,
                          HomeWidgetVisualStyle style, int columns, int rows)
{
    return HomeWidgetVariant{
        QString::fromUtf16(id), family, QString::fromUtf16(title), QString::fromUtf16(subtitle), style, columns, rows};
}

struct ModeLabel {
    const char16_t *variantId;
    const char16_t *label;
};

const ModeLabel kModeLabels[] = {
    {u"tasks_list", u"کارهای امروز"},        {u"water_daily", u"آب امروز"},
    {u"focus_session", u"جلسه تمرکز"},       {u"wellbeing_energy", u"حال و انرژی"},
    {u"cycle_status", u"وضعیت چرخه"},        {u"weight_latest", u"وزن و روند"},
    {u"medications_next", u"داروهای امروز"}, {u"budget_month", u"بودجه ماه"},
    {u"travel_countdown", u"آلارم سفر"},     {u"fitness_steps", u"گام‌های امروز"},
};

} // namespace

QString homeWidgetFamilyId(HomeWidgetFamily family)
{
    return enumName(family);
}

bool isSystemHomeWidget(HomeWidgetFamily family)
{
    return rowOf(family) != nullptr;
}

const QList<HomeWidgetFamily> &systemHomeWidgetFamilies()
{
    static const QList<HomeWidgetFamily> families = [] {
        QList<HomeWidgetFamily> all;
        for (const FamilyRow &row : kFamilyRows)
            all << row.family;
        return all;
    }();
    return families;
}

QString homeWidgetFamilyLabel(HomeWidgetFamily family)
{
    const FamilyRow *row = rowOf(family);
    return row ? QString::fromUtf16(row->label) : homeWidgetFamilyId(family);
}

QString homeWidgetFamilyDescription(HomeWidgetFamily family)
{
    const FamilyRow *row = rowOf(family);
    return row ? QString::fromUtf16(row->description) : QString();
}

QString homeWidgetFamilyFeatureId(HomeWidgetFamily family)
{
    const FamilyRow *row = rowOf(family);
    return row ? QString::fromUtf16(row->featureId) : QString();
}

const QList<HomeWidgetVariant> &HomeWidgetCatalog::variants()
{
    using F = HomeWidgetFamily;
    using S = HomeWidgetVisualStyle;
    static const QList<HomeWidgetVariant> all{
        variant(u"tasks_list", F::tasks, u"کارها",
                u"کارهای امروز؛ انجام‌شده‌ها در انتهای فهرست می‌مانند",
                S::timeline, 4, 3),
        variant(u"water_daily", F::water, u"آب", u"مقدار امروز، هدف و ثبت سریع آب", S::ambient, 2, 2),
        variant(u"focus_session", F::focus, u"تمرکز",
                u"جلسه فعلی، زمان باقی‌مانده و کنترل سریع", S::ambient, 2, 2),
        variant(u"wellbeing_energy", F::wellbeing, u"حال و انرژی", u"حال و سطح انرژی امروز در یک نگاه آرام",
                S::editorial, 4, 2),
        variant(u"cycle_status", F::cycle, u"پریود", u"روز چرخه و وضعیت امروز با کنترل حریم خصوصی", S::ambient, 4, 3),
        variant(u"weight_latest", F::weight, u"وزن", u"وزن فعلی و روند ثبت‌های اخیر",
                S::progress, 4, 2),
        variant(u"medications_next", F::medications, u"داروها",
                u"نوبت‌های امروز و ثبت وضعیت هر دوز", S::timeline, 4, 3),
        variant(u"budget_month", F::budget, u"بودجه", u"بودجه ماه، خرج و مانده با حریم خصوصی", S::progress, 4, 3),
        variant(u"travel_countdown", F::travel, u"آلارم سفر", u"رزرو بعدی، زمان حرکت و آمادگی سفر", S::ambient, 4, 3),
        variant(u"fitness_steps", F::fitness, u"گام‌شمار",
                u"قدم‌ها، مسافت، زمان فعال و روند روز", S::progress, 4, 3),
    };
    return all;
}

std::optional<HomeWidgetVariant> HomeWidgetCatalog::byId(const QString &id)
{
    for (const HomeWidgetVariant &each : variants()) {
        if (each.id == id)
            return each;
    }
    return std::nullopt;
}

QList<HomeWidgetVariant> HomeWidgetCatalog::forFamily(HomeWidgetFamily family)
{
    QList<HomeWidgetVariant> found;
    for (const HomeWidgetVariant &each : variants()) {
        if (each.family == family)
            found << each;
    }
    return found;
}

QString HomeWidgetGalleryCatalog::title(HomeWidgetFamily family)
{
    return family == HomeWidgetFamily::tasks ? u"کارهای امروز"_s : homeWidgetFamilyLabel(family);
}

QString HomeWidgetGalleryCatalog::modeLabel(const HomeWidgetVariant &variant)
{
    for (const ModeLabel &each : kModeLabels) {
        if (variant.id == QStringView(each.variantId))
            return QString::fromUtf16(each.label);
    }
    return variant.title;
}

HomeWidgetVariant HomeWidgetGalleryCatalog::primary(HomeWidgetFamily family)
{
    static const std::pair<HomeWidgetFamily, const char16_t *> primaries[] = {
        {HomeWidgetFamily::tasks, u"tasks_list"},
        {HomeWidgetFamily::water, u"water_daily"},
        {HomeWidgetFamily::focus, u"focus_session"},
        {HomeWidgetFamily::wellbeing, u"wellbeing_energy"},
        {HomeWidgetFamily::cycle, u"cycle_status"},
        {HomeWidgetFamily::weight, u"weight_latest"},
        {HomeWidgetFamily::medications, u"medications_next"},
        {HomeWidgetFamily::budget, u"budget_month"},
        {HomeWidgetFamily::travel, u"travel_countdown"},
        {HomeWidgetFamily::fitness, u"fitness_steps"},
    };
    for (const auto &[each, id] : primaries) {
        if (each == family) {
            if (std::optional<HomeWidgetVariant> found = HomeWidgetCatalog::byId(QString::fromUtf16(id)))
                return *found;
        }
    }
    throw ArgumentError(u"Not a system widget family: "_s + homeWidgetFamilyId(family));
}

QString HomeWidgetGalleryCatalog::_normalize(const QString &text)
{
    static const QRegularExpression spaces(u"\\s+"_s);
    QString out = text;
    out.replace(QChar(0x064A), QChar(0x06CC));
    out.replace(QChar(0x0643), QChar(0x06A9));
    out.replace(QChar(0x200C), QChar(u' '));
    out.replace(spaces, u" "_s);
    return out.toLower();
}

QList<HomeWidgetFamily> HomeWidgetGalleryCatalog::visible(const QList<HomeWidgetFamily> &enabled,
                                                          const QList<HomeWidgetFamily> &starred, const QString &query,
                                                          bool recommendedOnly)
{
    const QString q = _normalize(query.trimmed());
    const QList<HomeWidgetFamily> source =
        recommendedOnly && q.isEmpty() ? starred.mid(0, 8) : systemHomeWidgetFamilies();
    QList<HomeWidgetFamily> kept;
    QSet<int> seen;
    for (HomeWidgetFamily family : source) {
        if (seen.contains(int(family)))
            continue;
        seen.insert(int(family));
        if (!enabled.contains(family))
            continue;
        if (!q.isEmpty()) {
            QStringList parts{title(family), homeWidgetFamilyDescription(family)};
            for (const HomeWidgetVariant &each : HomeWidgetCatalog::forFamily(family))
                parts << modeLabel(each);
            if (!_normalize(parts.join(u' ')).contains(q))
                continue;
        }
        kept << family;
    }
    return kept;
}

} // namespace vevuvi
