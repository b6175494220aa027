/*
 * Builds the workspace page of one course, the helpers that turn its study and test sessions into
 * sorted, labelled entries, and the functions that push this page, the course history and the
 * chapter details as routes. Data flows one way: the page reads the setup from the shared bloc's
 * state, draws a whole new body from it, and does so again whenever the bloc emits changed. User
 * actions run as coroutines that share the _busy flag, hold the page through a QPointer while they
 * wait, and ask the bloc for a refresh instead of editing widgets.
 */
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
#include "features/education/ui/workspace/education_course_activity_rows.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace education_activity {

// Merges both kinds of session into one list, newest first. A place below studies.size() means a
// study and a higher one means a test: with 3 studies and 2 tests, place 4 is tests[1].
QList<Entry> activities(QList<EducationStudySession> studies, QList<EducationTestSession> tests)
{
    // Sorted by their start as (start, place) pairs: the entries themselves are large to move.
    const qsizetype count = studies.size() + tests.size();
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(count));
    // std::as_const picks the const operator[], so reading the start times doesn't detach a shared
    // QList and copy all its sessions.
    for (qsizetype i = 0; i < studies.size(); ++i)
        order.emplace_back(std::as_const(studies)[i].startedAt.microsecondsSinceEpoch(), i);
    for (qsizetype i = 0; i < tests.size(); ++i)
        order.emplace_back(std::as_const(tests)[i].startedAt.microsecondsSinceEpoch(), studies.size() + i);
    // Being stable, the sort keeps sessions with equal starts in the order they were added:
    // studies before tests, and each kind in its incoming order.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return b.first < a.first; });
    QList<Entry> entries;
    entries.reserve(count);
    // Each place occurs once in the order, so no session is read after it was moved out. Moving
    // elements leaves the list sizes as they were, which keeps the subtraction of studies.size()
    // valid throughout the loop.
    for (const auto &[start, at] : order) {
        if (at < studies.size())
            entries.append(Entry{std::move(studies[at]), std::nullopt});
        else
            entries.append(Entry{std::nullopt, std::move(tests[at - studies.size()])});
    }
    return entries;
}

// A percentage set by hand wins over the default of the stage, even when it is 0, because value_or
// looks at presence and not at the value.
int chapterProgress(const EducationChapter &chapter)
{
    return chapter.manualProgressPercent.value_or(EducationChapterEditor::stageDefault(chapter.stage));
}

// A chapter stored as not started is labelled as being studied once it has a study or test
// session. Only the label changes: the stored stage stays, and chapterProgress still takes its
// default from that stored stage.
QString chapterStageLabel(const EducationChapter &chapter, const EducationSetup &setup)
{
    const bool worked =
        !setup.studySessionsForChapter(chapter.id).isEmpty() || !setup.testSessionsForChapter(chapter.id).isEmpty();
    if (chapter.stage == EducationChapterStage::notStarted && worked)
        return EducationChapterEditor::stageLabel(EducationChapterStage::studying);
    return EducationChapterEditor::stageLabel(chapter.stage);
}

// Net correct answers as a share of all questions: 7.5 net out of 10 questions passes 75 to
// oneDecimal. With no questions there is nothing to divide by, so a dash is shown, which also
// keeps "no tests" apart from a real zero.
QString testPercentText(const EducationTestAggregate &aggregate)
{
    if (aggregate.questions <= 0)
        return u"—"_s;
    return education_ui::oneDecimal(aggregate.netCorrect / double(aggregate.questions) * 100.0) + u"٪"_s;
}

// The switch has no default, so a compiler can warn when an enumerator is added without a label.
// The empty string after it is reached only by a value outside the listed ones.
QString studyTypeLabel(EducationStudyActivityType type)
{
    switch (type) {
    case EducationStudyActivityType::study:
        return u"مطالعه"_s;
    case EducationStudyActivityType::review:
        return u"مرور"_s;
    case EducationStudyActivityType::practice:
        return u"تمرین"_s;
    case EducationStudyActivityType::classSession:
        return u"کلاس"_s;
    }
    return {};
}

QString durationText(qint64 seconds)
{
    return education_ui::compactDuration(seconds);
}

// An entry must hold a study or a test: without a test, the study is dereferenced unchecked.
// Trimming only decides whether the text counts as blank; the note or topic itself is returned
// with its spaces, and a blank one falls back to the name of the kind.
QString entryTitle(const Entry &entry)
{
    if (entry.test)
        return entry.test->note && !entry.test->note->trimmed().isEmpty() ? *entry.test->note : u"تست"_s;
    return entry.study->topic && !entry.study->topic->trimmed().isEmpty() ? *entry.study->topic : u"مطالعه"_s;
}

// Joins the parts with a middle dot. A test states its question count and score, and its duration
// only if one was recorded; a study states its type and duration.
QString entrySummary(const Entry &entry, const EducationSetup &setup)
{
    QString summary;
    if (entry.test) {
        summary = education_ui::number(entry.test->totalQuestions) + u" تست · "_s
                  + education_ui::oneDecimal(EducationTestScores::scorePercent(*entry.test)) + u"٪"_s;
        if (entry.test->durationSeconds)
            summary += u" · "_s + durationText(*entry.test->durationSeconds);
    } else {
        summary = studyTypeLabel(entry.study->activityType) + u" · "_s + durationText(entry.study->actualSeconds);
    }
    // An entry may carry a chapter id that the setup can't resolve. The title is then left out and
    // the rest of the summary still stands.
    if (const std::optional<QString> chapterId = entry.chapterId())
        if (const std::optional<EducationChapter> chapter = setup.chapterById(*chapterId))
            summary += u" · "_s + chapter->title;
    return summary;
}

// Settles which chapter filter really applies. Empty means no filter and noChapter is a marker
// that passes through unchanged. An id that can't be found, or belongs to another course, becomes
// empty, so the history widens to all chapters instead of showing an empty list.
std::optional<QString> effectiveChapter(const EducationSetup &setup, const QString &courseId,
                                        const std::optional<QString> &chapter)
{
    if (!chapter || *chapter == noChapter)
        return chapter;
    const std::optional<EducationChapter> found = setup.chapterById(*chapter);
    return found && found->courseId == courseId ? chapter : std::nullopt;
}

// Applies kind, time range and chapter as three tests that an entry must all pass. removeIf keeps
// the order of what remains, so the result is still newest first.
QList<Entry> historyEntries(const EducationSetup &setup, const QString &courseId, HistoryFilter filter,
                            HistoryRange range, const std::optional<QString> &chapter, const DateTime &now)
{
    const std::optional<QString> selected = effectiveChapter(setup, courseId, chapter);
    std::optional<DateTime> cutOff;
    // The ranges roll back from now and don't follow calendar weeks or months: 604800 seconds are
    // 7 days and 2592000 are 30 days. For other ranges cutOff stays empty and the age test is
    // skipped.
    if (range == HistoryRange::week)
        cutOff = now.toLocal().subtract(std::chrono::seconds(604800));
    else if (range == HistoryRange::month)
        cutOff = now.toLocal().subtract(std::chrono::seconds(2592000));
    QList<Entry> kept = activities(setup.studySessionsForCourse(courseId), setup.testSessionsForCourse(courseId));
    kept.removeIf([&](const Entry &entry) {
        if ((filter == HistoryFilter::study && !entry.study) || (filter == HistoryFilter::test && !entry.test))
            return true;
        // The comparison is strict, so an entry that started exactly at the cut-off is kept.
        if (cutOff && entry.startedAt().toLocal().isBefore(*cutOff))
            return true;
        // Without a selection nothing is removed here. With noChapter, entries that have a chapter
        // go. With a real id, entries of other chapters go, and so do those without one, since an
        // empty optional differs from any value.
        return selected && (*selected == noChapter ? entry.chapterId().has_value() : entry.chapterId() != *selected);
    });
    return kept;
}

} // namespace education_activity

using education_activity::Entry;

// Shows a dialog with one text field and waits for it to close. The result is empty when there is
// no overlay host or the dialog was cancelled. A confirmed name comes back exactly as typed,
// possibly blank, so the caller has to check it.
QCoro::Task<std::optional<QString>> askEducationChapterName(QWidget *context, QString hint)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *field = new AppTextField;
    field->setObjectName(u"education-chapter-name"_s);
    field->setLabel(u"نام فصل"_s);
    if (!hint.isEmpty())
        field->setHint(hint);
    auto *cancel = new AppTextButton(u"انصراف"_s);
    auto *add = new PrimaryButton(u"افزودن"_s);
    add->setObjectName(u"education-chapter-add"_s);
    auto *dialog = new AppDialog(u"فصل جدید"_s, u"menu_book_rounded"_s, field, {cancel, add});
    // Closing with an empty std::any is what marks a cancel: the any_cast at the end then finds no
    // QString. The surface is looked up at click time because the dialog isn't placed in one until
    // the host opens it.
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close({});
    });
    // The add button and the field's submit signal share this closure, so both ways of confirming
    // hand back the same result. The text is read at the moment of closing.
    auto submit = [dialog, field] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(std::any(field->text()));
    };
    add->setAction(submit);
    field->setOnSubmitted([submit](const QString &) { submit(); });
    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن"_s;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    // Focus is requested through the event loop, after the current call chain has unwound and the
    // dialog has been handed to the host. The field may be gone by then, hence the QPointer.
    QPointer<AppTextField> focus(field);
    QMetaObject::invokeMethod(
        field,
        [focus] {
            if (focus)
                focus->lineEdit()->setFocus();
        },
        Qt::QueuedConnection);
    const std::any result = co_await std::move(opened);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so any
    // result other than a QString counts as no name.
    if (const QString *name = std::any_cast<QString>(&result))
        co_return *name;
    co_return std::nullopt;
}

// The layout has to exist before the first rebuild, which puts the body into it. Using the page as
// the receiver ends the connection when the page is destroyed, although the bloc is shared and may
// live on.
EducationCourseActivityPage::EducationCourseActivityPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                         EducationActivityServices services, QWidget *parent)
    : QWidget(parent), _education(std::move(education)), _courseId(std::move(courseId)), _services(std::move(services))
{
    setObjectName(u"education-course-activity"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_education.get(), &StateMachineBase::changed, this, &EducationCourseActivityPage::rebuild);
    rebuild();
}

// Choosing the current tab again does nothing, which spares a full rebuild.
void EducationCourseActivityPage::setTab(Tab tab)
{
    if (_tab == tab)
        return;
    _tab = tab;
    rebuild();
}

// The range is held by the page because the analysis widget is created anew on each rebuild and
// would lose it.
void EducationCourseActivityPage::setAnalysisRange(EducationAnalyticsRange range)
{
    if (_range == range)
        return;
    _range = range;
    rebuild();
}

// Widgets are laid out when the body is built, so a switch between right-to-left and left-to-right
// builds it again.
void EducationCourseActivityPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

void EducationCourseActivityPage::closePage()
{
    education_activity_rows::popPage(this);
}

// Called after a wait, when the bloc may already have been closed; a closed one gets no event.
// Nothing is redrawn here, as the page follows the bloc's changed signal.
void EducationCourseActivityPage::refreshEducation()
{
    if (!_education->isClosed())
        _education->add(EducationRefreshRequested{});
}

// Replaces the whole body with one made from the current state. The recorded metrics, ids and
// action label are cleared first, so they describe only what this run builds and nothing left from
// another tab.
void EducationCourseActivityPage::rebuild()
{
    const EducationSetup &setup = _education->state().setup;
    const std::optional<EducationCourse> course = setup.courseById(_courseId);
    _notFound = !course;
    _metrics.clear();
    _recentIds.clear();
    _chapterIds.clear();
    _previewAction.clear();
    // The course can vanish while the page is open. The page then shows a not-found body but stays
    // connected, so a later state that contains the course brings the normal body back.
    if (!course) {
        education_activity_rows::replaceBody(
            _layout, _body,
            education_activity_rows::notFound(
                u"book_rounded"_s, u"این درس پیدا نشد"_s, [this] { closePage(); }, true));
        return;
    }
    auto *frame = new EducationContentFrame(EducationDestination::courses, {});
    frame->setObjectName(u"education-course-workspace-scroll"_s);
    frame->setShowsCompactNavigation(false);
    // The new frame has no parent yet, so the window width is taken from the page.
    frame->setWindowWidth(AppBreakpoints::windowWidth(this));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 32);
    column->setSpacing(14);
    column->addWidget(buildHeader(*course));
    // These ids must match those of the segments below and the reverse mapping in the callback.
    // Both directions treat anything unlisted as the overview.
    auto idOf = [](Tab tab) {
        return tab == Tab::chapters ? u"chapters"_s : tab == Tab::analysis ? u"analysis"_s : u"overview"_s;
    };
    auto *selector = new AppSegmentedControl(
        {AppSegment{u"overview"_s, u"نمای کلی"_s, std::nullopt},
         AppSegment{u"chapters"_s, u"فصل‌ها"_s, std::nullopt},
         AppSegment{u"analysis"_s, u"تحلیل"_s, std::nullopt}},
        idOf(_tab), [this](const QString &id) {
            // Rebuilt after the press has ended: the control goes with the
            // old body.
            const Tab tab = id == u"chapters"_s ? Tab::chapters : id == u"analysis"_s ? Tab::analysis : Tab::overview;
            QMetaObject::invokeMethod(
                this, [this, tab] { setTab(tab); }, Qt::QueuedConnection);
        });
    selector->setObjectName(u"education-workspace-tabs"_s);
    column->addWidget(selector);
    // Only the selected tab is built. _metrics, _recentIds and _previewAction are therefore filled
    // on the overview alone, and _chapterIds on the chapters tab alone.
    if (_tab == Tab::overview)
        column->addWidget(buildOverview(*course, setup));
    else if (_tab == Tab::chapters)
        column->addWidget(buildChapters(*course, setup));
    else
        column->addWidget(new EducationCourseAnalysis(
            *course, setup, _range,
            [this](EducationAnalyticsRange range) {
                // Queued because setAnalysisRange replaces the very widget that is making this
                // call. With the page as context, the call is dropped if the page is destroyed
                // first.
                QMetaObject::invokeMethod(
                    this, [this, range] { setAnalysisRange(range); }, Qt::QueuedConnection);
            },
            (_services.clock ? _services.clock : SystemClockService::shared())->now()));
    // The stretch takes up spare height, so a short tab stays at the top instead of being spread
    // out.
    column->addStretch(1);
    frame->setContent(content);
    education_activity_rows::replaceBody(_layout, _body, new EducationAmbientBackground(frame));
}

QWidget *EducationCourseActivityPage::buildHeader(const EducationCourse &course)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(education_activity_rows::backButton([this] { closePage(); }));
    auto *accent = new QWidget;
    accent->setFixedSize(11, 36);
    accent->setStyleSheet(u"background:%1;border-radius:5px;"_s.arg(colour.name()));
    row->addWidget(accent);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(course.title, TypeRole::titleLarge, true));
    texts->addWidget(education_ui::text(u"مطالعه، تست و پیشرفت این درس"_s, TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
    column->addLayout(row);
    // A capture button appears only if its service was supplied; with neither, the whole row is
    // left out so no empty gap remains.
    if (_services.captureStudy || _services.captureTest) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        if (_services.captureStudy) {
            // A click handler can't await, so the coroutine is handed to spawnReported. The flag
            // chooses the service: false for a study, true for a test.
            auto *study = new PrimaryButton(u"مطالعه"_s, [this] { spawnReported(capture(false)); });
            study->setIconName(u"menu_book_rounded"_s);
            buttons->addWidget(study, 1);
        }
        if (_services.captureTest) {
            auto *test = new SecondaryButton(u"تست"_s, [this] { spawnReported(capture(true)); });
            test->setIconName(u"checklist_rounded"_s);
            buttons->addWidget(test, 1);
        }
        column->addLayout(buttons);
    }
    return new EducationGlassCard(body, QMargins(18, 18, 18, 18), true);
}

QWidget *EducationCourseActivityPage::buildOverview(const EducationCourse &course, const EducationSetup &setup)
{
    const QList<EducationStudySession> studies = setup.studySessionsForCourse(course.id);
    const QList<EducationTestSession> tests = setup.testSessionsForCourse(course.id);
    const EducationTestAggregate aggregate = EducationActivityStats::tests(tests);
    // durationText takes whole seconds, so the cast drops any fraction of a second.
    const qint64 studySeconds =
        std::chrono::duration_cast<std::chrono::seconds>(EducationActivityStats::studyDuration(studies)).count();
    // The order must match the captions passed to metricsRow below: study time, questions,
    // percentage. The middle figure counts questions and not test sessions.
    _metrics = {education_activity::durationText(studySeconds), education_ui::number(aggregate.questions),
                education_activity::testPercentText(aggregate)};

    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The course as a whole.
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        const int percent = setup.chapterProgressForCourse(course.id);
        auto *head = new QHBoxLayout;
        head->addWidget(education_ui::text(u"تصویر کلی درس"_s, TypeRole::titleMedium, true), 1);
        head->addWidget(education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::titleSmall, true));
        card->addLayout(head);
        // _bars is a member of the page and outlasts the widgets built around it, so the key is
        // what ties a bar to this course from one rebuild to the next. The bar takes a fraction:
        // 45 percent is passed as 0.45.
        card->addWidget(_bars.bar(u"education-activity-course-progress-"_s + course.id, percent / 100.0, 8));
        card->addSpacing(6);
        card->addLayout(education_activity_rows::metricsRow({u"مطالعه"_s, u"تست"_s, u"درصد آزمونی"_s}, _metrics));
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    // The first chapters.
    {
        const QList<EducationChapter> chapters = setup.chaptersForCourse(course.id);
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        auto *head = new QHBoxLayout;
        head->addWidget(education_ui::text(u"فصل‌ها"_s, TypeRole::titleMedium, true), 1);
        // The wording depends on whether chapters exist, but the button does the same in both
        // cases: it switches to the chapters tab and opens no dialog.
        _previewAction = chapters.isEmpty() ? u"افزودن"_s : u"مدیریت"_s;
        auto *manage = new AppTextButton(_previewAction, [this] {
            // The button belongs to the body that setTab replaces, so the switch waits until the
            // click has been handled.
            QMetaObject::invokeMethod(
                this, [this] { setTab(Tab::chapters); }, Qt::QueuedConnection);
        });
        manage->setObjectName(u"education-chapter-preview-action"_s);
        head->addWidget(manage);
        card->addLayout(head);
        if (chapters.isEmpty()) {
            card->addWidget(education_ui::text(
                u"فصل‌ها کمک می‌کنند بفهمی برای هر بخش دقیقاً چقدر مطالعه و تست داشته‌ای."_s,
                TypeRole::bodyMedium, false, true));
        }
        // The template argument is spelled out because the literal is an int and size() a
        // qsizetype, which std::min can't deduce together. With 6 chapters 4 rows appear, with 2
        // only 2.
        for (qsizetype i = 0; i < std::min<qsizetype>(4, chapters.size()); ++i) {
            const int percent = education_activity::chapterProgress(chapters[i]);
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            AppText *title = education_ui::text(chapters[i].title, TypeRole::bodyMedium);
            title->setMaxLines(1);
            row->addWidget(title, 1);
            AppAnimatedBar *progress = _bars.bar(u"education-chapter-preview-"_s + chapters[i].id, percent / 100.0, 7);
            // Fixed widths for the bar and the percentage keep them in columns across rows,
            // however long the titles are.
            progress->setFixedWidth(100);
            row->addWidget(progress);
            AppText *value = education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::labelLarge);
            value->setFixedWidth(38);
            value->setAlignment(Qt::AlignTrailing);
            row->addWidget(value);
            card->addLayout(row);
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    // The latest five activities.
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(4);
        auto *head = new QHBoxLayout;
        head->addWidget(education_ui::text(u"فعالیت‌های اخیر"_s, TypeRole::titleMedium, true), 1);
        // No queued call is needed here: the history opens as a route of its own and leaves this
        // body in place.
        auto *all = new AppTextButton(u"همه"_s, [this] { spawnReported(openHistory()); });
        all->setObjectName(u"education-activity-history"_s);
        head->addWidget(all);
        card->addLayout(head);
        // The lists are passed by value, so the moves inside activities act on its own copies and
        // leave studies and tests intact.
        const QList<Entry> entries = education_activity::activities(studies, tests);
        if (entries.isEmpty()) {
            card->addSpacing(16);
            card->addWidget(education_ui::text(u"هنوز مطالعه یا تستی ثبت نشده."_s, TypeRole::bodyMedium, false, true));
            card->addSpacing(16);
        }
        // The list is already newest first, so its head is all that is needed. _recentIds receives
        // the ids in the order of the rows.
        for (qsizetype i = 0; i < std::min<qsizetype>(5, entries.size()); ++i) {
            _recentIds.append(entries[i].id());
            card->addWidget(education_activity_rows::activityTile(this, _education, _services, entries[i], setup));
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    return holder;
}

QWidget *EducationCourseActivityPage::buildChapters(const EducationCourse &course, const EducationSetup &setup)
{
    const QList<EducationChapter> chapters = setup.chaptersForCourse(course.id);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(education_ui::text(u"فصل‌های "_s + course.title, TypeRole::titleMedium, true), 1);
    auto *add = new SecondaryButton(u"فصل"_s, [this] { spawnReported(createChapter()); });
    add->setObjectName(u"education-chapter-create"_s);
    add->setIconName(u"add_rounded"_s);
    head->addWidget(add);
    column->addLayout(head);
    // An empty course gets an explanatory card with a second button that starts the same
    // createChapter as the one in the heading. Returning here leaves _chapterIds empty.
    if (chapters.isEmpty()) {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        card->addWidget(new AppIconView(u"menu_book_rounded"_s, 38), 0, Qt::AlignHCenter);
        AppText *title = education_ui::text(u"هنوز فصلی ثبت نشده."_s, TypeRole::bodyLarge, true);
        title->setAlignment(Qt::AlignHCenter);
        card->addWidget(title);
        AppText *line = education_ui::text(
            u"فصل‌ها باعث می‌شوند مطالعه، تست و پیشرفت هر بخش جدا دیده شود."_s,
            TypeRole::bodyMedium, false, true);
        line->setAlignment(Qt::AlignHCenter);
        card->addWidget(line);
        auto *first = new SecondaryButton(u"اولین فصل"_s, [this] { spawnReported(createChapter()); });
        first->setIconName(u"add_rounded"_s);
        card->addWidget(first, 0, Qt::AlignHCenter);
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
        return holder;
    }
    for (const EducationChapter &chapter : chapters) {
        _chapterIds.append(chapter.id);
        const int percent = education_activity::chapterProgress(chapter);
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(10);
        auto *row = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(education_ui::text(chapter.title, TypeRole::titleMedium, true));
        texts->addWidget(education_ui::text(education_activity::chapterStageLabel(chapter, setup), TypeRole::bodySmall,
                                            false, true));
        row->addLayout(texts, 1);
        // The chapter is captured by value, since the loop variable and the list are gone by the
        // time of the click. The editor therefore starts from the chapter as it was when this card
        // was built.
        auto *more = new AppIconButton(u"more_vert_rounded"_s, u"ویرایش فصل"_s,
                                       [this, chapter] { spawnReported(editChapter(chapter)); });
        row->addWidget(more);
        row->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18));
        card->addLayout(row);
        card->addWidget(_bars.bar(u"education-chapter-card-"_s + chapter.id, percent / 100.0, 7));
        auto *foot = new QHBoxLayout;
        foot->addWidget(education_ui::text(education_ui::number(percent) + u"٪ پیشرفت"_s, TypeRole::bodyMedium, true),
                        1);
        // Time and question count come from the sessions tied to this chapter. The percentage
        // above doesn't: it follows the manual value or the stage, so recording more study doesn't
        // move the bar by itself.
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                   EducationActivityStats::studyDuration(setup.studySessionsForChapter(chapter.id)))
                                   .count();
        foot->addWidget(education_ui::text(
            education_activity::durationText(seconds) + u" مطالعه · "_s
                + education_ui::number(
                    EducationActivityStats::tests(setup.testSessionsForChapter(chapter.id)).questions)
                + u" تست"_s,
            TypeRole::bodySmall, false, true));
        card->addLayout(foot);
        // Only the id is captured here, unlike for the editor, because the details page is opened
        // by id and reads from the bloc.
        auto *glass = new EducationGlassCard(
            body, QMargins(16, 16, 16, 16), false, [this, id = chapter.id] { spawnReported(openChapter(id)); },
            chapter.title);
        glass->setObjectName(u"education-chapter-card"_s);
        column->addWidget(glass);
    }
    return holder;
}

// Asks for a name and then adds the chapter. _busy is shared with editing, opening and capturing,
// so a second tap, or another action while the dialog is up, returns silently.
QCoro::Task<> EducationCourseActivityPage::createChapter()
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<std::optional<QString>> asking = askEducationChapterName(this);
    const std::optional<QString> name = co_await std::move(asking);
    // The page may have been destroyed while the dialog was open. From here on members are reached
    // only through self, after this check.
    if (!self)
        co_return;
    // Cleared before the name is looked at; otherwise a cancelled dialog would leave every guarded
    // action on the page blocked.
    self->_busy = false;
    if (!name || name->trimmed().isEmpty())
        co_return;
    QCoro::Task<> adding = self->addChapter(*name);
    co_await std::move(adding);
}

// Does nothing without a create service or with a blank title. The title is taken by value so that
// it lives in the coroutine frame across the wait; it is passed on untrimmed.
QCoro::Task<> EducationCourseActivityPage::addChapter(QString title)
{
    if (!_services.chapters.create || title.trimmed().isEmpty())
        co_return;
    QPointer<EducationCourseActivityPage> self(this);
    QString failure;
    // The catch blocks only note the text, so one check of self afterwards covers success and
    // failure alike. An AppException supplies its own message if it has one; any other exception
    // gets the fixed wording.
    try {
        QCoro::Task<EducationChapter> creating =
            _services.chapters.create->call(CreateEducationChapterInput{_courseId, title});
        co_await std::move(creating);
    } catch (const AppException &e) {
        failure = e.message().isEmpty() ? u"افزودن فصل انجام نشد."_s : e.message();
    } catch (...) {
        failure = u"افزودن فصل انجام نشد."_s;
    }
    if (!self)
        co_return;
    // An empty failure text stands for success, which is why the handlers above must always set a
    // non-empty one. _message keeps the text that is shown.
    if (failure.isEmpty()) {
        self->refreshEducation();
        co_return;
    }
    self->_message = failure;
    education_activity_rows::showMessage(failure);
}

// The editor reports whether anything changed, and only then is a refresh requested. _busy is
// released in both cases.
QCoro::Task<> EducationCourseActivityPage::editChapter(EducationChapter chapter)
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<bool> editing = showEducationChapterEditor(this, std::move(chapter), _services.chapters);
    const bool changed = co_await std::move(editing);
    if (!self)
        co_return;
    self->_busy = false;
    if (changed)
        self->refreshEducation();
}

// No refresh is requested on return: the details page works on the same bloc, so changes it makes
// to the state reach this page through the changed signal. _busy stays set until the awaited route
// task ends.
QCoro::Task<> EducationCourseActivityPage::openChapter(QString chapterId)
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<void> opening =
        openEducationChapterDetails(this, _education, _courseId, std::move(chapterId), _services);
    co_await std::move(opening);
    if (self)
        self->_busy = false;
}

QCoro::Task<> EducationCourseActivityPage::openHistory()
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<void> opening = openEducationCourseHistory(this, _education, _courseId, _services);
    co_await std::move(opening);
    if (self)
        self->_busy = false;
}

// Every precondition is checked before _busy is set, so an early return can't leave it on. The
// course is looked up anew at the tap, and nothing starts if it no longer exists.
QCoro::Task<> EducationCourseActivityPage::capture(bool test)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    // This copies the callable into the coroutine frame, so it stays alive while it runs even if
    // the page and its _services are destroyed meanwhile.
    auto run = test ? _services.captureTest : _services.captureStudy;
    if (!course || !run || _busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<bool> running = run(this, *course, std::nullopt);
    const bool recorded = co_await std::move(running);
    if (!self)
        co_return;
    self->_busy = false;
    if (recorded)
        self->refreshEducation();
}

namespace {

// Pushes a route and finishes once the navigator's push task does, discarding its result. With a
// null context or no navigator it returns at once, and the builder never runs.
QCoro::Task<void> pushActivityRoute(QWidget *context, QString name, AppPageRoute::PlainBuilder builder)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator)
        co_return;
    auto route =
        std::make_unique<AppPageRoute>(std::move(builder), AppPageRouteOptions{.settings = AppRouteSettings{name, {}}});
    QCoro::Task<std::any> pushing = navigator->push(std::move(route));
    co_await std::move(pushing);
}

} // namespace

// The course id isn't checked here; an unknown one leads to the page's not-found body. For the id
// "c1" the route is named /life/education/courses/c1/activity.
QCoro::Task<void> openEducationCourseActivity(QWidget *context, std::shared_ptr<EducationBloc> education,
                                              QString courseId, EducationActivityServices services)
{
    if (!education)
        co_return;
    const QString name = u"/life/education/courses/"_s + courseId + u"/activity"_s;
    // The builder captures copies because it may run after this function's caller is gone. Its
    // shared_ptr also keeps the bloc alive for as long as the builder exists.
    AppPageRoute::PlainBuilder builder = [education, courseId, services] {
        return static_cast<QWidget *>(new EducationCourseActivityPage(education, courseId, services));
    };
    QCoro::Task<void> pushing = pushActivityRoute(context, name, std::move(builder));
    co_await std::move(pushing);
}

QCoro::Task<void> openEducationCourseHistory(QWidget *context, std::shared_ptr<EducationBloc> education,
                                             QString courseId, EducationActivityServices services)
{
    if (!education)
        co_return;
    const QString name = u"/life/education/courses/"_s + courseId + u"/history"_s;
    AppPageRoute::PlainBuilder builder = [education, courseId, services] {
        return static_cast<QWidget *>(new EducationCourseHistoryPage(education, courseId, services));
    };
    QCoro::Task<void> pushing = pushActivityRoute(context, name, std::move(builder));
    co_await std::move(pushing);
}

// Both ids go into the route name and on to the page. Whether the chapter belongs to the course
// isn't checked here.
QCoro::Task<void> openEducationChapterDetails(QWidget *context, std::shared_ptr<EducationBloc> education,
                                              QString courseId, QString chapterId, EducationActivityServices services)
{
    if (!education)
        co_return;
    const QString name = u"/life/education/courses/"_s + courseId + u"/chapters/"_s + chapterId;
    AppPageRoute::PlainBuilder builder = [education, courseId, chapterId, services] {
        return static_cast<QWidget *>(new EducationChapterDetailsPage(education, courseId, chapterId, services));
    };
    QCoro::Task<void> pushing = pushActivityRoute(context, name, std::move(builder));
    co_await std::move(pushing);
}

} // namespace vevuvi
