#pragma once

#include "features/habit_tracker/presentation/partner/habit_partner_state.h"
#include "features/habit_tracker/ui/partner/habit_ownership_scope.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QPlainTextEdit;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppSegmentedControl;
class AppSelectionChip;
class AppText;
class AppTextField;
class ClockService;
class HabitPartnerCubit;

// Switches the habit list between one's own, the shared and the partner's habits; hidden
// without a partner space and fixed while the space is paused.
class HabitOwnershipSelector final : public QWidget {
    Q_OBJECT

public:
    explicit HabitOwnershipSelector(std::function<void(HabitOwnershipScope)> onChanged, QWidget *parent = nullptr);

    void setState(HabitOwnershipScope scope, const HabitPartnerState &state);
    AppSegmentedControl *control() const noexcept { return _control; }
    // The segment labels, in order.
    QStringList labels() const;

private:
    std::function<void(HabitOwnershipScope)> _onChanged;
    AppSegmentedControl *_control = nullptr;
    QVBoxLayout *_layout;
};

// The shared or the partner's habits, filtered by the list's search text, or the card that
// says why there are none.
class HabitPartnerSurface final : public QWidget {
    Q_OBJECT

public:
    HabitPartnerSurface(std::shared_ptr<HabitPartnerCubit> cubit, std::shared_ptr<ClockService> clock = {},
                        QWidget *parent = nullptr);

    void setScope(HabitOwnershipScope scope, const QString &query);
    HabitOwnershipScope scope() const noexcept { return _scope; }

    // Opens the shared habit editor for a new shared habit on the cubit; completes when it closes.
    static QCoro::Task<void> showCreateSharedHabit(QWidget *context, std::shared_ptr<HabitPartnerCubit> cubit);
    static QCoro::Task<void> showEditSharedHabit(QWidget *context, std::shared_ptr<HabitPartnerCubit> cubit,
                                                 PartnerSharedHabit habit);

    static QList<PartnerSharedHabit> filteredShared(const QList<PartnerSharedHabit> &habits, const QString &query);
    static QList<PartnerShareItem> filteredReceived(const QList<PartnerShareItem> &items, const QString &query);
    // "هر روز" for seven days, else the weekday names in the stored order.
    static QString daysLabel(const QList<int> &days);
    // "ثبت هر دو" or "ثبت هرکدام".
    static QString modeLabel(PartnerSharedHabitMode mode);
    // Today's line of a shared habit and the progress of its bar (0..1).
    static QString todayStatus(const PartnerSharedHabit &habit, const DateTime &today);
    static double todayProgress(const PartnerSharedHabit &habit, const DateTime &today);
    // The first progress key holding a finite number (rounded) or a whole-number text.
    static std::optional<int> projectionProgress(const ValueMap &projection);
    static std::optional<DateTime> projectionDate(const ValueMap &projection);
    // The muted line of a partner's habit card.
    static QString partnerItemLine(const PartnerShareItem &item, const DateTime &now);

    // The texts shown, top to bottom (for tests and pictures).
    QStringList texts() const;
    QList<AppButton *> buttons() const;
    // The menus of the shared habit cards, in order (edit, delete).
    QList<QMenu *> menus() const { return _menus; }

private:
    void render();
    void addText(QVBoxLayout *column, const QString &text, int role, bool bold, bool muted, QWidget *parent);
    void addInfoCard(QVBoxLayout *column, const QString &icon, const QString &title, const QString &message);
    void addSharedCard(QVBoxLayout *column, const PartnerSharedHabit &habit, bool busy);
    void addPartnerCard(QVBoxLayout *column, const PartnerShareItem &item);

    std::shared_ptr<HabitPartnerCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    HabitOwnershipScope _scope = HabitOwnershipScope::shared;
    QString _query;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    QStringList _texts;
    QList<AppButton *> _buttons;
    QList<QMenu *> _menus;
};

// Creates or edits a shared habit: title, description, how check-ins count and the days.
// Closes its surface only when the change went through.
class SharedHabitEditorSheet final : public QWidget {
    Q_OBJECT

public:
    SharedHabitEditorSheet(std::shared_ptr<HabitPartnerCubit> cubit, std::optional<PartnerSharedHabit> habit,
                           QWidget *parent = nullptr);

    AppTextField *titleField() const noexcept { return _title; }
    QPlainTextEdit *descriptionField() const noexcept { return _description; }
    const QList<AppSelectionChip *> &modeChips() const noexcept { return _modeChips; }
    const QList<AppSelectionChip *> &dayChips() const noexcept { return _dayChips; }
    AppButton *saveButton() const noexcept { return _save; }
    PartnerSharedHabitMode mode() const noexcept { return _mode; }
    const QSet<int> &days() const noexcept { return _days; }
    void toggleDay(int day);
    QCoro::Task<void> save();

private:
    void refresh();

    std::shared_ptr<HabitPartnerCubit> _cubit;
    std::optional<PartnerSharedHabit> _habit;
    PartnerSharedHabitMode _mode = PartnerSharedHabitMode::together;
    QSet<int> _days;
    bool _saving = false;
    AppTextField *_title;
    QPlainTextEdit *_description;
    QList<AppSelectionChip *> _modeChips;
    QList<AppSelectionChip *> _dayChips;
    AppButton *_save;
};

} // namespace vevuvi
