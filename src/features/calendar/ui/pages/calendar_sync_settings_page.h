#pragma once

#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vevuvi {

template <typename S>
class Cubit;

// One external calendar account: its provider, name, e-mail and last sync, and a menu to sync
// or disconnect it (a progress circle instead while a sync runs).
class CalendarAccountTile : public QWidget {
    Q_OBJECT

public:
    CalendarAccountTile(const ExternalCalendarAccount &account, std::function<void()> onSync,
                        std::function<void()> onDisconnect, bool syncing, QWidget *parent = nullptr);

    QString subtitleText() const;
    // Null while syncing.
    QToolButton *menuButton() const noexcept { return _menu; }
    bool showsProgress() const noexcept { return _progress != nullptr; }
    void triggerSync();
    void triggerDisconnect();

private:
    std::function<void()> _onSync;
    std::function<void()> _onDisconnect;
    QLabel *_subtitle = nullptr;
    QToolButton *_menu = nullptr;
    QWidget *_progress = nullptr;
};

// The external calendar accounts of the shared calendar machine's last load, with sync and
// disconnect; external calendars are not configured here, which the page says first.
class CalendarSyncSettingsPage : public QWidget {
    Q_OBJECT

public:
    CalendarSyncSettingsPage(std::shared_ptr<Cubit<CalendarState>> calendar,
                             std::function<void(CalendarPresentationEvent)> sendCalendar, QWidget *parent = nullptr);

    const QList<CalendarAccountTile *> &tiles() const noexcept { return _tiles; }
    bool showsEmptyState() const noexcept { return _empty != nullptr; }
    // The texts shown in the feedback pill, in order.
    const QStringList &shownMessages() const noexcept { return _shown; }

private:
    void render();
    void showMessage();

    std::shared_ptr<Cubit<CalendarState>> _calendar;
    std::function<void(CalendarPresentationEvent)> _send;
    QVBoxLayout *_list = nullptr;
    QWidget *_empty = nullptr;
    QList<CalendarAccountTile *> _tiles;
    std::optional<QString> _lastFailure;
    std::optional<QString> _lastMessage;
    QStringList _shown;
};

} // namespace vevuvi
