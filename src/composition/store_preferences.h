#pragma once

#include "core/localization/locale_storage.h"
#include "core/shared/preferences_port.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// The preferences of the active data scope, in the store's box "vevuvi_preferences".
class VorrelPreferencesPort final : public PreferencesPort {
public:
    explicit VorrelPreferencesPort(std::shared_ptr<AppDatabase> database);

    Value read(const QString &key) override;
    void write(const QString &key, const Value &value) override;
    void writeAll(const ValueMap &entries) override;
    void remove(const QString &key) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

// The chosen locale code under "selected_locale" in the same box.
class VorrelLocaleStorage final : public LocaleStorage {
public:
    static constexpr const char16_t *key = u"selected_locale";

    explicit VorrelLocaleStorage(std::shared_ptr<AppDatabase> database);

    std::optional<QString> readLocaleCode() override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
