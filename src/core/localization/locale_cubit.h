#pragma once

#include "core/localization/locale_state.h"

#include <QObject>

#include <memory>
#include <optional>

namespace vevuvi {

class LocaleStorage;

// Holds the application's locale and loads the stored choice of the active data scope.
// Without a usable choice the locale is Persian (Iran).
class LocaleCubit : public QObject {
    Q_OBJECT

public:
    explicit LocaleCubit(std::shared_ptr<LocaleStorage> storage, QObject *parent = nullptr);

    const LocaleState &state() const noexcept { return _state; }

    // Reads the stored code and settles on its locale, or the fallback. A failing read
    // gives the failure state with the fallback locale; nothing is thrown. Does nothing
    // while a load is under way.
    void load();

Q_SIGNALS:
    void changed();

private:
    // The supported locale of a stored code: its language part (before "-" or "_"),
    // trimmed and in any letter case; none for an unsupported language.
    static std::optional<QLocale> localeFromCode(const QString &code);
    void emitState(LocaleState state);

    std::shared_ptr<LocaleStorage> _storage;
    QLocale _fallbackLocale;
    LocaleState _state;
};

} // namespace vevuvi
