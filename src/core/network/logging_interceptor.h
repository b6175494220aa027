#pragma once

#include "core/network/http_client.h"

#include <QLoggingCategory>
#include <QStringList>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class StackTrace;

Q_DECLARE_LOGGING_CATEGORY(lcVevuviNetwork)

// Receives one log entry; the stack trace goes with failure entries only.
using NetworkLogSink = std::function<void(const QString &entry, const StackTrace *stackTrace)>;

// A redacted trace of requests, answers and failures when verbose logging is on; with it off,
// everything passes untouched. Bodies are never written; sensitive headers, keys and query
// values show "***". Logging never fails a call.
class LoggingInterceptor : public HttpInterceptor {
public:
    // The sink defaults to debug messages of the "Vevuvi.Network" category, one line for a
    // failure (no stack).
    explicit LoggingInterceptor(bool enabled, std::shared_ptr<ClockService> clock = {}, NetworkLogSink sink = {});
    ~LoggingInterceptor() override;

    bool isEnabled() const noexcept { return _enabled; }

    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseDecision> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorDecision> onError(HttpFailure failure) override;

    // Header names whose values are never shown, lower-cased.
    static const QStringList &sensitiveHeaderNames();
    static bool isSensitiveKey(QStringView key);
    static Value redactValue(const Value &value);
    static ValueMap redactMap(const ValueMap &map);
    // Name and shown value of each header, in order.
    static QList<QPair<QString, Value>> redactHeaders(const HttpHeaders &headers);
    // The path of the request's address, plus the redacted query parameters; no scheme or host.
    static QString safeTarget(const HttpRequest &request);

    // The three entries, as written.
    static QString requestEntry(const HttpRequest &request);
    QString responseEntry(const HttpResponse &response) const;
    static QString failureEntry(const HttpFailure &failure);

private:
    void write(const QString &entry, const StackTrace *stackTrace) const;

    bool _enabled;
    std::shared_ptr<ClockService> _clock;
    NetworkLogSink _sink;
};

} // namespace vevuvi
