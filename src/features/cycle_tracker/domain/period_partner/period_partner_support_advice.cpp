/*
 * Picks one of a few fixed Persian texts for the partner, based on what the owner's snapshot
 * holds. The resolver looks up the insight for the snapshot's own day, then walks a rule table
 * from the top and returns the text of the first rule that holds, or the general one when none
 * does. Each text carries its basis, from which the closing line is chosen, so a changed text must
 * still fit its basis.
 */
#include "features/cycle_tracker/domain/period_partner/period_partner_support_advice.h"

#include <algorithm>
#include <array>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Basis = PeriodPartnerAdviceBasis;

// Built on the first call and then shared by reference, as are the other texts below. The text
// presents the pain as the owner's own record, so it may be given only when she recorded some.
const PeriodPartnerSupportAdvice &painAdvice()
{
    static const PeriodPartnerSupportAdvice advice{
        u"امروز درد ثبت کرده 🤍"_s,
        u"این یک ثبت مستقیم از خودش است، نه حدس تارنل. اگر می‌خواهی کمک کنی، پیشنهاد مشخص بده و انتخاب را به خودش بسپار."_s,
        {u"می‌توانی بپرسی آیا کمک عملی، استراحت یا فقط همراهی برایش بهتر است."_s,
         u"اگر برنامه مشترکی دارید، قبل از تغییر یا سبک‌کردنش با خودش هماهنگ کن."_s,
         u"شدت یا علت درد را از روی پریود حدس نزن؛ همان چیزی را مبنا قرار بده که خودش گفته."_s},
        Basis::directObservation};
    return advice;
}

// One of the tips asks the partner not to put tiredness down to hormones or the period, so the
// text holds whatever the cycle phase.
const PeriodPartnerSupportAdvice &fatigueAdvice()
{
    static const PeriodPartnerSupportAdvice advice{
        u"امروز خستگی ثبت کرده"_s,
        u"خستگی امروز را خودش ثبت کرده. این اطلاعات از هر پیش‌بینی سیکل مهم‌تر است."_s,
        {u"اگر برنامه مشترکی دارید، بپرس آیا ترجیح می‌دهد سبک‌تر یا کوتاه‌ترش کنید."_s,
         u"کمک مشخص پیشنهاد بده، اما لازم نیست از قبل فرض کنی چه چیزی می‌خواهد."_s,
         u"خستگی را خودکار به هورمون یا پریود نسبت نده؛ عوامل زیادی می‌توانند دخیل باشند."_s},
        Basis::directObservation};
    return advice;
}

// Has two tips where the other texts have three, so a reader of the list must not count on a fixed
// number.
const PeriodPartnerSupportAdvice &sleepAdvice()
{
    static const PeriodPartnerSupportAdvice advice{
        u"امروز مشکل خواب ثبت کرده"_s,
        u"ثبت مستقیم خواب می‌تواند برای برنامه امروز مهم‌تر از زمان‌بندی سیکل باشد."_s,
        {u"اگر قرار یا کار مشترکی دارید، درباره زمان و فشار برنامه با خودش چک کن."_s,
         u"به‌جای نسخه‌دادن برای خواب، اول بپرس چه نوع همراهی می‌خواهد."_s},
        Basis::directObservation};
    return advice;
}

// Names no particular mood, because any recorded mood tag leads here.
const PeriodPartnerSupportAdvice &moodAdvice()
{
    static const PeriodPartnerSupportAdvice advice{
        u"حال امروز را با تو به اشتراک گذاشته"_s,
        u"این ثبت مستقیم است. احساسات واقعی‌اند و نباید فقط به زمان سیکل نسبت داده شوند."_s,
        {u"اگر درباره حالش حرف می‌زند، اول گوش بده و بعد بپرس راه‌حل می‌خواهد یا فقط همراهی."_s,
         u"در اختلاف‌نظرها از جمله‌هایی مثل «به خاطر پریودته» استفاده نکن."_s,
         u"اگر خودش مرزی یا نیازی بیان کرده، همان را از هر توصیه عمومی مهم‌تر بدان."_s},
        Basis::directObservation};
    return advice;
}

// Rests on the period being under way and not on a record of the day, so its basis brings the
// general closing line.
const PeriodPartnerSupportAdvice &periodAdvice()
{
    static const PeriodPartnerSupportAdvice advice{
        u"به یادش باش 🤍"_s,
        u"پریود در جریان است. نیاز هر فرد و هر روز می‌تواند متفاوت باشد؛ بهتر است به‌جای حدس‌زدن، از خودش بپرسی چه چیزی برایش بهتر است."_s,
        {u"اگر می‌خواهی کمک کنی، یک پیشنهاد مشخص بده و انتخاب را به خودش بسپار."_s,
         u"برای تغییر برنامه‌های مشترک انعطاف داشته باش، بدون اینکه چیزی را از قبل فرض کنی."_s,
         u"اگر درباره درد یا ناراحتی چیزی گفت، همان اطلاعات مستقیم را مبنا قرار بده."_s},
        Basis::periodContext};
    return advice;
}

// Stands outside the rule table as the fallback, so there is advice even for a snapshot without
// any insight.
const PeriodPartnerSupportAdvice &generalAdvice()
{
    static const PeriodPartnerSupportAdvice advice{
        u"همراهی بدون حدس‌زدن"_s,
        u"برای همراه‌بودن لازم نیست از زمان‌بندی پریود درباره حال، انرژی یا نیازهای او نتیجه‌گیری کنی."_s,
        {u"اگر لازم است، ساده بپرس امروز چه نوع همراهی برایش بهتر است."_s,
         u"آنچه خودش می‌گوید را مهم‌تر از هر تاریخ یا پیش‌بینی بدان."_s,
         u"اگر چیزی به اشتراک گذاشته نشده، همان مرز را حفظ کن."_s},
        Basis::general};
    return advice;
}

// A missing list counts as no symptom. The type must match exactly, including upper and lower
// case.
bool hasSymptom(const PeriodPartnerDailyInsight &insight, const QString &type)
{
    if (!insight.symptoms)
        return false;
    return std::ranges::any_of(*insight.symptoms,
                               [&](const PeriodPartnerSymptom &symptom) { return symptom.type == type; });
}

// The day's record (maybe none) and the snapshot; the first rule that holds decides.
struct AdviceRule {
    // The day is optional because the snapshot may hold no insight for it; a rule that reads the
    // day has to test for it first.
    std::function<bool(const std::optional<PeriodPartnerDailyInsight> &, const PeriodPartnerSnapshot &)> holds;
    // A plain function pointer, so a text is not built until its rule is chosen.
    const PeriodPartnerSupportAdvice &(*advice)();
};

// The order is the priority: a day with both pain and mood tags gets the pain advice. The period
// rule comes last, so that anything the owner recorded outweighs it, and it reads only the
// snapshot, so it can hold on a day without a record. The array size is part of the type, and a
// further rule needs it raised in both places.
const std::array<AdviceRule, 5> &rules()
{
    static const std::array<AdviceRule, 5> table{{
        {[](const auto &day, const auto &) { return day && day->pain && !day->pain->isEmpty(); }, &painAdvice},
        {[](const auto &day, const auto &) { return day && hasSymptom(*day, u"fatigue"_s); }, &fatigueAdvice},
        {[](const auto &day, const auto &) { return day && hasSymptom(*day, u"sleepDifficulty"_s); }, &sleepAdvice},
        {[](const auto &day, const auto &) { return day && day->moodTags && !day->moodTags->isEmpty(); }, &moodAdvice},
        {[](const auto &, const auto &snapshot) { return snapshot.today.periodActive == true; }, &periodAdvice},
    }};
    return table;
}

} // namespace

std::optional<PeriodPartnerDailyInsight>
PeriodPartnerSupportAdviceResolver::todayInsight(const PeriodPartnerSnapshot &snapshot)
{
    // The day comes from the snapshot and not from the clock, so an older snapshot keeps the
    // advice of its own day. The change to local time matters near midnight: 22:30 UTC is already
    // 02:00 on the next day at an offset of +3:30.
    const DateTime local = snapshot.generatedAt.toLocal();
    const QDate day(local.year(), local.month(), local.day());
    // Searched from the back, so the later entry wins when two carry the same date.
    for (auto insight = snapshot.dailyInsights.crbegin(); insight != snapshot.dailyInsights.crend(); ++insight)
        if (insight->date == day)
            return *insight;
    return std::nullopt;
}

PeriodPartnerSupportAdvice PeriodPartnerSupportAdviceResolver::resolve(const PeriodPartnerSnapshot &snapshot)
{
    const std::optional<PeriodPartnerDailyInsight> day = todayInsight(snapshot);
    for (const AdviceRule &rule : rules())
        if (rule.holds(day, snapshot))
            return rule.advice();
    return generalAdvice();
}

QString PeriodPartnerSupportAdviceResolver::footerFor(PeriodPartnerAdviceBasis basis)
{
    // Only this basis may claim that the owner shared something today; the other two get the same
    // general line.
    if (basis == Basis::directObservation)
        return u"این پیشنهاد بر اساس چیزی است که خودش امروز با تو به اشتراک گذاشته؛ باز هم انتخاب و ترجیح خودش اولویت دارد."_s;
    return u"پیام مستقیم و حال ثبت‌شده خود فرد همیشه از این پیشنهاد عمومی مهم‌تر است."_s;
}

} // namespace vevuvi
