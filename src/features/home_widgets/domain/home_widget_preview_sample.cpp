/*
 * Picks the fixed text, lines and progress of a gallery preview. A private request is answered by
 * family for medications, cycle and budget; the rest is looked up by design id in a table, with
 * the family's label as the fallback.
 */
#include "features/home_widgets/domain/home_widget_preview_sample.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

bool homeWidgetPreviewIsPrivate(HomeWidgetFamily family)
{
    // These are the families that have a private text in forVariant; one added here alone would
    // still get its ordinary sample there.
    return family == HomeWidgetFamily::medications || family == HomeWidgetFamily::cycle
           || family == HomeWidgetFamily::budget;
}

HomeWidgetPreviewSample HomeWidgetPreviewSample::forVariant(const HomeWidgetVariant &variant, bool isPrivate)
{
    if (isPrivate) {
        switch (variant.family) {
        case HomeWidgetFamily::medications:
            return {u"نوبت بعدی · ۲۰:۰۰"_s, u"نام دارو پنهان است"_s, {}, std::nullopt};
        case HomeWidgetFamily::cycle:
            return {u"اطلاعات خصوصی"_s, u"برای مشاهده، تارنل را باز کن"_s, {}, std::nullopt};
        case HomeWidgetFamily::budget:
            return {u"مبلغ پنهان است"_s, u"خلاصهٔ هزینه‌ها در تارنل"_s, {}, std::nullopt};
        // Families without a private text leave the switch and go on to the table, so asking for
        // privacy changes nothing for them.
        default:
            break;
        }
    }
    struct Row {
        const char16_t *id;
        const char16_t *main;
        const char16_t *secondary;
    };
    static constexpr Row rows[] = {
        {u"tasks_list", u"۳ کار باقی مانده", u"امروز"},
        {u"water_daily", u"۱٬۶۰۰ میلی‌لیتر", u"آخرین ثبت · ۱۷:۲۰"},
        {u"focus_session", u"۱۸:۴۲", u"در حال تمرکز · دور ۱ از ۴"},
        {u"wellbeing_energy", u"انرژی متوسط", u"ثبت امروز · ۰۹:۱۵"},
        {u"cycle_status", u"روز ۱۲ سیکل", u"بر اساس ثبت‌های نمونه"},
        {u"weight_latest", u"۷۲٫۴ کیلوگرم", u"آخرین ثبت · امروز"},
        {u"medications_next", u"داروی نمونه", u"نوبت بعدی · ۲۰:۰۰"},
        {u"budget_month", u"۳٬۲۰۰٬۰۰۰ تومان", u"هزینهٔ این ماه"},
        {u"travel_countdown", u"سفر به شیراز", u"۵ روز تا شروع سفر"},
        {u"fitness_steps", u"۶٬۲۴۰ قدم", u"از هدف ۸٬۰۰۰ قدم"},
    };
    for (const Row &row : rows) {
        if (variant.id != QStringView(row.id))
            continue;
        HomeWidgetPreviewSample sample{
            QString::fromUtf16(row.main), QString::fromUtf16(row.secondary), {}, std::nullopt};
        // Two designs draw more than two texts: the task list gets three lines, the steps design a
        // bar. 0.78 is 6,240 of 8,000 steps, the numbers in that row, so the two change together.
        if (variant.id == u"tasks_list"_s)
            sample.lines = {u"ارسال گزارش پروژه"_s, u"تمرین کنترل پیشرفته"_s, u"خرید هفتگی"_s};
        else if (variant.id == u"fitness_steps"_s)
            sample.progress = 0.78;
        return sample;
    }
    // Reached by a design whose id has no row.
    return {homeWidgetFamilyLabel(variant.family), u"اطلاعات این بخش"_s, {}, std::nullopt};
}

} // namespace vevuvi
