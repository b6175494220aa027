/*
 * Defines what the cloud backup screen and its state machine exchange: events go in, and whole
 * CloudBackupState values come out. The loading status and the progress of an action are separate
 * fields, since a list can stay ready while an action runs on it.
 */
#pragma once

#include "core/shared/machine_port.h"
#include "features/cloud_backup/domain/cloud_backup.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

enum class CloudBackupStatus { initial, loading, ready, failure };
enum class CloudBackupAction { create, remove, restore };

struct CloudBackupState {
    CloudBackupStatus status = CloudBackupStatus::initial;
    QList<CloudBackup> backups;
    int maxReadyBackups = 0;
    // While true, `activeAction` names the running action; both are reset together when it ends.
    bool actionInProgress = false;
    // Empty during a create, which has no backup to point at yet.
    std::optional<QString> activeBackupId;
    std::optional<CloudBackupAction> activeAction;
    std::optional<QString> message;
    std::optional<QString> successMessage;
    // Grows with each new message or success text; the screen tells each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {message, successMessage}; }

    // Compares messageNumber too, so two states with the same text but different numbers are not
    // equal.
    friend bool operator==(const CloudBackupState &, const CloudBackupState &) = default;
};

struct CloudBackupStarted {};
struct CloudBackupRefreshRequested {};
struct CloudBackupCreateRequested {};
struct CloudBackupDeleteRequested {
    QString backupId;
};
struct CloudBackupRestoreRequested {
    QString backupId;
};

using CloudBackupBlocEvent = std::variant<CloudBackupStarted, CloudBackupRefreshRequested, CloudBackupCreateRequested,
                                          CloudBackupDeleteRequested, CloudBackupRestoreRequested>;
// The backup settings.
class CloudBackupBlocPort : public MachinePort<CloudBackupState, CloudBackupBlocEvent> {};

} // namespace vevuvi
