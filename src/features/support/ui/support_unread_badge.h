#pragma once

#include "core/shared/shared_future.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppText;
class ServiceLocator;
class SupportLocalDataSource;
class SupportRepository;
class SupportUnreadTracker;

// The trailing element of the settings' support entry: the number of tickets holding an unread
// answer, then the disclosure chevron. Creating one starts a full recount against the server;
// the running recount is shared by every badge of the process.
class SupportUnreadBadge : public QWidget {
    Q_OBJECT

public:
    struct Services {
        std::shared_ptr<SupportUnreadTracker> tracker;
        std::shared_ptr<SupportRepository> repository;
        std::shared_ptr<SupportLocalDataSource> local;
    };

    static constexpr int pageLimit = 100;
    static constexpr int maxPages = 100;

    explicit SupportUnreadBadge(ServiceLocator &container, QWidget *parent = nullptr);
    explicit SupportUnreadBadge(std::optional<Services> services, QWidget *parent = nullptr);
    ~SupportUnreadBadge() override;

    // The count shown; none when only the chevron shows.
    std::optional<int> shownCount() const;

    // One recount at a time for the whole process.
    static QCoro::Task<void> _refresh(Services services);
    // Pages through every ticket, caches them, and works out the unread ones.
    static QCoro::Task<void> _refreshAll(Services services);
    // Forgets the running recount (tests).
    static void resetSharedRefresh();
    // The recount running now, if any.
    static std::optional<SharedFuture<void>> runningRefresh();

private:
    void render();

    std::optional<Services> _services;
    AppText *_count = nullptr;
};

} // namespace vevuvi
