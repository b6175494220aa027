#pragma once

#include "core/shared/broadcast.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class TodaySections;
class ClockService;
class PartnerInvalidationSource;
class PartnerSharedLifeRepository;
struct PartnerSharedToday;

// Today's shared day as last answered: asked once, then again only when the partner space or
// its shared tasks or calendar change, so a page that lays itself out again asks nothing.
class TodaySharedDay : public QObject {
    Q_OBJECT

public:
    TodaySharedDay(std::shared_ptr<PartnerSharedLifeRepository> repository, std::shared_ptr<ClockService> clock,
                   std::shared_ptr<PartnerInvalidationSource> invalidations);
    ~TodaySharedDay() override;

    // Forgets the answer and asks the new repository; nothing for the same one.
    void setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository);
    // None while the first answer is awaited, without an active space or after a failure.
    const std::optional<PartnerSharedToday> &today() const;

Q_SIGNALS:
    void changed();

private:
    void request();
    void refresh();

    struct Private;
    std::unique_ptr<Private> d;
};

// What the two partners share today; takes no room (zero size) while it asks and when there is
// no active partner space or the server cannot be reached.
class TodaySharedLifeSection : public QWidget {
    Q_OBJECT

public:
    // Over a shared day of its own.
    TodaySharedLifeSection(std::shared_ptr<PartnerSharedLifeRepository> repository,
                           std::function<void()> onOpenSharedLife, std::shared_ptr<ClockService> clock = {},
                           std::shared_ptr<PartnerInvalidationSource> invalidations = {}, QWidget *parent = nullptr);
    TodaySharedLifeSection(std::shared_ptr<TodaySharedDay> day, std::function<void()> onOpenSharedLife,
                           QWidget *parent = nullptr);
    ~TodaySharedLifeSection() override;

    // Asks again only for a different repository.
    void setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository);
    bool showsCard() const;

Q_SIGNALS:
    // The card came or went.
    void cardChanged();

private:
    void render();
    void showToday(const PartnerSharedToday &today);

    struct Private;
    std::unique_ptr<Private> d;
};

// Adds what the partners share today to Today, beside the actions, whatever the switches say.
void addSharedLifeTodaySection(TodaySections &sections);

} // namespace vevuvi
