/*
 * Keeps the sync routes' records and seen mutations, plus named JSON texts, in an SQLite file
 * reached through one QtSql connection. The constructor opens the file and creates the tables,
 * load() reads records and mutations back into Contents, and save() writes a change of them as a
 * single transaction. The methods share only the connection's name and look the handle up by it on
 * each call. Database errors met on the way go through failed() and reach the caller as
 * StateError.
 */
#include "support/local_server/sqlite_sync_store.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

// Being noreturn, it lets callers go straight on after the check, knowing the step before has
// succeeded.
[[noreturn]] void failed(const QString &what, const QSqlError &error)
{
    throw StateError(u"Sync state file: %1: %2"_s.arg(what, error.text()));
}

// Runs a query that is already prepared and bound; `what` names the step in the error text.
void exec(QSqlQuery &query, const QString &what)
{
    if (!query.exec())
        failed(what, query.lastError());
}

// For fixed statements without values: the SQL itself serves as the step's name in the error.
void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        failed(sql, query.lastError());
}

// JSON that holds something other than an object, such as a list, gives an empty map, so the row
// is still loaded.
ValueMap mapOf(const QString &json)
{
    return parseJson(json).asMap().value_or(ValueMap());
}

} // namespace

// QtSql registers connections by name for the whole process, and adding a name twice replaces the
// earlier connection. The fresh UUID lets several stores live side by side.
SqliteSyncStore::SqliteSyncStore(const QString &path)
    : _connection(u"vevuvi-sync-state-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, _connection);
    db.setDatabaseName(path);
    if (!db.open())
        failed(u"open %1"_s.arg(path), db.lastError());
    // The journal mode stays with the file, but synchronous belongs to the connection and has to
    // be set at each opening. With both, a commit is synced to disk before it returns.
    exec(db, u"PRAGMA journal_mode=WAL"_s);
    exec(db, u"PRAGMA synchronous=FULL"_s);
    // The three-part key gives a record one row per user and type, which save() relies on to
    // replace it. IF NOT EXISTS leaves an older table as it is, so a column added here does not
    // reach existing files.
    exec(db, u"CREATE TABLE IF NOT EXISTS records (user_id TEXT NOT NULL, entity_type TEXT NOT NULL, "
             "record_id TEXT NOT NULL, version INTEGER NOT NULL, revision INTEGER NOT NULL, "
             "schema_version INTEGER NOT NULL, deleted INTEGER NOT NULL, payload TEXT, updated_at TEXT NOT NULL, "
             "PRIMARY KEY (user_id, entity_type, record_id))"_s);
    exec(db, u"CREATE TABLE IF NOT EXISTS mutations (user_id TEXT NOT NULL, mutation_id TEXT NOT NULL, "
             "mutation TEXT NOT NULL, result TEXT NOT NULL, PRIMARY KEY (user_id, mutation_id))"_s);
    exec(db, u"CREATE TABLE IF NOT EXISTS kept (name TEXT PRIMARY KEY, json TEXT NOT NULL)"_s);
}

// An empty stored text comes back as an empty string, not as none; only an absent name gives none.
std::optional<QString> SqliteSyncStore::kept(const QString &name)
{
    QSqlQuery query(QSqlDatabase::database(_connection));
    query.prepare(u"SELECT json FROM kept WHERE name = ?"_s);
    query.addBindValue(name);
    exec(query, u"read kept state"_s);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

void SqliteSyncStore::keep(const QString &name, const QString &json)
{
    QSqlQuery query(QSqlDatabase::database(_connection));
    // Inserts the name or, when it is already there, overwrites its text, so a name has at most
    // one row. No transaction is opened here, so the statement commits by itself.
    query.prepare(
        u"INSERT INTO kept (name, json) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET json = excluded.json"_s);
    query.addBindValue(name);
    query.addBindValue(json);
    exec(query, u"keep state"_s);
}

SqliteSyncStore::~SqliteSyncStore()
{
    {
        // The false keeps the lookup from opening a connection that is not open. The inner block
        // ends the handle's life before removeDatabase(), which needs that no handle to the
        // connection is left.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
}

FakeSyncRoutes::Store::Contents SqliteSyncStore::load()
{
    QSqlDatabase db = QSqlDatabase::database(_connection);
    Contents contents;
    QSqlQuery records(db);
    // Rows come in ascending revision, so the list follows the order of the changes across all
    // users. The columns are read by position below and must keep this order.
    records.prepare(u"SELECT user_id, entity_type, record_id, version, revision, schema_version, deleted, payload, "
                    "updated_at FROM records ORDER BY revision"_s);
    exec(records, u"read records"_s);
    while (records.next()) {
        FakeSyncRoutes::Record record;
        record.entityType = records.value(1).toString();
        record.recordId = records.value(2).toString();
        record.version = records.value(3).toLongLong();
        record.revision = records.value(4).toLongLong();
        record.schemaVersion = records.value(5).toLongLong();
        record.deleted = records.value(6).toLongLong() != 0;
        // NULL leaves the payload unset, which is different from a stored empty object.
        if (!records.value(7).isNull())
            record.payload = mapOf(records.value(7).toString());
        // A time that cannot be parsed becomes the start of 1970 instead of failing the whole
        // load.
        record.updatedAt = DateTime::tryParse(records.value(8).toString()).value_or(DateTime::utc(1970, 1, 1));
        contents.records.append({records.value(0).toString(), record});
    }
    QSqlQuery mutations(db);
    mutations.prepare(u"SELECT user_id, mutation_id, mutation, result FROM mutations"_s);
    exec(mutations, u"read mutations"_s);
    while (mutations.next()) {
        contents.mutations.append({.userId = mutations.value(0).toString(),
                                   .mutationId = mutations.value(1).toString(),
                                   .mutation = mapOf(mutations.value(2).toString()),
                                   .result = mapOf(mutations.value(3).toString())});
    }
    return contents;
}

// Either part may be absent. When both are given they are stored together or not at all, so a
// mutation is not remembered as seen without its record.
void SqliteSyncStore::save(const QString &userId, const std::optional<FakeSyncRoutes::Record> &record,
                           const std::optional<FakeSyncRoutes::SeenMutation> &mutation)
{
    QSqlDatabase db = QSqlDatabase::database(_connection);
    if (!db.transaction())
        failed(u"begin"_s, db.lastError());
    try {
        if (record) {
            QSqlQuery query(db);
            // Replaces the whole row of the same user, type and record id. Values are bound by
            // position, so the bind calls must follow the column list.
            query.prepare(u"INSERT OR REPLACE INTO records (user_id, entity_type, record_id, version, revision, "
                          "schema_version, deleted, payload, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            query.addBindValue(userId);
            query.addBindValue(record->entityType);
            query.addBindValue(record->recordId);
            query.addBindValue(record->version);
            query.addBindValue(record->revision);
            query.addBindValue(record->schemaVersion);
            query.addBindValue(record->deleted ? 1 : 0);
            // A null QVariant is written as NULL, which load() turns back into an unset payload.
            query.addBindValue(record->payload ? QVariant(toJson(Value(*record->payload))) : QVariant());
            query.addBindValue(record->updatedAt.toUtc().toIso8601String());
            exec(query, u"write record"_s);
        }
        if (mutation) {
            QSqlQuery query(db);
            query.prepare(u"INSERT OR REPLACE INTO mutations (user_id, mutation_id, mutation, result) "
                          "VALUES (?, ?, ?, ?)"_s);
            query.addBindValue(userId);
            query.addBindValue(mutation->mutationId);
            query.addBindValue(toJson(Value(mutation->mutation)));
            query.addBindValue(toJson(Value(mutation->result)));
            exec(query, u"write mutation"_s);
        }
    } catch (...) {
        // Undoes a record already written when the mutation after it fails, then passes the same
        // exception on.
        db.rollback();
        throw;
    }
    if (!db.commit())
        failed(u"commit"_s, db.lastError());
}

} // namespace vevuvi::testing
