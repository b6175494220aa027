#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace vevuvi {

class AppBloc;
class ClockService;
class PrivacyManager;

// The tip of a start-up page created at `localNow`: (microseconds since the epoch + day of
// the month) mod 6.
int startupTipIndex(qint64 microsecondsSinceEpoch, int dayOfMonth);
QString startupTip(int index);

// Shown while the application starts: title, line, progress and (optionally) a tip chosen once.
class StartupPage final : public QWidget {
    Q_OBJECT

public:
    StartupPage(const ClockService &clock, bool showTip, QWidget *parent = nullptr);
    int tipIndex() const noexcept { return _tipIndex; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _tipIndex;
};

// Shown when start-up failed; the retry runs `onRetry`, or asks the app status machine to
// resolve again.
class FailurePage final : public QWidget {
    Q_OBJECT

public:
    FailurePage(std::optional<QString> message, std::function<void()> onRetry, std::shared_ptr<AppBloc> bloc,
                QWidget *parent = nullptr);
    QPushButton *retryButton() const noexcept { return _retry; }
    QString message() const;

private:
    QLabel *_message;
    QPushButton *_retry;
};

// The lock screen; its button asks the app status machine to unlock.
class LockedPage final : public QWidget {
    Q_OBJECT

public:
    LockedPage(bool isUnlocking, std::optional<QString> message, std::function<void()> onUnlock,
               QWidget *parent = nullptr);
    QPushButton *unlockButton() const noexcept { return _button; }

private:
    QPushButton *_button;
};

// Stacks an opaque cover over its child while privacy mode is on and the window is out of the
// foreground.
class PrivacyBoundary final : public QWidget {
    Q_OBJECT

public:
    PrivacyBoundary(std::shared_ptr<PrivacyManager> manager, QWidget *child, QWidget *parent = nullptr);
    bool isCovered() const;
    QWidget *cover() const noexcept { return _cover; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    std::shared_ptr<PrivacyManager> _manager;
    QWidget *_child;
    QWidget *_cover;
};

} // namespace vevuvi
