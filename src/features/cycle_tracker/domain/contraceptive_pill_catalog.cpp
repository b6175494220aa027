/*
 * Holds the built-in pill packs as a fixed table and finds one by id. Both functions work on the
 * same list, which is built on first use and not changed afterwards, so byId() can return only
 * what entries() lists.
 */
#include "features/cycle_tracker/domain/contraceptive_pill_catalog.h"

namespace vevuvi {

using namespace Qt::StringLiterals;

const QList<ContraceptivePillCatalogEntry> &ContraceptivePillCatalog::entries()
{
    using M = CycleContraceptionMethod;
    using I = CyclePillInactiveDayMode;
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until program exit. The values are positional and must follow
    // the field order of the struct; swapping the two day counts would still compile. In each pack
    // they add up to 28: 21 + 7, 24 + 4 or 28 + 0.
    static const QList<ContraceptivePillCatalogEntry> all = {
        {u"iran-ld-ee30-lng150"_s,
         u"LD"_s,
         {u"ال دی"_s, u"اِل‌دی"_s, u"Contraceptive LD"_s, u"Ovocept-LD"_s},
         M::combinedPill,
         21,
         7,
         I::pillFree,
         u"اتینیل‌استرادیول ۳۰ میکروگرم + لوونورژسترل ۱۵۰ میکروگرم"_s,
         u"بسته و دستور مصرف برند خودت را تأیید کن؛ رژیم پیشنهادی این ورودی قابل ویرایش است."_s,
         {u"iran-ld-formulation-reference"_s}},
        {u"yasmin-ee30-drsp3"_s,
         u"Yasmin / یاسمین"_s,
         {u"یاسمین"_s, u"Yasmin"_s},
         M::combinedPill,
         21,
         7,
         I::pillFree,
         u"اتینیل‌استرادیول ۳۰ میکروگرم + دروسپیرنون ۳ میلی‌گرم"_s,
         std::nullopt,
         {u"yasmin-smpc"_s}},
        {u"yaz-ee20-drsp3-24-4"_s,
         u"Yaz / یاز"_s,
         {u"یاز"_s, u"Yaz"_s, u"Eloine"_s},
         M::combinedPill,
         24,
         4,
         I::placeboPills,
         u"۲۴ قرص فعال: اتینیل‌استرادیول ۲۰ میکروگرم + دروسپیرنون ۳ میلی‌گرم؛ ۴ قرص غیرفعال"_s,
         std::nullopt,
         {u"yaz-eloine-smpc"_s}},
        {u"marvelon-ee30-dsg150"_s,
         u"Marvelon / مارولون"_s,
         {u"مارولون"_s, u"Marvelon"_s},
         M::combinedPill,
         21,
         7,
         I::pillFree,
         u"اتینیل‌استرادیول ۳۰ میکروگرم + دزوژسترل ۱۵۰ میکروگرم"_s,
         std::nullopt,
         {u"marvelon-smpc"_s}},
        {u"desogestrel-pop-continuous"_s,
         u"دزوژسترل — قرص پروژستینی"_s,
         {u"Desogestrel"_s, u"Cerazette"_s, u"دزوژسترل"_s},
         M::progestinOnlyPill,
         28,
         0,
         I::pillFree,
         u"دزوژسترل — مصرف پیوسته؛ مقدار دقیق را از بسته خودت تأیید کن"_s,
         std::nullopt,
         {u"fsrh-pop-guideline"_s}},
    };
    return all;
}

std::optional<ContraceptivePillCatalogEntry> ContraceptivePillCatalog::byId(const std::optional<QString> &catalogId)
{
    // The id is dereferenced below, which is only defined when it holds a value.
    if (!catalogId)
        return std::nullopt;
    // Compares ids exactly, not display names or aliases, and returns a copy of the entry. An
    // unknown id ends in the same empty result as no id.
    for (const ContraceptivePillCatalogEntry &entry : entries()) {
        if (entry.id == *catalogId)
            return entry;
    }
    return std::nullopt;
}

} // namespace vevuvi
