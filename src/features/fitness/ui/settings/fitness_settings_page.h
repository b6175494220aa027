#pragma once

#include "features/fitness/presentation/fitness_settings_bloc.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vevuvi {

class AppDropdownBase;
class AppSwitch;
class AppText;

// "/life/fitness/settings": the routine reminders (with how early), the privacy of the
// notification texts and a note on backups. Controls are off while a load or save runs.
class FitnessSettingsPage final : public QWidget {
    Q_OBJECT

public:
    explicit FitnessSettingsPage(std::shared_ptr<FitnessSettingsBloc> settings, QWidget *parent = nullptr);
    ~FitnessSettingsPage() override;

    enum class Body { loading, content, unavailable };
    Body body() const;
    QString unavailableText() const;
    AppSwitch *reminderSwitch() const noexcept { return _reminder; }
    AppSwitch *privacySwitch() const noexcept { return _privacy; }
    // Shown only while the reminders are on.
    AppDropdownBase *minutesDropdown() const noexcept { return _minutes; }
    QWidget *minutesRow() const noexcept { return _minutesRow; }

    static QString minutesLabel(int minutes);

private:
    void render(const FitnessSettingsState &state);
    void feedback(const FitnessSettingsState &state);
    QWidget *buildContent();

    std::shared_ptr<FitnessSettingsBloc> _bloc;
    int _lastToken = 0;
    QStackedWidget *_stack;
    QWidget *_loading;
    AppText *_unavailable;
    QWidget *_unavailableView;
    QWidget *_content = nullptr;
    AppSwitch *_reminder = nullptr;
    AppSwitch *_privacy = nullptr;
    QWidget *_minutesRow = nullptr;
    QWidget *_minutesHolder = nullptr;
    AppDropdownBase *_minutes = nullptr;
    int _minutesFor = -1;
};

} // namespace vevuvi
