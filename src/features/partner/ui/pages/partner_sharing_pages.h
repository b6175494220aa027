#pragma once

#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QVBoxLayout;

namespace vevuvi {

class ClockService;
class PartnerInvalidationSource;
class PartnerSharingCubit;
class PartnerSharingRepository;
struct PartnerSharingState;
class TimerSource;

// What the partner may see of one's own items: the privacy note, the global pause and one card
// per feature; a card opens the feature's page. Makes its sharing machine, loads and refreshes
// it, shows its messages (the feature page's too) and closes it when it goes.
class PartnerSharingPage final : public QWidget {
    Q_OBJECT

public:
    PartnerSharingPage(std::shared_ptr<PartnerSharingRepository> repository,
                       std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<TimerSource> timers,
                       QWidget *parent = nullptr);
    ~PartnerSharingPage() override;

    const std::shared_ptr<PartnerSharingCubit> &cubit() const noexcept { return _cubit; }
    bool twoColumns() const noexcept { return _twoColumns; }
    // Opens the feature's items, then its page over this one.
    QCoro::Task<void> openFeature(QString featureId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onState();
    void render();
    // The loaded overview: the privacy note and the pause beside or over the feature cards.
    QWidget *overviewBody(const PartnerSharingState &state, double width);
    QWidget *policiesSection(const PartnerSharingState &state, double width, int gap, bool busy);
    QWidget *policyCard(const PartnerSharePolicy &policy, bool paused, bool busy);

    std::shared_ptr<PartnerSharingCubit> _cubit;
    QVBoxLayout *_holder = nullptr;
    QPointer<QWidget> _body;
    QList<QPointer<QWidget>> _retired;
    std::optional<QString> _lastError;
    std::optional<QString> _lastNotice;
    bool _twoColumns = false;
};

// One feature's sharing: mode, detail level and its items, one by one or several at once.
// Borrows the settings page's machine.
class PartnerFeatureSharingPage final : public QWidget {
    Q_OBJECT

public:
    // The first screen of items; more are built as the list scrolls to them.
    static constexpr int firstScreenItems = 24;

    PartnerFeatureSharingPage(QString featureId, std::shared_ptr<PartnerSharingCubit> cubit, QWidget *parent = nullptr);
    ~PartnerFeatureSharingPage() override;

    const QString &featureId() const noexcept { return _featureId; }
    bool twoColumns() const noexcept { return _twoColumns; }
    // Number of item tiles built so far.
    int builtItemTiles() const;

    // The decision a tick or untick of an item sends under a mode.
    static PartnerShareDecision decisionFor(bool visible, PartnerShareMode mode);
    // What a checkbox change does; asks first when a sensitive item is made visible.
    QCoro::Task<void> changeItem(PartnerShareItem item, bool visible);
    QCoro::Task<void> openBulkSelection();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    // The mode and detail cards, and the items below or beside them.
    QWidget *settingsColumn(const PartnerSharePolicy &policy, int gap);
    QWidget *itemsSection(const PartnerSharePolicy &policy, const QList<PartnerShareItem> &items, bool busy);

    QString _featureId;
    std::shared_ptr<PartnerSharingCubit> _cubit;
    QVBoxLayout *_holder = nullptr;
    QPointer<QWidget> _body;
    QPointer<QWidget> _items;
    QList<QPointer<QWidget>> _retired;
    bool _twoColumns = false;
};

// What the partner shares with me, read only, grouped by feature; "tasks" alone or everything.
class PartnerReceivedSharingPage final : public QWidget {
    Q_OBJECT

public:
    PartnerReceivedSharingPage(std::shared_ptr<PartnerSharingRepository> repository,
                               std::shared_ptr<PartnerInvalidationSource> invalidations,
                               std::shared_ptr<TimerSource> timers, std::shared_ptr<ClockService> clock,
                               std::optional<QString> partnerName, std::optional<QString> featureFilter,
                               QWidget *parent = nullptr);
    ~PartnerReceivedSharingPage() override;

    const std::shared_ptr<PartnerSharingCubit> &cubit() const noexcept { return _cubit; }
    QString title() const;
    QString subtitle() const;
    int columns() const noexcept { return _columns; }
    // Groups in first-seen order of the shown items.
    static QList<QList<PartnerShareItem>> groupsOf(const QList<PartnerShareItem> &feed,
                                                   const std::optional<QString> &featureFilter);
    static int columnsFor(double width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    std::shared_ptr<PartnerSharingCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    QString _name;
    std::optional<QString> _filter;
    QVBoxLayout *_holder = nullptr;
    QPointer<QWidget> _body;
    QList<QPointer<QWidget>> _retired;
    int _columns = 0;
};

} // namespace vevuvi
