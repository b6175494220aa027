#pragma once

#include <QList>
#include <QLocale>
#include <QStringView>

#include <optional>

namespace vevuvi {

// The two locales the application speaks: Persian (Iran), the default, and English
// (United States).
class LocaleConstants {
public:
    LocaleConstants() = delete;

    static constexpr QStringView defaultLanguageCode = u"fa";

    static QLocale persianIran();
    static QLocale englishUnitedStates();
    // Persian (Iran), then English (United States).
    static const QList<QLocale> &supportedLocales();

    // The supported locale for a platform locale: Persian (Iran) for none, the supported
    // locale of the same language, else English (United States).
    static QLocale resolve(const std::optional<QLocale> &locale);

    // Right to left for Persian.
    static Qt::LayoutDirection layoutDirection(const QLocale &locale);
    // Same language and country.
    static bool sameLocale(const QLocale &a, const QLocale &b);
};

} // namespace vevuvi
