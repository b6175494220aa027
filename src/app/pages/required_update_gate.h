#pragma once

#include "core/shared/broadcast.h"
#include "features/app_updates/domain/app_update_info.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppButton;
class AppText;
class AppUpdateController;
class AppUpdateDownloadButtons;
struct RequiredAppUpdate;

// Fills the window while an update must be installed: what the answer says and a recheck.
// It cannot be closed.
class RequiredUpdateScreen final : public QWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString recheckLabel;
    static const QString checkingLabel;
    static const QString closingNote;
    static const QString stillPendingMessage;
    static const QString clearedMessage;
    static const QString recheckFailedMessage;
    static constexpr int maxReleaseNotes = 4;

    explicit RequiredUpdateScreen(std::shared_ptr<AppUpdateController> controller, QWidget *parent = nullptr);

    // The forced message of the answer, or the standard one for its version label.
    static QString messageFor(const RequiredAppUpdate &update);
    // Shows the answer and the checking flag as they stand.
    void refresh();
    QString message() const;
    QStringList notes() const;
    AppButton *recheckButton() const noexcept { return _recheck; }
    AppUpdateDownloadButtons *downloadButtons() const noexcept { return _download; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void recheck();

    std::shared_ptr<AppUpdateController> _controller;
    AppText *_message;
    QWidget *_notesBox;
    AppText *_notesTitle;
    QList<AppText *> _notes;
    AppButton *_recheck;
    QWidget *_downloadSlot;
    AppUpdateDownloadButtons *_download = nullptr;
    std::optional<AppUpdateInfo> _downloadFor;
};

// Shows its child and, while the controller knows of a required update, the required-update
// screen over it. The child stays in place underneath (its state kept) and takes no input.
class RequiredUpdateGate final : public QWidget {
    Q_OBJECT

public:
    // Without a controller the child shows unchanged.
    RequiredUpdateGate(std::shared_ptr<AppUpdateController> controller, QWidget *child, QWidget *parent = nullptr);
    ~RequiredUpdateGate() override;

    bool isBlocking() const;
    QWidget *child() const noexcept { return _child; }
    RequiredUpdateScreen *screen() const noexcept { return _screen; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refresh();

    std::shared_ptr<AppUpdateController> _controller;
    QPointer<QWidget> _child;
    RequiredUpdateScreen *_screen = nullptr;
    Subscription _subscription;
};

} // namespace vevuvi
