#pragma once

#include <QString>

namespace vevuvi {

// Names of places in the interface shown for one entity or page, for first-visit reveals:
// a kind, ":" and an id. Every part is trimmed; an empty part or one holding ":" throws
// ArgumentError naming the part and carrying the text as it was handed in.
struct AppMotionContextKeys {
    static QString entity(const QString &kind, const QString &id);
    static QString feature(const QString &featureId);
    static QString supportTicket(const QString &id);
    static QString bookDetails(const QString &id);
    static QString tripDetails(const QString &id);
    static QString goalDetails(const QString &id);
    static QString courseDetails(const QString &id);

private:
    static QString segment(const QString &value, const QString &name);
};

} // namespace vevuvi
