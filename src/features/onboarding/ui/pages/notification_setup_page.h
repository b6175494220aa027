/*
 * A page that edits a draft of the reminder choice and gives read access to that draft and to its
 * child widgets. The values returned are the unsubmitted ones and can differ from the profile in
 * the bloc; the setters change them and update the widgets without sending anything.
 */
#pragma once

#include "core/datetime/time_of_day.h"

#include <QWidget>

#include <memory>

class QAbstractButton;

namespace vevuvi {

class AppText;
class OnboardingBloc;
class PrimaryButton;

// The third step: whether to get the morning and the nightly reminder, and when.
class NotificationSetupPage final : public QWidget {
    Q_OBJECT

public:
    explicit NotificationSetupPage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent = nullptr);

    bool remindersWanted() const noexcept { return _enabled; }
    TimeOfDay morning() const noexcept { return _morning; }
    TimeOfDay night() const noexcept { return _night; }
    QAbstractButton *enableCard() const noexcept { return _enableCard; }
    QAbstractButton *declineCard() const noexcept { return _declineCard; }
    QWidget *timesSection() const noexcept { return _times; }
    QAbstractButton *morningTile() const noexcept { return _morningTile; }
    QAbstractButton *nightTile() const noexcept { return _nightTile; }
    // The times as the tiles show them.
    QString morningText() const;
    QString nightText() const;
    PrimaryButton *continueButton() const noexcept { return _continue; }

    void setRemindersWanted(bool wanted);
    void setReminderTime(bool morning, TimeOfDay time);

private:
    void refresh();
    void pickTime(bool morning);

    std::shared_ptr<OnboardingBloc> _bloc;
    bool _enabled = false;
    // These defaults stand when the bloc has no profile, or when the stored minute is outside 0 to
    // 1439.
    TimeOfDay _morning{8, 0};
    TimeOfDay _night{21, 0};
    // Owned by the Qt widget tree, so the page does not delete them itself.
    QAbstractButton *_enableCard;
    QAbstractButton *_declineCard;
    QWidget *_times;
    QAbstractButton *_morningTile;
    QAbstractButton *_nightTile;
    PrimaryButton *_continue;
};

} // namespace vevuvi
