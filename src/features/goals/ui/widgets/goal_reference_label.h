#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppIconView;
class AppText;
class GoalReferenceCubit;

// "هدف: <title> · <milestone> · <status>" in the goal's colour behind its icon, one line; a tap
// opens the goal. Shows nothing and takes no room without a known goal. Follows the goal of the
// nearest reference cubit (GoalScope) and redraws only when that goal changes.
class GoalReferenceLabel final : public QWidget {
    Q_OBJECT

public:
    using OpenGoal = std::function<void(const QString &goalId)>;

    GoalReferenceLabel(std::optional<QString> goalId, std::optional<QString> milestoneId, bool compact, OpenGoal onOpen,
                       QWidget *parent = nullptr, std::shared_ptr<GoalReferenceCubit> references = {});

    // The shown text; empty while nothing is shown.
    QString text() const;
    const std::optional<Goal> &goal() const noexcept { return _goal; }
    AppIconView *icon() const noexcept { return _icon; }
    AppText *textView() const noexcept { return _text; }
    void click();

    // "پیش‌نویس", "متوقف‌شده" …; none for an active goal.
    static std::optional<QString> statusWord(GoalStatus status);
    static QString textFor(const Goal &goal, const std::optional<QString> &milestoneId);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void connectCubit();
    void follow();
    void render();

    std::optional<QString> _goalId;
    std::optional<QString> _milestoneId;
    bool _compact;
    OpenGoal _onOpen;
    std::shared_ptr<GoalReferenceCubit> _references;
    QMetaObject::Connection _connection;
    std::optional<Goal> _goal;
    AppIconView *_icon;
    AppText *_text;
};

} // namespace vevuvi
