#pragma once

#include "features/files/domain/remote_file.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QProgressBar;

namespace vevuvi {

class AppAsyncStateSwitcher;
class AppDeferredBusyIndicator;
class AppIconButton;
class AppSwitch;
class AppText;
class FileStorageBlocPort;

// The sheet's content: the quota, the deleted-files switch and the files with their soft
// delete and restore, drawn from the machine's state.
class FileStorageSheetView final : public QWidget {
    Q_OBJECT

public:
    explicit FileStorageSheetView(std::shared_ptr<FileStorageBlocPort> files, QWidget *parent = nullptr);
    ~FileStorageSheetView() override;

    // Megabytes and kilobytes with one decimal, ASCII digits.
    static QString megabytes(qint64 bytes);
    static QString kilobytes(qint64 bytes);
    static QString iconFor(const QString &contentType);
    // "loading", "error", "empty" or "content".
    QString bodyStateKey() const;
    QString quotaText() const;
    double barFraction() const;
    AppIconButton *refreshButton() const noexcept { return _refresh; }
    AppIconButton *closeButton() const noexcept { return _close; }
    AppSwitch *deletedSwitch() const noexcept { return _deleted; }
    // A file row's action: the restore or soft-delete button, or null while it is busy.
    AppIconButton *actionButtonFor(const QString &fileId) const;
    // The soft delete's confirmation; sends the delete on yes only while the sheet is shown.
    QCoro::Task<void> confirmDelete(RemoteFile file);

private:
    void render();
    QWidget *buildBody(const QString &key);

    std::shared_ptr<FileStorageBlocPort> _files;
    AppText *_quota;
    QProgressBar *_bar;
    QWidget *_quotaBox;
    AppIconButton *_refresh;
    AppIconButton *_close = nullptr;
    AppDeferredBusyIndicator *_busy;
    AppSwitch *_deleted;
    AppText *_deletedSubtitle;
    AppAsyncStateSwitcher *_body;
    QString _bodyKey;
    std::optional<QString> _lastMessage;
};

// The account's private files in a sheet over `context`.
class FileStorageSheet {
public:
    FileStorageSheet() = delete;

    static QCoro::Task<void> show(QWidget *context, std::shared_ptr<FileStorageBlocPort> files);
};

} // namespace vevuvi
