#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// The widgets' settings of this device, kept in the store's metadata box beside the gallery
// stars and never synced: the widget provider program, and whether the medications and cycle
// sections are written for it.
class HomeWidgetDeviceSettings {
public:
    static constexpr const char16_t *providerPathKey = u"home_widgets.provider.path.v1";
    static constexpr const char16_t *showMedicationsKey = u"home_widgets.show_medications.v1";
    static constexpr const char16_t *showCycleKey = u"home_widgets.show_cycle.v1";

    explicit HomeWidgetDeviceSettings(std::shared_ptr<AppDatabase> database);
    virtual ~HomeWidgetDeviceSettings() = default;

    // The stored path; blank when none or the box is closed.
    virtual QString providerPath() const;
    // The stored path when it names an executable regular file now; none otherwise.
    std::optional<QString> installedProvider() const;
    virtual bool showMedications() const;
    virtual bool showCycle() const;

    // A blank path clears the setting. Throws ArgumentError with the user's text for a path
    // that is not an absolute path of an executable file, StateError while the box is closed.
    QCoro::Task<void> setProviderPath(QString path);
    QCoro::Task<void> setShowMedications(bool shown);
    QCoro::Task<void> setShowCycle(bool shown);

    // None when `path` may be kept; else the reason, for the user.
    static std::optional<QString> providerPathProblem(const QString &path);

private:
    bool flag(const char16_t *key) const;
    void write(const char16_t *key, std::optional<QString> text, std::optional<bool> flag);

    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
