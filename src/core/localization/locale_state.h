#pragma once

#include "core/shared/enum_names.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace vevuvi {

enum class LocaleLoadStatus { initial, loading, ready, failure };

constexpr auto enumNameTable(LocaleLoadStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"failure");
}

// The locale the application frame uses, and how far loading the stored choice got.
struct LocaleState {
    QLocale locale;
    LocaleLoadStatus status = LocaleLoadStatus::initial;
    std::optional<QString> errorMessage;

    static LocaleState initial(QLocale locale) { return {std::move(locale), LocaleLoadStatus::initial, std::nullopt}; }

    // Locales compare by language and country.
    friend bool operator==(const LocaleState &a, const LocaleState &b);
};

} // namespace vevuvi
