#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/goals/presentation/goal_route_arguments.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QMenu;
class QPlainTextEdit;
class QSlider;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class ClockService;

// The feedback key under which the goals page shows partner messages.
inline constexpr char16_t goalPartnerMessageKey[] = u"goal-partner-message";

// One shared goal: flag, title (struck through when completed), description, the manage menu
// ("ویرایش", "حذف"), the progress bar with its percentage and the bottom row with the due date
// and "ثبت پیشرفت".
class GoalSharedGoalCard final : public QWidget {
    Q_OBJECT

public:
    GoalSharedGoalCard(std::shared_ptr<GoalPartnerCubit> cubit, PartnerSharedGoal goal, bool busy,
                       std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);

    const PartnerSharedGoal &goal() const noexcept { return _goal; }
    AppText *titleText() const noexcept { return _title; }
    // Null when the description is blank.
    AppText *descriptionText() const noexcept { return _description; }
    // Null without a due date.
    AppText *dueText() const noexcept { return _due; }
    AppText *percentText() const noexcept { return _percent; }
    AppButton *progressButton() const noexcept { return _progressButton; }
    QWidget *menuButton() const noexcept { return _menuButton; }
    QMenu *menu() const noexcept { return _menu; }

    QCoro::Task<void> edit();
    // Asks first; deletes only on confirmation while the card is still shown.
    QCoro::Task<void> confirmDelete();
    QCoro::Task<void> showProgressSheet();

private:
    std::shared_ptr<GoalPartnerCubit> _cubit;
    PartnerSharedGoal _goal;
    std::shared_ptr<ClockService> _clock;
    AppText *_title;
    AppText *_description = nullptr;
    AppText *_due = nullptr;
    AppText *_percent;
    AppButton *_progressButton;
    QWidget *_menuButton;
    QMenu *_menu;
};

// One of the partner's visible goals, read only: title, percentage and bar when the projection
// has a progress, and "فقط برای مشاهده • <date>".
class GoalPartnerGoalCard final : public QWidget {
    Q_OBJECT

public:
    explicit GoalPartnerGoalCard(PartnerShareItem item, QWidget *parent = nullptr);

    const PartnerShareItem &item() const noexcept { return _item; }
    // Null without a progress.
    AppText *percentText() const noexcept { return _percent; }
    AppText *footerText() const noexcept { return _footer; }

private:
    PartnerShareItem _item;
    AppText *_percent = nullptr;
    AppText *_footer;
};

// The partner side of the goals page for its scope: the couple's shared goals to create, edit,
// delete and advance, or the partner's visible goals, or the card that says why there are none.
// Rebuilt on every change of the cubit; every action goes through it.
class GoalPartnerSurface final : public QWidget {
    Q_OBJECT

public:
    GoalPartnerSurface(std::shared_ptr<GoalPartnerCubit> cubit, GoalOwnershipScope scope,
                       std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);

    void setScope(GoalOwnershipScope scope);
    GoalOwnershipScope scope() const noexcept { return _scope; }

    // Opens the shared goal editor without a goal; completes when it closes.
    static QCoro::Task<void> showCreateSharedGoal(QWidget *context, std::shared_ptr<GoalPartnerCubit> cubit,
                                                  std::shared_ptr<ClockService> clock = {});
    static QCoro::Task<void> showEditSharedGoal(QWidget *context, std::shared_ptr<GoalPartnerCubit> cubit,
                                                PartnerSharedGoal goal, std::shared_ptr<ClockService> clock = {});

    // Open goals first, completed ones last; newest update first within each.
    static QList<PartnerSharedGoal> sortedShared(QList<PartnerSharedGoal> goals);
    // The first of "progress", "progressPercent", "completionPercent", "percentage" that holds a
    // number (rounded, halves away from zero) or a whole-number text, kept within 0..100.
    static std::optional<int> projectionProgress(const ValueMap &projection);
    // The trimmed display name, or "همراهت".
    static QString partnerName(const std::optional<PartnerSpace> &space);

    // What is shown: "loading", "failure", "info", "shared", "partner" or "none".
    const QString &shownKind() const noexcept { return _kind; }
    // The texts shown, top to bottom.
    const QStringList &texts() const noexcept { return _texts; }
    // The add buttons, or the failure card's retry.
    const QList<AppButton *> &buttons() const noexcept { return _buttons; }
    const QList<GoalSharedGoalCard *> &sharedCards() const noexcept { return _sharedCards; }
    const QList<GoalPartnerGoalCard *> &partnerCards() const noexcept { return _partnerCards; }

private:
    void render();
    AppText *addText(QVBoxLayout *column, const QString &text, int role, bool bold, bool muted, QWidget *parent);
    void addInfoCard(QVBoxLayout *column, const QString &icon, const QString &title, const QString &message);
    void renderShared(QVBoxLayout *column, const GoalPartnerState &state);
    void renderPartner(QVBoxLayout *column, const GoalPartnerState &state);

    std::shared_ptr<GoalPartnerCubit> _cubit;
    GoalOwnershipScope _scope;
    std::shared_ptr<ClockService> _clock;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    QString _kind;
    QStringList _texts;
    QList<AppButton *> _buttons;
    QList<GoalSharedGoalCard *> _sharedCards;
    QList<GoalPartnerGoalCard *> _partnerCards;
};

// Creates or edits a shared goal: title, description and an optional due date. Closes only when
// the call returns no error; otherwise it keeps every value and shows the error once.
class GoalSharedGoalEditorSheet final : public QWidget {
    Q_OBJECT

public:
    GoalSharedGoalEditorSheet(std::shared_ptr<GoalPartnerCubit> cubit, std::optional<PartnerSharedGoal> goal,
                              std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);

    bool isCreating() const noexcept { return !_goal; }
    AppTextField *titleField() const noexcept { return _title; }
    QPlainTextEdit *descriptionField() const noexcept { return _description; }
    AppButton *dateButton() const noexcept { return _dateButton; }
    AppButton *clearDateButton() const noexcept { return _clearDate; }
    AppButton *saveButton() const noexcept { return _save; }
    const std::optional<DateTime> &dueAt() const noexcept { return _dueAt; }
    void setDueAt(std::optional<DateTime> day);

    // Completes when the call returns, at once for a blank title.
    QCoro::Task<void> save();
    // The calendar from a year back to ten years ahead; cancelling keeps the date.
    QCoro::Task<void> pickDueDate();

private:
    void refresh();

    std::shared_ptr<GoalPartnerCubit> _cubit;
    std::optional<PartnerSharedGoal> _goal;
    std::shared_ptr<ClockService> _clock;
    std::optional<DateTime> _dueAt;
    bool _saving = false;
    AppTextField *_title;
    QPlainTextEdit *_description;
    AppButton *_dateButton;
    AppButton *_clearDate;
    AppButton *_save;
};

// Sets a shared goal's progress in steps of 5 and sends it; closes after the call.
class GoalSharedProgressSheet final : public QWidget {
    Q_OBJECT

public:
    GoalSharedProgressSheet(std::shared_ptr<GoalPartnerCubit> cubit, PartnerSharedGoal goal, QWidget *parent = nullptr);

    QSlider *slider() const noexcept { return _slider; }
    // The value shown while dragging, in plain digits.
    AppText *dragText() const noexcept { return _dragText; }
    AppText *valueText() const noexcept { return _valueText; }
    AppButton *saveButton() const noexcept { return _save; }
    double value() const noexcept { return _value; }
    QCoro::Task<void> save();

private:
    void showValue();

    std::shared_ptr<GoalPartnerCubit> _cubit;
    PartnerSharedGoal _goal;
    double _value;
    QSlider *_slider;
    AppText *_dragText;
    AppText *_valueText;
    AppButton *_save;
};

} // namespace vevuvi
