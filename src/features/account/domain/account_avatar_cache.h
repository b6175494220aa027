#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// One stored picture per account, kept between starts.
class AccountAvatarCache {
public:
    virtual ~AccountAvatarCache() = default;
    // The cached picture, or none; never throws for a missing or damaged entry.
    virtual QCoro::Task<std::optional<QByteArray>> read(QString accountId) = 0;
    // Empty bytes delete the entry instead.
    virtual QCoro::Task<void> write(QString accountId, QByteArray bytes) = 0;
    // A missing entry is no error.
    virtual QCoro::Task<void> remove(QString accountId) = 0;
};

} // namespace vevuvi
