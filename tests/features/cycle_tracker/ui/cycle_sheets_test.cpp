// The tracking settings' choice of fields and the past period sheet's dates and errors.
#include "features/cycle_tracker/ui/cycle_sheets.h"

#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "support/animation_time.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using F = CycleTrackingField;

// Checks the rules of the tracking, past period and prediction sheets twice: as plain choice
// objects that take edits and give back a result or an error, and as the widgets showing them.
// Sheets whose fields and switches are tested stand alone. Those whose place or drawing matters
// are opened on an overlay host, where event turns and animation time are moved on by hand before
// anything is measured. The reduced motion setting is program-wide, so the test that changes it
// has to put it back.
TEST(CycleTrackingFieldChoiceTest, BleedingIsAlwaysSaved_AFieldTurnedOnAgainGoesLast)
{
    CycleTrackingFieldChoice choice({F::pain, F::note});
    // Bleeding was missing from the given list and is added at its end, without disturbing the
    // order of the others.
    EXPECT_EQ(choice.selected, (QList<F>{F::pain, F::note, F::bleeding}));
    // Off and on again moves pain from the front to the end: note, bleeding, then note, bleeding,
    // pain. Turning bleeding off afterwards has no effect.
    choice.set(F::pain, false);
    choice.set(F::pain, true);
    choice.set(F::bleeding, false);
    EXPECT_EQ(choice.selected, (QList<F>{F::note, F::bleeding, F::pain}));
}

TEST(PastPeriodChoiceTest, DatesAndErrors)
{
    const DateTime d10 = DateTime::local(2025, 6, 10);
    const DateTime d12 = DateTime::local(2025, 6, 12);
    const DateTime d14 = DateTime::local(2025, 6, 14);

    PastPeriodChoice empty(std::nullopt, std::nullopt);
    // With no start there is no open period to correct, so the end does not count as unknown. A
    // start without an end, as in `open` below, does.
    EXPECT_FALSE(empty.endUnknown);
    EXPECT_FALSE(empty.submit());
    EXPECT_EQ(empty.error, PastPeriodChoice::noStartError);
    // Picking a start clears the error at once, without another submit.
    empty.pickStart(d10);
    EXPECT_FALSE(empty.error);

    // Correcting an open period: the end is unknown and none comes back.
    PastPeriodChoice open(d10, std::nullopt);
    EXPECT_TRUE(open.endUnknown);
    EXPECT_EQ(open.submit(), (PastPeriodRange{d10, std::nullopt}));

    PastPeriodChoice moved(d10, d12);
    // The new start lies after the end, so the end is pulled along from the 12th to the 14th. The
    // result is a period of one day, which is valid.
    moved.pickStart(d14);
    EXPECT_EQ(moved.end, d14);
    EXPECT_EQ(moved.submit(), (PastPeriodRange{d14, d14}));

    // The constructor accepts dates in the wrong order; it is submit() that refuses them.
    PastPeriodChoice backwards(d14, d10);
    EXPECT_FALSE(backwards.submit());
    EXPECT_EQ(backwards.error, PastPeriodChoice::endBeforeStartError);
    // Marking the end as unknown discards it, and taking the mark back does not restore the 10th.
    // The submit then succeeds without an end, although the mark is off.
    backwards.setEndUnknown(true);
    backwards.setEndUnknown(false);
    EXPECT_FALSE(backwards.end);
    EXPECT_EQ(backwards.submit(), (PastPeriodRange{d14, std::nullopt}));
}

TEST(PastPeriodSheetTest, AnOpenPeriodFadesTheEnd_SubmittingAtOnceShowsTheError)
{
    PastPeriodSheet correcting(CycleCalendarSystem::persian, DateTime::local(2025, 6, 10), std::nullopt,
                               PastPeriodSheet::recordTexts(), DateTime::local(2025, 6, 15));
    EXPECT_TRUE(correcting.endUnknownBox()->isChecked());
    EXPECT_FALSE(correcting.endPicker()->isEnabled());
    // Faded by its disabled look: an opacity effect inside the dialog's effects drew it elsewhere.
    EXPECT_EQ(correcting.endPicker()->graphicsEffect(), nullptr);
    // A caption without a colour would fail here, since a default QColor counts as fully opaque.
    EXPECT_LT(correcting.endPicker()->caption()->effectiveStyle().color.value_or(QColor()).alphaF(), 0.5);

    PastPeriodSheet recording(CycleCalendarSystem::persian, std::nullopt, std::nullopt, PastPeriodSheet::recordTexts(),
                              DateTime::local(2025, 6, 15));
    EXPECT_FALSE(recording.endUnknownBox()->isChecked());
    // Submitting without a start is refused, and the text is on the sheet right after the call.
    EXPECT_FALSE(recording.submit());
    EXPECT_EQ(recording.errorText()->text(), PastPeriodChoice::noStartError);
}

// The window's own picture of the open sheet (its backing store): the end field and its caption
// are drawn in their place inside the dialog and nothing of them beside it, in either state of
// "the end is unknown", at the desktop and the phone sizes.
TEST(PastPeriodSheetTest, TheEndFieldIsDrawnInItsPlaceInTheWindow)
{
    // The desktop size leaves free space below the dialog, while on the phone size the sheet sits
    // at the bottom, so the check has to look above it.
    for (const QSize size : {QSize(1300, 900), QSize(390, 844)}) {
        for (const bool unknown : {true, false}) {
            // The last digit tells the state of the box: 13001 is the desktop size with the end
            // unknown, 3900 the phone size with an end.
            SCOPED_TRACE(size.width() * 10 + int(unknown));
            QWidget window;
            window.resize(size);
            auto *host = new OverlayHost(&window);
            host->setGeometry(window.rect());
            host->setContent(new QWidget);
            window.show();
            testing::pumpTurns();
            // The values are passed as parameters and not captured: a coroutine copies its
            // parameters into its own frame, whereas captures live in the lambda, which is gone
            // after this statement. The coroutine stays suspended until the sheet is dismissed.
            spawnBestEffort([](QWidget *context, bool unknown) -> QCoro::Task<void> {
                QCoro::Task<std::optional<PastPeriodRange>> shown =
                    PastPeriodSheet::open(context, CycleCalendarSystem::persian, DateTime::local(2025, 6, 2),
                                          unknown ? std::nullopt : std::optional(DateTime::local(2025, 6, 6)),
                                          PastPeriodSheet::recordTexts(), DateTime::local(2025, 6, 15));
                co_await std::move(shown);
            }(host->content(), unknown));
            testing::pumpTurns();
            // Moves the opening motion to its end, so the picture shows the dialog at rest and
            // fully drawn.
            testing::advanceAnimations(std::chrono::milliseconds(120));
            testing::advanceAnimations(std::chrono::milliseconds(900));
            testing::pumpTurns();
            auto *sheet = host->findChild<PastPeriodSheet *>();
            ASSERT_NE(sheet, nullptr);
            ASSERT_EQ(sheet->endUnknownBox()->isChecked(), unknown);
            // Reads what the window has really painted. QWidget::grab would paint the widgets anew
            // and could miss something drawn in the wrong place. Widget and picture coordinates
            // are used as one, which holds at a device pixel ratio of 1.
            const QImage shown =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QRect panel = host->topSurface()->panelGeometry();
            // Beside the dialog (below it, above a bottom sheet) only the barrier and the soft
            // shadow show: no ink.
            const bool room = panel.bottom() + 60 < size.height();
            // A strip 48 rows high that leaves out the panel's very edge: below it starts at
            // bottom + 2, above it runs from top - 50 to top - 3. `room` asks for 60 rows, so the
            // lower strip fits.
            const QRect below(panel.left(), room ? panel.bottom() + 2 : panel.top() - 50, panel.width(), 48);
            // Reading pixels outside the picture would give no usable value, so a strip that does
            // not fit stops the test.
            ASSERT_TRUE(shown.rect().contains(below));
            // Sampled in the row farthest from the panel, where the shadow is weakest. A pixel
            // counts as a stray when it is more than 60 grey levels darker, so with a barrier of
            // 120 anything below 60 does, and the soft shadow does not.
            const int barrier = qGray(shown.pixel(below.left(), room ? below.bottom() : below.top()));
            int strays = 0;
            for (int y = below.top(); y <= below.bottom(); ++y) {
                for (int x = below.left(); x <= below.right(); ++x)
                    strays += qGray(shown.pixel(x, y)) < barrier - 60;
            }
            EXPECT_EQ(strays, 0) << "drawn outside the dialog";
            // The end field's caption is drawn where the field is.
            AppText *caption = sheet->endPicker()->caption();
            // Where the layout puts the caption, in window coordinates. Its top left pixel serves
            // as the background the ink is compared with.
            const QRect place(caption->mapTo(&window, QPoint()), caption->size());
            const QRgb background = shown.pixel(place.topLeft());
            int ink = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x)
                    ink += qGray(shown.pixel(x, y)) < qGray(background) - 60;
            }
            // Asks for more than a few dark pixels, so a stray dot does not pass for the text.
            EXPECT_GT(ink, 30) << "the end field's caption";
            // Ends the waiting coroutine while window and host still exist; both are destroyed at
            // the end of this pass.
            host->dismissAll();
            testing::pumpTurns();
        }
    }
}

// The twelve switches scroll inside at most 52 % of the window's height, so the save button stays
// in sight under them on a short window as on a tall one.
TEST(CycleTrackingSettingsSheetTest, TheSwitchesScrollInsideTheirShare_TheSaveButtonStaysInSight)
{
    for (const QSize size : {QSize(1300, 560), QSize(1300, 1000), QSize(390, 700)}) {
        // Two of the sizes have the same width, so the height goes into the trace as well:
        // 13000560 is 1300 by 560.
        SCOPED_TRACE(size.width() * 10000 + size.height());
        QWidget window;
        window.resize(size);
        auto *host = new OverlayHost(&window);
        host->setGeometry(window.rect());
        host->setContent(new QWidget);
        window.show();
        testing::pumpTurns();
        CycleSettings::Fields f;
        f.userId = u"u1"_s;
        // As in the past period test, the settings go in as a parameter, so the suspended
        // coroutine keeps its own copy.
        spawnBestEffort([](QWidget *context, CycleSettings settings) -> QCoro::Task<void> {
            QCoro::Task<void> shown = CycleTrackingSettingsSheet::open(context, settings, [](QList<F>) {});
            co_await std::move(shown);
        }(host->content(), CycleSettings(f)));
        testing::pumpTurns();
        testing::advanceAnimations(std::chrono::milliseconds(900));
        testing::pumpTurns();
        auto *sheet = host->findChild<CycleTrackingSettingsSheet *>();
        ASSERT_NE(sheet, nullptr);
        // Rounded down to whole pixels: a window 560 high gives 291.
        const int limit = int(size.height() * CycleTrackingSettingsSheet::listHeightFactor);
        ASSERT_NE(sheet->fieldList(), nullptr);
        EXPECT_EQ(sheet->fieldList()->findChildren<AppSwitch *>().size(), 12);
        EXPECT_LE(sheet->fieldList()->height(), limit);
        // Scrolling is required of the 560 window alone. On the taller ones the list has to keep
        // within its share, whether it scrolls or not.
        if (size.height() < 600)
            EXPECT_GT(sheet->fieldList()->verticalScrollBar()->maximum(), 0) << "the list scrolls";
        // Stays null if no button has the name, and the assertion below then stops the test.
        QAbstractButton *save = nullptr;
        for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
            if (button->objectName() == u"cycle-tracking-settings-save"_s)
                save = button;
        }
        ASSERT_NE(save, nullptr);
        // Mapped to the window, because the panel's rectangle is compared there and not inside the
        // sheet.
        const QRect shown(save->mapTo(&window, QPoint()), save->size());
        EXPECT_TRUE(host->topSurface()->panelGeometry().contains(shown)) << "the save button is in sight";
        host->dismissAll();
        testing::pumpTurns();
    }
}

TEST(CyclePredictionChoiceTest, LengthsAndSwitches)
{
    const DateTime now = DateTime::local(2025, 6, 15, 10);
    CycleSettings::Fields f;
    f.userId = u"u1"_s;
    // Stored as on, so that where the fertile switch is off below, the choice itself has turned it
    // off.
    f.showEstimatedFertileWindow = true;
    struct Case {
        QString text;
        // Two levels of optional: the outer one is empty when the text is refused, the inner one
        // when the text is accepted but gives no length.
        std::optional<std::optional<int>> length;
    };
    // A blank text is valid and means no length. 365 is the last number accepted, while 0 and 366
    // are refused. Leading zeros and outer spaces do not matter, Persian and Arabic digits are
    // read, and a fraction is refused and not rounded.
    const Case cases[] = {{u""_s, std::optional<int>{}},
                          {u"029"_s, std::optional<int>(29)},
                          {u"365"_s, std::optional<int>(365)},
                          {u"0"_s, std::nullopt},
                          {u"366"_s, std::nullopt},
                          {u"999"_s, std::nullopt},
                          {u"۲۹"_s, std::optional<int>(29)},
                          {u" ٣٠ "_s, std::optional<int>(30)},
                          {u"۳۶۶"_s, std::nullopt},
                          {u"۲۹٫۵"_s, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        CyclePredictionChoice choice(CycleSettings(f), 28, now);
        choice.length = c.text;
        EXPECT_EQ(choice.validLength(), c.length);
        // Read after validLength(), so that it tells the outcome for this text: an error exactly
        // when the length is refused.
        EXPECT_EQ(choice.error.has_value(), !c.length.has_value());
    }

    CyclePredictionChoice choice(CycleSettings(f), std::nullopt, now);
    EXPECT_TRUE(choice.fertile);
    // Turning predictions off takes the fertile window with it, and turning them on again does not
    // bring it back. The user has to choose it anew.
    choice.setPredictions(false);
    EXPECT_FALSE(choice.fertile);
    choice.setPredictions(true);
    EXPECT_FALSE(choice.fertile);

    // Active contraception keeps the fertile switch off whatever is stored.
    f.contraceptionMethod = CycleContraceptionMethod::copperIud;
    CyclePredictionChoice covered(CycleSettings(f), std::nullopt, now);
    EXPECT_TRUE(covered.suppressed);
    EXPECT_FALSE(covered.fertile);
    // While suppressed, the switch cannot be turned on from here either: the call leaves it off.
    covered.setFertile(true);
    EXPECT_FALSE(covered.fertile);
}

TEST(CyclePredictionSettingsSheetTest, AnErrorKeepsTheSheet_TypingClearsIt_OffDimsTheFertileSwitch)
{
    CycleSettings::Fields f;
    f.userId = u"u1"_s;
    int saves = 0;
    CyclePredictionSettingsSheet sheet(CycleSettings(f), std::nullopt, DateTime::local(2025, 6, 15),
                                       [&saves](bool, bool, std::optional<int>) { ++saves; });
    // 0 is refused, so save() returns false, the text appears at the field and the callback is not
    // run.
    sheet.lengthField()->setText(u"0"_s);
    EXPECT_FALSE(sheet.save());
    EXPECT_EQ(sheet.lengthField()->errorText(), CyclePredictionChoice::lengthError);
    EXPECT_EQ(saves, 0);
    sheet.predictionsSwitch()->setChecked(false);
    EXPECT_FALSE(sheet.fertileSwitch()->isEnabled());
    // With the field blank the same sheet can be saved. The refused attempt has not used it up,
    // and the callback runs once.
    sheet.lengthField()->setText(u""_s);
    EXPECT_TRUE(sheet.save());
    EXPECT_EQ(saves, 1);
}

// With predictions off the fertile row glides to 45 % over 190 ms and back when they return;
// under reduced motion it is faded at once.
TEST(CyclePredictionSettingsSheetTest, TheFertileRowGlidesToItsFade_ReducedMotionFadesAtOnce)
{
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        // A setting for the whole program, restored at the end of each pass so that later tests
        // get full motion.
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        CycleSettings::Fields f;
        f.userId = u"u1"_s;
        CyclePredictionSettingsSheet sheet(CycleSettings(f), std::nullopt, DateTime::local(2025, 6, 15),
                                           [](bool, bool, std::optional<int>) {});
        sheet.resize(480, 600);
        sheet.show();
        testing::pumpTurns();
        EXPECT_DOUBLE_EQ(sheet.fertileOpacity(), 1.0);
        sheet.predictionsSwitch()->setChecked(false);
        if (!reduced) {
            // 96 of the 190 ms leaves the row on its way, so its opacity lies strictly between the
            // two ends. The further 160 bring it to 256 ms, past the end.
            testing::advanceAnimations(std::chrono::milliseconds(96));
            EXPECT_GT(sheet.fertileOpacity(), CyclePredictionSettingsSheet::fertileFadedOpacity);
            EXPECT_LT(sheet.fertileOpacity(), 1.0);
            testing::advanceAnimations(std::chrono::milliseconds(160));
        }
        // Under reduced motion no animation time has passed at this point, so the fade must
        // already be complete.
        EXPECT_DOUBLE_EQ(sheet.fertileOpacity(), CyclePredictionSettingsSheet::fertileFadedOpacity);
        sheet.predictionsSwitch()->setChecked(true);
        // 256 ms is more than the whole way back takes, so one step is enough.
        testing::advanceAnimations(std::chrono::milliseconds(256));
        EXPECT_DOUBLE_EQ(sheet.fertileOpacity(), 1.0);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
}

} // namespace
} // namespace vevuvi
