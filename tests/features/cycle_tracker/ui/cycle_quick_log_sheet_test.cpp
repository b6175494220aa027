// The quick log: the prefill of a day's log, the temperature's reading, the medication names
// kept once, the fields a hidden section keeps, the sheet's one submission, and the sheet on its
// surface: closing, resizing and the save button fixed below the sections.
#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/domain/cycle_labels.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the quick log as a bare draft, as a sheet built directly, and as a sheet opened over a
// window. A draft goes from prefill through edited fields to save(), which gives back either an
// input or an error text, and observed() unpacks the first of these. The sheet tests hand in a
// callback that collects each submitted input, so they can tell both what was sent and how often.
// The surface tests share a fixture whose open() keeps the window, the host and the running task
// until its destructor has closed the sheet.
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

// std::get throws when the draft was refused, so an unexpected error text fails the test here
// instead of being compared. The reference does not outlive the variant: a caller passing save()'s
// temporary must use it in the same expression or copy it, as the `saved` value below does.
const CycleDayObservations &observed(const std::variant<CycleDayInput, QString> &result)
{
    return std::get<CycleDayInput>(result).observations();
}

// Both intensities open at mild although nothing is chosen, so a preset intensity must not count
// as an observation: saving the untouched draft gives an input without any.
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

// The draft holds one pain intensity for all chosen locations, so prefill has to pick one and
// takes the strongest. Here severe (head) and mild (pelvis) open as severe, and saving writes
// severe to both, which raises the pelvis.
TEST(CycleQuickLogDraftTest, StrongestPainAppliesToEveryLocation)
{
    CycleDayObservations seen;
    seen.pain = {{CyclePainLocation::head, CycleIntensity::severe}, {CyclePainLocation::pelvis, CycleIntensity::mild}};
    // A symptom stored with intensity none still opens as chosen. Its intensity becomes mild, and
    // that is what a save writes back. As hot flashes are among the advanced symptoms, the
    // advanced part opens too.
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

TEST(CycleQuickLogDraftTest, TemperatureIsReadInEveryDigitSetWithinTwentyToFortyFive)
{
    // An empty `saved` without an error means the field was left blank, which is accepted and
    // records no temperature. In the error rows `saved` is not looked at.
    struct Case {
        QString text;
        std::optional<double> saved;
        bool error;
    };
    // Both ends of the range are accepted, and 19.99 and 45.01 lie just outside. "inf" and
    // "3.65e1" are texts a general number parser would take, the second as 36.5, yet they are
    // refused. Persian and Arabic digits are read with either their own decimal sign or a plain
    // comma.
    const Case cases[] = {
        {u"36,5"_s, 36.5, false}, {u" 20 "_s, 20.0, false}, {u"45"_s, 45.0, false},  {u""_s, std::nullopt, false},
        {u"19.99"_s, {}, true},   {u"45.01"_s, {}, true},   {u"abc"_s, {}, true},    {u"۳۶٫۵"_s, 36.5, false},
        {u"inf"_s, {}, true},     {u"٣٦,٥"_s, 36.5, false}, {u"3.65e1"_s, {}, true},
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

// Names of chosen chips come first in the offered spelling, and the typed names follow. The typed
// "ibuprofen" differs from the chip's name only in case, so it is dropped.
TEST(CycleQuickLogDraftTest, MedicationsKeepTheFirstSpellingOnce)
{
    const QList<CycleMedicationOption> options{{u"m1"_s, u"Ibuprofen"_s}};
    CycleQuickLogDraft draft;
    draft.selectedMedicationIds = {u"m1"_s};
    // Persian and Latin commas both separate names, and the blank piece between the last two
    // commas is skipped. The two spellings of the vitamin differ in the form of the letter yeh and
    // in the number of spaces. They count as one name, and the first is kept as typed, double
    // space included.
    draft.medications = u"ibuprofen ، ويتامين  د، ,ویتامین د"_s;
    EXPECT_EQ(observed(draft.save(options)).medications, (QStringList{u"Ibuprofen"_s, u"ويتامين  د"_s}));

    // A log naming an offered medication opens with its chip chosen and the rest as text.
    CycleDayObservations seen;
    // The leading space and the small first letter do not stop this name from matching m1. Once
    // matched it leaves the text, so it is not shown both as a chip and as typed text.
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
    // Discharge and note are in the log but not among the enabled fields, so the sheet builds no
    // section for them. Their values must still come through the save, or a user with fewer
    // sections would lose what was recorded earlier.
    fields.enabledTrackingFields = {CycleTrackingField::bleeding, CycleTrackingField::basalTemperature};
    // Declared before the sheet because the callback refers to it: locals are destroyed in reverse
    // order, so the vector outlives the sheet.
    std::vector<CycleDayInput> sent;
    CycleQuickLogSheet sheet(CycleSettings(fields), quickLogOf(seen), {},
                             [&sent](CycleDayInput input) { sent.push_back(std::move(input)); });
    EXPECT_EQ(sheet.sectionTitles(), (QStringList{u"خونریزی"_s, u"دمای پایه بدن"_s}));
    // The stored 36.5 is shown with two decimals in Persian digits, a form save() must be able to
    // read back.
    EXPECT_EQ(sheet.temperatureField()->text(), u"۳۶٫۵۰"_s);
    // A refused save must not use up the one submission. The error is shown, nothing is sent, and
    // the corrected text can still go through below.
    sheet.temperatureField()->setText(u"abc"_s);
    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(sheet.temperatureField()->errorText(), CycleQuickLogDraft::temperatureError);
    EXPECT_TRUE(sent.empty());
    sheet.temperatureField()->setText(u"36,7"_s);
    EXPECT_TRUE(sheet.save());
    // The second call returns false and sends nothing more, so a repeated press cannot store the
    // day twice.
    EXPECT_FALSE(sheet.save());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].observations().discharge, CervicalDischarge::eggWhite);
    EXPECT_EQ(sent[0].observations().note, u"یادداشت"_s);
    EXPECT_EQ(sent[0].observations().basalTemperatureCelsius, 36.7);
    EXPECT_FALSE(sheet.temperatureField()->errorText().has_value());
}

// The sheet open on an overlay host in a window of `size`: the handle, the fixed footer and
// closing without saving need the surface around it.
class CycleQuickLogSurfaceTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the sheet is dismissed while its host
    // still exists, and the turns let the closing finish. `host` is null in a test that did not
    // reach open().
    ~CycleQuickLogSurfaceTest() override
    {
        if (host)
            host->dismissAll();
        testing::pumpTurns(5, 5);
    }

    // Builds a new window and host on every call and opens the sheet without a log. The previous
    // window is deleted together with its host, so a sheet pointer from an earlier call must not
    // be used afterwards. Returns null when no sheet appears, which the callers assert on.
    CycleQuickLogSheet *open(QSize size, const CycleSettings &settings)
    {
        window = std::make_unique<QWidget>();
        // The window counts as shown, so layout and isVisible() work, but it does not appear on
        // the screen.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->setLayoutDirection(Qt::RightToLeft);
        window->resize(size);
        host = new OverlayHost(window.get());
        host->setGeometry(QRect(QPoint(0, 0), size));
        host->setContent(new QWidget);
        window->show();
        shown.emplace(CycleQuickLogSheet::open(host->content(), settings, std::nullopt, {},
                                               [this](CycleDayInput input) { sent.push_back(std::move(input)); }));
        CycleQuickLogSheet *sheet = nullptr;
        // The search assigns `sheet` inside the condition, so the pointer found in the last turn
        // is the one returned.
        testing::pumpUntil([&] { return (sheet = window->findChild<CycleQuickLogSheet *>()) != nullptr; });
        testing::pumpTurns(30, 20);
        return sheet;
    }

    std::unique_ptr<QWidget> window;
    // A child of `window`, which deletes it.
    OverlayHost *host = nullptr;
    // Becomes ready when the sheet has closed, which is how a test sees the end of it. Empty until
    // open() is called.
    std::optional<QCoro::Task<void>> shown;
    std::vector<CycleDayInput> sent;
};

// The name table's size gives the number of fields, and each index is cast to the enum. This holds
// as long as the enumerators run from 0 without gaps. A field added to the enum is then tracked
// here without a change.
CycleSettings everyFieldTracked()
{
    CycleSettings::Fields fields;
    fields.userId = u"u1"_s;
    for (std::size_t i = 0; i < enumNameTable(CycleTrackingField{}).size(); ++i)
        fields.enabledTrackingFields << CycleTrackingField(i);
    return CycleSettings(fields);
}

TEST_F(CycleQuickLogSurfaceTest, TheCloseButtonClosesWithoutSubmitting)
{
    CycleQuickLogSheet *sheet = open({800, 700}, everyFieldTracked());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->closeButton()->toolTip(), u"بستن"_s);
    // Puts an unsaved change into the draft, so that closing has something it could wrongly
    // submit.
    sheet->draft().moods = {CycleMoodTag::calm};
    sheet->closeButton()->click();
    // Waits for both, the opening task's end and the host's release of the modal, since they need
    // not fall in the same turn.
    EXPECT_TRUE(testing::pumpUntil([&] { return shown->isReady() && !host->hasModal(); }));
    EXPECT_TRUE(sent.empty());
}

// With all thirteen sections the list scrolls, and the save button stays inside the sheet below it,
// from the lowest height the handle allows to the highest, on a narrow and a desktop window.
TEST_F(CycleQuickLogSurfaceTest, TheSaveStaysInViewBelowTheScrollingSections)
{
    // `factor` is the height asked for and `expected` the one left after the bounds: 0.1 is raised
    // to the minimum and 1.0 lowered to the maximum.
    struct Case {
        QSize window;
        double factor;
        double expected;
    };
    const Case cases[] = {
        {{800, 700}, 0.1, CycleQuickLogSheet::minHeightFactor},
        {{800, 700}, 1.0, CycleQuickLogSheet::maxHeightFactor},
        {{800, 700}, CycleQuickLogSheet::openHeightFactor, CycleQuickLogSheet::openHeightFactor},
        {{1280, 800}, CycleQuickLogSheet::minHeightFactor, CycleQuickLogSheet::minHeightFactor},
    };
    for (const Case &c : cases) {
        // Puts width and factor into one number: 800 wide with 0.1 reads as 8000.1.
        SCOPED_TRACE(c.window.width() * 10 + c.factor);
        CycleQuickLogSheet *sheet = open(c.window, everyFieldTracked());
        ASSERT_NE(sheet, nullptr);
        // The number is fixed while everyFieldTracked() follows the enum, so a new field with its
        // own section fails here until the count is raised.
        EXPECT_EQ(sheet->sectionTitles().size(), 13);
        sheet->setHeightFactor(c.factor);
        testing::pumpTurns(30, 20);
        EXPECT_DOUBLE_EQ(sheet->heightFactor(), c.expected);
        // Widget heights are whole pixels while the product need not be, hence the tolerance of
        // one.
        EXPECT_NEAR(sheet->height(), c.window.height() * c.expected, 1.0);
        // Button and list are both mapped to the sheet's coordinates, as their rectangles could
        // not be compared in those of their own parents.
        const QRect save(sheet->saveButton()->mapTo(sheet, QPoint(0, 0)), sheet->saveButton()->size());
        EXPECT_TRUE(sheet->saveButton()->isVisible());
        EXPECT_TRUE(sheet->rect().contains(save));
        // Inside the list the button would scroll away with the sections.
        EXPECT_FALSE(sheet->sectionList()->isAncestorOf(sheet->saveButton()));
        const QRect list(sheet->sectionList()->mapTo(sheet, QPoint(0, 0)), sheet->sectionList()->size());
        // QRect::bottom() is the last row inside the rectangle, so a button directly under the
        // list has a top of bottom + 1.
        EXPECT_GE(save.top(), list.bottom());
        // A maximum above 0 means the sections are taller than the list's view. Without that the
        // button's place would prove nothing about scrolling.
        EXPECT_GT(sheet->sectionList()->verticalScrollBar()->maximum(), 0);
        // Closes this pass's sheet while its host lives, because the next open() replaces the
        // window.
        host->dismissAll();
        testing::pumpTurns(5, 5);
    }
}

TEST_F(CycleQuickLogSurfaceTest, DraggingTheHandleResizesWithinItsBounds)
{
    CycleQuickLogSheet *sheet = open({800, 700}, everyFieldTracked());
    ASSERT_NE(sheet, nullptr);
    auto *handle = sheet->findChild<QWidget *>(u"cycle-quick-log-handle"_s);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->isVisible());
    // A drag of 70 down in a window 700 high takes a tenth of the height away.
    const QPointF at(handle->rect().center());
    // `button` is the one that caused the event and `held` those still down after it. A move
    // therefore has no causing button, and the release of the left one holds none. sendEvent
    // delivers at once, so the factor can be read right after the move.
    auto send = [handle, at](QEvent::Type type, double down, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at + QPointF(0, down), handle->mapToGlobal(at + QPointF(0, down)), button, held, {});
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, 70, Qt::NoButton, Qt::LeftButton);
    // The factor follows the pointer during the move, before the release: 70 / 700 = 0.1 below the
    // opening factor.
    EXPECT_NEAR(sheet->heightFactor(), CycleQuickLogSheet::openHeightFactor - 0.1, 1e-9);
    send(QEvent::MouseButtonRelease, 70, Qt::LeftButton, Qt::NoButton);
    testing::pumpTurns(30, 20);
    EXPECT_NEAR(sheet->height(), 700 * (CycleQuickLogSheet::openHeightFactor - 0.1), 1.0);
    // Letting go after this much of a drag resizes the sheet but does not close it.
    EXPECT_TRUE(host->hasModal());
}

TEST(CycleQuickLogSheetTest, EmergencyContraceptionIsADropdownStartingWithNotRecorded)
{
    CycleSettings::Fields fields;
    fields.userId = u"u1"_s;
    fields.enabledTrackingFields = {CycleTrackingField::bleeding, CycleTrackingField::emergencyContraception};
    std::vector<CycleDayInput> sent;
    CycleDayObservations seen;
    seen.emergencyContraception = CycleEmergencyContraceptionType::ulipristal;
    CycleQuickLogSheet sheet(CycleSettings(fields), quickLogOf(seen), {},
                             [&sent](CycleDayInput input) { sent.push_back(std::move(input)); });
    QComboBox *menu = sheet.emergencyContraceptionMenu()->comboBox();
    // The entry for "not recorded" comes on top of the five types, so a type's index in the menu
    // is one more than its place among them.
    ASSERT_EQ(menu->count(), 6);
    EXPECT_EQ(menu->itemText(0), u"ثبت نشده"_s);
    EXPECT_EQ(menu->itemText(2), CycleLabels::emergencyContraception(CycleEmergencyContraceptionType::ulipristal));
    EXPECT_EQ(menu->currentIndex(), 2);
    menu->setCurrentIndex(0);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test emits
    // it to play the user.
    Q_EMIT menu->activated(0);
    ASSERT_TRUE(sheet.save());
    ASSERT_EQ(sent.size(), 1u);
    // Choosing the first entry takes the stored ulipristal away: the saved field is empty and does
    // not hold a type standing for none.
    EXPECT_FALSE(sent[0].observations().emergencyContraception.has_value());
}

// Each intensity selector carries its "شدت" heading and shows only while its section has a choice.
TEST(CycleQuickLogSheetTest, IntensitySelectorsAreHeadedAndFollowTheirChoices)
{
    CycleSettings::Fields fields;
    fields.userId = u"u1"_s;
    fields.enabledTrackingFields = {CycleTrackingField::bleeding, CycleTrackingField::pain,
                                    CycleTrackingField::bodySymptoms};
    CycleDayObservations seen;
    // With a symptom recorded and no pain, one selector starts present and the other absent, so
    // both states are covered at once.
    seen.symptoms = {{CycleSymptomType::bloating, CycleIntensity::moderate}};
    CycleQuickLogSheet sheet(CycleSettings(fields), quickLogOf(seen), {}, [](CycleDayInput) {});
    struct Case {
        AppMotionPresence *selector;
        const char *section;
        bool present;
    };
    const Case cases[] = {{sheet.painIntensitySelector(), "cycle-log-section-pain", false},
                          {sheet.symptomIntensitySelector(), "cycle-log-section-bodySymptoms", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        ASSERT_NE(c.selector, nullptr);
        auto *section = sheet.findChild<QWidget *>(QString::fromLatin1(c.section));
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(section->isAncestorOf(c.selector));
        auto *heading = c.selector->findChild<AppText *>(u"cycle-intensity-heading"_s);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), u"شدت"_s);
        auto *levels = c.selector->findChild<AppSegmentedControl *>(u"cycle-intensity"_s);
        ASSERT_NE(levels, nullptr);
        QStringList labels;
        // The levels run from weak to strong and offer no "none": an intensity belongs to
        // something already chosen.
        for (const AppSegment &segment : levels->segments())
            labels << segment.label;
        EXPECT_EQ(labels, (QStringList{u"خفیف"_s, u"متوسط"_s, u"شدید"_s}));
        // The absent selector exists too and has its heading and levels. Presence is a state of
        // the selector and not a matter of creating it.
        EXPECT_EQ(c.selector->isPresent(), c.present);
    }
    EXPECT_EQ(sheet.symptomIntensitySelector()->findChild<AppSegmentedControl *>()->selectedId(), u"moderate"_s);
    // A chosen pain location brings its selector in; taking it away again hides it.
    const QList<AppSelectionChip *> painChips =
        sheet.findChild<QWidget *>(u"cycle-log-section-pain"_s)->findChildren<AppSelectionChip *>();
    ASSERT_FALSE(painChips.isEmpty());
    // Nothing was chosen in this section, so the first click on a chip chooses it and the second
    // takes the choice back.
    painChips.front()->click();
    EXPECT_TRUE(sheet.painIntensitySelector()->isPresent());
    painChips.front()->click();
    EXPECT_FALSE(sheet.painIntensitySelector()->isPresent());
}

} // namespace
} // namespace vevuvi
