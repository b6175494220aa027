#pragma once

#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/education_look.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/tasks/presentation/models/task_list_modes.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppIconButton;
class ClockService;
class EducationContentFrame;
class EducationCourseTaskSection;
class TaskBloc;

// What the course page opens beyond itself; an empty action hides its button.
struct EducationCourseDetailActions {
    // "/focus" with a study's arguments; completes when the focus screens are closed.
    std::function<QCoro::Task<void>(FocusSetupArguments arguments)> openFocus;
    // The capture of a free study or of a test of the course.
    std::function<QCoro::Task<void>(QWidget *context, EducationCourse course)> captureStudy;
    std::function<QCoro::Task<void>(QWidget *context, EducationCourse course)> captureTest;
    // The course's activity with its chapters.
    std::function<QCoro::Task<void>(QWidget *context, QString courseId)> openActivity;
    // A new task machine for the page's course tasks; none hides the task section.
    std::function<std::shared_ptr<TaskBloc>()> makeTasks;
    // "/tasks/new", the task's details and "/focus" on a task; each completes when closed.
    std::function<QCoro::Task<void>(TaskEditorPrefill prefill)> createTask;
    std::function<QCoro::Task<void>(QString taskId)> openTask;
    std::function<QCoro::Task<void>(QString taskId)> focusTask;
};

// One course: its head with the edit, delete, study and test actions, progress, studies, plan,
// due reviews, agenda and what the course is. It owns no data: it rebuilds from each state of
// the section's machine, and closes itself when its own course's deletion succeeds.
class EducationCourseDetailPage final : public QWidget {
    Q_OBJECT

public:
    EducationCourseDetailPage(std::shared_ptr<EducationBloc> education, QString courseId,
                              EducationCourseDetailActions actions = {}, std::shared_ptr<ClockService> clock = nullptr,
                              QWidget *parent = nullptr);
    ~EducationCourseDetailPage() override;

    const QString &courseId() const noexcept { return _courseId; }
    bool showsNotFound() const noexcept { return _notFound; }
    // Before the section's machine has loaded once: its loading view.
    bool showsLoading() const noexcept { return _loading; }
    // The section names shown, top to bottom ("hero", "progress", "study", "plan", "reviews",
    // "agenda", "identity").
    QStringList sections() const { return _sections; }
    QString progressSubtitle() const { return _progressSubtitle; }
    QStringList studyMetrics() const { return _metrics; }
    QString planHint() const { return _planHint; }
    // The agenda items listed, in order, and how many of their cards are built: the first
    // `agendaRowsPerStep`, then more as the page is scrolled near the end of the built ones.
    static constexpr int agendaRowsPerStep = 6;
    // How far below the view's bottom the built cards reach.
    static constexpr int agendaReach = 600;
    QStringList agendaIds() const { return _agendaIds; }
    int builtAgendaRows() const noexcept { return int(_agendaBuilt); }
    // Builds the next agenda cards (what scrolling near them does).
    void buildMoreAgenda();
    // The sections (of `sections()`) whose widgets are not built yet: those below the first
    // ones wait until the end of what is built comes within reach of the shown view.
    QStringList pendingSections() const;
    QStringList reviewIds() const { return _reviewIds; }
    QString headLine() const { return _headLine; }
    AppIconButton *deleteButton() const noexcept { return _delete; }
    AppIconButton *editButton() const noexcept { return _edit; }
    EducationCourseTaskSection *taskSection() const noexcept { return _taskSection; }
    const std::shared_ptr<TaskBloc> &tasks() const noexcept { return _tasks; }
    void setWindowWidth(double width);

    QCoro::Task<> confirmDelete();
    QCoro::Task<> edit();
    QCoro::Task<> addAgenda(EducationAgendaKind kind);
    QCoro::Task<> startReview(EducationStudySession session);
    QCoro::Task<> startPlanStudy(EducationStudyPlan plan);
    // The plan builder for a new plan, or for `plan`.
    QCoro::Task<> buildStudyPlan(std::optional<EducationStudyPlan> plan);
    // The progress card's tap.
    QCoro::Task<> openActivityPage() { return openActivity(); }

    // Texts and rules of the page.
    // "<m> د", "<h> س", "<h> س <r> د" of whole minutes of `seconds`.
    static QString durationText(qint64 seconds);
    // Saturday 00:00 local of the week of `now`.
    static DateTime weekStart(const DateTime &now);
    // The course's exams not before now, the earliest.
    static std::optional<EducationAgendaItem> nearestExam(const QList<EducationAgendaItem> &agenda,
                                                          const DateTime &now);
    // Completed assignments always, others with a next occurrence; open first, each by its next
    // occurrence (else its time).
    static QList<EducationAgendaItem> listedAgenda(const QList<EducationAgendaItem> &agenda, const DateTime &now);
    struct TrackTexts {
        QString track;
        QString instructorLabel;
        QString missingInstructor;
    };
    static TrackTexts trackTexts(EducationTrack track);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onState();
    void rebuild();
    // Forgets the parts of the last build.
    void resetBuilt();
    // Puts the page's body in place of the last one.
    void placeBody(QWidget *body);
    QWidget *buildNotFound();
    // The course's scrolled sections: the first ones built now, the rest as the view nears them.
    void buildCourseContent(const EducationCourse &course, const EducationSetup &setup);
    EducationCourseTaskSection *buildTaskSection(const EducationCourse &course);
    void watchScroll();
    QWidget *buildHero(const EducationCourse &course, const EducationProfile &profile);
    QWidget *buildProgress(const EducationCourse &course, const EducationSetup &setup);
    QWidget *buildStudy(const EducationCourse &course, const EducationSetup &setup, const DateTime &now);
    QWidget *buildPlan(const EducationCourse &course, const EducationSetup &setup, const DateTime &now);
    QWidget *buildReviews(const EducationCourse &course, const QList<EducationStudySession> &due);
    QWidget *buildAgenda(const EducationCourse &course, const EducationSetup &setup, const DateTime &now);
    QWidget *buildIdentity(const EducationCourse &course, const EducationProfile &profile);
    QWidget *agendaCard(const EducationCourse &course, const EducationAgendaItem &item, const DateTime &at);
    // The metrics, hint and ids of the sections below the first ones, before their widgets.
    void prepareSections(const EducationCourse &course, const EducationSetup &setup, const DateTime &at);
    void buildNextSection();
    void buildNearView();
    void scheduleViewCheck();
    QCoro::Task<> openFocus(EducationCourse course, int minutes, QString topic, std::optional<QString> reviewOf,
                            std::optional<QString> planId);
    QCoro::Task<> runCapture(bool test);
    QCoro::Task<> openActivity();
    QCoro::Task<> addCourseTask();
    QCoro::Task<> openCourseTask(QString taskId);
    QCoro::Task<> focusCourseTask(QString taskId);
    // Waits for a task screen, then reloads the page's tasks.
    QCoro::Task<> afterTaskScreen(QCoro::Task<void> screen);
    void refreshEducation();
    void closePage();
    DateTime now() const;
    bool isDeleting() const;

    std::shared_ptr<EducationBloc> _education;
    QString _courseId;
    EducationCourseDetailActions _actions;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TaskBloc> _tasks;
    EducationCourseTaskSection *_taskSection = nullptr;
    bool _notFound = false;
    bool _loading = false;
    bool _closing = false;
    bool _sheetOpen = false;
    double _windowWidth = 0;
    std::optional<EducationMutationStatus> _seenStatus;
    std::optional<QString> _seenTarget;
    // What the page last built from.
    std::optional<EducationSetup> _builtFrom;
    bool _builtDeleting = false;

    QVBoxLayout *_layout = nullptr;
    QWidget *_body = nullptr;
    EducationContentFrame *_frame = nullptr;
    AppIconButton *_delete = nullptr;
    AppIconButton *_edit = nullptr;
    QStringList _sections;
    QString _progressSubtitle;
    QStringList _metrics;
    QString _planHint;
    QStringList _agendaIds;
    QList<EducationAgendaItem> _agendaListed;
    qsizetype _agendaBuilt = 0;
    std::optional<EducationCourse> _agendaCourse;
    DateTime _agendaAt;
    QVBoxLayout *_agendaRows = nullptr;
    bool _viewCheckPosted = false;
    struct PendingSection {
        QString place;
        int delayMs = 0;
        std::function<QWidget *()> build;
    };
    QList<PendingSection> _pendingSections;
    QVBoxLayout *_column = nullptr;
    QWidget *_lastSection = nullptr;
    // The offset a rebuild restores once the new column is tall enough.
    std::optional<int> _scrollTarget;
    QStringList _reviewIds;
    QString _headLine;
    EducationGlidingBars _bars;
};

// Pushes the course page of `courseId` over `context`'s navigator under
// "/life/education/courses/<id>"; completes when it is closed, then refreshes the machine.
QCoro::Task<void> openEducationCourseDetails(QWidget *context, std::shared_ptr<EducationBloc> education,
                                             QString courseId, EducationCourseDetailActions actions = {},
                                             std::shared_ptr<ClockService> clock = nullptr);

} // namespace vevuvi
