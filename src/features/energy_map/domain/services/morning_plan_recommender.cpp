/*
 * Turns one morning check-in into a capacity score and the plan that goes with it. The score is a
 * weighted mean of the answers given, with sleep joining when it is known. Four score bands then
 * choose the texts, the number of main tasks and the focus rhythm, which grows from 2 rounds of 20
 * minutes to 4 rounds of 50.
 */
#include "features/energy_map/domain/services/morning_plan_recommender.h"

#include "core/extensions/string_x.h"
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString MorningPlanRecommendation::focusLabel() const
{
    return StringX::toPersianDigits(QString::number(focusRounds)) + u" راند "_s
           + StringX::toPersianDigits(QString::number(focusMinutes)) + u" دقیقه‌ای با "_s
           + StringX::toPersianDigits(QString::number(breakMinutes)) + u" دقیقه استراحت"_s;
}

MorningPlanRecommendation MorningPlanRecommender::call(const MorningCheckIn &checkIn) const
{
    // Decides the wording alone: the texts mention sleep when both values are there, while the
    // score below uses either one by itself.
    const bool hasSleep = checkIn.sleepMinutes && checkIn.sleepQuality;
    // Stress is turned round with 11, so stress 1 counts as 10 and stress 10 as 1, in line with
    // the other answers. The weights add up to 0.68.
    double sum = 0.14 * checkIn.moodScore + 0.24 * checkIn.energyScore + 0.2 * checkIn.focusScore
                 + 0.1 * (11 - checkIn.stressScore);
    double weight = 0.68;
    if (checkIn.sleepMinutes) {
        // Eight hours of sleep reach the top of the scale.
        sum += 0.16 * std::clamp(*checkIn.sleepMinutes / 60.0 / 8.0 * 10.0, 1.0, 10.0);
        // 0.68 plus the 0.16 of the sleep length, so the division below stays a true mean.
        weight = 0.84;
    }
    // With all four answers at 5 the sum is 3.5; six hours of sleep add 1.2 and quality 5 adds
    // 0.8. That makes 5.5 over a weight of 1.0, which rounds to 6. Without sleep it is 3.5 / 0.68,
    // about 5.15, so 5.
    if (checkIn.sleepQuality) {
        sum += 0.16 * *checkIn.sleepQuality;
        weight += 0.16;
    }
    // A hair above the quotient so that a half in exact arithmetic still rounds up.
    const int score = std::clamp(int(std::lround(sum / weight + 1e-9)), 1, 10);

    MorningPlanRecommendation plan;
    if (score <= 3) {
        // The values are matched to the fields by position. The four numbers after the summary are
        // main tasks, focus minutes, break minutes and rounds; swapping them would still compile.
        plan = {
            3,
            DailyCapacityLevel::low,
            u"امروز بهتر است سبک و پیوسته پیش بروی"_s,
            hasSleep
                ? u"خواب، انرژی، تمرکز یا فشار ذهنی امروز نشان می‌دهد ظرفیتت محدود است. هدف امروز حفظ حرکت بدون فشار اضافه است."_s
                : u"انرژی، تمرکز یا فشار ذهنی امروز نشان می‌دهد ظرفیتت محدود است. هدف امروز حفظ حرکت بدون فشار اضافه است."_s,
            1,
            20,
            5,
            2,
            true,
            {u"فقط یک کار اصلی انتخاب کن."_s, u"کارهای روتین و کوتاه را جلوتر بگذار."_s,
             u"برای عادت‌های سنگین از نسخه حداقلی استفاده کن."_s,
             u"بین دو بازه تمرکز کمی حرکت یا استراحت داشته باش."_s}};
    } else if (score <= 6) {
        // This band alone looks at single answers again: low energy or high stress turns on the
        // minimum habits even though the mean is moderate.
        plan = {
            score,
            DailyCapacityLevel::moderate,
            u"امروز با برنامه متعادل بهتر پیش می‌روی"_s,
            u"ظرفیت امروز متوسط است؛ بهتر است چند اولویت محدود داشته باشی و از پرکردن بیش از حد برنامه خودداری کنی."_s,
            2,
            25,
            5,
            3,
            checkIn.energyScore <= 4 || checkIn.stressScore >= 7,
            {u"دو کار اصلی برای امروز مشخص کن."_s, u"کار دشوارتر را در اولین بازه انرژی بهتر انجام بده."_s,
             u"کارهای کم‌اهمیت را به بعد موکول کن."_s}};
    } else if (score <= 8) {
        plan = {
            score,
            DailyCapacityLevel::good,
            u"امروز برای پیشروی جدی مناسب است"_s,
            u"انرژی و تمرکزت برای کارهای مهم مناسب است؛ با این حال بهتر است تعداد اولویت‌ها محدود بماند."_s,
            3,
            40,
            8,
            3,
            false,
            {u"یک کار مهم و دو کار پشتیبان انتخاب کن."_s, u"کار تحلیلی یا مطالعه سنگین را زودتر انجام بده."_s,
             u"برای حفظ کیفیت، میان راندها استراحت واقعی داشته باش."_s}};
    } else {
        // Reached with a score of 9 or 10.
        plan = {
            score,
            DailyCapacityLevel::high,
            u"امروز ظرفیت بالایی برای تمرکز عمیق داری"_s,
            hasSleep
                ? u"خواب، انرژی و تمرکز امروز در وضعیت خوبی هستند. زمان مناسبی برای پیشبرد کارهای سخت و معنادار است."_s
                : u"انرژی و تمرکز امروز در وضعیت خوبی هستند. زمان مناسبی برای پیشبرد کارهای سخت و معنادار است."_s,
            3,
            50,
            10,
            4,
            false,
            {u"مهم‌ترین کار روز را در اولین راند شروع کن."_s,
             u"از اضافه‌کردن کارهای پراکنده به برنامه جلوگیری کن."_s,
             u"بخشی از انرژی را برای پایان روز نگه دار."_s}};
    }
    return plan;
}

} // namespace vevuvi
