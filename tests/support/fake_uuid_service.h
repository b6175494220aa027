#pragma once

#include "core/shared/uuid_service.h"

#include <QStringList>

#include <mutex>

namespace vevuvi::testing {

// Predictable ids: queued ids first (enqueue), then a sequence shared by both operations,
// "00000000-0000-4000-8000-000000000001", "…-000000000002", … from generate() and
// "00000000-0000-7000-8000-00000000000n" from generateSortable(), so every id is unique,
// has the right version digit and sorts as text in the order made. Thread-safe.
class FakeUuidService final : public UuidService {
public:
    QString generate() const override { return make(u'4'); }
    QString generateSortable() const override { return make(u'7'); }

    // The next id handed out, by either operation.
    void enqueue(const QString &id)
    {
        const std::lock_guard lock(_mutex);
        _queued.append(id);
    }

    // Every id handed out so far, in order.
    QStringList generated() const
    {
        const std::lock_guard lock(_mutex);
        return _generated;
    }

    qsizetype generatedCount() const
    {
        const std::lock_guard lock(_mutex);
        return _generated.size();
    }

private:
    QString make(QChar version) const
    {
        const std::lock_guard lock(_mutex);
        QString id;
        if (!_queued.isEmpty()) {
            id = _queued.takeFirst();
        } else {
            ++_sequence;
            id = QStringLiteral("00000000-0000-") + version + QStringLiteral("000-8000-")
                 + QString::number(_sequence, 16).rightJustified(12, u'0');
        }
        _generated.append(id);
        return id;
    }

    mutable std::mutex _mutex;
    mutable QStringList _queued;
    mutable QStringList _generated;
    mutable qint64 _sequence = 0;
};

} // namespace vevuvi::testing
