#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class ClockService;
class Timer;
class TimerSource;

// The pill's tone: its accent colour, a spinner for loading, and whether it is announced
// (every tone but online).
enum class AppDynamicIslandTone { info, success, warning, error, loading, online, offline };

constexpr auto enumNameTable(AppDynamicIslandTone)
{
    return enumNames(u"info", u"success", u"warning", u"error", u"loading", u"online", u"offline");
}

// One message of the pill, or the persistent status.
struct AppFeedbackItem {
    QString message;
    QString icon;
    AppDynamicIslandTone tone = AppDynamicIslandTone::info;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    std::optional<QString> feedbackKey;
    bool busy = false;
    // Shown whole on as many lines as it needs instead of cut to one.
    bool wraps = false;

    // Key (empty when none), "|", message, "|", the tone's name.
    QString identity() const;
};

struct AppFeedbackShowOptions {
    // Default: the rounded info-outline icon.
    std::optional<QString> icon;
    // Default: inferred from the message and the icon.
    std::optional<AppDynamicIslandTone> tone;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    // Default 2200 ms (2400 for AppFloatingFeedback). Zero keeps the message until it is
    // dismissed or replaced.
    std::optional<std::chrono::milliseconds> duration;
    std::optional<QString> feedbackKey;
    std::chrono::milliseconds dedupeWindow{0};
    // The number of a screen's one-shot message (its state's message number): a number the
    // key has not carried before shows even while the same text is up or inside the window,
    // so a second failure is told as the first was. Needs a key.
    std::optional<quint64> messageNumber;
    // A text that must be read whole: the pill grows to as many lines as it needs instead of
    // cutting it to one.
    bool wraps = false;
};

// Which message the pill shows, what it shows when none is up, and when a message goes.
// One message at a time: a new one replaces the one shown.
class AppFeedbackController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds morphLength{420};
    static inline const QString persistentKey = QStringLiteral("connectivity-persistent");

    AppFeedbackController(std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                          QObject *parent = nullptr);
    ~AppFeedbackController() override;

    void show(const QString &message, AppFeedbackShowOptions options = {});
    // Removes the current message; with a key, only when the message carries it.
    void dismiss(const std::optional<QString> &feedbackKey = std::nullopt);
    // The status shown while no message is up.
    void setPersistent(const QString &icon, const QString &message, bool busy, AppDynamicIslandTone tone);

    const std::optional<AppFeedbackItem> &currentItem() const noexcept { return _current; }
    const AppFeedbackItem &persistentItem() const noexcept { return _persistent; }
    // The current message, else the persistent status.
    const AppFeedbackItem &visibleItem() const noexcept { return _current ? *_current : _persistent; }

Q_SIGNALS:
    // After every visible change.
    void changed();

private:
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    std::optional<AppFeedbackItem> _current;
    AppFeedbackItem _persistent;
    std::unique_ptr<Timer> _hideTimer;
    QHash<QString, DateTime> _lastShownByKey;
    QHash<QString, quint64> _lastNumberByKey;
};

// The one way to tell the user about success, warnings and errors: the process's feedback
// controller behind static calls.
class AppFeedback {
public:
    AppFeedback() = delete;

    static void show(const QString &message, AppFeedbackShowOptions options = {});
    static void dismiss(const std::optional<QString> &feedbackKey = std::nullopt);
    static AppDynamicIslandTone inferTone(const QString &message, const QString &icon);

    // The controller, made on first use on the system clock and Qt timers.
    static const std::shared_ptr<AppFeedbackController> &controller();
    // Replaces it (tests); null makes a fresh default one on the next use.
    static void setController(std::shared_ptr<AppFeedbackController> controller);
};

// What a snack-bar style call asks for.
struct SnackBarRequest {
    QString text;
    // Used when `text` is empty: shown as plain text.
    QString richText;
    std::chrono::milliseconds duration{4000};
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    // The screen's message number; a new one shows the text again (AppFeedbackShowOptions).
    std::optional<quint64> messageNumber;
    // A text that must be read whole: the pill grows to as many lines as it needs instead of
    // cutting it to one.
    bool wraps = false;
};

// Snack-bar style calls turned into pill messages.
class AppFeedbackMessenger {
public:
    static AppFeedbackMessenger of(const QWidget *context);

    void showSnackBar(const SnackBarRequest &request) const;
    void hideCurrentSnackBar() const;
};

// AppFeedback.show with an explicit icon and 2400 ms by default.
class AppFloatingFeedback {
public:
    AppFloatingFeedback() = delete;

    static void show(const QString &icon, const QString &message, AppFeedbackShowOptions options = {});
    // Removes the offline notice ("connectivity-offline") and nothing else.
    static void dismiss();
};

class SuccessSnackbar {
public:
    SuccessSnackbar() = delete;

    static void show(const QString &message);
};

} // namespace vevuvi
