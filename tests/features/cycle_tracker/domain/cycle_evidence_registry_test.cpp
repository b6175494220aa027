// The fixed reference sources and the pill catalogue.
#include "features/cycle_tracker/domain/contraceptive_pill_catalog.h"
#include "features/cycle_tracker/domain/cycle_evidence_registry.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Pins two fixed tables, the evidence sources and the pill packs, so that an edit to a row, an id
// or the order shows up as a failing test. Sources are looked up singly by id or resolved as a
// list, and the id helper reduces such lists to something easy to compare. The tables are linked:
// each pack cites source ids, and the catalogue test resolves them through the registry. Renaming
// or removing a cited source therefore breaks the catalogue checks too.
QStringList idsOf(const QList<CycleEvidenceSource> &sources)
{
    QStringList ids;
    for (const CycleEvidenceSource &source : sources)
        ids.append(source.id);
    return ids;
}

TEST(CycleEvidenceRegistry_Table, ThirtyOneDistinctSourcesEachWithATitlePublisherAndWebLink)
{
    const QList<CycleEvidenceSource> &all = CycleEvidenceRegistry::sources();
    // Stops the test on a wrong count, before front() and back() are read from a list that could
    // be empty.
    ASSERT_EQ(all.size(), 31);
    EXPECT_EQ(all.front().id, u"next-cycle-prediction-2022"_s);
    EXPECT_EQ(all.back().id, u"real-world-cycle-length-2019"_s);
    const QStringList ids = idsOf(all);
    // A set drops repeats, so two rows sharing an id would leave fewer than 31.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 31);
    for (const CycleEvidenceSource &source : all) {
        SCOPED_TRACE(source.id.toStdString());
        EXPECT_FALSE(source.title.isEmpty());
        EXPECT_FALSE(source.publisher.isEmpty());
        EXPECT_TRUE(source.link.startsWith(u"https://"_s));
        // The type exists in the enum, but no row may use it.
        EXPECT_NE(source.type, CycleEvidenceType::systematicReview);
        // Compares addresses: the lookup must return the table's own element, not a copy. This
        // works because the loop variable is a reference into the same list.
        ASSERT_EQ(CycleEvidenceRegistry::source(source.id), &source);
    }
    EXPECT_EQ(CycleEvidenceRegistry::lastReviewedAt(), DateTime::utc(2026, 8, 30));
}

TEST(CycleEvidenceRegistry_Table, RowsKeepTheirYearKindAndDisclosure)
{
    const CycleEvidenceSource *acog = CycleEvidenceRegistry::source(u"acog-cycle-length-reference"_s);
    // A failed lookup gives null, so the test has to stop before the fields are read.
    ASSERT_NE(acog, nullptr);
    // A source without a year or a disclosure leaves the field unset instead of holding a zero or
    // an empty text.
    EXPECT_FALSE(acog->year);
    EXPECT_FALSE(acog->note);
    EXPECT_EQ(acog->type, CycleEvidenceType::professionalGuidance);
    const CycleEvidenceSource *couple = CycleEvidenceRegistry::source(u"couple-therapy-pmd-2017"_s);
    ASSERT_NE(couple, nullptr);
    EXPECT_EQ(couple->year, 2017);
    EXPECT_EQ(couple->type, CycleEvidenceType::randomizedControlledTrial);
    EXPECT_EQ(couple->publisher, u"PLOS ONE"_s);
    const CycleEvidenceSource *upa = CycleEvidenceRegistry::source(u"upa-ec-bleeding-2016"_s);
    ASSERT_NE(upa, nullptr);
    EXPECT_EQ(upa->note, u"Study medication was supplied by HRA Pharma; authors reported no other conflicts."_s);
}

TEST(CycleEvidenceRegistry_Resolve, KeepsGivenOrderAndRepeatsAndDropsUnknownIds)
{
    // Five ids go in and three come out. The unknown "nope" vanishes without an error, and the
    // repeated id is returned twice, each time in its asked place.
    const QStringList asked = {u"who-spr-2025"_s, u"nope"_s, u"yasmin-smpc"_s, u"who-spr-2025"_s, u""_s};
    EXPECT_EQ(idsOf(CycleEvidenceRegistry::resolve(asked)),
              (QStringList{u"who-spr-2025"_s, u"yasmin-smpc"_s, u"who-spr-2025"_s}));
    EXPECT_TRUE(CycleEvidenceRegistry::resolve({}).isEmpty());
}

TEST(ContraceptivePillCatalog_Entries, FivePacksOfTwentyEightDaysCitingKnownSources)
{
    struct Pack {
        QString id;
        CycleContraceptionMethod method;
        int active;
        int inactive;
        CyclePillInactiveDayMode mode;
    };
    using M = CycleContraceptionMethod;
    using I = CyclePillInactiveDayMode;
    // Compared by index, so the catalogue's order is pinned along with its contents. The
    // continuous pack has no inactive days but still carries the pillFree mode.
    const QList<Pack> expected = {
        {u"iran-ld-ee30-lng150"_s, M::combinedPill, 21, 7, I::pillFree},
        {u"yasmin-ee30-drsp3"_s, M::combinedPill, 21, 7, I::pillFree},
        {u"yaz-ee20-drsp3-24-4"_s, M::combinedPill, 24, 4, I::placeboPills},
        {u"marvelon-ee30-dsg150"_s, M::combinedPill, 21, 7, I::pillFree},
        {u"desogestrel-pop-continuous"_s, M::progestinOnlyPill, 28, 0, I::pillFree},
    };
    const auto &entries = ContraceptivePillCatalog::entries();
    // Has to pass before the loop, which counts over the entries but also indexes the expected
    // list.
    ASSERT_EQ(entries.size(), expected.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].id.toStdString());
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].method, expected[i].method);
        EXPECT_EQ(entries[i].activeHormoneDays, expected[i].active);
        EXPECT_EQ(entries[i].inactiveDays, expected[i].inactive);
        // Active and inactive days must fill the pack: 21 + 7, 24 + 4 and 28 + 0.
        EXPECT_EQ(entries[i].activeHormoneDays + entries[i].inactiveDays, 28);
        EXPECT_EQ(entries[i].inactiveDayMode, expected[i].mode);
        // Resolving drops unknown ids and keeps repeats, so equal sizes mean that each cited id
        // exists in the registry.
        EXPECT_EQ(CycleEvidenceRegistry::resolve(entries[i].evidenceIds).size(), entries[i].evidenceIds.size());
    }
    EXPECT_PERSIAN_EQ(entries[0].ingredientSummary, u"اتینیلاسترادیول ۳۰ میکروگرم + لوونورژسترل ۱۵۰ میکروگرم"_s);
    EXPECT_PERSIAN_EQ(*entries[0].note,
                      u"بسته و دستور مصرف برند خودت را تأیید کن؛ رژیم پیشنهادی این ورودی قابل ویرایش است."_s);
    EXPECT_PERSIAN_EQ(entries[2].ingredientSummary,
                      u"۲۴ قرص فعال: اتینیلاسترادیول ۲۰ میکروگرم + دروسپیرنون ۳ میلیگرم؛ ۴ قرص غیرفعال"_s);
    EXPECT_FALSE(entries[1].note);
}

TEST(ContraceptivePillCatalog_ById, MatchesOnlyTheExactId)
{
    struct Case {
        // Optional because the lookup itself accepts a missing id and answers with no entry.
        std::optional<QString> id;
        bool found;
    };
    // Only the exact spelling is found; the same id in capitals is not.
    const QList<Case> cases = {
        {u"yaz-ee20-drsp3-24-4"_s, true},
        {u"YAZ-EE20-DRSP3-24-4"_s, false},
        {u"یاز"_s, false},
        {u"Yaz"_s, false},
        {u""_s, false},
        {std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.value_or(u"(none)"_s).toStdString());
        const auto entry = ContraceptivePillCatalog::byId(c.id);
        ASSERT_EQ(entry.has_value(), c.found);
        // Rows that expect no entry reach this line as well, so the entry is checked before it is
        // read.
        if (entry)
            EXPECT_EQ(entry->id, *c.id);
    }
}

} // namespace
} // namespace vevuvi
