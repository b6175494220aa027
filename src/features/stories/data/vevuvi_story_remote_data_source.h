#pragma once

#include "features/stories/domain/story_repository.h"

#include <QUrl>

#include <memory>

namespace vevuvi {

class ApiClient;
class HttpClient;

// The story calls over the server client; pictures over the plain media client, only from the
// addresses storyMediaAddress allows.
class VevuviStoryRemoteDataSource final : public StoryRepository {
public:
    VevuviStoryRemoteDataSource(std::shared_ptr<ApiClient> client, std::shared_ptr<StoryMediaClient> media,
                                QUrl serverBase);

    QCoro::Task<VevuviStoryFeed> fetchActive(int buildNumber, QString platform) override;
    QCoro::Task<void> markViewed(QString storyId, QString platform, int buildNumber) override;
    QCoro::Task<void> markCompleted(QString storyId, QString platform, int buildNumber) override;
    QCoro::Task<QByteArray> fetchMedia(VevuviStory story) override;

private:
    QCoro::Task<void> mark(QString path, QString platform, int buildNumber);

    std::shared_ptr<ApiClient> _client;
    std::shared_ptr<StoryMediaClient> _media;
    QUrl _serverBase;
};

// Forwards every call unchanged.
class StoryRepositoryImpl final : public StoryRepository {
public:
    explicit StoryRepositoryImpl(std::shared_ptr<StoryRepository> remote);

    QCoro::Task<VevuviStoryFeed> fetchActive(int buildNumber, QString platform) override;
    QCoro::Task<void> markViewed(QString storyId, QString platform, int buildNumber) override;
    QCoro::Task<void> markCompleted(QString storyId, QString platform, int buildNumber) override;
    QCoro::Task<QByteArray> fetchMedia(VevuviStory story) override;

private:
    std::shared_ptr<StoryRepository> _remote;
};

// The desktop media client: a bare HTTP client without any interceptor, so no token and no
// device headers; answers above 8 MiB are refused.
class HttpStoryMediaClient final : public StoryMediaClient {
public:
    static constexpr qsizetype maxBytes = 8 * 1024 * 1024;

    explicit HttpStoryMediaClient(std::shared_ptr<HttpClient> client);
    QCoro::Task<QByteArray> fetch(QUrl url) override;

private:
    std::shared_ptr<HttpClient> _client;
};

} // namespace vevuvi
