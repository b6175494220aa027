#pragma once

#include "features/files/presentation/file_storage_bloc_port.h"

#include <QCoroTask>

#include <exception>
#include <memory>

namespace vevuvi {

// Loads the quota and the files, and runs one soft delete or restore at a time, reloading
// both after it.
class FileStorageBloc final : public FileStorageBlocPort {
    Q_OBJECT

public:
    static inline const QString actionFailedMessage = QStringLiteral("انجام عملیات فایل ممکن نشد.");

    explicit FileStorageBloc(std::shared_ptr<RemoteFileRepository> repository);
    ~FileStorageBloc() override;

    void add(FileStorageBlocEvent event) override;

    static QString messageOf(std::exception_ptr error);

private:
    QCoro::Task<void> load(bool initial);
    QCoro::Task<void> runAction(FileStorageAction action, QString fileId);

    std::shared_ptr<RemoteFileRepository> _repository;
    std::shared_ptr<FileStorageBloc *> _self;
};

} // namespace vevuvi
