#pragma once

#include "core/design_system/layout/app_breakpoints.h"
#include "core/errors/failure.h"
#include "core/shared/broadcast.h"
#include "core/shell_contracts/today_sections.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/dashboard/ui/today_action_section.h"
#include "features/dashboard/ui/today_schedule_section.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/stories/domain/vevuvi_story_feed.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AccountAvatarCubitPort;
class AllTasksHolder;
class AppUpdateController;
class AppPullToRefresh;
class ClockService;
class DashboardBloc;
class DashboardPremiumHeader;
class EnergyBloc;
class FocusBloc;
class FocusQuickStartCard;
class HabitBloc;
class MorningCheckInCard;
class NightlyReviewCard;
class StoryRepository;
class TaskBloc;
class TodayActionSection;
class TodayCapabilitiesSection;
class TodayScheduleSection;
class WindowLifecycle;

// The Today tab: the header, the focus and check-in cards, the day's actions and schedule,
// the evening review and the sections the features added to Today's list (shared life,
// travel, the summaries), in one scrolling page laid out by its width. It starts the machines it shows and refreshes
// the dashboard on a pull, after a check-in and when the energy machine records one.
class DashboardPage final : public QWidget {
    Q_OBJECT

public:
    // What the page takes from the container.
    struct Services {
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<WindowLifecycle> lifecycle;
        std::shared_ptr<StoryRepository> storyRepository;
        // Opens the story viewer over the page's window; no viewer without one.
        std::function<QCoro::Task<void>(QWidget *context, VevuviStoryFeed feed,
                                        std::shared_ptr<StoryRepository> repository, QString platform, int buildNumber,
                                        int startIndex)>
            openStoryViewer;
        std::shared_ptr<AppUpdateController> appUpdates;
        // Every task of the store, for the actions and the schedule.
        std::shared_ptr<AllTasksHolder> tasks;
        // Where the sections' data comes from; may be null.
        ServiceLocator *container = nullptr;
        // Today's sections; none without.
        std::shared_ptr<TodaySections> sections;
    };

    enum class View { loading, failure, recovery, content };

    DashboardPage(DashboardPageInputs inputs, Services services, QWidget *parent = nullptr);
    ~DashboardPage() override;

    // The shell's new inputs: a section whose feature was turned on starts, one turned off lets
    // go of what it started; the first pass does not run again.
    void setInputs(DashboardPageInputs inputs);
    const DashboardPageInputs &inputs() const noexcept { return _inputs; }

    View view() const noexcept { return _view; }
    // From the page's own width.
    AppWindowClass windowClass() const;
    bool isWideLayout() const;
    bool isEvening() const;

    DashboardPremiumHeader *header() const noexcept { return _header; }
    FocusQuickStartCard *focusCard() const noexcept { return _focusCard; }
    MorningCheckInCard *checkInCard() const noexcept { return _checkInCard; }
    NightlyReviewCard *nightlyCard() const noexcept { return _nightlyCard; }
    TodayCapabilitiesSection *capabilities() const noexcept { return _capabilities; }
    // Kept across layout changes.
    TodayActionSection *actionSection() const noexcept { return _actionSection; }
    TodayScheduleSection *scheduleSection() const noexcept { return _scheduleSection; }
    // The three columns of the wide body (null in one column): actions, schedule, the side.
    QWidget *actionsColumn() const noexcept { return _actionsColumn; }
    QWidget *scheduleColumn() const noexcept { return _scheduleColumn; }
    QWidget *sideColumn() const noexcept { return _sideColumn; }
    // The stretch of the actions and schedule columns in the wide body.
    std::pair<int, int> columnStretch() const;
    // The body's sections in their order, by object name.
    QStringList bodyOrder() const;
    QWidget *stateView() const noexcept { return _stateView; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }
    // Whether the page keeps something the start of the section `id` made.
    bool hasStarted(const QString &id) const;

    // Awaits the check-in page, then refreshes the dashboard while the page is still there.
    QCoro::Task<void> openMorningCheckIn();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Machines;

    void startMachines();
    // Starts the shown sections, or with `before`, those shown now but not then.
    void startSections(const QStringList *before);
    TodayContext todayContext(const TodaySection &section) const;
    std::vector<QWidget *> buildSlot(TodaySlot slot) const;
    void onDashboardChanged();
    void onEnergyChanged();
    void onFocusChanged();
    // What a machine's last state told: its message number and whether it was saving.
    struct SaveWatch {
        quint64 messageNumber = 0;
        bool saving = false;
    };
    // A tick or step that could not be saved says why here too, once for each message number.
    static void reportFailedSave(SaveWatch &watch, const QString &feedbackKey, quint64 messageNumber, bool saving,
                                 const std::optional<Failure> &failure);
    void render(bool force = false);
    QString buildSignature() const;
    void buildContent(QVBoxLayout *list);
    QWidget *buildBody();
    QWidget *buildCapabilities(bool wide);
    QWidget *buildHeader();
    void refreshHeader();
    void refresh();
    void started();
    std::optional<MorningCheckIn> shownCheckIn() const;
    QWidget *anchored(const QString &anchorId, QWidget *child) const;
    TodayActionSection *actions();
    TodayScheduleSection *schedule();

    DashboardPageInputs _inputs;
    Services _services;
    std::unique_ptr<Machines> _m;
    bool _firstPassDone = false;
    // What each started section's start made, by feature and id.
    std::map<std::pair<QString, QString>, std::shared_ptr<void>> _started;
    View _view = View::loading;
    QString _signature;
    // A render asked for while the page lay covered in a shown window; it runs when shown.
    std::optional<bool> _deferredRender;
    std::optional<QString> _lastCheckInId;
    bool _energySaving = false;
    bool _focusShown = false;
    SaveWatch _taskWatch;
    SaveWatch _habitWatch;
    QVBoxLayout *_root;
    QWidget *_stateView = nullptr;
    QScrollArea *_scroll = nullptr;
    AppPullToRefresh *_pull = nullptr;
    DashboardPremiumHeader *_header = nullptr;
    FocusQuickStartCard *_focusCard = nullptr;
    MorningCheckInCard *_checkInCard = nullptr;
    NightlyReviewCard *_nightlyCard = nullptr;
    TodayCapabilitiesSection *_capabilities = nullptr;
    QWidget *_body = nullptr;
    QWidget *_actionsColumn = nullptr;
    QWidget *_scheduleColumn = nullptr;
    QWidget *_sideColumn = nullptr;
    QBoxLayout *_columns = nullptr;
    QPointer<TodayActionSection> _actionSection;
    QPointer<TodayScheduleSection> _scheduleSection;
};

} // namespace vevuvi
