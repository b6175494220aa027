#pragma once

#include <exception>

namespace vevuvi {

class NetworkException;

// Translates failures of server calls into the shared exception family.
class ApiErrorMapper {
public:
    // For the kinds validation, unauthorized, forbidden, notFound, conflict and timeout: a
    // new ValidationException, AuthenticationException, PermissionException,
    // NotFoundException, ConflictException or AppTimeoutException with the message, code,
    // stack trace and metadata of the network exception, which becomes its cause. A
    // ValidationException takes its fieldErrors from the map under "fieldErrors" in the
    // metadata (keys and values as text; none when that entry is not a map).
    //
    // Any other error, including a network exception of another kind, is returned as the
    // very same exception_ptr. Never throws.
    static std::exception_ptr toAppException(const std::exception_ptr &error) noexcept;

    // The same for an exception at hand; one of the other kinds comes back as a copy.
    static std::exception_ptr toAppException(const NetworkException &exception) noexcept;
};

} // namespace vevuvi
