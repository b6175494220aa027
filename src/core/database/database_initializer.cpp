/*
 * Brings the store up for one data scope and moves it to another. A start places the engine, opens
 * the metadata box, stamps it and migrates the scope; the other boxes open when first wanted or
 * when the first-frame gate opens. The names still waiting and the context object of the gate
 * callback are shared state that belongs to the open scope, so opening and closing a scope reset
 * them. A switch closes the old scope, opens and migrates the new one and activates it last, or
 * returns to the old one on failure. Versions and migration status live in the metadata box, which
 * therefore stays open across a switch.
 */
#include "core/database/database_initializer.h"

#include "boxstore/box.h"
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_exception_mapper.h"
#include "core/database/database_keys.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/exception_info.h"
#include "core/shared/first_frame_gate.h"

#include <QDebug>
#include <QFileInfo>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString metadataBoxName = QString::fromUtf16(DatabaseBoxes::metadata);

// The sync state, read by the sync engine only, which waits for the first frame.
bool keepsValuesOnFile(const QString &name)
{
    return name == QString::fromUtf16(DatabaseBoxes::syncQueue)
           || name == QString::fromUtf16(DatabaseBoxes::syncMetadata);
}

// Every box of a scope but the metadata opens when first wanted, or once the first frame is
// shown: a start reads only what its first frame shows.
bool opensLate(const QString &name)
{
    return name != metadataBoxName;
}

// A late box a read before the first frame may open.
bool opensWhenWanted(const QString &name)
{
    return opensLate(name) && !keepsValuesOnFile(name);
}

QString errorText(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(u"Unknown error"_s);
}

} // namespace

// Gives 0 for "no usable version", and the callers treat 0 as not recorded. Any stored value is
// accepted and none makes it throw.
int readStoredSchemaVersion(const std::optional<Value> &stored)
{
    if (!stored)
        return 0;
    if (stored->isInt()) {
        const qint64 value = stored->toInt();
        // Clamped, since a plain cast would change the number: 3000000000 becomes 2147483647,
        // which still reads as newer than the target.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return int(value);
    }
    if (stored->isDouble()) {
        // Drops the fraction, so 6.9 gives 6. NaN is sorted out first because it fails both
        // comparisons below, and converting it or a value out of range to int is undefined; the
        // infinities are caught by the comparisons.
        const double value = std::trunc(stored->toDouble());
        if (std::isnan(value))
            return 0;
        if (value >= double(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (value <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return int(value);
    }
    if (stored->isString()) {
        bool ok = false;
        // " 7 " gives 7. "7.0", "abc" and a number too large for int give 0.
        const int value = stored->toString().trimmed().toInt(&ok, 10);
        return ok ? value : 0;
    }
    return 0;
}

DatabaseInitializer::DatabaseInitializer(std::shared_ptr<AppDatabase> database, std::function<DateTime()> clock,
                                         DatabaseInitializationConfig config)
    : _database(std::move(database)), _clock(std::move(clock)), _config(std::move(config))
{
    // The callback holds a bare `this`, so it must be taken back before this object goes.
    _database->setLateOpener(
        [this](const QString &name, const QString &physical) { return openWhenWanted(name, physical); });
}

DatabaseInitializer::~DatabaseInitializer()
{
    // The database is shared and can outlive this object; an empty opener keeps it from calling
    // into a destroyed one.
    _database->setLateOpener({});
}

QCoro::Task<void> DatabaseInitializer::initialize()
{
    // The flag is set only by a complete run, so a call after a failed one tries again.
    if (_initialized)
        co_return;
    QCoro::Task<void> run = _initialization.run([this] { return runInitialization(); });
    co_await std::move(run);
}

QCoro::Task<void> DatabaseInitializer::runInitialization()
{
    // Copied once, so the failure path closes the scope that was opened even if the active one
    // changes during the migration.
    const DatabaseScopeDescriptor scope = _database->scopeController().activeScope();
    std::exception_ptr failure;
    try {
        // The order matters: the catalogue is checked before the disk is touched, the engine needs
        // its folder before a box opens, and the global version is recorded before migrateScope(),
        // which may fall back on it.
        DatabaseBoxes::validate();
        initializeEngine();
        openScope(scope);
        writeMetadata();
        recordGlobalSchemaVersion();
        QCoro::Task<void> migration = migrateScope(scope);
        co_await std::move(migration);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        closeScopeSilently(scope);
        // The given type applies to errors the mapper does not recognise. A refused downgrade,
        // already an AppDatabaseException, passes through as it is.
        throw DatabaseExceptionMapper::map(failure, DatabaseFailureType::notInitialized, u"initialize database"_s);
    }
    _initialized = true;
}

void DatabaseInitializer::initializeEngine()
{
    if (_config.initializeEngine) {
        _config.initializeEngine(_config.storageFolderName);
        return;
    }
    // Only this engine class can be placed in the documents folder from here; another one needs
    // the initializeEngine callback.
    auto *engine = dynamic_cast<boxstore::VorrelImpl *>(&_database->vorrel());
    if (!engine)
        throw StateError(u"The store engine cannot be placed in the documents folder."_s);
    engine->initInDocuments(_config.storageFolderName);
}

// A null result opens the box without a cipher. The choice follows the configured set of logical
// names, not the flags of the catalogue.
std::shared_ptr<boxstore::VorrelCipher> DatabaseInitializer::cipherFor(const QString &logicalName) const
{
    return _config.encryptedBoxes.contains(logicalName) ? _config.cipher : nullptr;
}

void DatabaseInitializer::openScope(const DatabaseScopeDescriptor &scope)
{
    boxstore::VorrelInterface &vorrel = _database->vorrel();
    // Scopes share the metadata box, so after a switch it is already open.
    if (!vorrel.isBoxOpen(metadataBoxName))
        vorrel.openBox(metadataBoxName);
    // A write of several boxes that a crash interrupted is cut off before its boxes open.
    if (const QString metadataPath = vorrel.box(metadataBoxName)->path(); !metadataPath.isEmpty())
        AppDatabase::rollBackInterruptedWrite(QFileInfo(metadataPath).absolutePath());
    // Both belong to the scope opened before. A name left in the set would let openWhenWanted()
    // open a box of that old scope.
    _lateOpen.reset();
    _unopenedLate.clear();
    // The set holds physical names, because one logical name stands for a different box in each
    // scope.
    for (const QString &name : DatabaseBoxes::all()) {
        if (opensWhenWanted(name))
            _unopenedLate.insert(scope.physicalBoxName(name));
    }
    // With the gate already open the boxes open at once, and one that fails makes openScope()
    // throw. In the deferred case below the failure is only logged.
    if (FirstFrameGate::shared().isOpen()) {
        openLateBoxes(scope);
        return;
    }
    _lateOpen = std::make_unique<QObject>();
    // One box that does not open leaves the others to open; it fails when it is read.
    FirstFrameGate::shared().whenOpen(_lateOpen.get(), [this, scope] {
        for (const QString &name : DatabaseBoxes::all()) {
            if (!opensLate(name))
                continue;
            try {
                openLateBox(name, scope.physicalBoxName(name));
            } catch (const std::exception &error) {
                // The name of a failed box stays in the set if it was there, so the next read
                // tries to open it again.
                qWarning() << "A box did not open:" << name << error.what();
            }
        }
    });
}

// Opens the sync state too. The first failure stops the loop and reaches the caller.
void DatabaseInitializer::openLateBoxes(const DatabaseScopeDescriptor &scope)
{
    for (const QString &name : DatabaseBoxes::all()) {
        if (opensLate(name))
            openLateBox(name, scope.physicalBoxName(name));
    }
}

// Can be called again for the same box: an open one is left alone and merely struck from the set.
void DatabaseInitializer::openLateBox(const QString &name, const QString &physical)
{
    boxstore::VorrelInterface &vorrel = _database->vorrel();
    if (!vorrel.isBoxOpen(physical)) {
        // The sync state grows with the records not yet pushed and is read a record at a time.
        if (keepsValuesOnFile(name))
            vorrel.openBoxValuesOnFile(physical, cipherFor(name));
        else
            vorrel.openBox(physical, cipherFor(name));
    }
    // Reached only with the box open; when opening throws, the name stays and a later call can
    // retry.
    _unopenedLate.remove(physical);
}

bool DatabaseInitializer::openWhenWanted(const QString &name, const QString &physical)
{
    // Only a box of the open scope that has not opened yet; the sync state waits for the gate.
    if (!_unopenedLate.contains(physical))
        return false;
    // Either opens the box or throws, so true is never returned for a closed one.
    openLateBox(name, physical);
    return true;
}

// Closes in reverse catalogue order and leaves the metadata box open, since a switch goes on to
// write to it.
void DatabaseInitializer::closeScope(const DatabaseScopeDescriptor &scope)
{
    // Comes before the closing, or a lookup could open a box of the scope being closed.
    _lateOpen.reset();
    _unopenedLate.clear();
    boxstore::VorrelInterface &vorrel = _database->vorrel();
    const QStringList &names = DatabaseBoxes::all();
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (*it == metadataBoxName)
            continue;
        const QString physical = scope.physicalBoxName(*it);
        if (!vorrel.isBoxOpen(physical))
            continue;
        const auto box = vorrel.box(physical);
        // Flushed first, and an error here or in close() reaches the caller with the remaining
        // boxes still open.
        box->flush();
        box->close();
    }
}

// Cleanup after a failed start. Unlike closeScope() it neither flushes nor skips the metadata
// name, and the try sits inside the loop so that one box that fails to close does not keep the
// others open.
void DatabaseInitializer::closeScopeSilently(const DatabaseScopeDescriptor &scope)
{
    _lateOpen.reset();
    _unopenedLate.clear();
    boxstore::VorrelInterface &vorrel = _database->vorrel();
    const QStringList &names = DatabaseBoxes::all();
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        try {
            const QString physical = scope.physicalBoxName(*it);
            if (vorrel.isBoxOpen(physical))
                vorrel.box(physical)->close();
        } catch (...) {
        }
    }
}

void DatabaseInitializer::writeMetadata()
{
    const auto metadata = _database->vorrel().box(metadataBoxName);
    // The clock is read once, so on a first start the creation time, the update time and the
    // instance id describe the same moment. 1500 microseconds after the epoch gives the id
    // "vevuvi-1500".
    const DateTime now = _clock().toUtc();
    const QString iso = now.toIso8601String();
    boxstore::BoxBase::Entries entries;
    // The creation time and the id are written when absent and then kept; only the update time
    // changes at each start.
    if (!metadata->containsKey(DatabaseKeys::createdAt))
        entries.append({DatabaseKeys::createdAt, iso});
    if (!metadata->containsKey(DatabaseKeys::instanceId))
        entries.append({DatabaseKeys::instanceId, u"vevuvi-"_s + QString::number(now.microsecondsSinceEpoch())});
    entries.append({DatabaseKeys::updatedAt, iso});
    metadata->putAll(entries);
}

void DatabaseInitializer::recordGlobalSchemaVersion()
{
    const auto metadata = _database->vorrel().box(metadataBoxName);
    // Must be read before the version is overwritten below.
    const int found = readStoredSchemaVersion(metadata->get(DatabaseKeys::schemaVersion));
    // Keeps the version found the first time. With 5 stored and a target of 7, the legacy key gets
    // 5 and the schema version 7; the next start finds 7 but leaves the 5. With nothing stored
    // both become 7.
    if (!metadata->containsKey(DatabaseKeys::legacySchemaVersion))
        metadata->put(DatabaseKeys::legacySchemaVersion, found == 0 ? _config.targetSchemaVersion : found);
    metadata->put(DatabaseKeys::schemaVersion, _config.targetSchemaVersion);
    metadata->flush();
}

// A box that is not open counts as empty, so migrateScope() opens the record boxes before it asks.
// The sync boxes count only when they happen to be open.
bool DatabaseInitializer::scopeHoldsData(const DatabaseScopeDescriptor &scope) const
{
    boxstore::VorrelInterface &vorrel = _database->vorrel();
    for (const QString &name : DatabaseBoxes::all()) {
        if (name == metadataBoxName)
            continue;
        const QString physical = scope.physicalBoxName(name);
        if (vorrel.isBoxOpen(physical) && vorrel.box(physical)->isNotEmpty())
            return true;
    }
    return false;
}

// The scope is taken by value: a coroutine keeps reference parameters as references, and the
// caller's object could be gone when it resumes after the migration.
QCoro::Task<void> DatabaseInitializer::migrateScope(DatabaseScopeDescriptor scope)
{
    const int target = _config.targetSchemaVersion;
    const QString &id = scope.scopeId();
    const auto metadata = _database->vorrel().box(metadataBoxName);

    int version = readStoredSchemaVersion(metadata->get(DatabaseKeys::scopeSchemaVersion(id)));
    if (version == 0) {
        // Every record box counts, those that open late too.
        for (const QString &name : DatabaseBoxes::all()) {
            if (opensWhenWanted(name))
                openLateBox(name, scope.physicalBoxName(name));
        }
        // Data without a scope version dates from before versions were kept per scope, so it takes
        // the legacy version: with 5 there and a target of 7, steps 5 to 7 run. An empty scope
        // starts at 7 and skips migration.
        if (scopeHoldsData(scope))
            version = readStoredSchemaVersion(metadata->get(DatabaseKeys::legacySchemaVersion));
        if (version == 0)
            version = target;
        // Recorded before migrating, so a later start reads the version from here and does not
        // judge by the contents again.
        metadata->put(DatabaseKeys::scopeSchemaVersion(id), version);
        metadata->flush();
    }
    // Data at version 8 with a target of 7 is refused before any status is written.
    if (version > target) {
        throw AppDatabaseException(DatabaseFailureType::migration,
                                   u"Account database downgrade is not supported: %1 → %2."_s.arg(version).arg(target),
                                   u"migrate account database scope"_s);
    }
    if (version == target)
        co_return;
    // A migration may read any box.
    openLateBoxes(scope);

    // Flushed before the first step, so a process that ends midway leaves "running" on file.
    metadata->put(DatabaseKeys::scopeMigrationStatus(id), QString::fromUtf16(migrationRunning));
    metadata->flush();

    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing runner is recorded as a failed migration too.
        if (!_config.runMigrations)
            throw StateError(u"No migration runner is configured."_s);
        // The name lookup holds its own copy of the scope and does not depend on this coroutine's
        // frame.
        DatabaseMigrationRunRequest request{version, target, metadata,
                                            [scope](const QString &name) { return scope.physicalBoxName(name); }};
        QCoro::Task<void> run = _config.runMigrations(std::move(request));
        co_await std::move(run);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The failure itself is what the caller needs; a failing status write must not hide it.
        try {
            // The scope's version is left as it was, so the next attempt starts from the same one.
            metadata->putAll({{DatabaseKeys::scopeMigrationStatus(id), QString::fromUtf16(migrationFailed)},
                              {DatabaseKeys::scopeMigrationError(id), errorText(failure)}});
            metadata->flush();
        } catch (...) {
            qWarning().noquote() << "Could not record the failed migration of scope" << id;
        }
        std::rethrow_exception(failure);
    }

    // The new version and the completed status go in one batch, after the runner has finished.
    // Writing the version earlier would make a failed migration look done.
    metadata->putAll({
        {DatabaseKeys::scopeSchemaVersion(id), target},
        {DatabaseKeys::scopeLastMigrationFrom(id), version},
        {DatabaseKeys::scopeLastMigrationTo(id), target},
        {DatabaseKeys::scopeLastMigrationAt(id), _clock().toUtc().toIso8601String()},
        {DatabaseKeys::scopeMigrationStatus(id), QString::fromUtf16(migrationCompleted)},
    });
    // Clears the error a previous failed attempt may have left.
    metadata->deleteKey(DatabaseKeys::scopeMigrationError(id));
    metadata->flush();
}

QCoro::Task<void> DatabaseInitializer::switchScope(DatabaseScopeDescriptor target, BeforeActivation beforeActivation)
{
    DatabaseScopeController &controller = _database->scopeController();
    const DatabaseScopeDescriptor previous = controller.activeScope();
    // Already there, nothing to do. While a switch is under way even the same scope goes on to
    // beginSwitch().
    if (!controller.isSwitching() && previous == target)
        co_return;

    // Stands outside the try: if it throws, no box has been closed and there is nothing to fall
    // back from.
    controller.beginSwitch();
    std::exception_ptr failure;
    try {
        closeScope(previous);
        openScope(target);
        // Runs before migrateScope(), so records it puts into the new scope count when the scope
        // is checked for data, and are migrated with it.
        if (beforeActivation) {
            QCoro::Task<void> step = beforeActivation();
            co_await std::move(step);
        }
        QCoro::Task<void> migration = migrateScope(target);
        co_await std::move(migration);
        // Comes last, so the target does not become the active scope until its boxes are open and
        // migrated.
        controller.activate(target);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;

    // Fall back to the previous scope; if that fails too, its error is what the caller gets.
    closeScope(target);
    openScope(previous);
    controller.activate(previous);
    // Thrown although the previous scope is back in use, so the caller learns that the switch did
    // not happen.
    throw DatabaseExceptionMapper::map(failure, DatabaseFailureType::notInitialized,
                                       u"switch account database scope"_s);
}

void DatabaseInitializer::copyLegacyUnscopedDataInto(const DatabaseScopeDescriptor &target)
{
    boxstore::VorrelInterface &vorrel = _database->vorrel();
    const DatabaseScopeDescriptor legacy = DatabaseScopeDescriptor::legacyUnscoped();
    // Both the check for data and the copy need the target boxes open.
    openLateBoxes(target);
    for (const QString &name : DatabaseBoxes::all()) {
        if (name == metadataBoxName)
            continue;
        const auto targetBox = vorrel.box(target.physicalBoxName(name));
        // A box that holds anything is left alone, so running this again neither overwrites nor
        // merges. Boxes are decided one by one: a run that stopped halfway goes on with those
        // still empty.
        if (targetBox->isNotEmpty())
            continue;
        const QString plainName = legacy.physicalBoxName(name);
        if (!vorrel.boxExists(plainName))
            continue;

        // Remembers who opened the unscoped box: one that was open before stays open for its user.
        const bool openedHere = !vorrel.isBoxOpen(plainName);
        std::shared_ptr<boxstore::Box> plain;
        if (openedHere) {
            try {
                // Uses the cipher choice of the logical name. A key mismatch skips this box; any
                // other error ends the whole copy.
                plain = vorrel.openBox(plainName, cipherFor(name));
            } catch (const boxstore::BoxKeyMismatchError &error) {
                qWarning().noquote() << "Skipping the unscoped box" << plainName
                                     << "that does not open under the current key:" << error.message();
                continue;
            }
        } else {
            plain = vorrel.box(plainName);
        }

        try {
            // The unscoped box is only read, so its records remain where they were.
            const ValueMap entries = plain->toMap();
            if (!entries.isEmpty()) {
                targetBox->putAllFromMap(entries);
                targetBox->flush();
            }
        } catch (...) {
            if (openedHere) {
                try {
                    // An error from closing is dropped, so that the rethrow below still delivers
                    // the one that stopped the copy.
                    plain->close();
                } catch (...) {
                }
            }
            throw;
        }
        if (openedHere)
            plain->close();
    }
}

} // namespace vevuvi
