// The study result sheet: its line by duration and kind, the mastery it returns, and that a tap
// outside never closes it.
#include "features/education/ui/sheets/education_study_result_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "support/animation_time.h"
#include "support/event_pump.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using std::chrono::seconds;

// Minutes are cut down, not rounded: 12 × 60 + 40 = 760 seconds reads as 12. Below one minute the
// count would be zero, so at 59 seconds the number is dropped and only the kind of session is
// named.
TEST(EducationStudyResultSheetTest, TheLineCountsWholeMinutes)
{
    const struct {
        Duration actual;
        bool review;
        QString line;
    } cases[] = {
        {seconds(59), false, u"جلسه مطالعه ثبت شد"_s},
        {seconds(59), true, u"مرور ثبت شد"_s},
        {seconds(12 * 60 + 40), false, u"۱۲ دقیقه مطالعه ثبت شد"_s},
        {seconds(10 * 60), true, u"۱۰ دقیقه مرور ثبت شد"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EducationStudyResultSheet::recordedLine(c.actual, c.review), c.line);
}

TEST(EducationStudyResultSheetTest, ReturnsTheLastChoice_AndATapOutsideLeavesItOpen)
{
    const EducationCourse course{
        u"c1"_s, u"آمار"_s, {}, 0xFF7A8FC4, DateTime::utc(2025, 1, 1), DateTime::utc(2025, 1, 1)};
    // Both widths, one pixel apart, must give the same behaviour: not dismissible, and the same
    // mastery returned.
    for (const int width : {1024, 1023}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *host = new OverlayHost(&window);
        auto *content = new QWidget;
        host->setContent(content);
        layout->addWidget(host);
        window.resize(width, 800);
        window.show();
        // The slot is shared because the coroutine writes to it after this statement has returned.
        // It stays empty until the sheet completes.
        auto result = std::make_shared<std::optional<EducationStudyResult>>();
        // The lambda captures nothing and takes its values as parameters: parameters are kept in
        // the coroutine frame, while captures would die with the temporary lambda at the first
        // suspension.
        spawnReported([](std::shared_ptr<std::optional<EducationStudyResult>> out, QWidget *context,
                         EducationCourse c) -> QCoro::Task<> {
            QCoro::Task<EducationStudyResult> shown =
                EducationStudyResultSheet::show(context, seconds(760), std::move(c), EducationFocusSource{u"c1"_s});
            *out = co_await std::move(shown);
        }(result, content, course));
        EducationStudyResultSheet *sheet = nullptr;
        // The sheet is looked up inside the polling condition, so the pointer is set as soon as a
        // top surface holding it exists.
        ASSERT_TRUE(testing::pumpUntil([&] {
            OverlaySurface *top = host->topSurface();
            return top && (sheet = top->findChild<EducationStudyResultSheet *>());
        }));
        EXPECT_FALSE(host->topSurface()->isDismissible()) << width;
        EXPECT_FALSE(sheet->submitButton()->isEnabled());
        // A second tap replaces the first. Tiles are indexed from zero and mastery from one, so
        // index 1 gives the mastery of 2 expected below, where index 3 would give 4.
        sheet->tiles()[3]->click();
        sheet->tiles()[1]->click();
        EXPECT_TRUE(sheet->submitButton()->isEnabled());
        sheet->submitButton()->click();
        ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
        EXPECT_EQ((*result)->mastery, 2) << width;
    }
}

TEST(EducationStudyResultSheetTest, AChosenTilesTintGlidesOver200Ms_AtOnceUnderReducedMotion)
{
    using namespace std::chrono_literals;
    const EducationCourse course{
        u"c1"_s, u"آمار"_s, {}, 0xFF7A8FC4, DateTime::utc(2025, 1, 1), DateTime::utc(2025, 1, 1)};
    // The motion policy is static state shared by the whole process. It is detached from the
    // application's state here so that the reduced-motion flag set in the loop decides, and it is
    // put back at the end.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        EducationStudyResultSheet sheet(seconds(600), course, EducationFocusSource{u"c1"_s});
        sheet.resize(420, 600);
        // The qualified call is needed because the sheet's own static show, which takes a context,
        // hides the one from QWidget.
        sheet.QWidget::show();
        testing::pumpTurns(2, 2);
        sheet.tiles()[3]->click();
        testing::pumpTurns(2, 2);
        if (reduced) {
            EXPECT_DOUBLE_EQ(sheet.tileTint(4), 1.0);
        } else {
            // After 100 of the 200 ms the tint must lie strictly between its ends. The next 150 ms
            // bring the total to 250, past the end, so it must be exactly 1.
            testing::advanceAnimations(100ms, 10ms);
            EXPECT_GT(sheet.tileTint(4), 0.0);
            EXPECT_LT(sheet.tileTint(4), 1.0);
            testing::advanceAnimations(150ms);
            EXPECT_DOUBLE_EQ(sheet.tileTint(4), 1.0);
        }
        // Choosing another fades the first out and the new one in.
        sheet.tiles()[1]->click();
        testing::advanceAnimations(250ms);
        // Tints are asked for by mastery value, so 4 is the tile at index 3 and 2 the tile at
        // index 1. Mastery 1 was never chosen and guards against an index that is off by one.
        EXPECT_DOUBLE_EQ(sheet.tileTint(4), 0.0);
        EXPECT_DOUBLE_EQ(sheet.tileTint(2), 1.0);
        EXPECT_DOUBLE_EQ(sheet.tileTint(1), 0.0);
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

} // namespace
} // namespace vevuvi
