#pragma once

#include <QCoroTask>

#include <memory>

class QWidget;

namespace vevuvi {

class FileStorageBlocPort;

// The account's private files in a sheet over `context`. This build lists none: the sheet
// says so.
class FileStorageSheet {
public:
    FileStorageSheet() = delete;

    static QCoro::Task<void> show(QWidget *context, std::shared_ptr<FileStorageBlocPort> files);
};

} // namespace vevuvi
