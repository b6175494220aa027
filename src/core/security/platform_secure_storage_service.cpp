/*
 * Stores entries through QtKeychain jobs and keeps a JSON list of their keys in an extra entry,
 * from which readAllEntries() works. Each operation first obtains a Turn from enter(), which
 * chains it behind the operation queued before it, and holds that Turn until its coroutine ends.
 * The helpers readText(), writeText(), deleteText(), readIndex() and writeIndex() take no turn
 * themselves and rely on the caller holding one. Calling readEntry() or another queued operation
 * from inside a turn would wait for itself and never finish.
 */
#include "core/security/platform_secure_storage_service.h"

#include "core/shared/json.h"
#include "core/shared/shared_future.h"

#include <qt6keychain/keychain.h>

#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Runs the service's operations one at a time: each waits for the one before it, so the
// read-modify-write of the index never interleaves.
struct detail::SecureStorageQueue {
    // Completes when the most recently queued operation has ended; the next one waits on it.
    SharedFuture<void> tail;
};

namespace {

// Completes its turn when it goes out of scope, whatever the operation's outcome.
class Turn {
public:
    explicit Turn(SharedFuture<void> mine) : _mine(std::move(mine)) {}
    // Empties the source, so that destroying the moved-from Turn does not complete the future
    // while the new holder is still working.
    Turn(Turn &&other) noexcept : _mine(std::exchange(other._mine, std::nullopt)) {}
    Turn &operator=(Turn &&) = delete;
    ~Turn()
    {
        if (_mine)
            _mine->complete();
    }

private:
    std::optional<SharedFuture<void>> _mine;
};

QCoro::Task<Turn> enter(std::shared_ptr<detail::SecureStorageQueue> queue);

struct JobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// Starts the job and waits for its finished signal.
QCoro::Task<JobOutcome> runJob(QKeychain::Job *job)
{
    // The error and text are read after the finished signal, so the job must not delete itself.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Uses deleteLater() because the coroutine may resume inside the job's own finished signal,
    // where deleting it directly would destroy the emitting object.
    std::unique_ptr<QKeychain::Job, void (*)(QKeychain::Job *)> owner(job, [](QKeychain::Job *j) { j->deleteLater(); });
    SharedFuture<void> done;
    // Connected before start(), so the signal cannot be missed.
    QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job *) mutable { done.complete(); });
    job->start();
    co_await done;
    JobOutcome outcome{job->error(), job->errorString(), {}};
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job); read && outcome.error == QKeychain::NoError)
        outcome.text = read->textData();
    co_return outcome;
}

// Sorts keychain errors into the kinds callers can act on; whatever is not listed stays
// Kind::failed. Reads and deletes deal with EntryNotFound themselves before they get here.
[[noreturn]] void throwFailure(const JobOutcome &outcome, const QString &what)
{
    using Kind = SecureStorageError::Kind;
    Kind kind = Kind::failed;
    switch (outcome.error) {
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        kind = Kind::accessDenied;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        kind = Kind::unavailable;
        break;
    default:
        break;
    }
    throw SecureStorageError(kind, u"Secure storage could not "_s + what + u": "_s + outcome.errorString);
}

// Gives nullopt only for a missing entry, so a stored empty text remains distinguishable from
// none.
QCoro::Task<std::optional<QString>> readText(QString service, QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throwFailure(outcome, u"read \""_s + key + u'"');
    co_return outcome.text;
}

QCoro::Task<void> writeText(QString service, QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome outcome = co_await runJob(job);
    if (outcome.error != QKeychain::NoError)
        throwFailure(outcome, u"write \""_s + key + u'"');
}

QCoro::Task<void> deleteText(QString service, QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const JobOutcome outcome = co_await runJob(job);
    // A missing entry counts as deleted, so deleting twice succeeds and deleteEntry() still goes
    // on to tidy the index.
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        throwFailure(outcome, u"delete \""_s + key + u'"');
}

QString indexKeyText()
{
    return QString::fromUtf16(PlatformSecureStorageService::indexKey);
}

// No index entry means nothing has been listed yet and gives an empty list. An index of the wrong
// shape throws instead, because treating it as empty would let the next write replace the whole
// list.
QCoro::Task<QStringList> readIndex(QString service)
{
    const std::optional<QString> text = co_await readText(service, indexKeyText());
    if (!text)
        co_return QStringList();
    const std::optional<QStringList> keys = parseJson(*text).asStringList();
    if (!keys)
        throw SecureStorageError(SecureStorageError::Kind::failed, u"Secure storage index is damaged."_s);
    co_return *keys;
}

QCoro::Task<void> writeIndex(QString service, QStringList keys)
{
    co_await writeText(service, indexKeyText(), toJson(Value::stringList(keys)));
}

void refuseIndexKey(const QString &key)
{
    if (key == PlatformSecureStorageService::indexKey)
        throw ArgumentError(u"Is reserved for the storage index."_s, u"key"_s);
}

// Takes its place by swapping the tail before the first suspension, so the order is that of the
// calls. If A and then B enter, A waits on the initial tail and B on A's future; B proceeds once
// A's Turn is destroyed, also when A ended with an exception.
QCoro::Task<Turn> enter(std::shared_ptr<detail::SecureStorageQueue> queue)
{
    SharedFuture<void> previous = queue->tail;
    SharedFuture<void> mine;
    queue->tail = mine;
    Turn turn(mine);
    co_await previous;
    co_return turn;
}

} // namespace

PlatformSecureStorageService::PlatformSecureStorageService(QString serviceName)
    : _serviceName(std::move(serviceName)), _queue(std::make_shared<detail::SecureStorageQueue>())
{
    // Nothing runs before the first operation, so the initial tail is completed here; otherwise
    // that operation would wait forever.
    _queue->tail.complete();
}

PlatformSecureStorageService::~PlatformSecureStorageService() = default;

QCoro::Task<std::optional<QString>> PlatformSecureStorageService::readEntry(QString key)
{
    // Copied before the first suspension; after it the coroutine no longer reads the service's
    // members.
    const QString service = _serviceName;
    Turn turn = co_await enter(_queue);
    co_return co_await readText(service, key);
}

QCoro::Task<void> PlatformSecureStorageService::writeEntry(QString key, QString value)
{
    // Refused before a turn is taken, since overwriting the index entry would lose the list of
    // keys.
    refuseIndexKey(key);
    const QString service = _serviceName;
    Turn turn = co_await enter(_queue);
    co_await writeText(service, key, value);
    QStringList keys = co_await readIndex(service);
    // The index is rewritten only for a new key: with ["a"] stored, writing "b" makes it
    // ["a","b"], while writing "a" again leaves it alone.
    if (!keys.contains(key)) {
        keys.append(key);
        co_await writeIndex(service, keys);
    }
}

QCoro::Task<void> PlatformSecureStorageService::deleteEntry(QString key)
{
    refuseIndexKey(key);
    const QString service = _serviceName;
    Turn turn = co_await enter(_queue);
    // The entry goes before its index key. If the index update then fails, a listed key without a
    // value remains, which readAllEntries() skips.
    co_await deleteText(service, key);
    QStringList keys = co_await readIndex(service);
    if (keys.removeAll(key) > 0)
        co_await writeIndex(service, keys);
}

QCoro::Task<QMap<QString, QString>> PlatformSecureStorageService::readAllEntries()
{
    const QString service = _serviceName;
    // One turn covers the index and all the reads, so no write or delete of this service falls
    // between them.
    Turn turn = co_await enter(_queue);
    QMap<QString, QString> entries;
    for (const QString &key : co_await readIndex(service)) {
        if (std::optional<QString> value = co_await readText(service, key))
            entries.insert(key, *value);
    }
    co_return entries;
}

} // namespace vevuvi
