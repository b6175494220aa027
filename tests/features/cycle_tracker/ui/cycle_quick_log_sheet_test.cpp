// The quick log: the prefill of a day's log, the temperature's reading, the medication names
// kept once, the fields a hidden section keeps, and the sheet's one submission.
#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"

#include "core/design_system/inputs/app_text_field.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

CycleDayLog quickLogOf(CycleDayObservations seen)
{
    CycleDayLog::Fields f;
    f.id = u"l1"_s;
    f.userId = u"u1"_s;
    f.date = DateTime::local(2025, 6, 15);
    f.observations = std::move(seen);
    f.createdAt = f.date;
    f.updatedAt = f.date;
    return CycleDayLog(f);
}

const CycleDayObservations &observed(const std::variant<CycleDayInput, QString> &result)
{
    return std::get<CycleDayInput>(result).observations();
}

TEST(CycleQuickLogDraftTest, NoLogOpensEmptyAndSavesAnInputOfNothing)
{
    const CycleQuickLogDraft draft = CycleQuickLogDraft::prefill(std::nullopt, {});
    EXPECT_EQ(draft.bleeding, BleedingIntensity::none);
    EXPECT_EQ(draft.painIntensity, CycleIntensity::mild);
    EXPECT_EQ(draft.symptomIntensity, CycleIntensity::mild);
    EXPECT_FALSE(draft.showAdvancedSymptoms);
    EXPECT_FALSE(draft.sexualActivity.has_value());
    EXPECT_FALSE(observed(draft.save({})).hasAnyObservation());
}

TEST(CycleQuickLogDraftTest, StrongestPainAppliesToEveryLocation)
{
    CycleDayObservations seen;
    seen.pain = {{CyclePainLocation::head, CycleIntensity::severe}, {CyclePainLocation::pelvis, CycleIntensity::mild}};
    seen.symptoms = {{CycleSymptomType::hotFlashes, CycleIntensity::none}};
    CycleQuickLogDraft draft = CycleQuickLogDraft::prefill(quickLogOf(seen), {});
    EXPECT_EQ(draft.painIntensity, CycleIntensity::severe);
    EXPECT_TRUE(draft.showAdvancedSymptoms);
    EXPECT_EQ(draft.symptomIntensity, CycleIntensity::mild);
    // Hiding the advanced chips keeps them chosen.
    draft.showAdvancedSymptoms = false;
    const CycleDayObservations saved = observed(draft.save({}));
    EXPECT_EQ(saved.pain, (QList<CyclePainEntry>{{CyclePainLocation::head, CycleIntensity::severe},
                                                 {CyclePainLocation::pelvis, CycleIntensity::severe}}));
    EXPECT_EQ(saved.symptoms, (QList<CycleSymptomEntry>{{CycleSymptomType::hotFlashes, CycleIntensity::mild}}));
}

TEST(CycleQuickLogDraftTest, TemperatureIsReadInLatinDigitsWithinTwentyToFortyFive)
{
    struct Case {
        QString text;
        std::optional<double> saved;
        bool error;
    };
    const Case cases[] = {
        {u"36,5"_s, 36.5, false},     {u" 20 "_s, 20.0, false}, {u"45"_s, 45.0, false},
        {u""_s, std::nullopt, false}, {u"19.99"_s, {}, true},   {u"45.01"_s, {}, true},
        {u"abc"_s, {}, true},         {u"۳۶٫۵"_s, {}, true},    {u"inf"_s, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        CycleQuickLogDraft draft;
        draft.temperature = c.text;
        draft.note = u"kept"_s;
        const auto result = draft.save({});
        if (c.error) {
            EXPECT_EQ(std::get<QString>(result), CycleQuickLogDraft::temperatureError);
        } else {
            EXPECT_EQ(observed(result).basalTemperatureCelsius, c.saved);
        }
    }
}

TEST(CycleQuickLogDraftTest, MedicationsKeepTheFirstSpellingOnce)
{
    const QList<CycleMedicationOption> options{{u"m1"_s, u"Ibuprofen"_s}};
    CycleQuickLogDraft draft;
    draft.selectedMedicationIds = {u"m1"_s};
    draft.medications = u"ibuprofen ، ويتامين  د، ,ویتامین د"_s;
    EXPECT_EQ(observed(draft.save(options)).medications, (QStringList{u"Ibuprofen"_s, u"ويتامين  د"_s}));

    // A log naming an offered medication opens with its chip chosen and the rest as text.
    CycleDayObservations seen;
    seen.medications = {u" ibuprofen"_s, u"Iron"_s};
    const CycleQuickLogDraft opened = CycleQuickLogDraft::prefill(quickLogOf(seen), options);
    EXPECT_TRUE(opened.selectedMedicationIds.contains(u"m1"_s));
    EXPECT_EQ(opened.medications, u"Iron"_s);
}

TEST(CycleQuickLogSheetTest, HiddenFieldsKeepTheirValues_TheErrorKeepsTheSheet_OneSubmission)
{
    CycleDayObservations seen;
    seen.discharge = CervicalDischarge::eggWhite;
    seen.note = u"یادداشت"_s;
    seen.basalTemperatureCelsius = 36.5;
    CycleSettings::Fields fields;
    fields.userId = u"u1"_s;
    fields.enabledTrackingFields = {CycleTrackingField::bleeding, CycleTrackingField::basalTemperature};
    std::vector<CycleDayInput> sent;
    CycleQuickLogSheet sheet(CycleSettings(fields), quickLogOf(seen), {},
                             [&sent](CycleDayInput input) { sent.push_back(std::move(input)); });
    EXPECT_EQ(sheet.sectionTitles(), (QStringList{u"خونریزی"_s, u"دمای پایه بدن"_s}));
    EXPECT_EQ(sheet.temperatureField()->text(), u"36.50"_s);
    sheet.temperatureField()->setText(u"abc"_s);
    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(sheet.temperatureField()->errorText(), CycleQuickLogDraft::temperatureError);
    EXPECT_TRUE(sent.empty());
    sheet.temperatureField()->setText(u"36,7"_s);
    EXPECT_TRUE(sheet.save());
    EXPECT_FALSE(sheet.save());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].observations().discharge, CervicalDischarge::eggWhite);
    EXPECT_EQ(sent[0].observations().note, u"یادداشت"_s);
    EXPECT_EQ(sent[0].observations().basalTemperatureCelsius, 36.7);
    EXPECT_FALSE(sheet.temperatureField()->errorText().has_value());
}

} // namespace
} // namespace vevuvi
