#pragma once

#include "features/feature_manager/domain/entities/app_feature.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class FeatureManagerStatus { initial, loading, ready, saving, failure };

constexpr auto enumNameTable(FeatureManagerStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"saving", u"failure");
}

// The features as loaded, in registry order, and what every screen asks of them.
struct FeatureManagerState {
    FeatureManagerStatus status = FeatureManagerStatus::initial;
    QList<AppFeature> features;
    // The text of the last error, for one showing.
    std::optional<QString> errorMessage;
    // Grows with each new error text; the screen tells each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {errorMessage}; }

    // The new status; the features unless new ones are given; the error only when given.
    FeatureManagerState copyWith(FeatureManagerStatus next, std::optional<QList<AppFeature>> newFeatures = std::nullopt,
                                 std::optional<QString> error = std::nullopt, bool clearError = false) const
    {
        FeatureManagerState copy;
        copy.status = next;
        copy.features = newFeatures ? std::move(*newFeatures) : features;
        if (!clearError)
            copy.errorMessage = std::move(error);
        return copy;
    }

    // The first feature with that id, or none.
    std::optional<AppFeature> feature(const QString &id) const
    {
        for (const AppFeature &f : features) {
            if (f.id == id)
                return f;
        }
        return std::nullopt;
    }
    // False when the list lacks the feature.
    bool isEnabled(const QString &id) const
    {
        const auto f = feature(id);
        return f && f->enabled;
    }
    // Only for a listed, enabled feature set to show there.
    bool showInToday(const QString &id) const
    {
        const auto f = feature(id);
        return f && f->enabled && f->showInToday;
    }
    bool showInQuickAdd(const QString &id) const
    {
        const auto f = feature(id);
        return f && f->enabled && f->showInQuickAdd;
    }
};

} // namespace vevuvi
