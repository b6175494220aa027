#pragma once

#include <exception>

namespace vevuvi {

class NetworkException;

// Turns a failed Google login at the server into the error the user sees; always throws.
class GoogleLoginErrorMapper {
public:
    [[noreturn]] static void rethrowFor(const NetworkException &error, std::exception_ptr thrown);
};

} // namespace vevuvi
