/*
 * Shows one course and starts the actions on it, from editing and deleting to study, tests,
 * reviews and planned sessions. Changes of the EducationBloc state reach onState, which closes the
 * page after its course is deleted and otherwise calls rebuild; rebuild returns early when the
 * shown lists are unchanged. The head, the progress card and the tasks are built at once, while
 * the later sections wait in _pendingSections and are built one at a time as the view nears the
 * end of the column. The coroutines behind the buttons share _sheetOpen, so that a second sheet
 * does not open over the first; the task screens do not use it. After an await they reach the page
 * through a QPointer, because it may have been destroyed meanwhile.
 */
#include "features/education/ui/course/education_course_detail_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_task_link.h"
#include "features/education/ui/course/education_course_cards.h"
#include "features/education/ui/course/education_course_tasks.h"
#include "features/education/ui/editors/education_course_editor.h"
#include "features/education/ui/editors/education_study_plan_builder.h"
#include "features/education/ui/education_agenda_editor.h"
#include "features/education/ui/education_agenda_item_card.h"
#include "features/education/ui/education_look.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The head's panel: rounded 30, a wash of the course colour fading to the surface.
class HeroPanel final : public QWidget {
public:
    // The layout makes the child a child of this panel, so the panel owns it. The margins keep the
    // contents clear of the rounded corners.
    HeroPanel(QColor colour, QWidget *child) : _colour(colour)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 14, 18, 20);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Runs between fixed corners, from top right to bottom left, whatever the layout direction
        // is.
        QLinearGradient wash(rect().topRight(), rect().bottomLeft());
        QColor start = _colour;
        start.setAlphaF(0.22);
        // Read at paint time and not stored, so a repaint after a theme change uses the new
        // surface colour.
        QColor end = AppTheme::of(this).colorScheme.surface;
        end.setAlphaF(0.7);
        wash.setColorAt(0, start);
        wash.setColorAt(1, end);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 30, 30);
        p.fillPath(path, wash);
    }

private:
    QColor _colour;
};

// The inner widget holds the two centred lines and is handed to the glass card, which is what the
// caller places.
QWidget *metricTile(const QString &value, const QString &label)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);
    AppText *v = education_ui::text(value, TypeRole::titleMedium, true);
    v->setAlignment(Qt::AlignHCenter);
    AppText *l = education_ui::text(label, TypeRole::labelMedium, false, true);
    l->setAlignment(Qt::AlignHCenter);
    column->addWidget(v);
    column->addWidget(l);
    return new EducationGlassCard(tile, QMargins(4, 4, 4, 4));
}

// Returns a bare layout without a parent widget, so the caller must add it to its own layout,
// which then takes over the widgets inside.
QHBoxLayout *cardHead(const QString &icon, QColor colour, const QString &title)
{
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new EducationIconTile(icon, colour, 40, 0.14, 12));
    head->addWidget(education_ui::text(title, TypeRole::titleMedium, true), 1);
    return head;
}

QWidget *infoRow(const QString &icon, QColor colour, const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new EducationIconTile(icon, colour, 40, 0.14, 12));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(education_ui::text(label, TypeRole::labelMedium, false, true));
    texts->addWidget(education_ui::text(value, TypeRole::bodyLarge, true));
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

// The body runs in a set order: subscribe, note the bloc's current mutation, create the tasks
// bloc, then build. The first rebuild reads _tasks to decide on the task section, so it has to
// come last.
EducationCourseDetailPage::EducationCourseDetailPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                     EducationCourseDetailActions actions,
                                                     std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _courseId(std::move(courseId)),
      _actions(std::move(actions)),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"education-course-detail"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_education.get(), &StateMachineBase::changed, this, &EducationCourseDetailPage::onState);
    // Seeds the comparison in onState with what the bloc holds now, so a mutation that ended
    // before this page opened is not taken for a new one.
    _seenStatus = _education->state().mutationStatus;
    _seenTarget = _education->state().mutationTargetId;
    // Both the factory and its result may be empty, and the page then has no task section. The
    // filter is sent before the first build, so the section starts with this course's tasks being
    // asked for.
    if (_actions.makeTasks) {
        _tasks = _actions.makeTasks();
        if (_tasks)
            _tasks->add(TaskFilterChanged{EducationCourseTasks::filterFor(_courseId)});
    }
    rebuild();
}

EducationCourseDetailPage::~EducationCourseDetailPage()
{
    // The scroll bars go with the page's children, after its own members.
    const QList<QScrollBar *> bars = findChildren<QScrollBar *>();
    // Without this, a bar that signals during that teardown would run the lambdas from
    // watchScroll, which use _scrollTarget and _pendingSections after those are destroyed.
    for (QScrollBar *bar : bars)
        disconnect(bar, nullptr, this, nullptr);
    // A null frame makes the event filter ignore resizes and buildNearView return at once.
    _frame = nullptr;
    if (_tasks)
        _tasks->close();
}

// Opens the builder for a new plan, or for the given one when plan has a value. The nearest exam
// is looked up when the builder opens, so it fits the state at that moment and not the one the
// section was built from.
QCoro::Task<> EducationCourseDetailPage::buildStudyPlan(std::optional<EducationStudyPlan> plan)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    if (!course || _sheetOpen)
        co_return;
    // Set before the await and cleared after it; a second tap in between returns at the check
    // above.
    _sheetOpen = true;
    // The page can be destroyed while the sheet is open. After the await, this may dangle, so
    // members are reached through self.
    QPointer<EducationCourseDetailPage> self(this);
    const std::optional<EducationAgendaItem> exam =
        nearestExam(_education->state().setup.agendaForCourse(_courseId), now());
    QCoro::Task<bool> building = showEducationStudyPlanBuilder(this, _education, *course, exam, std::move(plan), now());
    co_await std::move(building);
    if (self)
        self->_sheetOpen = false;
}

// Takes the task of a screen that was already started, waits for it to end and then has the task
// list read again, since the screen may have changed tasks. Nothing is sent if the page has gone
// or its tasks bloc is closed.
QCoro::Task<> EducationCourseDetailPage::afterTaskScreen(QCoro::Task<void> screen)
{
    QPointer<EducationCourseDetailPage> self(this);
    co_await std::move(screen);
    if (!self || !self->_tasks || self->_tasks->isClosed())
        co_return;
    self->_tasks->add(TaskExternalRefreshRequested{});
}

// The new task is prefilled with the course's title and tags. The tags are made from the course
// id, so they do not depend on the title.
QCoro::Task<> EducationCourseDetailPage::addCourseTask()
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    if (!_actions.createTask || !course)
        co_return;
    const QStringList tags = EducationTaskLink::tagsForCourse(course->id);
    // A copy held in the coroutine keeps the callable alive while its screen is open, even if the
    // page and its _actions are destroyed. The other methods that run an action copy it for the
    // same reason.
    auto run = _actions.createTask;
    QCoro::Task<> waiting =
        afterTaskScreen(run(TaskEditorPrefill::forCourse(course->title, QSet<QString>(tags.begin(), tags.end()))));
    co_await std::move(waiting);
}

// The id is taken by value, because the coroutine can outlive the Task object from which the
// caller read it.
QCoro::Task<> EducationCourseDetailPage::openCourseTask(QString taskId)
{
    if (!_actions.openTask)
        co_return;
    auto run = _actions.openTask;
    QCoro::Task<> waiting = afterTaskScreen(run(std::move(taskId)));
    co_await std::move(waiting);
}

QCoro::Task<> EducationCourseDetailPage::focusCourseTask(QString taskId)
{
    if (!_actions.focusTask)
        co_return;
    // Checked again here although the section offers focus just when this action is set, so a
    // direct call without it ends quietly.
    auto run = _actions.focusTask;
    QCoro::Task<> waiting = afterTaskScreen(run(std::move(taskId)));
    co_await std::move(waiting);
}

// Local time, because the start of the week and the day labels are worked out from it. Code that
// needs UTC converts it where it is used.
DateTime EducationCourseDetailPage::now() const
{
    return _clock->now().toLocal();
}

// Kind and target both have to match, so saving an edit of this course or deleting another one
// does not turn on the spinner.
bool EducationCourseDetailPage::isDeleting() const
{
    const EducationState &state = _education->state();
    return state.mutationStatus == EducationMutationStatus::saving
           && state.mutationKind == EducationMutationKind::deleteCourse && state.mutationTargetId == _courseId;
}

// Tells a new mutation result from a repeated state by comparing status and target with the last
// ones seen.
void EducationCourseDetailPage::onState()
{
    const EducationState &state = _education->state();
    if (state.mutationStatus != _seenStatus || state.mutationTargetId != _seenTarget) {
        // Stored before the acknowledgement is sent, so a state that arrives in answer is compared
        // with these values and does not close the page again.
        _seenStatus = state.mutationStatus;
        _seenTarget = state.mutationTargetId;
        // The return skips rebuild, so the page does not switch to its not-found view while it is
        // being closed. The acknowledgement goes out first, while the page is still in place.
        if (state.mutationStatus == EducationMutationStatus::success
            && state.mutationKind == EducationMutationKind::deleteCourse && state.mutationTargetId == _courseId) {
            _education->add(EducationMutationAcknowledged{});
            closePage();
            return;
        }
    }
    rebuild();
}

// The flag is set just before an actual pop. A second call then cannot pop the screen underneath,
// and a call that found nothing to pop can be repeated later.
void EducationCourseDetailPage::closePage()
{
    if (_closing)
        return;
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop()) {
        _closing = true;
        navigator->pop();
    }
}

void EducationCourseDetailPage::refreshEducation()
{
    // Called after an awaited screen, during which the bloc may have been closed.
    if (!_education->isClosed())
        _education->add(EducationRefreshRequested{});
}

void EducationCourseDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width given through setWindowWidth wins over the measured one; zero or less means none was
    // given.
    if (_frame)
        _frame->setWindowWidth(_windowWidth > 0 ? _windowWidth : AppBreakpoints::windowWidth(this));
}

void EducationCourseDetailPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The back chevron points by the direction the page takes from its holder.
    if (event->type() == QEvent::LayoutDirectionChange) {
        // Dropping the remembered setup gets past the early return in rebuild, which would
        // otherwise find the lists unchanged and keep the old chevron.
        _builtFrom.reset();
        rebuild();
    }
}

// Watches the scrolled column, the last section and the agenda's body, whose growth can bring more
// work into reach. Sections that are no longer last still have the filter but fail the comparison.
// The event is passed on, so the watched widget handles its resize as usual.
bool EducationCourseDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && _frame
        && (watched == _frame->widget() || watched == _lastSection
            || (_agendaRows && watched == _agendaRows->parentWidget())))
        scheduleViewCheck();
    return QWidget::eventFilter(watched, event);
}

// Kept as well as applied, because a rebuild makes a new frame that needs the same width.
void EducationCourseDetailPage::setWindowWidth(double width)
{
    _windowWidth = width;
    if (_frame)
        _frame->setWindowWidth(width);
}

// Replaces the page's contents with a build of the current state, unless nothing shown has
// changed. The lists are compared by shared storage and not item by item, which is quick, but a
// list replaced by an equal copy counts as changed.
void EducationCourseDetailPage::rebuild()
{
    const EducationState &state = _education->state();
    const EducationSetup &setup = state.setup;
    const bool deleting = isDeleting();
    // While the page shows its loading view, the end of loading must lead to a new build even if
    // no list changed, for example when the course does not exist and the not-found view is due.
    const bool stillLoading =
        state.status == EducationViewStatus::initial || state.status == EducationViewStatus::loading;
    // A state that changes nothing the page shows keeps the built page (and its scroll).
    if (_builtFrom && _builtDeleting == deleting && (!_loading || stillLoading)
        && _builtFrom->courses.isSharedWith(setup.courses) && _builtFrom->agendaItems.isSharedWith(setup.agendaItems)
        && _builtFrom->chapters.isSharedWith(setup.chapters)
        && _builtFrom->studySessions.isSharedWith(setup.studySessions)
        && _builtFrom->testSessions.isSharedWith(setup.testSessions)
        && _builtFrom->studyPlans.isSharedWith(setup.studyPlans)
        && _builtFrom->profile.has_value() == setup.profile.has_value())
        return;
    // Copying the lists just shares their storage. Holding that share makes a later write
    // elsewhere detach, which is what the comparison above relies on, and the waiting section
    // builders read their data from this copy.
    _builtFrom = setup;
    _builtDeleting = deleting;
    // The new build opens where the old one was scrolled to.
    if (_frame)
        _scrollTarget = _frame->verticalScrollBar()->value();
    // Clears the pointers into the old build while its widgets still exist; they are removed later
    // by placeBody.
    resetBuilt();

    QWidget *body = nullptr;
    const std::optional<EducationCourse> course = setup.courseById(_courseId);
    // Until the first load ends the course is not known missing.
    _loading = !course && stillLoading;
    // A course without a profile also counts as not found, because buildCourseContent dereferences
    // the profile.
    _notFound = !_loading && (!course || !setup.profile);
    // These views have no scroll area, so an offset kept from an earlier build is dropped and does
    // not move a later one.
    if (_loading || _notFound)
        _scrollTarget.reset();
    if (_loading) {
        // The old frame belongs to the body that placeBody is about to delete, so the pointer must
        // not outlive it.
        _frame = nullptr;
        body = new EducationLoadingState;
    } else if (_notFound) {
        _frame = nullptr;
        body = buildNotFound();
    } else {
        // Leaves body null, because this call places its own frame before filling it.
        buildCourseContent(*course, setup);
    }
    if (body)
        placeBody(body);
}

// Forgets the last build without deleting a widget. Clearing the queue also drops builders made
// for the old course data. A view check that is already posted stays posted and then looks at the
// new build.
void EducationCourseDetailPage::resetBuilt()
{
    _sections.clear();
    _agendaIds.clear();
    _agendaListed.clear();
    _agendaBuilt = 0;
    _agendaCourse.reset();
    _agendaRows = nullptr;
    _pendingSections.clear();
    _column = nullptr;
    _lastSection = nullptr;
    _reviewIds.clear();
    _metrics.clear();
    _planHint.clear();
    _progressSubtitle.clear();
    _delete = nullptr;
    _edit = nullptr;
    _taskSection = nullptr;
}

// The old body is hidden at once so that the two never show together, but deleted later, since a
// rebuild can start inside a signal from one of its own buttons.
void EducationCourseDetailPage::placeBody(QWidget *body)
{
    if (_body) {
        _layout->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    _body = body;
    _layout->addWidget(body);
}

// The stretches of 1 above and 2 below place the message in the upper part of the free space. The
// back button is needed here because the head that normally carries it is not built.
QWidget *EducationCourseDetailPage::buildNotFound()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(new AppBackButton([this] { closePage(); }, u"بازگشت"_s));
    top->addStretch(1);
    column->addLayout(top);
    column->addStretch(1);
    auto *empty = new EducationEmptyState(u"book_rounded"_s, u"این درس پیدا نشد"_s, u"ممکن است قبلاً حذف شده باشد."_s);
    empty->setMaximumWidth(520);
    column->addWidget(empty, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return body;
}

// The caller must have checked that the profile exists. The order matters: the frame is placed,
// the first sections are added, the data for the others is prepared, their builders are queued,
// and the scroll watching starts last.
void EducationCourseDetailPage::buildCourseContent(const EducationCourse &course, const EducationSetup &setup)
{
    const DateTime at = now();
    _frame = new EducationContentFrame(EducationDestination::courses, {});
    _frame->setObjectName(u"education-course-scroll"_s);
    _frame->setShowsCompactNavigation(false);
    _frame->setWindowWidth(_windowWidth > 0 ? _windowWidth : AppBreakpoints::windowWidth(this));
    // Placed before it is filled: moving a built tree under the page restyles every widget in it.
    placeBody(new EducationAmbientBackground(_frame));
    auto *content = new QWidget;
    _frame->setContent(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 32);
    column->setSpacing(14);
    // Prefix for the reveal names, as in course-details:42:progress. It depends on the course and
    // the section alone, so a section has the same name after a rebuild.
    const QString place = u"course-details:"_s + _courseId;
    // A delay of 0 adds the section bare, without the reveal around it, which is how the head
    // appears at once.
    auto add = [&](const QString &name, QWidget *section, int delayMs) {
        _sections.append(name);
        if (delayMs == 0)
            column->addWidget(section);
        else
            column->addWidget(
                new EducationAnimatedReveal(place + u":"_s + name, section, std::chrono::milliseconds(delayMs)));
    };
    add(u"hero"_s, buildHero(course, *setup.profile), 0);
    column->addSpacing(4);
    add(u"progress"_s, buildProgress(course, setup), 35);
    // Without a tasks bloc the section is left out, and _taskSection stays null from resetBuilt.
    if (_tasks) {
        _taskSection = buildTaskSection(course);
        add(u"tasks"_s, _taskSection, 55);
    }
    // What the sections below show is known now; their widgets are built once the end of
    // what is built comes within reach of the shown view.
    prepareSections(course, setup, at);
    // From here on buildNextSection can add to the column.
    _column = column;
    // The spacing was added before the progress card, so the last item is a widget here, either
    // that card or the tasks. A spacer in this place would give a null pointer.
    _lastSection = column->itemAt(column->count() - 1)->widget();
    const QString placeKey = place;
    // The name joins _sections now, although the widget comes later, so that list gives the
    // planned order from the start.
    const auto later = [&](const QString &name, int delayMs, std::function<QWidget *()> build) {
        _sections.append(name);
        _pendingSections.append({placeKey + u":"_s + name, delayMs, std::move(build)});
    };
    // The builders run after this method has returned, so they capture copies and not the
    // reference parameters. The setup is read from _builtFrom instead; rebuild replaces it and
    // clears the queue in the same call, so the two always belong together.
    const EducationCourse shown = course;
    later(u"study"_s, 95, [this, shown, at] { return buildStudy(shown, *_builtFrom, at); });
    later(u"plan"_s, 135, [this, shown, at] { return buildPlan(shown, *_builtFrom, at); });
    // The query takes UTC, unlike the local time used for display. With nothing due the section is
    // not queued, so neither list of names mentions it.
    const QList<EducationStudySession> due = setup.dueReviews(at.toUtc(), _courseId);
    if (!due.isEmpty())
        later(u"reviews"_s, 175, [this, shown, due] { return buildReviews(shown, due); });
    later(u"agenda"_s, 215, [this, shown, at] { return buildAgenda(shown, *_builtFrom, at); });
    later(u"identity"_s, 255, [this, shown] { return buildIdentity(shown, *_builtFrom->profile); });
    // Keeps the sections at the top of a tall view and must stay the last item, since
    // buildNextSection inserts just before it.
    column->addStretch(1);
    if (_lastSection)
        _lastSection->installEventFilter(this);
    watchScroll();
}

// Connects the section's callbacks to this page and to the tasks bloc. Adding and opening are
// always set, and return early when the page has no such action; focus is set just when it can
// run.
EducationCourseTaskSection *EducationCourseDetailPage::buildTaskSection(const EducationCourse &course)
{
    EducationCourseTaskActions taskActions;
    taskActions.add = [this] { spawnReported(addCourseTask()); };
    taskActions.open = [this](const Task &task) { spawnReported(openCourseTask(task.id())); };
    if (_actions.focusTask)
        taskActions.focus = [this](const Task &task) { spawnReported(focusCourseTask(task.id())); };
    taskActions.changeStatus = [tasks = std::weak_ptr<TaskBloc>(_tasks)](const Task &task, TaskStatus status) {
        // The lock and the closed check turn a tap that comes after the bloc has gone or been
        // closed into no action.
        if (auto machine = tasks.lock(); machine && !machine->isClosed())
            machine->add(TaskStatusChangeRequested{task, status});
    };
    taskActions.retry = [tasks = std::weak_ptr<TaskBloc>(_tasks)] {
        if (auto machine = tasks.lock(); machine && !machine->isClosed())
            machine->add(TaskExternalRefreshRequested{});
    };
    return new EducationCourseTaskSection(course, _tasks, std::move(taskActions), [this] { return now(); });
}

void EducationCourseDetailPage::watchScroll()
{
    // The agenda's further cards as its end comes near the view: on a scroll, and when the
    // scrolled column or the agenda's list is laid out anew (a step built, a taller view).
    QScrollBar *bar = _frame->verticalScrollBar();
    // The connection ends with the bar or the page, so a rebuild with a new frame needs no
    // disconnect here.
    connect(bar, &QScrollBar::valueChanged, this, [this] { scheduleViewCheck(); });
    if (QWidget *scrolled = _frame->widget())
        scrolled->installEventFilter(this);
    // Each growth of the column brings the view nearer the kept offset, until it is reached
    // or the user scrolls.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (!_scrollTarget)
            return;
        // With a kept offset of 1200 and a maximum of 700 the bar goes to 700 and the target
        // stays. That move signals valueChanged, which asks for more sections, and once the
        // maximum reaches 1500 the bar goes to 1200 and the target is cleared.
        bar->setValue(std::min(*_scrollTarget, maximum));
        // The second condition ends the wait when nothing is left to build, as after a rebuild
        // with fewer items, where the old offset can no longer be reached.
        if (maximum >= *_scrollTarget || (_pendingSections.isEmpty() && _agendaBuilt >= _agendaListed.size()))
            _scrollTarget.reset();
    });
    // Qt signals this for actions on the bar and not for setValue, so restoring the offset does
    // not cancel itself.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { _scrollTarget.reset(); });
}

// Sets _edit, _delete and _headLine along with the layout. The deleting look is decided once here;
// rebuild compares _builtDeleting so that the head is made again when a deletion starts or fails.
QWidget *EducationCourseDetailPage::buildHero(const EducationCourse &course, const EducationProfile &profile)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->addWidget(new AppBackButton([this] { closePage(); }, u"بازگشت"_s));
    top->addStretch(1);
    _edit = new AppIconButton(u"edit_rounded"_s, u"ویرایش درس"_s, [this] { spawnReported(edit()); });
    _edit->setObjectName(u"education-course-edit"_s);
    top->addWidget(_edit);
    const bool deleting = isDeleting();
    // During a deletion the button has no icon and is disabled, which leaves room for the ring and
    // stops a second request.
    _delete = new AppIconButton(deleting ? QString() : u"delete_outline_rounded"_s, u"حذف درس"_s,
                                [this] { spawnReported(confirmDelete()); });
    _delete->setObjectName(u"education-course-delete"_s);
    _delete->setEnabled(!deleting);
    // The layout belongs to the button itself, so the ring stays centred in it.
    if (deleting) {
        // A small spinner in place of the icon while this course is deleted.
        auto *ring = new AppProgressRing(20, 2, _delete);
        ring->setObjectName(u"education-course-delete-ring"_s);
        auto *centre = new QHBoxLayout(_delete);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(ring, 0, Qt::AlignCenter);
    }
    top->addWidget(_delete);
    column->addLayout(top);

    // The tags contain the course id, so the icon and title of one course are not matched with
    // those of another.
    column->addWidget(new AppSharedElement(AppSharedElementTags::educationCourseIcon(course.id),
                                           new EducationIconTile(u"book_rounded"_s, colour, 60, 0.15, 20)),
                      0, Qt::AlignLeading);
    AppText *title = education_ui::text(course.title, TypeRole::headlineSmall, true);
    column->addWidget(new AppSharedElement(AppSharedElementTags::educationCourseTitle(course.id), title));
    const bool hasInstructor = course.instructorName && !course.instructorName->trimmed().isEmpty();
    // A name of nothing but spaces counts as missing, and the wording for that depends on the
    // profile's track.
    _headLine = hasInstructor ? *course.instructorName : trackTexts(profile.track).missingInstructor;
    column->addWidget(education_ui::text(_headLine, TypeRole::bodyMedium, false, true));

    // With neither action the whole row is left out, so no empty gap remains; with one, its button
    // takes the full width.
    if (_actions.captureStudy || _actions.captureTest) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        if (_actions.captureStudy) {
            auto *study = new PrimaryButton(u"شروع مطالعه"_s, [this] { spawnReported(runCapture(false)); });
            study->setObjectName(u"education-course-study"_s);
            study->setIconName(u"play_arrow_rounded"_s);
            buttons->addWidget(study, 1);
        }
        if (_actions.captureTest) {
            auto *test = new SecondaryButton(u"ثبت تست"_s, [this] { spawnReported(runCapture(true)); });
            test->setObjectName(u"education-course-test"_s);
            test->setIconName(u"checklist_rounded"_s);
            buttons->addWidget(test, 1);
        }
        column->addLayout(buttons);
    }
    auto *hero = new HeroPanel(colour, inner);
    hero->setObjectName(u"education-course-hero"_s);
    return hero;
}

// Takes the bar from _bars, which belongs to the page and not to the build, under a key with the
// course id, so the same bar key is used after a rebuild.
QWidget *EducationCourseDetailPage::buildProgress(const EducationCourse &course, const EducationSetup &setup)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    const QList<EducationChapter> chapters = setup.chaptersForCourse(course.id);
    // Adds up questions and not tests: two tests with 20 and 35 questions show as 55.
    qint64 questions = 0;
    for (const EducationTestSession &test : setup.testSessionsForCourse(course.id))
        questions += test.totalQuestions;
    // Without chapters the line is a hint to add some, and the question total is not shown.
    _progressSubtitle =
        chapters.isEmpty()
            ? u"فصل‌ها را اضافه کن تا مطالعه و تست هر بخش جدا دیده شود."_s
            : education_ui::number(chapters.size()) + u" فصل · "_s + education_ui::number(questions)
                  + u" تست ثبت‌شده"_s;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new EducationIconTile(u"insights_rounded"_s, colour, 44, 0.14, 14));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(u"پیشرفت و فصل‌ها"_s, TypeRole::titleMedium, true));
    texts->addWidget(education_ui::text(_progressSubtitle, TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
    // The chevron and the tap below depend on the same action, so the card does not look tappable
    // when it is not.
    if (_actions.openActivity)
        row->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 22));
    column->addLayout(row);
    if (!chapters.isEmpty()) {
        // A percentage for the label and, divided by 100.0, a fraction for the bar: 45 becomes
        // 0.45. Dividing by a whole 100 would give 0 for anything below 100.
        const int percent = setup.chapterProgressForCourse(course.id);
        auto *bar = new QHBoxLayout;
        bar->setSpacing(10);
        bar->addWidget(_bars.bar(u"education-course-progress-"_s + course.id, percent / 100.0, 7, colour), 1);
        bar->addWidget(education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::labelLarge, true));
        column->addLayout(bar);
    }
    std::function<void()> tap;
    if (_actions.openActivity)
        tap = [this] { spawnReported(openActivity()); };
    return new EducationGlassCard(body, QMargins(16, 16, 16, 16), false, tap, u"پیشرفت و فصل‌ها"_s);
}

// Needs the three texts in _metrics, which prepareSections fills before this builder is queued.
// The session list is read here again for the cards at the bottom.
QWidget *EducationCourseDetailPage::buildStudy(const EducationCourse &course, const EducationSetup &setup,
                                               const DateTime &at)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    Q_UNUSED(at);
    const QList<EducationStudySession> sessions = setup.studySessionsForCourse(course.id);

    auto *holder = new QWidget;
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(cardHead(u"menu_book_rounded"_s, colour, u"مطالعه"_s));
    column->addWidget(education_ui::text(u"هر وقت خواستی یک جلسه آزاد شروع کن."_s, TypeRole::bodyMedium, false, true));
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(8);
    // The index order is fixed by prepareSections: this week, in total, number of sessions.
    metrics->addWidget(metricTile(_metrics[0], u"این هفته"_s), 1);
    metrics->addWidget(metricTile(_metrics[1], u"کل مطالعه"_s), 1);
    metrics->addWidget(metricTile(_metrics[2], u"جلسه"_s), 1);
    column->addLayout(metrics);
    if (_actions.captureStudy) {
        auto *start = new PrimaryButton(u"شروع مطالعه آزاد"_s, [this] { spawnReported(runCapture(false)); });
        start->setIconName(u"play_arrow_rounded"_s);
        column->addWidget(start);
    }
    outer->addWidget(new EducationGlassCard(body, QMargins(16, 16, 16, 16), true));
    if (!sessions.isEmpty()) {
        outer->addWidget(education_ui::text(u"مطالعه‌های اخیر"_s, TypeRole::titleSmall, true));
        // Takes the first three in the order the setup returns them, or fewer if there are fewer.
        for (qsizetype i = 0; i < std::min<qsizetype>(3, sessions.size()); ++i) {
            // A session without a chapter, or whose chapter is no longer found, passes no chapter
            // title, and the card then falls back to its general label.
            const std::optional<EducationChapter> chapter =
                sessions[i].chapterId ? setup.chapterById(*sessions[i].chapterId) : std::nullopt;
            outer->addWidget(new EducationStudySessionCard(
                sessions[i], colour, chapter ? std::optional<QString>(chapter->title) : std::nullopt));
        }
    }
    return holder;
}

// Shows the active plan's card, or an invitation to make a plan when there is none.
QWidget *EducationCourseDetailPage::buildPlan(const EducationCourse &course, const EducationSetup &setup,
                                              const DateTime &at)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    if (const std::optional<EducationStudyPlan> plan = setup.activeStudyPlanForCourse(course.id)) {
        std::function<void()> start;
        // Left empty without a focus action, in which case the plan card has no start button. The
        // plan is captured by copy, as the local one ends with this block.
        if (_actions.openFocus)
            start = [this, p = *plan] { spawnReported(startPlanStudy(p)); };
        return new EducationStudyPlanCard(
            *plan, course, setup.studySessionsForCourse(course.id), at, std::move(start),
            [this, p = *plan] { spawnReported(buildStudyPlan(p)); }, &_bars);
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(cardHead(u"route_rounded"_s, colour, u"برنامه مطالعه"_s));
    // prepareSections fills the hint under the same condition that leads here, that the course has
    // no active plan.
    column->addWidget(education_ui::text(_planHint, TypeRole::bodyMedium, false, true));
    auto *make = new SecondaryButton(u"ساخت برنامه مطالعه"_s, [this] { spawnReported(buildStudyPlan(std::nullopt)); });
    make->setIconName(u"add_rounded"_s);
    make->setObjectName(u"education-course-plan-builder"_s);
    column->addWidget(make);
    return new EducationGlassCard(body, QMargins(16, 16, 16, 16));
}

// The list was taken when the page was built, and the section is queued just when it is not empty,
// so the heading never stands alone.
QWidget *EducationCourseDetailPage::buildReviews(const EducationCourse &course, const QList<EducationStudySession> &due)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(education_ui::text(u"مرورهای آماده"_s, TypeRole::titleMedium, true));
    // The limit of three is the same as for _reviewIds in prepareSections; the two must change
    // together, or the ids no longer match the cards shown.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, due.size()); ++i) {
        // A reference for the loop, but the lambda below captures the session itself by value, so
        // the button does not depend on the list.
        const EducationStudySession &s = due[i];
        std::function<void()> start;
        if (_actions.openFocus)
            start = [this, s] { spawnReported(startReview(s)); };
        column->addWidget(new EducationReviewCard(s, course, now(), std::move(start)));
    }
    return holder;
}

// Builds the heading, the add buttons and the first step of cards. Further cards go into the same
// column later, so this method also stores what buildMoreAgenda needs for them.
QWidget *EducationCourseDetailPage::buildAgenda(const EducationCourse &course, const EducationSetup &setup,
                                                const DateTime &at)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(education_ui::text(u"کلاس، تکلیف و امتحان"_s, TypeRole::titleMedium, true));
    auto *chips = new EducationFlowRow(8);
    for (EducationAgendaKind kind :
         {EducationAgendaKind::assignment, EducationAgendaKind::exam, EducationAgendaKind::classSession}) {
        auto *chip = new SecondaryButton(EducationAgendaTexts::kindLabel(kind),
                                         [this, kind] { spawnReported(addAgenda(kind)); });
        chip->setIconName(EducationAgendaTexts::kindIcon(kind));
        chip->setObjectName(u"education-course-add-agenda"_s);
        chips->addWidget(chip);
    }
    column->addWidget(chips);
    Q_UNUSED(setup);
    if (_agendaListed.isEmpty()) {
        column->addWidget(new EducationEmptyState(u"event_note_rounded"_s, u"هنوز موردی ثبت نشده"_s,
                                                  u"هر مورد را فقط وقتی نیاز داری اضافه کن."_s));
    }
    // Later steps use the same course and time as the first, so the cards of one build agree on
    // what comes next.
    _agendaCourse = course;
    _agendaAt = at;
    _agendaRows = column;
    // Comes after the three fields above are set, since it returns at once while the rows or the
    // course are missing.
    buildMoreAgenda();
    // The body grows with the cards, and its resize asks for the next check, so steps follow one
    // another until the end is out of reach.
    body->installEventFilter(this);
    return new EducationGlassCard(body, QMargins(16, 16, 16, 16));
}

// Assignments alone get a toggle; for other kinds the card receives an empty function. The
// occurrence shown is the next one counted from the given time.
QWidget *EducationCourseDetailPage::agendaCard(const EducationCourse &course, const EducationAgendaItem &item,
                                               const DateTime &at)
{
    std::function<void()> toggle;
    if (item.kind == EducationAgendaKind::assignment) {
        // Captures the bloc and the item but not the page, so the callback does not depend on the
        // page being alive.
        toggle = [education = _education, item] {
            if (!education->isClosed())
                education->add(EducationAssignmentToggleRequested{item});
        };
    }
    return new EducationAgendaItemCard(
        item, course, item.nextOccurrenceFrom(at),
        [this, course, item] {
            if (_sheetOpen)
                return;
            _sheetOpen = true;
            QPointer<EducationCourseDetailPage> self(this);
            // The coroutine lambda captures nothing and takes its values as parameters, because
            // those are copied into the coroutine and last across the await. Captures would live
            // in the lambda object, which is gone as soon as this statement ends.
            spawnReported([](QPointer<EducationCourseDetailPage> page, std::shared_ptr<EducationBloc> education,
                             std::shared_ptr<ClockService> clock, EducationCourse c,
                             EducationAgendaItem i) -> QCoro::Task<> {
                QCoro::Task<> editing = showEducationAgendaEditor(page.data(), education, c, i, std::nullopt, clock);
                co_await std::move(editing);
                if (page)
                    page->_sheetOpen = false;
            }(self, _education, _clock, course, item));
        },
        toggle);
}

// Adds the next step of cards and moves _agendaBuilt along with them. The end is capped at the
// list's size: with 5 built, a step of 5 and 7 listed, it adds the last 2. With everything built
// the loop does nothing.
void EducationCourseDetailPage::buildMoreAgenda()
{
    if (!_agendaRows || !_agendaCourse)
        return;
    const qsizetype end = std::min<qsizetype>(_agendaBuilt + agendaRowsPerStep, _agendaListed.size());
    for (; _agendaBuilt < end; ++_agendaBuilt)
        _agendaRows->addWidget(agendaCard(*_agendaCourse, _agendaListed[_agendaBuilt], _agendaAt));
}

// Gives back the plain names, in build order. The name is the part after the last colon, so
// course-details:42:agenda gives agenda, even if the id itself contains a colon.
QStringList EducationCourseDetailPage::pendingSections() const
{
    QStringList names;
    for (const PendingSection &section : _pendingSections)
        names.append(section.place.section(u':', -1));
    return names;
}

// Works out texts and ids for the sections that are not built yet, so that the page can report
// them before their widgets exist. Its results are appended or assigned to fields that resetBuilt
// has emptied, so it must run once for a build.
void EducationCourseDetailPage::prepareSections(const EducationCourse &course, const EducationSetup &setup,
                                                const DateTime &at)
{
    const QList<EducationStudySession> sessions = setup.studySessionsForCourse(course.id);
    const DateTime week = weekStart(at);
    qint64 weekSeconds = 0;
    qint64 allSeconds = 0;
    for (const EducationStudySession &s : sessions) {
        allSeconds += s.actualSeconds;
        // A session that starts exactly at the beginning of the week counts for the week. The
        // start decides, so one that runs over the boundary belongs entirely to the week before.
        if (!s.startedAt.toLocal().isBefore(week))
            weekSeconds += s.actualSeconds;
    }
    _metrics = {durationText(weekSeconds), durationText(allSeconds), education_ui::number(sessions.size())};

    const QList<EducationAgendaItem> agenda = setup.agendaForCourse(course.id);
    // With an active plan the hint stays empty, as buildPlan then shows the plan's card instead.
    if (!setup.activeStudyPlanForCourse(course.id)) {
        const std::optional<EducationAgendaItem> exam = nearestExam(agenda, at);
        _planHint = exam ? u"برای «"_s + exam->title
                               + u"» می‌توانی با چند انتخاب کوتاه برنامه بسازی."_s
                         : u"یک تاریخ هدف بده تا روزهای مطالعه بدون شلوغی بین تقویمت پخش شوند."_s;
    }
    const QList<EducationStudySession> due = setup.dueReviews(at.toUtc(), _courseId);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, due.size()); ++i)
        _reviewIds.append(due[i].id);
    // This list, and not the full agenda, drives the cards, the empty message and the check for
    // whether anything is left to build.
    _agendaListed = listedAgenda(agenda, at);
    for (const EducationAgendaItem &item : _agendaListed)
        _agendaIds.append(item.id);
}

// Builds the first waiting section and makes it the new end of the column. It relies on the
// stretch being the column's last item.
void EducationCourseDetailPage::buildNextSection()
{
    if (_pendingSections.isEmpty() || !_column)
        return;
    // Taken off the queue before it is built, so it cannot be built twice and the range handler
    // sees how much is really left.
    PendingSection next = _pendingSections.takeFirst();
    QWidget *section = next.build();
    QWidget *placed = section;
    if (next.delayMs > 0)
        placed = new EducationAnimatedReveal(next.place, section, std::chrono::milliseconds(next.delayMs));
    // Before the closing stretch.
    _column->insertWidget(_column->count() - 1, placed);
    // The reveal and not the bare section is stored when there is one, because its bottom edge is
    // what the next check measures.
    _lastSection = placed;
    // The resize this widget gets when it is laid out asks for the next check, which keeps the
    // building going without a scroll.
    placed->installEventFilter(this);
}

// The next section, or the agenda's next cards, while the end of what is built is within reach
// of the shown view.
void EducationCourseDetailPage::buildNearView()
{
    // Cleared first, so that what is built below can post a check of its own.
    _viewCheckPosted = false;
    // Nothing is built for a hidden page; showEvent asks again when it appears.
    if (!_frame || !isVisible())
        return;
    const QWidget *view = _frame->viewport();
    // mapTo needs the view to be an ancestor of the widget, so that is tested first. With a view
    // 600 high and a reach of, say, 400, a widget whose bottom lies at 900 is within reach and one
    // at 1100 is not.
    const auto withinReach = [view](const QWidget *built) {
        return built && view->isAncestorOf(built)
               && built->mapTo(view, QPoint(0, built->height())).y() <= view->height() + agendaReach;
    };
    // One section at most in a pass, because the next decision needs its laid-out height. The
    // agenda's further cards wait until the queue is empty, since sections below the agenda would
    // otherwise be held back by its growth.
    if (!_pendingSections.isEmpty()) {
        if (withinReach(_lastSection))
            buildNextSection();
        return;
    }
    // The rows' parent widget is the agenda's body, so its bottom is the end of the cards built so
    // far.
    if (_agendaRows && _agendaBuilt < _agendaListed.size() && withinReach(_agendaRows->parentWidget()))
        buildMoreAgenda();
}

// Checked once the layout has placed what changed.
void EducationCourseDetailPage::scheduleViewCheck()
{
    // Several scroll and resize events before the check runs lead to a single one, and none is
    // posted when everything is built.
    if (_viewCheckPosted || (_pendingSections.isEmpty() && _agendaBuilt >= _agendaListed.size()))
        return;
    _viewCheckPosted = true;
    // Queued, so it runs from the event loop and not inside the resize or scroll that asked for
    // it. Qt drops the call if the page is destroyed first.
    QMetaObject::invokeMethod(this, &EducationCourseDetailPage::buildNearView, Qt::QueuedConnection);
}

// Makes up for checks that ended early while the page was hidden, including those posted during
// the first build.
void EducationCourseDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleViewCheck();
}

// The instructor's label depends on the profile's track, as does the track text itself.
QWidget *EducationCourseDetailPage::buildIdentity(const EducationCourse &course, const EducationProfile &profile)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    const TrackTexts texts = trackTexts(profile.track);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(education_ui::text(u"درباره این درس"_s, TypeRole::titleMedium, true));
    column->addWidget(infoRow(u"school_rounded"_s, colour, u"مسیر"_s, texts.track));
    const bool hasInstructor = course.instructorName && !course.instructorName->trimmed().isEmpty();
    // The row stays even without a name and says that none is set, unlike the field of study
    // below, which is left out when blank.
    column->addWidget(infoRow(u"person_rounded"_s, colour, texts.instructorLabel,
                              hasInstructor ? *course.instructorName : u"ثبت نشده"_s));
    if (profile.studyField && !profile.studyField->trimmed().isEmpty())
        column->addWidget(infoRow(u"category_outlined"_s, colour, u"رشته / موضوع"_s, *profile.studyField));
    column->addWidget(education_ui::text(
        u"اطلاعات بیشتر فقط زمانی اضافه می‌شوند که واقعاً در استفاده روزمره لازم باشند."_s,
        TypeRole::bodySmall, false, true));
    auto *card = new EducationGlassCard(body, QMargins(16, 16, 16, 16));
    card->setObjectName(u"education-course-identity"_s);
    return card;
}

// Asks first and then just sends the request. The result comes back through onState, which closes
// the page on success, so nothing here waits for the deletion.
QCoro::Task<> EducationCourseDetailPage::confirmDelete()
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    // A running deletion is refused as well as an open sheet, so the same course is not requested
    // twice.
    if (!course || isDeleting() || _sheetOpen)
        co_return;
    _sheetOpen = true;
    QPointer<EducationCourseDetailPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف «"_s + course->title + u"»؟"_s,
        u"درس، فصل‌ها، برنامه‌های مطالعه و سابقه مطالعه و تست مرتبط حذف می‌شوند. کار‌هایی که برای این درس در «برنامه» ساخته‌ای حذف نمی‌شوند."_s,
        u"حذف درس"_s, u"نگه‌دار"_s);
    const bool confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    // Cleared whatever the answer was, so that the page's buttons work again after a refusal.
    self->_sheetOpen = false;
    // The course id is read from self, since this may no longer be valid after the dialog.
    if (confirmed && !self->_education->isClosed())
        self->_education->add(EducationCourseDeleteRequested{self->_courseId});
}

// Looks the course up again when tapped, so the editor opens with the current values and not those
// the head was built from. A saved change comes back as a new state and leads to a rebuild.
QCoro::Task<> EducationCourseDetailPage::edit()
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    if (!course || _sheetOpen)
        co_return;
    _sheetOpen = true;
    QPointer<EducationCourseDetailPage> self(this);
    QCoro::Task<bool> editing = showEducationCourseEditor(this, _education, course);
    co_await std::move(editing);
    if (self)
        self->_sheetOpen = false;
}

// Passes a kind and no item, which opens the editor for a new entry; the agenda cards pass an item
// and no kind.
QCoro::Task<> EducationCourseDetailPage::addAgenda(EducationAgendaKind kind)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    if (!course || _sheetOpen)
        co_return;
    _sheetOpen = true;
    QPointer<EducationCourseDetailPage> self(this);
    QCoro::Task<> editing = showEducationAgendaEditor(this, _education, *course, std::nullopt, kind, _clock);
    co_await std::move(editing);
    if (self)
        self->_sheetOpen = false;
}

// Serves both capture buttons: test chooses the action, and the rest of the path is the same.
QCoro::Task<> EducationCourseDetailPage::runCapture(bool test)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    auto &action = test ? _actions.captureTest : _actions.captureStudy;
    if (!course || !action || _sheetOpen)
        co_return;
    _sheetOpen = true;
    QPointer<EducationCourseDetailPage> self(this);
    // The reference above points into the page, so the copy is what has to last while the capture
    // screen is open.
    auto run = action;
    QCoro::Task<void> running = run(this, *course);
    co_await std::move(running);
    if (!self)
        co_return;
    self->_sheetOpen = false;
    // The screen may have recorded something outside this page's bloc events, so the data is asked
    // for again after it ends, however it ended.
    self->refreshEducation();
}

// Passes the course id and not the course, so unlike the capture actions it needs no lookup first.
QCoro::Task<> EducationCourseDetailPage::openActivity()
{
    if (!_actions.openActivity || _sheetOpen)
        co_return;
    _sheetOpen = true;
    QPointer<EducationCourseDetailPage> self(this);
    auto run = _actions.openActivity;
    QCoro::Task<void> running = run(this, _courseId);
    co_await std::move(running);
    if (!self)
        co_return;
    self->_sheetOpen = false;
    self->refreshEducation();
}

// Starts a review of 10 minutes under the session's own topic. The session's id goes along as the
// one being reviewed, and no plan id is given.
QCoro::Task<> EducationCourseDetailPage::startReview(EducationStudySession session)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    if (!course)
        co_return;
    // A blank topic becomes a review title with the course's name, so the focus session is not
    // left without a topic.
    const QString topic =
        session.topic && !session.topic->trimmed().isEmpty() ? *session.topic : u"مرور "_s + course->title;
    QCoro::Task<> focusing = openFocus(*course, 10, topic, session.id, std::nullopt);
    co_await std::move(focusing);
}

// Takes the length and topic from the plan and passes the plan's id in place of a reviewed
// session.
QCoro::Task<> EducationCourseDetailPage::startPlanStudy(EducationStudyPlan plan)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    if (!course)
        co_return;
    QCoro::Task<> focusing = openFocus(*course, plan.minutesPerSession, plan.title, std::nullopt, plan.id);
    co_await std::move(focusing);
}

// Both starts meet here. The parameters are taken by value, since the coroutine goes on after the
// caller's objects may be gone.
QCoro::Task<> EducationCourseDetailPage::openFocus(EducationCourse course, int minutes, QString topic,
                                                   std::optional<QString> reviewOf, std::optional<QString> planId)
{
    if (!_actions.openFocus || _sheetOpen)
        co_return;
    FocusSetupArguments arguments;
    arguments.sourceType = QString::fromUtf16(EducationFocusLink::sourceType);
    // Course, topic, plan and reviewed session are packed into one source id, which links the
    // focus session back to them.
    arguments.sourceId = EducationFocusLink::encodeSourceId(course.id, topic, planId, reviewOf);
    // A review is labelled with the course alone, while other sessions name the course and then
    // the topic.
    arguments.sourceLabel = reviewOf ? u"مرور • "_s + course.title : course.title + u" • "_s + topic;
    arguments.minutesPerSession = minutes;
    arguments.startImmediately = true;
    _sheetOpen = true;
    QPointer<EducationCourseDetailPage> self(this);
    auto run = _actions.openFocus;
    QCoro::Task<void> running = run(std::move(arguments));
    co_await std::move(running);
    if (!self)
        co_return;
    self->_sheetOpen = false;
    // The focus session may have added study time, so the page asks for fresh data once its screen
    // ends.
    self->refreshEducation();
}

// Pushes the page as a route and finishes when the route's task does. Without a navigator or a
// bloc it does nothing.
QCoro::Task<void> openEducationCourseDetails(QWidget *context, std::shared_ptr<EducationBloc> education,
                                             QString courseId, EducationCourseDetailActions actions,
                                             std::shared_ptr<ClockService> clock)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator || !education)
        co_return;
    QPointer<QWidget> guard(context);
    const QString name = u"/life/education/courses/"_s + courseId;
    // The builder holds its own copies of the arguments, so the page can be made after the
    // caller's values have gone.
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([education, courseId, actions, clock] {
            return static_cast<QWidget *>(new EducationCourseDetailPage(education, courseId, actions, clock));
        }),
        AppPageRouteOptions{.settings = AppRouteSettings{name, {}}});
    QCoro::Task<std::any> pushing = navigator->push(std::move(route));
    co_await std::move(pushing);
    // The refresh goes out just when the widget that opened the page still exists and the bloc is
    // open, as either can end while the page is shown.
    if (guard && !education->isClosed())
        education->add(EducationRefreshRequested{});
}

} // namespace vevuvi
