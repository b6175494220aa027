#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace vevuvi {

// The week start (always Saturday) and the way to the external calendar accounts.
class CalendarSettingsPage final : public QWidget {
    Q_OBJECT

public:
    explicit CalendarSettingsPage(std::function<void()> onCalendarAccounts, QWidget *parent = nullptr);

    QAbstractButton *accountsRow() const noexcept { return _accounts; }

private:
    QAbstractButton *_accounts;
};

} // namespace vevuvi
