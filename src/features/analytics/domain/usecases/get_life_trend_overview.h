#pragma once

#include "features/analytics/domain/life_snapshot_builder.h"
#include "features/analytics/domain/life_trend_overview.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class LifeGuidanceEngine;
class LifePatternEngine;
class TokenManager;

// The cross-feature overview of a range of calendar days against the equally long range just
// before it: the daily snapshots of both, change signals, patterns and today's guidance.
class GetLifeTrendOverview {
public:
    // The signed-in user's id, or none.
    using CurrentUserId = std::function<QCoro::Task<std::optional<QString>>()>;

    struct Dependencies {
        // The optional repositories may be null.
        LifeSnapshotRepositories repositories;
        // May be null: no stored session.
        std::shared_ptr<TokenManager> tokens;
        // May be empty: nobody signed in.
        CurrentUserId currentUserId;
        std::shared_ptr<const LifePatternEngine> patterns;
        std::shared_ptr<const LifeGuidanceEngine> guidance;
    };

    explicit GetLifeTrendOverview(Dependencies dependencies);

    // Only the calendar days of the three times count; the range ends today at the latest.
    QCoro::Task<LifeTrendOverview> call(DateTime from, DateTime to, DateTime now);
    // The same with the records read for it (the range and the one before it).
    struct Read {
        LifeTrendOverview overview;
        LifeSnapshotSources sources;
    };
    QCoro::Task<Read> callKeepingSources(DateTime from, DateTime to, DateTime now);
    // What the records are read from.
    const LifeSnapshotRepositories &repositories() const { return _d.repositories; }

    // The signed-in user, else the stored session's user, else "local-user"; both are asked
    // every time and a failure of either only moves on to the next.
    QCoro::Task<QString> _userId();

    // At most four signals; exactly "start" when no day of the range has real data.
    static QList<LifeTrendSignal> _buildSignals(const QList<LifeDailySnapshot> &days,
                                                const QList<LifeDailySnapshot> &previousDays);
    // The mean over the days that pass the filter; none when no day passes.
    static std::optional<double> _averagePresent(const QList<LifeDailySnapshot> &days,
                                                 const std::function<bool(const LifeDailySnapshot &)> &filter,
                                                 const std::function<double(const LifeDailySnapshot &)> &value);
    // Appends a rise or a fall of at least 8 % of the previous mean (1 when that is 0).
    static void _addComparison(QList<LifeTrendSignal> &signals, std::optional<double> current, const QString &id,
                               std::optional<double> previous, const QString &title, const QString &unit);
    // From 100 whole, from 10 without decimals, below that one decimal.
    static QString _display(double value);

private:
    Dependencies _d;
    LifeSnapshotBuilder _builder;
};

} // namespace vevuvi
