#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

// The Persian text of a failed server call, chosen by what went wrong: an answer that could not
// be read (malformed, not JSON, over its bound), a server error (5xx), too many requests (429),
// no connection, or a time-out. None for any other error, whose page keeps its own texts.
std::optional<QString> serverFailureText(const std::exception_ptr &error);

struct ServerFailureTexts {
    static const QString unreadable;
    static const QString server;
    static const QString tooManyRequests;
    static const QString offline;
    static const QString timeout;
};

} // namespace vevuvi
