#pragma once

#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/capture/education_capture_flow.h"
#include "features/education/ui/editors/education_chapter_editor.h"
#include "features/education/ui/pages/education_home_page.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace vevuvi {

class EducationCoursesPage;
class EducationDesktopNavigation;
class EducationProgressPage;
class TaskBloc;
struct TaskState;

// The education section: its loading and failure views, the onboarding until a profile exists,
// then the home, courses and progress destinations with the desktop panel from 1024 wide, else
// each page's own bar. It owns the destination machine and the education task machine and
// closes both when it goes.
class EducationPage : public QWidget {
    Q_OBJECT

public:
    enum class View { loading, failure, onboarding, content };

    EducationPage(std::shared_ptr<EducationBloc> education, std::shared_ptr<TaskBloc> tasks,
                  EducationHomeActions actions, std::function<DateTime()> now, QWidget *parent = nullptr);
    ~EducationPage() override;

    View view() const noexcept { return _view; }
    // The section's machine, which its pushed pages and editors share.
    const std::shared_ptr<EducationBloc> &education() const noexcept { return _education; }
    bool isExpanded() const noexcept { return _expanded; }
    EducationDestination destination() const;
    const std::shared_ptr<EducationNavigationBloc> &navigation() const noexcept { return _navigation; }
    EducationHomePage *homePage() const noexcept { return _home; }
    EducationCoursesPage *coursesPage() const noexcept { return _courses; }
    EducationProgressPage *progressPage() const noexcept { return _progress; }
    EducationDesktopNavigation *desktopNavigation() const noexcept { return _desktop; }
    QWidget *onboardingPage() const noexcept { return _onboarding; }
    QString failureMessage() const { return _failureMessage; }
    QString headerTitle() const { return _headerTitle; }
    // Takes the education tasks of a task state (what the page's task machine reports).
    void setTaskState(const TaskState &state);
    // The failure view's "تلاش دوباره".
    void retry();
    // Pushes the course's page on the section's machine.
    void openCourse(const QString &courseId);
    // The chapter use cases the course pages call.
    void setChapterServices(EducationChapterServices services) { _chapterServices = std::move(services); }
    // What the captures of the course pages record through; without it they offer none.
    // Before the content is first built.
    void setCaptureServices(std::optional<EducationCaptureServices> services);
    // How many times the gate has built its content.
    int gateBuilds() const noexcept { return _gateBuilds; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onEducation();
    void onTasks();
    void onNavigation();
    void showView(View view);
    void buildContent();
    void refreshLayout();
    void refreshHeader();
    void select(EducationDestination destination);

    std::shared_ptr<EducationBloc> _education;
    std::shared_ptr<TaskBloc> _tasks;
    std::shared_ptr<EducationNavigationBloc> _navigation;
    EducationHomeActions _actions;
    EducationChapterServices _chapterServices;
    std::optional<EducationCaptureServices> _capture;
    std::function<DateTime()> _now;
    View _view = View::loading;
    bool _expanded = false;
    int _gateBuilds = 0;
    // What the gate last built from.
    std::optional<EducationViewStatus> _lastStatus;
    std::optional<EducationSetup> _lastSetup;
    std::optional<QString> _lastFailure;
    std::optional<QString> _lastMessage;
    QList<Task> _educationTasks;
    QString _failureMessage;
    QString _headerTitle;

    QStackedWidget *_gate;
    QWidget *_loading;
    QWidget *_failure;
    class EducationEmptyState *_failureState = nullptr;
    QVBoxLayout *_failureColumn = nullptr;
    QWidget *_onboarding = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_contentColumn = nullptr;
    QWidget *_header = nullptr;
    EducationDesktopNavigation *_desktop = nullptr;
    QStackedWidget *_destinations = nullptr;
    EducationHomePage *_home = nullptr;
    EducationCoursesPage *_courses = nullptr;
    EducationProgressPage *_progress = nullptr;
};

} // namespace vevuvi
