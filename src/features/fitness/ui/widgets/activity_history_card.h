#pragma once

#include "features/fitness/domain/entities/fitness_activity.h"

#include <QWidget>

#include <functional>

class QMenu;

namespace vevuvi {

class AppIconButton;

// One logged activity: the type's icon, the title, the start as date and clock, the details
// (duration, distance, intensity) and a menu with "ویرایش" and "حذف". A tap edits.
class ActivityHistoryCard final : public QWidget {
    Q_OBJECT

public:
    ActivityHistoryCard(FitnessActivity activity, std::function<void()> onEdit, std::function<void()> onDelete,
                        QWidget *parent = nullptr);

    static QString startLine(const FitnessActivity &activity);
    static QString detailsLine(const FitnessActivity &activity);
    const FitnessActivity &activity() const noexcept { return _activity; }
    void edit();
    void remove();
    AppIconButton *menuButton() const noexcept { return _menuButton; }
    QMenu *menu() const noexcept { return _menu; }

private:
    FitnessActivity _activity;
    std::function<void()> _onEdit;
    std::function<void()> _onDelete;
    AppIconButton *_menuButton;
    QMenu *_menu;
};

} // namespace vevuvi
