#pragma once

#include "core/errors/failure.h"
#include "core/shared/enum_names.h"
#include "core/shared/stack_trace.h"

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

enum class SupportErrorKind {
    timeout,
    conflict,
    notFound,
    forbidden,
    sessionExpired,
    cancelled,
    rateLimited,
    offline,
    server,
    validation,
    unknown
};
constexpr auto enumNameTable(SupportErrorKind)
{
    return enumNames(u"timeout", u"conflict", u"notFound", u"forbidden", u"sessionExpired", u"cancelled",
                     u"rateLimited", u"offline", u"server", u"validation", u"unknown");
}

// A support failure as the screens show it.
struct SupportErrorInfo {
    SupportErrorKind kind = SupportErrorKind::unknown;
    QString title;
    QString message;
    QString actionLabel;
    Failure failure;

    friend bool operator==(const SupportErrorInfo &, const SupportErrorInfo &) = default;
};

// Turns anything thrown into the Persian error of the support screens. Never fails. A failure
// of the server kind takes the message that names its fault (serverFailureText).
class SupportErrorMapper {
public:
    static SupportErrorInfo map(const std::exception_ptr &error,
                                const std::optional<StackTrace> &stackTrace = std::nullopt) noexcept;
    static SupportErrorInfo mapFailure(const Failure &failure) noexcept;
};

} // namespace vevuvi
