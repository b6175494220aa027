#pragma once

#include "core/shared/message_number.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

class CloudBackupRepository;

// The account's server snapshots: loads the list, and runs one create, delete or restore at a
// time; a restore then starts a sync pass so the restored data reaches this device.
class CloudBackupBloc final : public CloudBackupBlocPort {
    Q_OBJECT

public:
    static inline const QString actionFailedMessage = QStringLiteral("انجام عملیات پشتیبان ابری ممکن نشد.");
    static const QString createdMessage;
    static const QString deletedMessage;
    static const QString restoredMessage;

    // `startSync` starts a sync pass without waiting for it.
    CloudBackupBloc(std::shared_ptr<CloudBackupRepository> repository, std::function<void()> startSync);
    ~CloudBackupBloc() override;

    void add(CloudBackupBlocEvent event) override;

    // The Persian text of a failure.
    static QString messageOf(std::exception_ptr error);

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(CloudBackupState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        CloudBackupBlocPort::emitState(std::move(next));
    }

    QCoro::Task<void> load();
    QCoro::Task<void> runAction(CloudBackupAction action, QString successText, std::optional<QString> backupId,
                                bool syncAfter);

    std::shared_ptr<CloudBackupRepository> _repository;
    std::function<void()> _startSync;
    // Cleared when the machine goes, so an answer arriving later changes nothing.
    std::shared_ptr<CloudBackupBloc *> _self;
};

} // namespace vevuvi
