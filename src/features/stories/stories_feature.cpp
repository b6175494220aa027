/*
 * Wires the stories services as three lazy singletons that feed one another: the repository takes
 * the remote data source, which takes the shared ApiClient and a media client with its own
 * HttpClient. Each factory looks its needs up in the container when it runs, so ApiClient has to
 * be there by then, not at registration.
 */
#include "features/stories/stories_feature.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/network/qt_http_transport.h"
#include "core/shared/timer_source.h"
#include "features/stories/data/vevuvi_story_remote_data_source.h"

#include <memory>

namespace vevuvi {

namespace {
// The remote data source as registered (StoryRepository is taken by the repository).
struct StoryRemoteDataSource {
    std::shared_ptr<VevuviStoryRemoteDataSource> source;
};
} // namespace

void registerStoriesFeature(ServiceLocator &container)
{
    // The repository is registered last, so finding it means the other two are registered as well.
    if (container.isRegistered<StoryRepository>())
        return;
    // The factories keep this plain pointer, so the container has to outlive them.
    ServiceLocator *c = &container;
    container.registerLazySingleton<StoryMediaClient>([c]() -> std::shared_ptr<StoryMediaClient> {
        std::shared_ptr<TimerSource> timers = c->isRegistered<TimerSource>() ? c->get<TimerSource>() : nullptr;
        HttpClientOptions options;
        auto client = std::make_shared<HttpClient>(options, std::make_shared<QtHttpTransport>(timers));
        return std::make_shared<HttpStoryMediaClient>(std::move(client));
    });
    container.registerLazySingleton<StoryRemoteDataSource>([c] {
        std::shared_ptr<ApiClient> api = c->get<ApiClient>();
        QUrl base;
        // With another kind of ApiClient the base stays an empty URL.
        if (auto http = std::dynamic_pointer_cast<HttpApiClient>(api))
            base = http->httpClient()->options().baseUrl;
        return std::make_shared<StoryRemoteDataSource>(StoryRemoteDataSource{
            std::make_shared<VevuviStoryRemoteDataSource>(api, c->get<StoryMediaClient>(), base)});
    });
    container.registerLazySingleton<StoryRepository>(
        [c] { return std::make_shared<StoryRepositoryImpl>(c->get<StoryRemoteDataSource>()->source); });
}

} // namespace vevuvi
