#pragma once

#include "core/shell_contracts/app_route_match.h"

#include <QString>

namespace vevuvi {

// The one vocabulary of locations: normalising, matching, the access classes the route
// guards use, and the builders of entity paths. Every function is pure. A null text counts
// as a missing location.
class AppRoutes {
public:
    AppRoutes() = delete;

    // The path of a location: "/" for a missing, empty or unparsable one; scheme, host,
    // query and fragment dropped; a leading "/" added; one trailing "/" removed. The path
    // keeps its percent-escapes.
    static QString normalize(const QString &location);
    // The route of a location. Fixed paths win over entity paths ("/tasks/new" is the
    // task editor); entity ids are the percent-decoded segment, and an empty one matches no
    // entity page.
    static AppRouteMatch match(const QString &location);

    // Reachable without an account session.
    static bool isPublic(const QString &location);
    static bool isOnboarding(const QString &location);
    static bool isProfileCompletion(const QString &location);

    // Entity paths; the id is percent-encoded as one URI component.
    static QString taskDetails(const QString &taskId);
    static QString taskEdit(const QString &taskId);
    static QString habitDetails(const QString &habitId);
    static QString goalDetails(const QString &goalId);
    static QString goalEdit(const QString &goalId);
    static QString noteDetails(const QString &noteId);
    static QString bookDetails(const QString &bookId);
    static QString bookEdit(const QString &bookId);
    static QString bookNotes(const QString &bookId);
    static QString tripDetails(const QString &tripId);
    static QString tripEdit(const QString &tripId);
    static QString supportTicket(const QString &ticketId);
};

} // namespace vevuvi
