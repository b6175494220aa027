/*
 * Keeps tickets, messages and unsent drafts in the local database, with server data in the cache
 * box and drafts in the preferences box. Writes are wrapped in an envelope with a schema version
 * and run through _trackWrite; reads go through _readMap, which treats an envelope of another
 * version as absent. Ticket pages and details also pass _cacheRecord, which skips a write when the
 * stored payload is already the same. An account switch clears that memory and waits for the
 * writes still listed as pending.
 */
#include "features/support/data/vorrel_support_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_keys.h"
#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "features/support/data/support_json_readers.h"
#include "features/support/data/support_models.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The box names are stored as UTF-16 constants and converted here for the QString-based calls.
QString cacheBox()
{
    return QString::fromUtf16(DatabaseBoxes::cache);
}
QString preferencesBox()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

// A single fixed identifier: there is one draft for a new ticket, while message drafts are kept
// per ticket. The prefixes of the functions below keep the kinds of entries apart within a box.
const QString createDraftId = u"draft.create"_s;
QString detailId(const QString &ticketId)
{
    return u"ticket."_s + ticketId;
}
QString messagesId(const QString &ticketId)
{
    return u"messages."_s + ticketId;
}
QString messageDraftId(const QString &ticketId)
{
    return u"draft.message."_s + ticketId;
}

// The decoded payload, or nothing when it fails strict decoding.
template <typename Model>
std::optional<decltype(Model::entity)> decoded(const std::optional<ValueMap> &payload)
{
    // Missing and undecodable payloads both end as nothing, so callers treat a damaged entry like
    // one that was never stored. Exceptions other than AppException still get through.
    if (!payload)
        return std::nullopt;
    try {
        return Model::fromJson(Value::map(*payload)).entity;
    } catch (const AppException &) {
        return std::nullopt;
    }
}

// Lets the plain functions that return a task answer "already done" without listing a pending
// write.
QCoro::Task<void> nothingToWrite()
{
    co_return;
}

} // namespace

VorrelSupportLocalDataSource::VorrelSupportLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                           std::shared_ptr<ClockService> clock)
    : _database(std::move(database)), _clock(std::move(clock))
{
}

QString VorrelSupportLocalDataSource::ticketPageIdentifier(const QSet<SupportTicketStatus> &statuses)
{
    QStringList texts;
    // Unknown is left out, so a set holding nothing else shares the entry of the empty set,
    // "tickets.all".
    for (const SupportTicketStatus status : statuses) {
        if (status != SupportTicketStatus::unknown)
            texts.append(supportTicketStatusToApi(status));
    }
    if (texts.isEmpty())
        return u"tickets.all"_s;
    // A QSet has no fixed iteration order; without sorting, the same filter could produce
    // different keys and miss its own entry. Texts "b" and "a" give "tickets.a-b" either way.
    std::sort(texts.begin(), texts.end());
    return u"tickets."_s + texts.join(u'-');
}

QString VorrelSupportLocalDataSource::key(const QString &identifier)
{
    return DatabaseKeys::namespaced(QString::fromUtf16(keyNamespace), identifier);
}

QCoro::Task<void> VorrelSupportLocalDataSource::cacheTicketPage(QSet<SupportTicketStatus> statuses,
                                                                SupportTicketPage page)
{
    // Passes the page by reference, which is fine because _cacheRecord is no coroutine and has
    // finished encoding when it returns.
    return _cacheRecord(_knownPages, ticketPageIdentifier(statuses), page, &SupportTicketPageModel::toJson);
}

std::optional<SupportTicketPage>
VorrelSupportLocalDataSource::readTicketPage(const QSet<SupportTicketStatus> &statuses) const
{
    return decoded<SupportTicketPageModel>(_readMap(cacheBox(), ticketPageIdentifier(statuses)));
}

QCoro::Task<void> VorrelSupportLocalDataSource::cacheTicketDetail(SupportTicketDetail detail)
{
    // The identifier comes from the ticket inside the detail, so the two cannot disagree.
    return _cacheRecord(_knownDetails, detailId(detail.ticket.ticketId), detail, &SupportTicketDetailModel::toJson);
}

std::optional<SupportTicketDetail> VorrelSupportLocalDataSource::readTicketDetail(const QString &ticketId) const
{
    return decoded<SupportTicketDetailModel>(_readMap(cacheBox(), detailId(ticketId)));
}

QCoro::Task<void> VorrelSupportLocalDataSource::cacheMessages(QString ticketId, SupportMessagePage page)
{
    // Goes straight to _write without the comparison in _cacheRecord, so the same page is written
    // again on each call.
    return _write(cacheBox(), messagesId(ticketId), SupportMessagePageModel::toJson(page));
}

std::optional<SupportMessagePage> VorrelSupportLocalDataSource::readMessages(const QString &ticketId) const
{
    return decoded<SupportMessagePageModel>(_readMap(cacheBox(), messagesId(ticketId)));
}

QCoro::Task<void> VorrelSupportLocalDataSource::saveCreateDraft(SupportCreateDraft draft)
{
    const QString category = supportTicketCategoryToApi(draft.category);
    // The draft is stored unchecked, empty texts included; a category without an API text becomes
    // null.
    Value payload = Value::map(ValueMap{
        {Value(u"subject"_s), Value(draft.subject)},
        {Value(u"category"_s), category.isEmpty() ? Value() : Value(category)},
        {Value(u"message"_s), Value(draft.message)},
    });
    return _write(preferencesBox(), createDraftId, std::move(payload));
}

std::optional<SupportCreateDraft> VorrelSupportLocalDataSource::readCreateDraft() const
{
    const std::optional<ValueMap> payload = _readMap(preferencesBox(), createDraftId);
    if (!payload)
        return std::nullopt;
    // A missing or null field reads as empty text, so a partial draft is still returned instead of
    // being lost.
    const auto text = [&](const char16_t *field) {
        const Value *value = payload->find(Value(QString::fromUtf16(field)));
        return value && !value->isNull() ? supportTextForm(*value) : QString();
    };
    SupportCreateDraft draft;
    draft.subject = text(u"subject");
    const Value category = payload->value(Value(u"category"_s));
    // A category that is not a string is passed on as empty text and does not fail the draft.
    draft.category = supportTicketCategoryFromApi(category.isString() ? category.toString() : QString());
    draft.message = text(u"message");
    return draft;
}

QCoro::Task<void> VorrelSupportLocalDataSource::deleteCreateDraft()
{
    return _delete(preferencesBox(), createDraftId);
}

QCoro::Task<void> VorrelSupportLocalDataSource::saveMessageDraft(QString ticketId, QString text)
{
    return _write(preferencesBox(), messageDraftId(ticketId),
                  Value::map(ValueMap{{Value(u"message"_s), Value(std::move(text))}}));
}

std::optional<QString> VorrelSupportLocalDataSource::readMessageDraft(const QString &ticketId) const
{
    const std::optional<ValueMap> payload = _readMap(preferencesBox(), messageDraftId(ticketId));
    if (!payload)
        return std::nullopt;
    // A draft without its text counts as no draft, whereas readCreateDraft fills such gaps with
    // empty fields.
    const Value *message = payload->find(Value(u"message"_s));
    if (!message || message->isNull())
        return std::nullopt;
    return supportTextForm(*message);
}

QCoro::Task<void> VorrelSupportLocalDataSource::deleteMessageDraft(QString ticketId)
{
    return _delete(preferencesBox(), messageDraftId(ticketId));
}

QCoro::Task<void> VorrelSupportLocalDataSource::prepareForAccountSwitch()
{
    // The next account's entries are other entries.
    _knownPages.clear();
    _knownDetails.clear();
    // Iterates over a copy because _pendingWrites can change while the loop is suspended, which
    // would invalidate iterators into the live list. Writes that start after this point are not
    // waited for.
    const QList<Pending> snapshot = _pendingWrites;
    for (const Pending &pending : snapshot) {
        try {
            co_await pending.done;
        } catch (...) {
            // A failed write is not waited for twice and does not hold up the switch.
        }
    }
}

QCoro::Task<void> VorrelSupportLocalDataSource::_write(QString boxName, QString identifier, Value payload)
{
    const QString k = key(identifier);
    // savedAt records the time of writing; _readMap looks at the version and the payload alone, so
    // entries do not expire by age.
    Value envelope = Value::map(ValueMap{
        {Value(u"schemaVersion"_s), Value(qint64(schemaVersion))},
        {Value(u"savedAt"_s), Value(supportInstantText(_clock->utcNow()))},
        {Value(u"payload"_s), std::move(payload)},
    });
    // The operation captures its own share of the database and copies of the values, so it does
    // not depend on this object.
    std::shared_ptr<AppDatabase> database = _database;
    return _trackWrite([database, boxName, k, envelope] { database->put(boxName, Value(k), envelope, true); });
}

template <typename Record>
QCoro::Task<void> VorrelSupportLocalDataSource::_cacheRecord(KnownEntries<Record> &known, QString identifier,
                                                             const Record &record, Value (*encode)(const Record &))
{
    // At most this many entries are remembered; past it the memory starts again.
    constexpr qsizetype maxKnown = 2000;
    // Each write is flushed to disk: a record the cache already holds is not written again.
    const std::optional<ValueMap> held = _readMap(cacheBox(), identifier);
    // Three things must agree to skip the encoding: an entry in the store, the same record in
    // memory, and the same payload in both. Memory alone is not enough, since the stored entry may
    // have been removed or replaced.
    const auto found = known.constFind(identifier);
    // The payload comparison is immediate while the entry still holds the very payload.
    if (held && found != known.constEnd() && found->record == record && found->payload == *held)
        return nothingToWrite();
    Value payload = encode(record);
    // The memory holds maps, so another kind of payload is written without being remembered.
    if (!payload.isMap())
        return _write(cacheBox(), std::move(identifier), std::move(payload));
    // With 2000 entries remembered, the next insertion empties the memory first. That costs later
    // calls one encoding and comparison, not necessarily a write.
    if (known.size() >= maxKnown)
        known.clear();
    // Covers records the store holds but the memory does not, as after a restart: the encoding
    // equals the stored payload, so it is remembered and not written. Keeping `*held` itself is
    // what makes the next comparison quick.
    if (held && *held == payload.toMap()) {
        known.insert(identifier, Known<Record>{*held, record});
        return nothingToWrite();
    }
    // Remembered before the write succeeds. If the write fails, the next call still finds a
    // missing or different stored payload and writes again.
    known.insert(identifier, Known<Record>{payload.toMap(), record});
    return _write(cacheBox(), std::move(identifier), std::move(payload));
}

QCoro::Task<void> VorrelSupportLocalDataSource::_delete(QString boxName, QString identifier)
{
    const QString k = key(identifier);
    std::shared_ptr<AppDatabase> database = _database;
    return _trackWrite([database, boxName, k] { database->deleteKey(boxName, Value(k), true); });
}

QCoro::Task<void> VorrelSupportLocalDataSource::_trackWrite(std::function<void()> operation)
{
    // The store writes before it returns; the entry covers the write for whoever waits on it
    // meanwhile (the account switch).
    const quint64 id = ++_nextWrite;
    SharedFuture<void> done;
    _pendingWrites.append({id, done});
    // The exception is held back so that the entry is removed from the list on failure too;
    // otherwise a later account switch would wait on it.
    std::exception_ptr failure;
    try {
        operation();
    } catch (...) {
        failure = std::current_exception();
    }
    _pendingWrites.removeIf([id](const Pending &p) { return p.id == id; });
    // A failure goes two ways: to those waiting on the future and, by the rethrow, to whoever
    // awaits this task.
    if (failure) {
        done.completeWithError(failure);
        std::rethrow_exception(failure);
    }
    done.complete();
    co_return;
}

std::optional<ValueMap> VorrelSupportLocalDataSource::_readMap(const QString &boxName, const QString &identifier) const
{
    // Builds the key with the same function as _write and _delete, so the three address the same
    // entry.
    const std::optional<Value> stored = _database->get(boxName, Value(key(identifier)));
    if (!stored || !stored->isMap())
        return std::nullopt;
    const ValueMap &envelope = stored->toMap();
    const Value version = envelope.value(Value(u"schemaVersion"_s));
    // The type is checked before the number is read. Raising schemaVersion makes existing entries
    // unreadable at once, drafts as well as cached data.
    if (!version.isInt() || version.toInt() != schemaVersion)
        return std::nullopt;
    const Value payload = envelope.value(Value(u"payload"_s));
    if (!payload.isMap())
        return std::nullopt;
    // Returns a map of its own, as `envelope` refers into `stored`, which ends with this function.
    return payload.toMap();
}

} // namespace vevuvi
