/*
 * Holds a fixed bibliography in memory and looks its entries up by string id. The first call that
 * needs the table builds it in one go; a second static, the index, is derived from it and maps an
 * id to a position. A lookup goes from id to position to entry, and resolving a list of ids is
 * that lookup repeated, with copies as its result. Neither static changes after it is built, which
 * is why callers can be given references and pointers into the table.
 */
#include "features/cycle_tracker/domain/cycle_evidence_registry.h"

#include <QHash>

namespace vevuvi {

using namespace Qt::StringLiterals;

namespace {

using T = CycleEvidenceType;

// Builds the whole table by value; sources() calls it once and keeps the result. The order written
// here is the order sources() returns. The index is computed from it at run time, so entries can
// be moved or added without renumbering anything, as long as the existing ids stay as they are.
QList<CycleEvidenceSource> buildSources()
{
    // Goes into the note of the first entry only. Other entries whose data or authors have such
    // ties carry their own wording, so a change here does not reach them.
    const QString clue = u"The dataset came from Clue and the author list includes Clue-affiliated researchers."_s;
    // Shared by the three product-information entries; a change here changes all three notes.
    const QString maker = u"Manufacturer product information."_s;
    // Entries are filled in the field order of CycleEvidenceSource: id, title, year, publisher,
    // type, link, note. Id and title are neighbouring strings, so swapping them would still
    // compile but break the lookup. A nullopt year or note means the entry has none. The year
    // inside some ids is not parsed, it is just part of the key, and a new entry needs an id that
    // no other entry has. Some titles hold long dashes and curly apostrophes, so the file must be
    // saved in the encoding the compiler reads.
    return {
        {u"next-cycle-prediction-2022"_s,
         u"A predictive model for next cycle start date that accounts for adherence in menstrual self-tracking"_s, 2022,
         u"Journal of the American Medical Informatics Association"_s, T::predictionModel,
         u"https://doi.org/10.1093/jamia/ocab182"_s, clue},
        {u"calibrated-length-prediction-2021"_s,
         u"A Generative Modeling Approach to Calibrated Predictions: A Use Case on Menstrual Cycle Length Prediction"_s,
         2021, u"Proceedings of Machine Learning Research"_s, T::predictionModel,
         u"https://proceedings.mlr.press/v149/li21a.html"_s,
         u"The work used de-identified Clue data and includes Clue-affiliated coauthors."_s},
        {u"acog-cycle-length-reference"_s, u"Amenorrhea: Absence of Periods — What is a normal menstrual cycle?"_s,
         std::nullopt, u"American College of Obstetricians and Gynecologists"_s, T::professionalGuidance,
         u"https://www.acog.org/womens-health/faqs/amenorrhea-absence-of-periods"_s, std::nullopt},
        {u"intercourse-timing-ovulation-1995"_s,
         u"Timing of sexual intercourse in relation to ovulation: effects on the probability of conception, survival of the pregnancy, and sex of the baby"_s,
         1995, u"New England Journal of Medicine"_s, T::observationalStudy,
         u"https://doi.org/10.1056/NEJM199512073332301"_s, std::nullopt},
        {u"day-specific-fertile-window-2000"_s,
         u"The timing of the fertile window in the menstrual cycle: day specific estimates from a prospective study"_s,
         2000, u"BMJ"_s, T::observationalStudy, u"https://doi.org/10.1136/bmj.321.7271.1259"_s, std::nullopt},
        {u"asrm-natural-fertility-2022"_s, u"Optimizing natural fertility: a committee opinion"_s, 2022,
         u"American Society for Reproductive Medicine"_s, T::clinicalGuideline,
         u"https://doi.org/10.1016/j.fertnstert.2021.10.007"_s, std::nullopt},
        {u"asrm-luteal-phase-2021"_s, u"Diagnosis and treatment of luteal phase deficiency: a committee opinion"_s,
         2021, u"American Society for Reproductive Medicine"_s, T::clinicalGuideline,
         u"https://doi.org/10.1016/j.fertnstert.2021.02.010"_s, std::nullopt},
        {u"app-ovulation-accuracy-2018"_s, u"Can apps and calendar methods predict ovulation with accuracy?"_s, 2018,
         u"Current Medical Research and Opinion"_s, T::observationalStudy,
         u"https://doi.org/10.1080/03007995.2018.1475348"_s,
         u"Two authors were employees of SPD Development Company/Clearblue and the study reported company involvement."_s},
        {u"acog-fertility-awareness"_s, u"Fertility Awareness-Based Methods of Family Planning"_s, std::nullopt,
         u"American College of Obstetricians and Gynecologists"_s, T::professionalGuidance,
         u"https://www.acog.org/womens-health/faqs/fertility-awareness-based-methods-of-family-planning"_s,
         std::nullopt},
        {u"acog-ovulation-evaluation"_s, u"Evaluating Infertility"_s, std::nullopt,
         u"American College of Obstetricians and Gynecologists"_s, T::professionalGuidance,
         u"https://www.acog.org/womens-health/faqs/evaluating-infertility"_s, std::nullopt},
        {u"cdc-chc-spr-2024"_s,
         u"U.S. Selected Practice Recommendations for Contraceptive Use — Combined Hormonal Contraceptives"_s, 2024,
         u"U.S. Centers for Disease Control and Prevention"_s, T::clinicalGuideline,
         u"https://www.cdc.gov/contraception/hcp/contraceptive-guidance/"_s, std::nullopt},
        {u"who-spr-2025"_s, u"Selected practice recommendations for contraceptive use, fourth edition"_s, 2025,
         u"World Health Organization"_s, T::clinicalGuideline, u"https://www.who.int/publications"_s, std::nullopt},
        {u"fsrh-chc-2023"_s, u"FSRH Guideline: Combined Hormonal Contraception"_s, 2023,
         u"Faculty of Sexual & Reproductive Healthcare"_s, T::clinicalGuideline,
         u"https://www.fsrh.org/standards-and-guidance/"_s, std::nullopt},
        {u"fsrh-pop-guideline"_s, u"FSRH Guideline: Progestogen-only Pills"_s, 2023,
         u"Faculty of Sexual & Reproductive Healthcare"_s, T::clinicalGuideline,
         u"https://www.fsrh.org/standards-and-guidance/"_s, std::nullopt},
        {u"iran-ld-formulation-reference"_s,
         u"Iranian LD formulation reference: ethinyl estradiol 30 micrograms / levonorgestrel 0.15 mg"_s, std::nullopt,
         u"Iran drug-list derived reference and Iranian clinical literature"_s, T::professionalGuidance,
         u"https://www.fda.gov.ir/"_s, std::nullopt},
        {u"yasmin-smpc"_s, u"Yasmin 0.03 mg/3 mg — Summary of Product Characteristics"_s, std::nullopt,
         u"electronic Medicines Compendium / Bayer"_s, T::professionalGuidance, u"https://www.medicines.org.uk/emc"_s,
         maker},
        {u"yaz-eloine-smpc"_s, u"Ethinylestradiol 0.02 mg / drospirenone 3 mg, 24 active + 4 placebo — SmPC"_s, 2023,
         u"electronic Medicines Compendium / Bayer"_s, T::professionalGuidance, u"https://www.medicines.org.uk/emc"_s,
         maker},
        {u"marvelon-smpc"_s, u"Marvelon — Summary of Product Characteristics"_s, 2024,
         u"electronic Medicines Compendium / Organon"_s, T::professionalGuidance, u"https://www.medicines.org.uk/emc"_s,
         maker},
        {u"lng-ec-bleeding-2006"_s,
         u"Bleeding patterns after use of the levonorgestrel regimen of emergency contraception"_s, 2006,
         u"Contraception"_s, T::observationalStudy, u"https://doi.org/10.1016/j.contraception.2006.02.008"_s,
         std::nullopt},
        {u"upa-ec-bleeding-2016"_s,
         u"Efficacy of ulipristal acetate for emergency contraception and its effect on the subsequent bleeding pattern"_s,
         2016, u"Human Reproduction"_s, T::observationalStudy, u"https://academic.oup.com/humrep"_s,
         u"Study medication was supplied by HRA Pharma; authors reported no other conflicts."_s},
        {u"cycle-mood-review-2012"_s, u"Mood and the menstrual cycle: a review of prospective data studies"_s, 2012,
         u"Gender Medicine"_s, T::literatureReview, u"https://doi.org/10.1016/j.genm.2012.09.003"_s, std::nullopt},
        {u"mood-vital-sign-cycles-2021"_s,
         u"Daily, weekly, seasonal and menstrual cycles in women’s mood, behaviour and vital signs"_s, 2021,
         u"Nature Human Behaviour"_s, T::observationalStudy, u"https://doi.org/10.1038/s41562-020-01046-9"_s,
         u"The author list includes a researcher affiliated with Clue, the source app for the dataset."_s},
        {u"cycle-sleep-review-2023"_s, u"The Menstrual Cycle and Sleep"_s, 2023, u"Sleep Medicine Clinics"_s,
         T::literatureReview, u"https://doi.org/10.1016/j.jsmc.2023.06.003"_s, std::nullopt},
        {u"energy-intake-meta-2025"_s,
         u"The Effect of the Menstrual Cycle on Energy Intake: A Systematic Review and Meta-analysis"_s, 2025,
         u"Nutrition Reviews"_s, T::metaAnalysis, u"https://academic.oup.com/nutritionreviews"_s, std::nullopt},
        {u"cognition-meta-2025"_s, u"Menstrual cycle effects on cognitive performance: A meta-analysis"_s, 2025,
         u"PLOS ONE"_s, T::metaAnalysis, u"https://journals.plos.org/plosone/"_s, std::nullopt},
        {u"rcog-pms-guidance"_s, u"Managing premenstrual syndrome (PMS)"_s, std::nullopt,
         u"Royal College of Obstetricians and Gynaecologists"_s, T::professionalGuidance,
         u"https://www.rcog.org.uk/for-the-public/browse-our-patient-information/managing-premenstrual-syndrome-pms/"_s,
         std::nullopt},
        {u"pill-free-interval-mood-2023"_s,
         u"Mental Health Symptoms in Oral Contraceptive Users During Short-Term Hormone Withdrawal"_s, 2023,
         u"JAMA Network Open"_s, T::observationalStudy, u"https://jamanetwork.com/journals/jamanetworkopen"_s,
         std::nullopt},
        {u"hormone-withdrawal-symptoms-2000"_s, u"Hormone withdrawal symptoms in oral contraceptive users"_s, 2000,
         u"Obstetrics & Gynecology"_s, T::observationalStudy, u"https://doi.org/10.1016/s0029-7844(99)00483-8"_s,
         std::nullopt},
        {u"couple-therapy-pmd-2017"_s,
         u"Evaluation of the relative efficacy of a couple cognitive-behaviour therapy (CBT) for Premenstrual Disorders"_s,
         2017, u"PLOS ONE"_s, T::randomizedControlledTrial, u"https://journals.plos.org/plosone/"_s, std::nullopt},
        {u"spousal-support-pms-2015"_s, u"Does Spousal Support Can Decrease Women’s Premenstrual Syndrome Symptoms?"_s,
         2015, u"Global Journal of Health Science"_s, T::interventionStudy,
         u"https://ccsenet.org/journal/index.php/gjhs"_s, std::nullopt},
        {u"real-world-cycle-length-2019"_s,
         u"Real-world menstrual cycle characteristics of more than 600,000 menstrual cycles"_s, 2019,
         u"npj Digital Medicine"_s, T::observationalStudy, u"https://doi.org/10.1038/s41746-019-0152-7"_s,
         u"The study used Natural Cycles data and reported company-related funding or affiliations."_s},
    };
}

// Depends on sources(), which does not depend on it in turn, so neither static can end up waiting
// for its own initialisation.
const QHash<QString, qsizetype> &indexById()
{
    // A function-local static runs its initialiser once, on first use, and another thread arriving
    // meanwhile waits for it. The call to sources() inside completes the table first, so the index
    // is not made from a half-built list.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> built;
        const auto &all = CycleEvidenceRegistry::sources();
        // Positions are stored, not copies of entries: `day-specific-fertile-window-2000` is the
        // fifth entry and maps to 4. insert() replaces the value of a key already present, so of
        // two entries with one id only the later would be found.
        for (qsizetype i = 0; i < all.size(); ++i)
            built.insert(all[i].id, i);
        return built;
    }();
    return index;
}

} // namespace

const QList<CycleEvidenceSource> &CycleEvidenceRegistry::sources()
{
    // Const and not reassigned, so the list neither reallocates nor detaches; references to it and
    // pointers to its elements stay valid until static objects are destroyed at exit.
    static const QList<CycleEvidenceSource> all = buildSources();
    return all;
}

// The pointer leads to the shared entry itself, so the caller must not delete it, and must test
// for nullptr, the answer to an unknown id.
const CycleEvidenceSource *CycleEvidenceRegistry::source(const QString &id)
{
    const auto &index = indexById();
    // Looks without inserting, so an unknown id leaves the index as it was. The match is exact and
    // case-sensitive: `who-spr-2025` is found, `WHO-SPR-2025` is not.
    const auto found = index.constFind(id);
    // The end test has to come before *found, since the end iterator has no value to read.
    return found == index.cend() ? nullptr : &sources()[*found];
}

// Returns copies, so the caller may reorder or edit the result without touching the table.
QList<CycleEvidenceSource> CycleEvidenceRegistry::resolve(const QStringList &ids)
{
    QList<CycleEvidenceSource> resolved;
    // An upper bound: unknown ids only make the result shorter.
    resolved.reserve(ids.size());
    for (const QString &id : ids) {
        // A miss leaves no gap and raises no error, so positions in the result need not match
        // positions in `ids`. Given a known id, an unknown one and the known one again, the result
        // is two equal entries.
        if (const CycleEvidenceSource *found = source(id))
            resolved.append(*found);
    }
    return resolved;
}

// Set by hand; it follows neither from the table nor from the clock, so editing an entry leaves it
// unchanged until this value is edited too.
DateTime CycleEvidenceRegistry::lastReviewedAt()
{
    // Made as UTC, so the instant does not depend on the time zone of the device.
    return DateTime::utc(2026, 8, 30);
}

} // namespace vevuvi
