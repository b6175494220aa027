#pragma once

#include "support/network/fake_api_server.h"

#include <QList>
#include <QString>

#include <ostream>

namespace vevuvi::testing {

// One bad answer a server call may get, with the Persian text a page shows for it.
struct FaultCase {
    const char *name;
    FakeServerAnswer answer;
    QString shownText;
    // How often a read meets it: the retry step sends a read failed by a 5xx, a 429 or a lost
    // connection again twice.
    int sends = 1;
};

inline void PrintTo(const FaultCase &fault, std::ostream *out)
{
    *out << fault.name;
}

// Truncated, wrong-typed, huge (over the bound) and HTML answers, a 500, a 429 and a connection lost mid-answer.
QList<FaultCase> serverFaultCases();

// Queues the case's answer for every retry of the call to that method and path.
void queueFault(FakeApiServer &server, const QByteArray &method, const QString &path, const FaultCase &fault);

} // namespace vevuvi::testing
