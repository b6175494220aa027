/*
 * Stacks the analytics layers over a temporary database: the real data source, a wrapper that can
 * refuse chosen writes, and the repository on top of the wrapper. Writes through the repository
 * can therefore be made to fail, while those through local, or straight into the box with putRaw,
 * go around the failure. The clock is held still so that save times can be compared exactly.
 */
#pragma once

// The analytics box in a temporary store, its data source, and the repository over it.
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/app_database_exception.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/models/analytics_model.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "support/store_scope_fixture.h"

#include <QSet>

#include <memory>

namespace vevuvi::testing {

// The real data source, whose writes of the listed days fail as a full disk would.
class FailingAnalyticsDataSource final : public AnalyticsLocalDataSource {
public:
    explicit FailingAnalyticsDataSource(std::shared_ptr<AnalyticsLocalDataSource> inner) : _inner(std::move(inner)) {}

    QList<AnalyticsModel> getAll() const override { return _inner->getAll(); }
    std::optional<AnalyticsModel> getByDate(const DateTime &date) const override { return _inner->getByDate(date); }
    void put(const AnalyticsModel &model) override
    {
        // The key comes from the date inside the model, so failingKeys has to hold the same
        // zero-padded form, such as metric:2024-03-09.
        const QString key = analyticsMetricKey(model.storedDate(DateTime::now()));
        // Throws before the inner write, so a refused day keeps whatever it held before.
        if (failingKeys.contains(key))
            throw AppDatabaseException(DatabaseFailureType::insufficientStorage, QStringLiteral("disk full"),
                                       QStringLiteral("put value"), QString::fromUtf16(DatabaseBoxes::analytics),
                                       Value(key));
        _inner->put(model);
    }

    // Empty at first, so writes pass until a test inserts a key, and pass again once it is
    // cleared.
    QSet<QString> failingKeys;

private:
    std::shared_ptr<AnalyticsLocalDataSource> _inner;
};

// The same instant, or both absent: a save time reads back as local time.
inline bool sameSaveTime(const std::optional<DateTime> &a, const std::optional<DateTime> &b)
{
    // The first clause makes both sides agree on presence, so *b is reached only when both hold a
    // value.
    return a.has_value() == b.has_value() && (!a || a->isAtSameMomentAs(*b));
}

class AnalyticsFixture : public StoreScopeFixture {
protected:
    AnalyticsFixture()
    {
        initialize();
        // Without automatic steps, a later read of the clock equals the time a save was stamped
        // with.
        clock->setAutoAdvance(Duration::zero());
        // The lambda holds its own share of the clock, so the data source does not depend on the
        // fixture's lifetime for it.
        local = std::make_shared<VorrelAnalyticsLocalDataSource>(database, [c = clock] { return c->now(); });
        failing = std::make_shared<FailingAnalyticsDataSource>(local);
        repository = std::make_shared<AnalyticsRepositoryImpl>(failing, scores, clock);
    }

    static QString boxName() { return QString::fromUtf16(DatabaseBoxes::analytics); }
    void putRaw(const QString &key, const Value &value) { database->put(boxName(), Value(key), value); }
    std::optional<Value> raw(const QString &key) const { return database->get(boxName(), Value(key)); }

    std::shared_ptr<const ProductivityScoreCalculator> scores = std::make_shared<ProductivityScoreCalculator>();
    std::shared_ptr<VorrelAnalyticsLocalDataSource> local;
    std::shared_ptr<FailingAnalyticsDataSource> failing;
    std::shared_ptr<AnalyticsRepositoryImpl> repository;
};

} // namespace vevuvi::testing
