#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class TodaySections;
class ClockService;
class PartnerSharedLifeRepository;
struct PartnerSharedToday;

// What the two partners share today; takes no room (zero size) while it asks and when there is
// no active partner space or the server cannot be reached.
class TodaySharedLifeSection : public QWidget {
    Q_OBJECT

public:
    TodaySharedLifeSection(std::shared_ptr<PartnerSharedLifeRepository> repository,
                           std::function<void()> onOpenSharedLife, std::shared_ptr<ClockService> clock = {},
                           QWidget *parent = nullptr);
    ~TodaySharedLifeSection() override;

    // Asks again only for a different repository.
    void setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository);
    bool showsCard() const;

Q_SIGNALS:
    // The card came or went.
    void cardChanged();

private:
    void request();
    void showToday(const PartnerSharedToday &today);

    struct Private;
    std::unique_ptr<Private> d;
};

// Adds what the partners share today to Today, beside the actions, whatever the switches say.
void addSharedLifeTodaySection(TodaySections &sections);

} // namespace vevuvi
