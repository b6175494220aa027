#pragma once

#include "support/network/fake_api_server.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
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

// Faults the client gets over by itself, so a page shows nothing for them: a refused session it
// renews and sends again with, and `answer` coming 1.5 s late.
FaultCase sessionRefusedOnce();
FaultCase slowAnswer(FakeServerAnswer answer);

// A list answer of records made by `record` (with their index), just under the bound of a JSON
// answer: the JSON object {"<key>": [...], <rest>}.
QByteArray listNearTheBound(const QByteArray &key, const QByteArray &rest,
                            const std::function<QByteArray(int)> &record);

// Queues the case's answer for every retry of the call to that method and path.
void queueFault(FakeApiServer &server, const QByteArray &method, const QString &path, const FaultCase &fault);

} // namespace vevuvi::testing
