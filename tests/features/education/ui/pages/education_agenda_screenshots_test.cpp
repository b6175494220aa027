// Pictures of the agenda page (each filter and empty), the agenda editor (a class with its
// errors, an exam, the delete question) and the three onboarding steps, in the light and the dark
// theme at a phone and a desktop width, written as PNG files into the build tree.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shared/spawn.h"
#include "features/education/ui/education_agenda_editor.h"
#include "features/education/ui/education_ui_fixture.h"
#include "features/education/ui/pages/education_agenda_page.h"
#include "features/education/ui/pages/education_onboarding_page.h"
#include "support/screenshots.h"

#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The path comes from a macro that the build has to define as a string literal, since
// QStringLiteral takes nothing else; both tests write into this folder.
const QString folder = QStringLiteral(VEVUVI_EDUCATION_AGENDA_PICTURES);

// Pages are built over the fixture's bloc, clock and repository. A test fills the repository
// first, through seed() or withProfile(), and then calls start(); the helpers below can then draw
// any page from the loaded state.
class EducationAgendaScreenshots : public testing::EducationUiFixture {
protected:
    // GoogleTest calls these two statics by name on the fixture class, so the screenshot set-up
    // has to be forwarded from here to run for this suite.
    static void SetUpTestSuite() { Suite::SetUpTestSuite(); }
    static void TearDownTestSuite() { Suite::TearDownTestSuite(); }

    // Used for its two static functions and never instantiated. The using-declarations make them
    // public members of Suite, so the outer class can call them whatever their access is in the
    // base.
    struct Suite : testing::ScreenshotTest {
        using testing::ScreenshotTest::SetUpTestSuite;
        using testing::ScreenshotTest::TearDownTestSuite;
    };

    // Two courses with seven agenda entries between them, so that each filter has something to
    // show: three assignments, two weekly classes and two exams. One assignment is dated in the
    // past and one is already completed.
    void seed()
    {
        withProfile();
        // The assignments and exams are placed relative to the clock that the pages are also
        // given, so a1 stays 20 hours behind now and e1 50 hours ahead. The classes have fixed
        // dates instead.
        const DateTime now = clock->now();
        repository->setup.courses = {course(u"c1"_s, u"آمار استنباطی"_s, 0xFF6FA7A2),
                                     course(u"c2"_s, u"روانشناسی رشد"_s, 0xFFD09B73)};
        // Built apart from the list because it needs completedAt as well; its own date is still 30
        // hours ahead, so it is done early.
        EducationAgendaItem done =
            item(u"a3"_s, u"c2"_s, EducationAgendaKind::assignment, u"خلاصه فصل ۲"_s, now.add(std::chrono::hours(30)));
        done.completedAt = now.toUtc();
        // The entries are not in date order: a1 is at -20 hours, e1 at +50, a2 at +80, e2 at +720
        // and the completed a3 at +30. The long title of a2 shows how the page fits text at 390
        // pixels.
        repository->setup.agendaItems = {
            item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین‌های فصل ۳"_s,
                 now.subtract(std::chrono::hours(20))),
            weeklyClass(u"k1"_s, u"c1"_s, u"کلاس اصلی"_s, DateTime::local(2025, 6, 16, 14, 0), {1, 6}),
            item(u"e1"_s, u"c2"_s, EducationAgendaKind::exam, u"میان‌ترم"_s, now.add(std::chrono::hours(50))),
            item(
                u"a2"_s, u"c2"_s, EducationAgendaKind::assignment,
                u"گزارش پژوهشی درباره رشد شناختی کودکان در سال‌های نخست مدرسه"_s,
                now.add(std::chrono::hours(80))),
            weeklyClass(u"k2"_s, u"c2"_s, u"کارگاه"_s, DateTime::local(2025, 6, 17, 9, 30), {2}, 120),
            item(u"e2"_s, u"c1"_s, EducationAgendaKind::exam, u"پایان‌ترم"_s,
                 now.add(std::chrono::hours(24 * 30))),
            done,
        };
    }

    // A window of `width` over an overlay host that holds `content`.
    static std::unique_ptr<QWidget> windowWith(QWidget *content, OverlayHost **hostOut = nullptr)
    {
        // The window is the parent of the layout and the host, so both go when the returned
        // pointer does. The pointer written to hostOut is borrowed and must not be used after
        // that.
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        // Without margins the content gets the whole window width, so a picture at 390 or 1300
        // shows the layout for exactly that width.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *host = new OverlayHost(window.get());
        host->setContent(content);
        layout->addWidget(host);
        if (hostOut)
            *hostOut = host;
        return window;
    }

    // Each picture gets a new page and window, so no filter or scroll position carries over from
    // the one before. A filter of nullopt leaves the list unfiltered.
    QImage agenda(int width, std::optional<EducationAgendaKind> filter)
    {
        auto *page = new EducationAgendaPage(bloc, clock);
        page->setFilter(filter);
        auto window = windowWith(page);
        return testing::renderWindow(*window, width, {.passes = 5});
    }

    // Draws the agenda with the editor open above it. `edited` is the item to edit, or nullopt for
    // a new one of the given kind, and `step` brings the editor into the state the picture needs.
    QImage editor(int width, std::optional<EducationAgendaItem> edited, EducationAgendaKind kind,
                  const std::function<void(EducationAgendaEditor *)> &step)
    {
        auto *under = new EducationAgendaPage(bloc, clock);
        OverlayHost *host = nullptr;
        auto window = windowWith(under, &host);
        testing::RenderSteps steps;
        steps.passes = 6;
        // Opening waits until the window is shown. The lambda captures locals by reference, which
        // holds because renderWindow() runs it before this function returns; `host` has been set
        // by windowWith() by then.
        steps.afterShown = [&](QWidget &) {
            // The task is started without being waited for, so the picture can be taken while the
            // editor is still open.
            spawnReported(
                showEducationAgendaEditor(under, bloc, course(u"c1"_s, u"آمار استنباطی"_s), edited, kind, clock));
            // The editor needs turns of the event loop to appear before it can be looked up; the
            // second round below lets what `step` changed reach the screen.
            testing::pumpTurns(30, 10);
            if (OverlaySurface *top = host->topSurface())
                if (auto *e = top->findChild<EducationAgendaEditor *>())
                    step(e);
            testing::pumpTurns(30, 10);
        };
        QImage picture = testing::renderWindow(*window, width, steps);
        // The open editor was given `under`, which lives in the window. Dismissing it and pumping
        // here lets its remaining work run while the window still exists; the picture is already a
        // separate image.
        host->dismissAll();
        testing::pumpTurns(10, 5);
        return picture;
    }

    // Walks a new page to `step`, counted from 0. For step 2 both blocks run: the track is chosen,
    // next() goes to 1 and again to 2, and then the course fields are filled. The track comes
    // first because next() does not leave step 0 without one.
    QImage onboarding(int width, int step)
    {
        auto *page = new EducationOnboardingPage(bloc);
        if (step > 0) {
            page->selectTrack(EducationTrack::university);
            page->next();
        }
        if (step > 1) {
            page->next();
            page->courseNameInput()->setText(u"آمار استنباطی"_s);
            page->instructorInput()->setText(u"دکتر رضایی"_s);
            page->chooseColor(EducationOnboardingPage::courseColors()[1]);
        }
        auto window = windowWith(page);
        return testing::renderWindow(*window, width, {.passes = 4});
    }
};

// Eleven pictures for each theme and width: four of the agenda, four of the editor and three of
// the onboarding, so 44 for two themes at two widths.
TEST_F(EducationAgendaScreenshots, WritesTheAgendaEditorAndOnboardingInBothThemesAtBothWidths)
{
    seed();
    start();
    testing::PictureFolder pictures(folder, u"education_"_s);
    ASSERT_TRUE(pictures.ok());
    // A copy, so it stays valid whatever happens to the bloc's state during the loop. It relies on
    // seed() having stored e1 and on start() having loaded it.
    const EducationAgendaItem exam = *bloc->state().setup.agendaItemById(u"e1"_s);
    testing::forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        const Brightness b = theme.brightness();
        EXPECT_TRUE(pictures.save(agenda(width, std::nullopt), u"agenda_all"_s, b, width));
        EXPECT_TRUE(pictures.save(agenda(width, EducationAgendaKind::assignment), u"agenda_assignments"_s, b, width));
        EXPECT_TRUE(pictures.save(agenda(width, EducationAgendaKind::exam), u"agenda_exams"_s, b, width));
        EXPECT_TRUE(pictures.save(agenda(width, EducationAgendaKind::classSession), u"agenda_classes"_s, b, width));
        // The title is filled in so that the missing weekday is what stops the save.
        EXPECT_TRUE(pictures.save(editor(width, std::nullopt, EducationAgendaKind::classSession,
                                         [](EducationAgendaEditor *e) {
                                             e->titleField()->setText(u"کلاس حل تمرین"_s);
                                             e->save();
                                         }),
                                  u"editor_class_weekday_error"_s, b, width));
        EXPECT_TRUE(pictures.save(editor(width, std::nullopt, EducationAgendaKind::classSession,
                                         [](EducationAgendaEditor *e) {
                                             e->titleField()->setText(u"کلاس حل تمرین"_s);
                                             // A new class starts without weekdays, as the picture
                                             // before depends on, so each toggle adds one. With a
                                             // title and two days set, the duration is what is
                                             // left to refuse.
                                             e->toggleWeekday(6);
                                             e->toggleWeekday(1);
                                             // Selecting everything makes insert() replace the old
                                             // duration; otherwise the 5 would be added to its
                                             // digits.
                                             e->durationField()->lineEdit()->selectAll();
                                             e->durationField()->lineEdit()->insert(u"5"_s);
                                             e->save();
                                         }),
                                  u"editor_class_duration_error"_s, b, width));
        EXPECT_TRUE(
            pictures.save(editor(width, exam, exam.kind, [](EducationAgendaEditor *) {}), u"editor_exam"_s, b, width));
        // The click just raises the question. Nothing here answers it, so the exam is not deleted
        // between pictures.
        EXPECT_TRUE(
            pictures.save(editor(width, exam, exam.kind, [](EducationAgendaEditor *e) { e->deleteButton()->click(); }),
                          u"editor_delete_question"_s, b, width));
        // Steps count from 0 and file names from 1, which gives onboarding_step1 to
        // onboarding_step3.
        for (int step = 0; step < 3; ++step)
            EXPECT_TRUE(pictures.save(onboarding(width, step), u"onboarding_step%1"_s.arg(step + 1), b, width));
    });
    pictures.expectAllOnDisk();
}

TEST_F(EducationAgendaScreenshots, WritesTheEmptyAgenda)
{
    // A profile without seed() gives a loaded section that has no agenda items.
    withProfile();
    start();
    testing::PictureFolder pictures(folder, u"education_"_s);
    ASSERT_TRUE(pictures.ok());
    testing::forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        // No filter is set, so the page is empty for want of items and not because a filter hides
        // them.
        EXPECT_TRUE(pictures.save(agenda(width, std::nullopt), u"agenda_empty"_s, theme.brightness(), width));
    });
    pictures.expectAllOnDisk();
}

} // namespace
} // namespace vevuvi
