#pragma once

#include "core/shared/shared_future.h"
#include "core/shared/value.h"
#include "features/support/data/support_local_data_source.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;

// The caches (cache box) and drafts (preferences box) under "support.v1", each an envelope of
// schema 1 written with a flush. Each write touches its one key.
class VorrelSupportLocalDataSource final : public SupportLocalDataSource {
public:
    static constexpr const char16_t *keyNamespace = u"support.v1";
    static constexpr int schemaVersion = 1;

    VorrelSupportLocalDataSource(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock);

    // "tickets." + the sorted API texts joined with "-", or "tickets.all".
    static QString ticketPageIdentifier(const QSet<SupportTicketStatus> &statuses);
    static QString key(const QString &identifier);

    QCoro::Task<void> cacheTicketPage(QSet<SupportTicketStatus> statuses, SupportTicketPage page) override;
    std::optional<SupportTicketPage> readTicketPage(const QSet<SupportTicketStatus> &statuses) const override;
    QCoro::Task<void> cacheTicketDetail(SupportTicketDetail detail) override;
    std::optional<SupportTicketDetail> readTicketDetail(const QString &ticketId) const override;
    QCoro::Task<void> cacheMessages(QString ticketId, SupportMessagePage page) override;
    std::optional<SupportMessagePage> readMessages(const QString &ticketId) const override;
    QCoro::Task<void> saveCreateDraft(SupportCreateDraft draft) override;
    std::optional<SupportCreateDraft> readCreateDraft() const override;
    QCoro::Task<void> deleteCreateDraft() override;
    QCoro::Task<void> saveMessageDraft(QString ticketId, QString text) override;
    std::optional<QString> readMessageDraft(const QString &ticketId) const override;
    QCoro::Task<void> deleteMessageDraft(QString ticketId) override;
    QCoro::Task<void> prepareForAccountSwitch() override;

    // The writes and deletes started and not yet finished.
    qsizetype pendingWriteCount() const noexcept { return _pendingWrites.size(); }

private:
    // What an entry of the cache box held when last read or written here, beside the record it
    // encodes: a record equal to that one, with the entry still holding that payload, needs no
    // encoding to be found unchanged.
    template <typename Record>
    struct Known {
        ValueMap payload;
        Record record;
    };
    template <typename Record>
    using KnownEntries = QHash<QString, Known<Record>>;

    QCoro::Task<void> _write(QString boxName, QString identifier, Value payload);
    // Writes `record` (encoded by `encode`) to the cache box unless the entry already holds it.
    template <typename Record>
    QCoro::Task<void> _cacheRecord(KnownEntries<Record> &known, QString identifier, const Record &record,
                                   Value (*encode)(const Record &));
    QCoro::Task<void> _delete(QString boxName, QString identifier);
    QCoro::Task<void> _trackWrite(std::function<void()> operation);
    std::optional<ValueMap> _readMap(const QString &boxName, const QString &identifier) const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
    struct Pending {
        quint64 id;
        SharedFuture<void> done;
    };
    QList<Pending> _pendingWrites;
    quint64 _nextWrite = 0;
    KnownEntries<SupportTicketPage> _knownPages;
    KnownEntries<SupportTicketDetail> _knownDetails;
};

} // namespace vevuvi
