#pragma once

#include "core/shared/broadcast.h"
#include "features/stories/domain/vevuvi_story_feed.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace vevuvi {

class AppIconButton;
class AppText;
class ClockService;
class DateTime;
class StoryRepository;
class VevuviUserAvatar;
class WindowLifecycle;

// "امروز، " + the Jalali day (ASCII digits) + " " + the Jalali month's name.
QString todayDateLine(const DateTime &localNow);
// The Jalali month's name; empty outside 1 … 12.
QString jalaliMonthName(int month);
// The message of the day for a Gregorian date: the same all day, another at midnight.
int messageOfDayIndex(int year, int month, int day);
QString messageOfDay(int year, int month, int day);
// The first character of each of the first two words, "?" for no word.
QString avatarInitials(const QString &displayName);

// Opens the story viewer for a feed from its start index; completes when the viewer closes.
using StoryViewerOpener =
    std::function<QCoro::Task<void>(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository, QString platform,
                                    int buildNumber, int startIndex)>;

// The first row of the today page: the avatar, the story entry while the server has stories,
// today's date and message, the settings shortcut and the help button.
class DashboardPremiumHeader final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString displayName;
        std::optional<QByteArray> avatarBytes;
        bool isAvatarLoading = false;
        std::function<void()> onOpenProfile;
        // No help button without one.
        std::function<void()> onOpenHelp;
        std::function<void()> onOpenAccountSettings;
        // Without one no story entry is shown and nothing is requested.
        std::shared_ptr<StoryRepository> storyRepository;
        int appBuildNumber = 1;
        // The platform the stories are asked for.
        QString platform;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<WindowLifecycle> lifecycle;
        StoryViewerOpener openStoryViewer;
    };

    explicit DashboardPremiumHeader(Inputs inputs, QWidget *parent = nullptr);
    ~DashboardPremiumHeader() override;

    // The page rebuilt the header: the feed loads again when the repository is another object.
    void setInputs(Inputs inputs);

    const std::optional<VevuviStoryFeed> &feed() const noexcept { return _feed; }
    bool isLoadingStories() const noexcept { return _loadingStories; }
    // The story entry, null while no story is offered.
    QWidget *storyEntry() const noexcept { return _storyEntry; }
    // Whether the story entry has a viewer to open.
    bool opensStoryViewer() const { return bool(_inputs.openStoryViewer); }
    VevuviUserAvatar *avatar() const noexcept { return _avatar; }
    QWidget *avatarTarget() const noexcept { return _avatarTarget; }
    AppText *dateText() const noexcept { return _date; }
    AppText *messageText() const noexcept { return _message; }
    AppIconButton *settingsButton() const noexcept { return _settings; }
    AppIconButton *helpButton() const noexcept { return _help; }

    QCoro::Task<void> loadStories();
    QCoro::Task<void> openStories();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyInputs();
    void refreshStoryEntry();

    Inputs _inputs;
    std::optional<VevuviStoryFeed> _feed;
    bool _loadingStories = false;
    bool _started = false;
    Subscription _lifecycle;
    QHBoxLayout *_row;
    QWidget *_avatarTarget;
    VevuviUserAvatar *_avatar;
    QWidget *_storySlot;
    QWidget *_storyEntry = nullptr;
    AppText *_date;
    AppText *_message;
    AppIconButton *_settings;
    AppIconButton *_help = nullptr;
};

} // namespace vevuvi
