/*
 * Hosts the education section and shows one view at a time in a stack: loading, failure,
 * onboarding, or the content with its home, courses and progress pages. The education machine's
 * state picks the view in onEducation, which also fills the content pages, while a navigation
 * machine made here picks the destination inside the content. User actions go to the machines as
 * events, and their changed signals lead back to onEducation, onNavigation and onTasks. The
 * content is built once, on the first onboarded state, so the handlers that touch it must cope
 * with it not being there yet. Both the window width and the destination feed refreshLayout, which
 * brings navigation, pages and header into line.
 */
#include "features/education/ui/pages/education_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/domain/education_task_link.h"
#include "features/education/ui/course/education_course_detail_page.h"
#include "features/education/ui/editors/education_course_editor.h"
#include "features/education/ui/education_agenda_editor.h"
#include "features/education/ui/pages/education_agenda_page.h"
#include "features/education/ui/pages/education_courses_page.h"
#include "features/education/ui/pages/education_onboarding_page.h"
#include "features/education/ui/pages/education_progress_page.h"
#include "features/education/ui/workspace/education_course_activity_page.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The page's time as a clock, so that the agenda page and the editor read the time the home does.
class PageClock final : public ClockService {
public:
    // The function must not be empty, because calling an empty std::function throws. The page
    // therefore makes a PageClock only when it has _now, and hands on a null clock otherwise.
    explicit PageClock(std::function<DateTime()> now) : _now(std::move(now)) {}
    DateTime now() const override { return _now(); }
    DateTime utcNow() const override { return _now().toUtc(); }

private:
    std::function<DateTime()> _now;
};

// Pushes the agenda page on the section's machine; completes when it is closed, and the machine
// reads the store again while the section is still shown.
QCoro::Task<void> pushAgendaPage(QPointer<QWidget> context, std::shared_ptr<EducationBloc> education,
                                 std::shared_ptr<ClockService> clock)
{
    // The context is a QPointer, so a page destroyed before the call reads as null and nothing is
    // pushed.
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator)
        co_return;
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder(
            [education, clock] { return static_cast<QWidget *>(new EducationAgendaPage(education, clock)); }),
        AppPageRouteOptions{.settings = AppRouteSettings{u"/life/education/agenda"_s, {}}});
    co_await navigator->push(std::move(route));
    // The page may have been destroyed, or the machine closed, while the agenda was open, so both
    // are checked again after the wait. The by-value parameters live in the coroutine's frame and
    // are still valid here.
    if (context && !education->isClosed())
        education->add(EducationRefreshRequested{});
}

// Decides whether two setups show the same data without walking the lists. The profile is compared
// by id and updatedAt, the lists by whether they share storage. Equal lists built separately count
// as different, which costs one extra refill. The caller keeps a copy of the last setup, so a list
// edited since then has detached to new storage and is noticed.
bool sameSetup(const EducationSetup &a, const EducationSetup &b)
{
    if (a.profile.has_value() != b.profile.has_value())
        return false;
    if (a.profile && (a.profile->id != b.profile->id || !(a.profile->updatedAt == b.profile->updatedAt)))
        return false;
    return a.courses.isSharedWith(b.courses) && a.agendaItems.isSharedWith(b.agendaItems)
           && a.chapters.isSharedWith(b.chapters) && a.studySessions.isSharedWith(b.studySessions)
           && a.testSessions.isSharedWith(b.testSessions) && a.studyPlans.isSharedWith(b.studyPlans);
}

// Centres a child in a column at most 620 wide; the stretches above and below centre it
// vertically. In a holder 1000 wide the margins leave 968, so at least (968 - 620) / 2 = 174 stays
// free on each side of the column.
QWidget *boundedColumn(QWidget *child)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 24, 16, 24);
    auto *inner = new QWidget;
    inner->setMaximumWidth(620);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(child);
    column->addStretch(1);
    row->addWidget(inner, 1, Qt::AlignHCenter);
    return holder;
}

} // namespace

// The page takes over the task machine it is given: it narrows its filter below and closes it in
// the destructor. A task machine that other screens rely on must not be passed in. Both machines
// may be null.
EducationPage::EducationPage(std::shared_ptr<EducationBloc> education, std::shared_ptr<TaskBloc> tasks,
                             EducationHomeActions actions, std::function<DateTime()> now, QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _tasks(std::move(tasks)),
      _navigation(std::make_shared<EducationNavigationBloc>()),
      _actions(std::move(actions)),
      _now(std::move(now))
{
    setObjectName(u"educationPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // QStackedWidget makes its first widget current, so the loading view, added first, shows until
    // onEducation picks a view, and stays when there is no education machine.
    _gate = new QStackedWidget;
    layout->addWidget(new EducationAmbientBackground(_gate));

    _loading = boundedColumn(new EducationLoadingState);
    _gate->addWidget(_loading);

    auto *failure = new QWidget;
    _failureColumn = new QVBoxLayout(failure);
    _failureColumn->setContentsMargins(0, 0, 0, 0);
    _failureColumn->setSpacing(14);
    _failureState = new EducationEmptyState(u"cloud_off_rounded"_s, u"فعلاً نتوانستیم تحصیل را باز کنیم"_s, {});
    _failureColumn->addWidget(_failureState);
    auto *retryButton = new PrimaryButton(u"تلاش دوباره"_s, [this] { retry(); });
    retryButton->setIconName(u"refresh_rounded"_s);
    retryButton->setObjectName(u"educationRetry"_s);
    _failureColumn->addWidget(retryButton);
    _failure = boundedColumn(failure);
    _gate->addWidget(_failure);

    const std::shared_ptr<ClockService> clock = _now ? std::make_shared<PageClock>(_now) : nullptr;
    // A handler given by the caller wins; the default is put in only where none was set. The
    // default holds a QPointer to the page, so it can be called after the page is gone and then
    // passes a null context.
    if (!_actions.editAgenda) {
        _actions.editAgenda = [context = QPointer<QWidget>(this), education = _education,
                               clock](EducationCourse course, std::optional<EducationAgendaItem> item) {
            return showEducationAgendaEditor(context.data(), education, std::move(course), std::move(item),
                                             std::nullopt, clock);
        };
    }
    if (!_actions.openAgenda) {
        _actions.openAgenda = [context = QPointer<QWidget>(this), education = _education, clock] {
            return pushAgendaPage(context, education, clock);
        };
    }
    // This one replaces whatever the caller set, as do the two refresh handlers below, because
    // they must reach this page's own machines.
    _actions.openCourses = [this] { select(EducationDestination::courses); };
    if (!_actions.openCourse)
        _actions.openCourse = [this](const QString &courseId) { openCourse(courseId); };

    // The weak pointer keeps a stored copy of the handler from prolonging the machine's life. Once
    // the machine is destroyed or closed, the call does nothing.
    _actions.refreshEducation = [education = std::weak_ptr<EducationBloc>(_education)] {
        if (auto machine = education.lock(); machine && !machine->isClosed())
            machine->add(EducationRefreshRequested{});
    };
    _actions.refreshTasks = [tasks = std::weak_ptr<TaskBloc>(_tasks)] {
        if (auto machine = tasks.lock(); machine && !machine->isClosed())
            machine->add(TaskExternalRefreshRequested{});
    };

    if (_education)
        connect(_education.get(), &StateMachineBase::changed, this, &EducationPage::onEducation);
    connect(_navigation.get(), &StateMachineBase::changed, this, &EducationPage::onNavigation);
    if (_tasks) {
        connect(_tasks.get(), &StateMachineBase::changed, this, &EducationPage::onTasks);
        // Only tasks carrying the education source tag are asked for, so the machine's lists do
        // not fill with unrelated tasks.
        TaskFilter filter;
        filter.tags = QStringList{QString::fromUtf16(EducationTaskLink::sourceTag)};
        _tasks->add(TaskFilterChanged{filter});
    }
    // The signal reports later changes only, so the state the machine already holds is applied by
    // hand. With _lastSetup still empty, this first pass always counts as a change.
    onEducation();
}

// The navigation machine belongs to this page and the task machine was handed over to it, so both
// are closed. The education machine is left open for its other holders.
EducationPage::~EducationPage()
{
    _navigation->close();
    if (_tasks)
        _tasks->close();
}

EducationDestination EducationPage::destination() const
{
    return _navigation->state().destination;
}

// Stores the services and installs the capture handler at most once. The handler looks up _capture
// when it is called, so services set later take effect without installing it again. After a call
// with nullopt the handler stays in place and answers false.
void EducationPage::setCaptureServices(std::optional<EducationCaptureServices> services)
{
    _capture = std::move(services);
    if (!_capture)
        return;
    if (!_actions.capture) {
        _actions.capture = [page =
                                QPointer<EducationPage>(this)](EducationCourse course, bool test,
                                                               std::optional<QString> chapterId) -> QCoro::Task<bool> {
            if (!page || !page->_capture)
                co_return false;
            // A copy in the coroutine's frame, so that new services set on the page during the
            // flow do not change the one under way.
            EducationCaptureServices capture = *page->_capture;
            // Services without their own way to open focus borrow the page's. The fallback goes
            // into the copy, leaving _capture as it was given.
            if (!capture.openFocus)
                capture.openFocus = page->_actions.openFocus;
            const EducationSetup setup = page->_education->state().setup;
            QCoro::Task<bool> capturing =
                test ? EducationCaptureFlow::captureTest(page.data(), capture, course, setup, chapterId)
                     : EducationCaptureFlow::captureStudy(page.data(), capture, course, setup, chapterId);
            co_return co_await std::move(capturing);
        };
    }
}

// Puts together the handlers for the detail page and for the activity page opened from it. They
// are built anew on each call from the services held at that moment, so a later setCaptureServices
// reaches only courses opened afterwards. Without capture services the session editors and capture
// handlers stay unset, while chapter editing and the task actions are still passed on.
void EducationPage::openCourse(const QString &courseId)
{
    EducationCourseDetailActions actions;
    actions.openFocus = _actions.openFocus;
    actions.makeTasks = _actions.makeCourseTasks;
    actions.createTask = _actions.createTask;
    actions.openTask = _actions.openTaskDetails;
    actions.focusTask = _actions.focusTask;
    EducationActivityServices activity;
    activity.chapters = _chapterServices;
    if (_capture) {
        activity.sessions = EducationSessionEditorServices{_capture->updateStudy, _capture->deleteStudy,
                                                           _capture->updateTest, _capture->deleteTest, _capture->clock};
        activity.clock = _capture->clock;
        EducationCaptureServices capture = *_capture;
        if (!capture.openFocus)
            capture.openFocus = _actions.openFocus;
        std::weak_ptr<EducationBloc> education = _education;
        // Reads the setup when a capture starts, not when the course was opened, so edits made in
        // between are seen. If the machine is gone, the flow gets an empty setup.
        auto setupNow = [education] {
            const std::shared_ptr<EducationBloc> machine = education.lock();
            return machine ? machine->state().setup : EducationSetup{};
        };
        // The detail page's two handlers name no chapter and drop the flow's bool result. The
        // activity page's pair below passes the chapter in and the result back.
        actions.captureStudy = [capture, setupNow](QWidget *context, EducationCourse course) -> QCoro::Task<void> {
            QCoro::Task<bool> capturing =
                EducationCaptureFlow::captureStudy(context, capture, std::move(course), setupNow());
            co_await std::move(capturing);
        };
        actions.captureTest = [capture, setupNow](QWidget *context, EducationCourse course) -> QCoro::Task<void> {
            QCoro::Task<bool> capturing =
                EducationCaptureFlow::captureTest(context, capture, std::move(course), setupNow());
            co_await std::move(capturing);
        };
        activity.captureStudy = [capture, setupNow](QWidget *context, EducationCourse course,
                                                    std::optional<QString> chapter) -> QCoro::Task<bool> {
            QCoro::Task<bool> capturing =
                EducationCaptureFlow::captureStudy(context, capture, std::move(course), setupNow(), std::move(chapter));
            co_return co_await std::move(capturing);
        };
        activity.captureTest = [capture, setupNow](QWidget *context, EducationCourse course,
                                                   std::optional<QString> chapter) -> QCoro::Task<bool> {
            QCoro::Task<bool> capturing =
                EducationCaptureFlow::captureTest(context, capture, std::move(course), setupNow(), std::move(chapter));
            co_return co_await std::move(capturing);
        };
    }
    actions.openActivity = [education = _education, activity](QWidget *context, QString id) -> QCoro::Task<void> {
        QCoro::Task<void> opening = openEducationCourseActivity(context, education, std::move(id), activity);
        co_await std::move(opening);
    };
    std::shared_ptr<ClockService> clock = _now ? std::make_shared<PageClock>(_now) : nullptr;
    spawnReported(openEducationCourseDetails(this, _education, courseId, std::move(actions), std::move(clock)));
}

// Only sends the start event; the views change when the machine's new state comes back through
// onEducation.
void EducationPage::retry()
{
    if (_education && !_education->isClosed())
        _education->add(EducationStarted{});
}

// Turns each state into a message, a view and the data of the pages. The checks run in order:
// loading first, then a failure without onboarding, then onboarding, and content for whatever is
// left.
void EducationPage::onEducation()
{
    if (!_education)
        return;
    const EducationState &state = _education->state();
    // Messages: each new one once, then acknowledged.
    if (state.message != _lastMessage) {
        _lastMessage = state.message;
        if (state.message && !state.message->isEmpty()) {
            SuccessSnackbar::show(*state.message);
            _education->add(EducationMessageDismissed{});
        }
    }
    const std::optional<QString> failure =
        state.failure ? std::optional<QString>(state.failure->message()) : std::nullopt;
    // A state that differs only in its message or other untracked parts stops here, so the pages
    // are not refilled. Failures are compared by text, so a second failure with the same wording
    // is no change by itself.
    const bool changed =
        _lastStatus != state.status || !_lastSetup || !sameSetup(*_lastSetup, state.setup) || _lastFailure != failure;
    if (!changed)
        return;
    _lastStatus = state.status;
    _lastSetup = state.setup;
    _lastFailure = failure;
    if (state.status == EducationViewStatus::initial || state.status == EducationViewStatus::loading) {
        showView(View::loading);
        return;
    }
    // A failure takes over the page only before onboarding. An onboarded user falls through to the
    // content, filled with the setup the state still holds.
    if (state.status == EducationViewStatus::failure && !state.isOnboarded()) {
        _failureMessage = failure.value_or(u"بارگذاری بخش تحصیل انجام نشد."_s);
        auto *fresh =
            new EducationEmptyState(u"cloud_off_rounded"_s, u"فعلاً نتوانستیم تحصیل را باز کنیم"_s, _failureMessage);
        // replaceWidget hands the old layout item back to the caller, who must delete it, and
        // leaves the old widget alive, hence the separate deleteLater.
        delete _failureColumn->replaceWidget(_failureState, fresh);
        _failureState->deleteLater();
        _failureState = fresh;
        showView(View::failure);
        return;
    }
    if (!state.isOnboarded()) {
        // The same onboarding page is kept while loading or failure shows, so its inputs and step
        // are still there when it returns. showView drops it once the content appears.
        if (!_onboarding) {
            _onboarding = new EducationOnboardingPage(_education);
            _gate->addWidget(_onboarding);
        }
        showView(View::onboarding);
        return;
    }
    // Counts the times the content was filled, not the times it was built: buildContent returns at
    // once after its first run.
    ++_gateBuilds;
    buildContent();
    _home->setUp(state.setup, _educationTasks);
    _courses->setUp(state.setup.courses);
    _progress->setUp(state.setup);
    showView(View::content);
}

void EducationPage::onTasks()
{
    if (_tasks)
        setTaskState(_tasks->state());
}

// Keeps the education tasks even when there is no home page yet; onEducation hands them over when
// it fills the content. Later task changes refill the home page alone, with the current setup.
void EducationPage::setTaskState(const TaskState &state)
{
    _educationTasks = education_home::educationTasksOf(state.tasks, state.completedTasks);
    if (_home && _education && _education->state().isOnboarded())
        _home->setUp(_education->state().setup, _educationTasks);
}

void EducationPage::onNavigation()
{
    refreshLayout();
}

// Does not switch the page itself. The navigation machine takes the event, and its change runs
// refreshLayout, so every way of navigating ends in the same place.
void EducationPage::select(EducationDestination destination)
{
    if (!_navigation->isClosed())
        _navigation->add(EducationDestinationSelected{destination});
}

// The onboarding and content widgets are made on demand, so the caller must have created the one
// it asks for.
void EducationPage::showView(View view)
{
    _view = view;
    switch (view) {
    case View::loading:
        _gate->setCurrentWidget(_loading);
        break;
    case View::failure:
        _gate->setCurrentWidget(_failure);
        break;
    case View::onboarding:
        _gate->setCurrentWidget(_onboarding);
        break;
    case View::content:
        _gate->setCurrentWidget(_content);
        // Done after the content is current, so the stack never has to choose a replacement
        // itself. removeWidget does not delete the page, and deleteLater lets any handler of that
        // page still running finish first.
        if (_onboarding) {
            _gate->removeWidget(_onboarding);
            _onboarding->deleteLater();
            _onboarding = nullptr;
        }
        break;
    }
}

void EducationPage::buildContent()
{
    if (_content)
        return;
    const EducationDestinationAction onSelected = [this](EducationDestination d) { select(d); };
    _content = new QWidget;
    _contentColumn = new QVBoxLayout(_content);
    _contentColumn->setContentsMargins(0, 0, 0, 0);
    _contentColumn->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _desktop = new EducationDesktopNavigation(destination(), onSelected);
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 18, 18, 18);
    // The margin faces away from the content: at the reading start.
    if (layoutDirection() == Qt::RightToLeft)
        panelLayout->setContentsMargins(0, 18, 18, 18);
    panelLayout->addWidget(_desktop);
    panel->setObjectName(u"educationDesktopPanel"_s);
    row->addWidget(panel);
    _destinations = new QStackedWidget;
    _destinations->setMaximumWidth(1480);
    _home = new EducationHomePage(_actions, onSelected, _now);
    _courses = new EducationCoursesPage(onSelected);
    _courses->setOnOpenCourse([this](const EducationCourse &course) { openCourse(course.id); });
    _courses->setOnAddCourse([this] { spawnReported(showEducationCourseEditor(this, _education)); });
    _progress = new EducationProgressPage(onSelected, _now);
    _progress->setOnOpenCourse([this](const QString &courseId) {
        if (_actions.openCourse)
            _actions.openCourse(courseId);
    });
    // The order must match the values of EducationDestination, because refreshLayout uses the
    // value as the index in this stack.
    _destinations->addWidget(_home);
    _destinations->addWidget(_courses);
    _destinations->addWidget(_progress);
    row->addWidget(_destinations, 1, Qt::AlignTop | Qt::AlignHCenter);
    _destinations->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With an alignment set, the layout would hold the stack to its size hint. Clearing it lets
    // the stack fill the space it is given, up to its maximum width of 1480.
    row->setAlignment(_destinations, Qt::Alignment());
    _contentColumn->addLayout(row, 1);
    _gate->addWidget(_content);
    // Resizes and navigation before this point did nothing, so the new content catches up with the
    // current width and destination here. This also creates the header.
    refreshLayout();
}

void EducationPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshLayout();
}

void EducationPage::refreshLayout()
{
    if (!_content)
        return;
    const double w = width();
    _expanded = EducationDesignTokens::isDesktop(w);
    // Hides the panel around the navigation, not just the navigation, so that its 18 pixel margins
    // go too.
    _desktop->parentWidget()->setVisible(_expanded);
    _desktop->setDestination(destination());
    const int index = static_cast<int>(destination());
    for (int i = 0; i < _destinations->count(); ++i) {
        QWidget *page = _destinations->widget(i);
        page->setEnabled(i == index);
    }
    _destinations->setCurrentIndex(index);
    // Compact navigation shows exactly when the side panel is hidden, so there is one way to
    // navigate at either width.
    _home->setShowsCompactNavigation(!_expanded);
    _courses->setShowsCompactNavigation(!_expanded);
    _progress->setShowsCompactNavigation(!_expanded);
    // The hidden navigation is kept current as well, so it already marks the right destination
    // when a resize brings it into view.
    for (EducationContentFrame *frame : {_home->frame(), _courses->frame(), _progress->frame()})
        frame->compactNavigation()->setDestination(destination());
    // The pages get the width of this whole page, side panel included, not the narrower space left
    // to them.
    _home->setWindowWidth(w);
    _courses->setWindowWidth(w);
    _progress->setWindowWidth(w);
    refreshHeader();
}

// Runs on every resize, so the header is rebuilt only when its title changes. The title stands for
// the whole look: two destinations with the same title would keep the first one's subtitle and
// icon.
void EducationPage::refreshHeader()
{
    const EducationDestinationLook look = educationDestinationLook(destination());
    if (_header && look.headerTitle == _headerTitle)
        return;
    _headerTitle = look.headerTitle;
    auto *header = new CompactPageAppBar(look.headerTitle, {.subtitle = look.headerSubtitle, .icon = look.headerIcon});
    header->setObjectName(u"educationPageHeader"_s);
    if (_header) {
        delete _contentColumn->replaceWidget(_header, header);
        _header->deleteLater();
    } else {
        _contentColumn->insertWidget(0, header);
    }
    _header = header;
}

} // namespace vevuvi
