#pragma once

#include <QString>
#include <QStringView>

class QLocale;

namespace vevuvi {

class Failure;

// The text to show for a failure: in Persian, a fixed sentence chosen by the failure's
// code; in any other language, the failure's own message.
class ErrorMessageResolver {
public:
    static QString message(const Failure &failure, const QLocale &locale);
    // A language code such as "fa" or "en" (a region after "_" or "-" is ignored).
    static QString message(const Failure &failure, QStringView languageCode);
};

} // namespace vevuvi
