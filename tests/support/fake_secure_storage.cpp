/*
 * Backs the storage hooks with a map. Each hook logs its call, then throws if a failure is armed
 * for that operation, and only then touches the entries.
 */
#include "support/fake_secure_storage.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

void FakeSecureStorage::failWith(Operation operation, std::exception_ptr error)
{
    // Arming an operation again replaces its earlier failure.
    _failures.insert(operation, std::move(error));
}

void FakeSecureStorage::clearFailures()
{
    _failures.clear();
}

void FakeSecureStorage::throwIfArmed(Operation operation) const
{
    // A null pointer counts as not armed, because rethrowing null is undefined behaviour. The
    // failure stays armed after it is thrown.
    if (auto it = _failures.constFind(operation); it != _failures.constEnd() && *it)
        std::rethrow_exception(*it);
}

QCoro::Task<std::optional<QString>> FakeSecureStorage::readEntry(QString key)
{
    calls.append(u"read "_s + key);
    throwIfArmed(Operation::read);
    // A stored empty string is returned as a value; only a missing key gives nullopt.
    if (auto it = entries.constFind(key); it != entries.constEnd())
        co_return *it;
    co_return std::nullopt;
}

QCoro::Task<void> FakeSecureStorage::writeEntry(QString key, QString value)
{
    calls.append(u"write "_s + key);
    throwIfArmed(Operation::write);
    entries.insert(key, value);
    co_return;
}

QCoro::Task<void> FakeSecureStorage::deleteEntry(QString key)
{
    calls.append(u"delete "_s + key);
    throwIfArmed(Operation::remove);
    entries.remove(key);
    co_return;
}

QCoro::Task<QMap<QString, QString>> FakeSecureStorage::readAllEntries()
{
    calls.append(u"readAll"_s);
    throwIfArmed(Operation::readAll);
    // A copy: co_return would move from the member itself.
    const QMap<QString, QString> copy = entries;
    co_return copy;
}

} // namespace vevuvi::testing
