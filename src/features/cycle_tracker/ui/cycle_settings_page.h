#pragma once

#include "features/cycle_tracker/ui/cycle_link_opener.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QCoroTask>
#include <QMap>

#include <functional>
#include <memory>

namespace vevuvi {

class AppSwitch;
class AppDropdownBase;

// The tracker's settings: the privacy switches, the reminders, the health notices, the entries
// to the pages beside it and the deletion of all cycle data. Every control sends an event; the
// page redraws from the states that come back.
class CycleSettingsPage final : public CyclePageFrame {
    Q_OBJECT

public:
    // The pages beside this one; an entry shows only when its opener is given.
    struct Openers {
        std::function<void()> advanced;
        std::function<void()> sharing;
        std::function<void()> sources;
    };

    static const QString predictionsOffText;

    CycleSettingsPage(std::shared_ptr<CycleTrackingMachine> machine, Openers openers = {}, QWidget *parent = nullptr);
    ~CycleSettingsPage() override;

    void setOpeners(Openers openers);

    // The switch of a row by its title, or null.
    AppSwitch *switchFor(const QString &title) const;
    // The subtitle of a row by its title.
    QString subtitleFor(const QString &title) const;
    AppDropdownBase *daysDropdown() const noexcept { return _days; }
    QWidget *deleteEntry() const noexcept { return _delete; }
    QWidget *entry(const QString &title) const;

    // The reminder set as the settings on screen hold it.
    CycleNotificationSettingsChanged reminderSet() const;
    void sendReminderSet(CycleNotificationSettingsChanged set);
    QCoro::Task<> pickReminderTime();
    QCoro::Task<> confirmDeleteAll();
    // "همان روز", "۳ روز قبل".
    static QString daysBeforeText(int days);

private:
    struct Build;
    void render();
    void buildOpenerSections(Build &b);
    void buildPrivacySection(Build &b);
    void buildReminderSection(Build &b);
    void buildSafetySections(Build &b);
    CycleSettings settings() const;

    std::shared_ptr<CycleTrackingMachine> _machine;
    Openers _openers;
    QWidget *_body = nullptr;
    QMap<QString, AppSwitch *> _switches;
    QMap<QString, QString> _subtitles;
    QMap<QString, QWidget *> _entries;
    AppDropdownBase *_days = nullptr;
    QWidget *_delete = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Pushes the settings page over the context's navigator on the same machine; done when it is
// popped (at once without a navigator). An opener not given pushes the page's own advanced or
// sources page over it; the sources open their links through `links` (the desktop's URL handler
// when none).
QCoro::Task<> pushCycleSettingsPage(QWidget *context, std::shared_ptr<CycleTrackingMachine> machine,
                                    CycleSettingsPage::Openers openers = {},
                                    std::shared_ptr<CycleLinkOpener> links = {});

} // namespace vevuvi
