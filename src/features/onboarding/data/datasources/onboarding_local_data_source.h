#pragma once

#include "core/shared/watch_handle.h"
#include "features/onboarding/data/models/onboarding_model.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// The profiles in the preferences box, one map per user under "onboarding:profile:<user id>".
class OnboardingLocalDataSource {
public:
    using ModelListener = std::function<void(const std::optional<OnboardingModel> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~OnboardingLocalDataSource() = default;

    // None when nothing, or something other than a map, is stored; a map that does not decode
    // fails.
    virtual std::optional<OnboardingModel> getProfile(const QString &userId) = 0;
    // The profile at once, then a fresh read after every change of the user's key. An error
    // ends the watch and goes to `onError`.
    [[nodiscard]] virtual WatchHandle watchProfile(const QString &userId, ModelListener onModel,
                                                   ErrorListener onError) = 0;
    virtual void saveProfile(const OnboardingModel &model) = 0;
    virtual void setCompleted(bool completed) = 0;
};

class VorrelOnboardingLocalDataSource final : public OnboardingLocalDataSource {
public:
    static const QString completedKey;
    static QString profileKey(const QString &userId);

    explicit VorrelOnboardingLocalDataSource(std::shared_ptr<AppDatabase> database);

    std::optional<OnboardingModel> getProfile(const QString &userId) override;
    WatchHandle watchProfile(const QString &userId, ModelListener onModel, ErrorListener onError) override;
    void saveProfile(const OnboardingModel &model) override;
    void setCompleted(bool completed) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

// Onboarding has no server part.
class OnboardingRemoteDataSource {
public:
    virtual ~OnboardingRemoteDataSource() = default;
};

class DisabledOnboardingRemoteDataSource final : public OnboardingRemoteDataSource {};

} // namespace vevuvi
