#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <exception>

namespace vevuvi {

struct SyncOperation;

enum class SyncFailureAction { retry, failPermanently, pauseForAuthentication };

constexpr auto enumNameTable(SyncFailureAction)
{
    return enumNames(u"retry", u"failPermanently", u"pauseForAuthentication");
}

struct SyncFailureDecision {
    SyncFailureAction action = SyncFailureAction::retry;
    // For retry only.
    Duration delay{0};
    QString message;
};

// What an error while pushing one operation means for it.
class SyncFailureHandler {
public:
    explicit SyncFailureHandler(int maxAttempts = 6, Duration baseDelay = std::chrono::seconds(5),
                                Duration maxDelay = std::chrono::seconds(7200));

    SyncFailureDecision decide(const std::exception_ptr &error, const SyncOperation &operation) const;
    // Base × 2^attempts (attempts at most 20), capped, plus a jitter of 0–999 ms stable per id.
    Duration backoff(const SyncOperation &operation) const;
    // FNV-1a over the id's UTF-8, modulo 1000.
    static int jitterMilliseconds(const QString &id);

private:
    int _maxAttempts;
    Duration _baseDelay;
    Duration _maxDelay;
};

} // namespace vevuvi
