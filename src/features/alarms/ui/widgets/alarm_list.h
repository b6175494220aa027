#pragma once

#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "features/alarms/domain/entities/alarm_entry.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;

namespace vevuvi {

class AppAnimatedDouble;
class AppIconButton;
class AppMotionSelection;
class AppIconView;
class AppSwitch;
class AppText;

// One alarm: its time (left to right), label, summary line, switch and a menu with delete.
class AlarmCard final : public QWidget {
    Q_OBJECT

public:
    AlarmCard(AlarmEntry alarm, bool toggling, QWidget *parent = nullptr);

    const AlarmEntry &alarm() const noexcept { return _alarm; }
    void setAlarm(AlarmEntry alarm, bool toggling);
    bool isToggling() const noexcept { return _toggling; }

    AppText *timeText() const noexcept { return _time; }
    AppText *labelText() const noexcept { return _label; }
    AppText *summaryText() const noexcept { return _summary; }
    AppSwitch *enabledSwitch() const noexcept { return _switch; }
    AppIconButton *menuButton() const noexcept { return _menu; }

Q_SIGNALS:
    void openRequested();
    void toggleRequested(bool enabled);
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();

    AlarmEntry _alarm;
    bool _toggling = false;
    AppText *_time;
    AppIconView *_link;
    AppText *_label;
    AppText *_summary;
    AppSwitch *_switch;
    QGraphicsOpacityEffect *_switchOpacity;
    AppIconButton *_menu;
    AppMotionSelection *_surface;
    AppAnimatedDouble *_switchFade;
};

// The page's alarms as cards in a column that animates the difference between one list and
// the next: removed cards fold away, new ones unfold at their place, changed ones update in
// place, and a pure reorder is shown at once. Entries are paired by id and, among equal ids,
// by their order, so a list with repeated ids shows and switches every entry.
class AlarmAnimatedList final : public AppMotionEntityListView {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const AlarmEntry &)> open;
        // The alarm, the wanted value and which of the alarms sharing its id it is.
        std::function<void(const AlarmEntry &, bool enabled, int occurrence)> toggle;
        std::function<void(const AlarmEntry &)> remove;
    };

    static constexpr std::chrono::milliseconds changeDuration{260};

    AlarmAnimatedList(QList<AlarmEntry> alarms, std::function<bool(const QString &)> isToggling, Actions actions,
                      QWidget *parent = nullptr);

    void setAlarms(QList<AlarmEntry> alarms, std::function<bool(const QString &)> isToggling);
    const QList<AlarmEntry> &items() const noexcept { return _items; }
    // The card at `index`, built now when the scroll has not reached it.
    AlarmCard *cardAt(int index) const;

protected:
    // The card with 8 of space below it; built as the scroll reaches it.
    QWidget *buildEntry(int index, QWidget *parent) override;

private:
    AlarmCard *builtCardAt(int index) const;
    int occurrenceOf(const AlarmCard *card) const;

    QList<AlarmEntry> _items;
    std::function<bool(const QString &)> _isToggling;
    Actions _actions;
};

} // namespace vevuvi
