#pragma once

#include "core/shared/preferences_port.h"

#include <QString>

#include <memory>

class QSettings;

namespace vevuvi {

// The preferences in an INI file of their own: each key holds its value as JSON text, so a
// value comes back with its kind (7 and 7.0, text and numbers stay apart). The root window keeps
// the program's preferences here, outside the data scope's store. Failing reads and writes throw
// CacheException.
class SettingsPreferencesPort final : public PreferencesPort {
public:
    // The file the running program keeps its preferences in (vevuvi/preferences.ini in the
    // user's configuration folder).
    static QString defaultFilePath();

    explicit SettingsPreferencesPort(const QString &filePath);
    ~SettingsPreferencesPort() override;

    Value read(const QString &key) override;
    void write(const QString &key, const Value &value) override;
    void writeAll(const ValueMap &entries) override;
    void remove(const QString &key) override;

private:
    // Writes the file and throws when that failed.
    void sync(const QString &operation);

    QString _filePath;
    std::unique_ptr<QSettings> _settings;
};

} // namespace vevuvi
