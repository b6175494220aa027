#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class PartnerSharedLifeRepository;

// What the two partners share today; takes no room without an active partner space.
class TodaySharedLifeSection : public QWidget {
    Q_OBJECT

public:
    TodaySharedLifeSection(std::shared_ptr<PartnerSharedLifeRepository> repository,
                           std::function<void()> onOpenSharedLife, std::shared_ptr<ClockService> clock = {},
                           QWidget *parent = nullptr);
    ~TodaySharedLifeSection() override;

    // Asks again only for a different repository.
    void setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vevuvi
