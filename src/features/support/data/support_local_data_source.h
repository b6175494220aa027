#pragma once

#include "features/support/domain/support_entities.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi {

// What the user typed on the new-ticket screen and has not sent.
struct SupportCreateDraft {
    QString subject;
    SupportTicketCategory category = SupportTicketCategory::unknown;
    QString message;

    friend bool operator==(const SupportCreateDraft &, const SupportCreateDraft &) = default;
};

// The support screens' caches and drafts in the active account's store. Reads give nothing for
// an absent or unreadable entry; writes fail with the store's failure.
class SupportLocalDataSource {
public:
    virtual ~SupportLocalDataSource() = default;

    virtual QCoro::Task<void> cacheTicketPage(QSet<SupportTicketStatus> statuses, SupportTicketPage page) = 0;
    virtual std::optional<SupportTicketPage> readTicketPage(const QSet<SupportTicketStatus> &statuses) const = 0;
    virtual QCoro::Task<void> cacheTicketDetail(SupportTicketDetail detail) = 0;
    virtual std::optional<SupportTicketDetail> readTicketDetail(const QString &ticketId) const = 0;
    virtual QCoro::Task<void> cacheMessages(QString ticketId, SupportMessagePage page) = 0;
    virtual std::optional<SupportMessagePage> readMessages(const QString &ticketId) const = 0;
    virtual QCoro::Task<void> saveCreateDraft(SupportCreateDraft draft) = 0;
    virtual std::optional<SupportCreateDraft> readCreateDraft() const = 0;
    virtual QCoro::Task<void> deleteCreateDraft() = 0;
    virtual QCoro::Task<void> saveMessageDraft(QString ticketId, QString text) = 0;
    virtual std::optional<QString> readMessageDraft(const QString &ticketId) const = 0;
    virtual QCoro::Task<void> deleteMessageDraft(QString ticketId) = 0;
    // Waits for the writes started before the call, ignoring their failures.
    virtual QCoro::Task<void> prepareForAccountSwitch() = 0;
};

} // namespace vevuvi
