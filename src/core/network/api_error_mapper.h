#pragma once

#include "core/errors/field_errors.h"
#include "core/shared/value.h"

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

class NetworkException;

// What a failed answer says, in the client's own terms.
struct ApiErrorDetails {
    // Machine code, e.g. "rate_limited".
    QString code;
    // Persian message for the user; never the server's own text.
    QString message;
    // Field name → Persian message; only from a validation list.
    FieldErrors fieldErrors;
    // The server's extra metadata; empty for a validation list.
    ValueMap details;

    friend bool operator==(const ApiErrorDetails &, const ApiErrorDetails &) = default;
};

// Reads the server's error bodies and translates failures of server calls into the shared
// exception family. Pure functions without state.
class ApiErrorMapper {
public:
    // Decodes an error body (any decoded JSON value; null when there is none) answered with
    // `status` (none when no answer came). Three forms, told apart by "detail": a map
    // (envelope), a list (validation list), anything else (flat).
    static ApiErrorDetails decode(const Value &body, std::optional<int> status);

    // The shared exception family for a network failure (appExceptionOf, beside
    // NetworkException). Never throws.
    static std::exception_ptr toAppException(const std::exception_ptr &error) noexcept;
    static std::exception_ptr toAppException(const NetworkException &exception) noexcept;

    // The code trimmed and lower-cased when not empty, else the status's default code.
    static QString _normalizeCode(const std::optional<QString> &code, std::optional<int> status);
    // A code guessed from the server's English message, else the status's default code.
    static QString _codeFromMessage(const std::optional<QString> &message, std::optional<int> status);
    // The Persian message for a code, else one chosen by the server's message.
    static QString _friendlyMessage(const std::optional<QString> &code, const std::optional<QString> &message,
                                    std::optional<int> status);
    // The map under "fieldErrors" with keys and values as text (fieldErrorsFromMetadata).
    static FieldErrors _fieldErrorsFromMetadata(const ValueMap &details);
};

} // namespace vevuvi
