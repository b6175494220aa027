#pragma once

#include "core/shared/shared_future.h"
#include "features/auth/data/google/google_oauth_support.h"
#include "features/auth/domain/google_identity_provider.h"

#include <memory>
#include <optional>

namespace vevuvi {

class LoopbackGoogleOAuthClient;

// The OAuth client configuration of the desktop application.
struct GoogleOAuthConfiguration {
    QString clientId;
    QString clientSecret;
};

// Reads the configuration file among the application's assets, once it has been read
// successfully; a failed read keeps nothing.
class AssetGoogleOAuthConfigurationLoader {
public:
    static constexpr const char16_t *assetKey = u"assets/config/google_oauth_windows.json";

    AssetGoogleOAuthConfigurationLoader(std::shared_ptr<AssetBundle> bundle, QString expectedClientId,
                                        QString clientIdSuffix);
    virtual ~AssetGoogleOAuthConfigurationLoader() = default;
    virtual GoogleOAuthConfiguration load();

private:
    std::shared_ptr<AssetBundle> _bundle;
    QString _expectedClientId;
    QString _clientIdSuffix;
    std::optional<GoogleOAuthConfiguration> _loaded;
};

// Google sign-in on the desktop: one flow at a time; a second request joins the running one.
class DesktopGoogleIdentityProvider final : public GoogleIdentityProvider {
public:
    static constexpr Duration flowTimeout = std::chrono::seconds(120);

    DesktopGoogleIdentityProvider(std::shared_ptr<LoopbackGoogleOAuthClient> client,
                                  std::shared_ptr<AssetGoogleOAuthConfigurationLoader> loader);

    bool isAvailable() const override { return true; }
    QCoro::Task<QString> requestIdToken() override;
    QCoro::Task<void> signOut() override { co_return; }

private:
    QCoro::Task<QString> runFlow();
    QCoro::Task<void> settle(SharedFuture<QString> flight);

    std::shared_ptr<LoopbackGoogleOAuthClient> _client;
    std::shared_ptr<AssetGoogleOAuthConfigurationLoader> _loader;
    std::optional<SharedFuture<QString>> _inFlight;
};

// The provider the container holds: routes every call to the desktop provider.
class AdaptiveGoogleIdentityProvider final : public GoogleIdentityProvider {
public:
    explicit AdaptiveGoogleIdentityProvider(std::shared_ptr<GoogleIdentityProvider> desktop)
        : _desktop(std::move(desktop))
    {
    }
    bool isAvailable() const override { return _desktop && _desktop->isAvailable(); }
    QCoro::Task<QString> requestIdToken() override;
    QCoro::Task<void> signOut() override;

private:
    std::shared_ptr<GoogleIdentityProvider> _desktop;
};

// Assets from the program's Qt resources (":/" + key).
class QtResourceAssetBundle final : public AssetBundle {
public:
    QString loadString(const QString &key) override;
};

} // namespace vevuvi
