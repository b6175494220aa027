/*
 * Holds what the insight screens draw from in one value that is changed by copying: copyWith
 * applies a set of changes to a copy and leaves the current state as it was. Data and status are
 * separate, so a loading or failed state can still carry the overview loaded before it.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/errors/failure.h"
#include "core/shared/enum_names.h"
#include "features/analytics/domain/basic_trend_summary.h"
#include "features/analytics/domain/life_trend_overview.h"
#include "features/analytics/domain/productivity_report.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class AnalyticsViewStatus { initial, loading, ready, exporting, failure };
// The names follow the order of the enumerators above; a new status needs its name at the same
// position.
constexpr auto enumNameTable(AnalyticsViewStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"exporting", u"failure");
}

// What the insight screens show. Deliberately without ==: a reload that ends in the same
// data still announces its ready state.
struct AnalyticsState {
    AnalyticsViewStatus status = AnalyticsViewStatus::initial;
    // The first and last day of the loaded range.
    std::optional<DateTime> from;
    std::optional<DateTime> to;
    // Empty until a first load succeeds; up to then AnalyticsBloc ignores the events of other
    // features.
    std::optional<BasicTrendSummary> basicSummary;
    std::optional<ProductivityReport> report;
    std::optional<LifeTrendOverview> lifeOverview;
    std::optional<Failure> failure;
    std::optional<QString> exportedJson;

    // A given value replaces the field; a set clear flag empties it even when a value is given.
    struct Change {
        std::optional<AnalyticsViewStatus> status;
        std::optional<DateTime> from;
        std::optional<DateTime> to;
        std::optional<BasicTrendSummary> basicSummary;
        std::optional<ProductivityReport> report;
        std::optional<LifeTrendOverview> lifeOverview;
        std::optional<Failure> failure;
        std::optional<QString> exportedJson;
        // An empty optional in a change means that the field stays as it is, so it cannot express
        // emptying the field. These flags do that.
        bool clearReport = false;
        bool clearLifeOverview = false;
        bool clearFailure = false;
        bool clearExport = false;
    };

    AnalyticsState copyWith(Change change) const
    {
        AnalyticsState next = *this;
        if (change.status)
            next.status = *change.status;
        // The change was taken by value, so its contents can be moved into the new state instead
        // of copied.
        if (change.from)
            next.from = std::move(change.from);
        if (change.to)
            next.to = std::move(change.to);
        if (change.basicSummary)
            next.basicSummary = std::move(change.basicSummary);
        if (change.report)
            next.report = std::move(change.report);
        if (change.lifeOverview)
            next.lifeOverview = std::move(change.lifeOverview);
        if (change.failure)
            next.failure = std::move(change.failure);
        if (change.exportedJson)
            next.exportedJson = std::move(change.exportedJson);
        if (change.clearReport)
            next.report.reset();
        if (change.clearLifeOverview)
            next.lifeOverview.reset();
        if (change.clearFailure)
            next.failure.reset();
        if (change.clearExport)
            next.exportedJson.reset();
        return next;
    }
};

} // namespace vevuvi
