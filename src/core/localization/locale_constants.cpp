#include "core/localization/locale_constants.h"

namespace vevuvi {

QLocale LocaleConstants::persianIran()
{
    return QLocale(QLocale::Persian, QLocale::Iran);
}

QLocale LocaleConstants::englishUnitedStates()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

const QList<QLocale> &LocaleConstants::supportedLocales()
{
    static const QList<QLocale> locales{persianIran(), englishUnitedStates()};
    return locales;
}

QLocale LocaleConstants::resolve(const std::optional<QLocale> &locale)
{
    if (!locale)
        return persianIran();
    // QLocale keeps the language as its current code (an old code such as "iw" already
    // reads as Hebrew), so languages compare directly.
    for (const QLocale &supported : supportedLocales()) {
        if (supported.language() == locale->language())
            return supported;
    }
    return englishUnitedStates();
}

Qt::LayoutDirection LocaleConstants::layoutDirection(const QLocale &locale)
{
    return locale.language() == QLocale::Persian ? Qt::RightToLeft : Qt::LeftToRight;
}

bool LocaleConstants::sameLocale(const QLocale &a, const QLocale &b)
{
    return a.language() == b.language() && a.territory() == b.territory();
}

} // namespace vevuvi
