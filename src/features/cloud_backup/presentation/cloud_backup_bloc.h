#pragma once

#include "core/shared/message_number.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"

namespace vevuvi {

// The account's cloud backups while this build has no backup service: a load ends ready with
// no backups and none to be made, and every action ends with the failure message.
class CloudBackupBloc final : public CloudBackupBlocPort {
    Q_OBJECT

public:
    static inline const QString actionFailedMessage = QStringLiteral("انجام عملیات پشتیبان ابری ممکن نشد.");

    void add(CloudBackupBlocEvent event) override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(CloudBackupState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        CloudBackupBlocPort::emitState(std::move(next));
    }

    void load();
    void act(CloudBackupAction action, std::optional<QString> backupId);
};

} // namespace vevuvi
