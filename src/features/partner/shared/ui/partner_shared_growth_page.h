#pragma once

#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class ClockService;

// The couple's statuses, goals and habits with their reactions, over a shared-life machine.
// An owned machine (opened from the dashboard) is closed with the page, and the page tells its
// errors and notices; a borrowed one (the shared-life page's) is left to its owner.
class PartnerSharedGrowthPage : public QWidget {
    Q_OBJECT

public:
    enum class Ownership { owned, borrowed };

    PartnerSharedGrowthPage(std::shared_ptr<PartnerSharedLifeCubit> cubit, std::shared_ptr<ClockService> clock,
                            Ownership ownership, QWidget *parent = nullptr);
    ~PartnerSharedGrowthPage() override;

    const std::shared_ptr<PartnerSharedLifeCubit> &cubit() const noexcept { return _cubit; }
    const QList<AppButton *> &sectionActions() const noexcept { return _actions; }
    const QString &lastMessage() const noexcept { return _lastMessage; }
    QWidget *content() const noexcept { return _content; }

    QCoro::Task<void> openStatusEditor();
    QCoro::Task<void> openGoalEditor(std::optional<PartnerSharedGoal> goal);
    QCoro::Task<void> openGoalProgress(PartnerSharedGoal goal);
    QCoro::Task<void> openHabitEditor(std::optional<PartnerSharedHabit> habit);
    QCoro::Task<void> openReactionPicker(QString targetId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void layoutSections();
    void tellMessages();
    QWidget *reactionBar(const QString &targetId, const QList<PartnerSharedReactionCount> &reactions, QWidget *parent);
    QWidget *statusCard(const PartnerSharedStatus &status, QWidget *parent);
    QWidget *goalCard(const PartnerSharedGoal &goal, QWidget *parent);
    QWidget *habitCard(const PartnerSharedHabit &habit, QWidget *parent);

    std::shared_ptr<PartnerSharedLifeCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    Ownership _ownership;
    quint64 _toldNumber = 0;
    bool _renderQueued = false;
    QString _lastMessage;
    QWidget *_content = nullptr;
    QGridLayout *_grid = nullptr;
    QList<QWidget *> _sections;
    QList<QVBoxLayout *> _sectionItems;
    QList<AppButton *> _actions;
};

// Emoji and label of a status kind, a reaction and its picker label.
QString sharedStatusEmoji(PartnerSharedStatusKind kind);
QString sharedStatusLabel(PartnerSharedStatusKind kind);
QString sharedReactionEmoji(PartnerSharedReaction reaction);
QString sharedReactionLabel(PartnerSharedReaction reaction);
// 120, 360, 720, 1440 minutes with their Persian labels.
QList<std::pair<int, QString>> sharedStatusDurations();

} // namespace vevuvi
