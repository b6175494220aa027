// The chapter details page: its progress, studies and tests, with its edit and capture actions.
#include "features/education/ui/workspace/education_course_activity_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/education_look.h"
#include "features/education/ui/workspace/education_course_analysis.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"
#include "core/shared/clock_service.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include "features/education/ui/workspace/education_course_activity_rows.h"
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

using education_activity::Entry;

// The page keeps the two ids and no copy of the course or chapter. rebuild() looks both up in the
// machine's current state, so a change or removal made elsewhere shows after the next state
// change.
EducationChapterDetailsPage::EducationChapterDetailsPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                         QString chapterId, EducationActivityServices services,
                                                         QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _courseId(std::move(courseId)),
      _chapterId(std::move(chapterId)),
      _services(std::move(services))
{
    setObjectName(u"education-chapter-details"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    // With the page as receiver, Qt drops the connection when the page is destroyed, although the
    // shared machine may live on.
    connect(_education.get(), &StateMachineBase::changed, this, &EducationChapterDetailsPage::rebuild);
    // The signal reports later changes, so the first body has to be built here.
    rebuild();
}

void EducationChapterDetailsPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A switch between right-to-left and left-to-right makes the whole body anew, after the base
    // class has handled the event.
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

void EducationChapterDetailsPage::closePage()
{
    education_activity_rows::popPage(this);
}

void EducationChapterDetailsPage::rebuild()
{
    // One reading of the state serves the whole build, so the cards agree with each other. The
    // reference is for this call; edit() and capture() read the state again when they run.
    const EducationSetup &setup = _education->state().setup;
    const std::optional<EducationCourse> course = setup.courseById(_courseId);
    const std::optional<EducationChapter> chapter = setup.chapterById(_chapterId);
    // Both have to exist: a chapter whose course is gone counts as not found too.
    _notFound = !course || !chapter;
    // Cleared before the early return, so the not found body does not keep the figures and ids of
    // an earlier build.
    _metrics.clear();
    _entryIds.clear();
    // Returning here is what allows course and chapter to be dereferenced further down.
    if (_notFound) {
        education_activity_rows::replaceBody(
            _layout, _body,
            education_activity_rows::notFound(
                u"menu_book_rounded"_s, u"این فصل پیدا نشد"_s, [this] { closePage(); }, false));
        return;
    }
    const QList<EducationStudySession> studies = setup.studySessionsForChapter(_chapterId);
    const QList<EducationTestSession> tests = setup.testSessionsForChapter(_chapterId);
    const EducationTestAggregate aggregate = EducationActivityStats::tests(tests);
    const qint64 seconds =
        std::chrono::duration_cast<std::chrono::seconds>(EducationActivityStats::studyDuration(studies)).count();
    // The order is tied to the labels given to metricsRow() below: study time, number of
    // questions, test percentage. Reordering one list without the other puts figures under the
    // wrong label.
    _metrics = {education_activity::durationText(seconds), education_ui::number(aggregate.questions),
                education_activity::testPercentText(aggregate)};
    // A whole percentage, used twice: 45 is written out as the number 45 and fills the bar to
    // 0.45.
    const int percent = education_activity::chapterProgress(*chapter);

    auto *frame = new EducationContentFrame(EducationDestination::courses, {});
    frame->setShowsCompactNavigation(false);
    frame->setWindowWidth(AppBreakpoints::windowWidth(this));
    auto *content = new QWidget;
    content->setMaximumWidth(840);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 30);
    column->setSpacing(12);
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(education_activity_rows::backButton([this] { closePage(); }));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(education_ui::text(chapter->title, TypeRole::titleLarge, true));
        texts->addWidget(education_ui::text(course->title, TypeRole::bodySmall, false, true));
        row->addLayout(texts, 1);
        // A button callback cannot wait for a coroutine, so the task is handed to spawnReported().
        // The capture buttons below do the same.
        row->addWidget(new AppIconButton(u"edit_rounded"_s, u"ویرایش فصل"_s, [this] { spawnReported(edit()); }));
        card->addLayout(row);
        auto *stage = new QHBoxLayout;
        stage->addWidget(
            education_ui::text(education_activity::chapterStageLabel(*chapter, setup), TypeRole::bodyMedium, true), 1);
        stage->addWidget(education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::bodyMedium, true));
        card->addLayout(stage);
        // The key is made from the chapter id and so stays the same from one rebuild to the next,
        // while _bars is a member that outlasts the replaced body.
        card->addWidget(_bars.bar(u"education-chapter-details-"_s + chapter->id, percent / 100.0, 8));
        // The row appears when at least one capture service is set, and a button when its own is.
        // A button without its service would do nothing, as capture() returns early on an empty
        // function. A lone button takes the full width.
        if (_services.captureStudy || _services.captureTest) {
            auto *buttons = new QHBoxLayout;
            buttons->setSpacing(8);
            if (_services.captureStudy) {
                auto *study = new PrimaryButton(u"مطالعه"_s, [this] { spawnReported(capture(false)); });
                study->setIconName(u"menu_book_rounded"_s);
                buttons->addWidget(study, 1);
            }
            if (_services.captureTest) {
                auto *test = new SecondaryButton(u"تست"_s, [this] { spawnReported(capture(true)); });
                test->setIconName(u"checklist_rounded"_s);
                buttons->addWidget(test, 1);
            }
            card->addSpacing(6);
            card->addLayout(buttons);
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18), true));
    }
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->addLayout(education_activity_rows::metricsRow({u"مطالعه"_s, u"تست"_s, u"درصد"_s}, _metrics));
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(6);
        card->addWidget(education_ui::text(u"کاری که برای این فصل انجام دادی"_s, TypeRole::titleMedium, true));
        // Studies and tests are merged into one list, so the loop below needs no separate handling
        // for the two kinds.
        const QList<Entry> entries = education_activity::activities(studies, tests);
        if (entries.isEmpty()) {
            card->addSpacing(18);
            card->addWidget(
                education_ui::text(u"هنوز فعالیتی برای این فصل ثبت نشده."_s, TypeRole::bodyMedium, false, true));
            card->addSpacing(18);
        }
        for (const Entry &entry : entries) {
            // Recorded in the order the tiles are added, so _entryIds matches the list from top to
            // bottom.
            _entryIds.append(entry.id());
            card->addWidget(education_activity_rows::activityTile(this, _education, _services, entry, setup));
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    // Takes up the spare height, which keeps the cards at the top when they do not fill the page.
    column->addStretch(1);
    frame->setContent(content);
    // The new body is complete before it takes the old one's place. The not found branch goes
    // through the same call, so the page can move between the two states in either direction.
    education_activity_rows::replaceBody(_layout, _body, new EducationAmbientBackground(frame));
}

QCoro::Task<> EducationChapterDetailsPage::edit()
{
    // A copy held in the coroutine frame, so it stays valid while the editor is open, even if a
    // state change rebuilds the page meanwhile.
    const std::optional<EducationChapter> chapter = _education->state().setup.chapterById(_chapterId);
    if (!chapter || _busy)
        co_return;
    // Set before the first suspension, so a second tap finds it and returns. capture() tests the
    // same flag, so an editor and a capture cannot be started over each other from this page.
    _busy = true;
    // The page may be destroyed while the editor is open. The pointer then turns null, and the
    // code after the waiting must go through it and not through this.
    QPointer<EducationChapterDetailsPage> self(this);
    QCoro::Task<bool> editing = showEducationChapterEditor(this, *chapter, _services.chapters);
    const bool changed = co_await std::move(editing);
    if (!self)
        co_return;
    self->_busy = false;
    // A cancelled edit leaves the state as it is and needs no reload. The machine can close during
    // the wait, so that is asked afterwards. The refresh returns to this page through the changed
    // signal, which runs rebuild().
    if (changed && !self->_education->isClosed())
        self->_education->add(EducationRefreshRequested{});
}

QCoro::Task<> EducationChapterDetailsPage::capture(bool test)
{
    // The course has to exist still, since the capture receives it whole. The chapter is passed on
    // by its id and is not looked up here.
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    // A copy and not a reference to the member: the frame then keeps the function and its captures
    // alive until the capture ends, even if the page and its _services are destroyed first.
    auto run = test ? _services.captureTest : _services.captureStudy;
    if (!course || !run || _busy)
        co_return;
    _busy = true;
    QPointer<EducationChapterDetailsPage> self(this);
    QCoro::Task<bool> running = run(this, *course, _chapterId);
    const bool recorded = co_await std::move(running);
    // The same guard as in edit(): with the page gone there is no flag to reset and no member left
    // to use.
    if (!self)
        co_return;
    self->_busy = false;
    // A capture that recorded nothing causes no reload. After a recorded one, the refreshed state
    // brings the new entry and figures in through rebuild().
    if (recorded && !self->_education->isClosed())
        self->_education->add(EducationRefreshRequested{});
}

} // namespace vevuvi
