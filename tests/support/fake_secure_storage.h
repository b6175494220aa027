#pragma once

#include "core/security/secure_storage_service.h"

#include <QMap>
#include <QStringList>

#include <exception>

namespace vevuvi::testing {

// Secure storage in memory. Failures can be armed per operation; an armed failure is thrown
// by every call of that operation until cleared, and the entries stay as they were.
class FakeSecureStorage : public SecureStorageService {
public:
    enum class Operation { read, write, remove, readAll };

    // The stored entries, to set up or inspect directly.
    QMap<QString, QString> entries;
    // Every platform call in order: "read <key>", "write <key>", "delete <key>", "readAll".
    QStringList calls;

    void failWith(Operation operation, std::exception_ptr error);
    // E.g. failWith(Operation::read, SecureStorageError(…)).
    template <typename E>
    void failWith(Operation operation, E error)
    {
        failWith(operation, std::make_exception_ptr(std::move(error)));
    }
    void clearFailures();

protected:
    QCoro::Task<std::optional<QString>> readEntry(QString key) override;
    QCoro::Task<void> writeEntry(QString key, QString value) override;
    QCoro::Task<void> deleteEntry(QString key) override;
    QCoro::Task<QMap<QString, QString>> readAllEntries() override;

private:
    void throwIfArmed(Operation operation) const;

    QMap<Operation, std::exception_ptr> _failures;
};

} // namespace vevuvi::testing
