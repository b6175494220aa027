/*
 * Turns a caught exception into a CrashReport, stores it in the analytics box and trims the log
 * back to its limit. initialize() has to run first: until then recordError() returns silently and
 * readReports() throws. Both initialize() and recordError() end in prune(), which gets its list
 * from readReports(), so the newest-first order made there decides which records are deleted.
 * After dispose() the service stays shut, since no method clears that flag.
 */
#include "core/analytics/local_crash_reporting_service.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/decoded_records.h"
#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"
#include "core/extensions/text_helpers.h"
#include "core/security/sensitive_data_policy.h"
#include "core/shared/clock_service.h"
#include "core/shared/plain_value.h"
#include "core/shared/uuid_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kAnalyticsBox = QString::fromUtf16(DatabaseBoxes::analytics);

QString crashKey(const QString &id)
{
    return QString::fromUtf16(LocalCrashReportingService::keyPrefix) + id;
}

// The error's text form: its own text, else "Instance of '<type>'".
QString errorText(const std::exception_ptr &error)
{
    // A null pointer holds no exception to look into, so it gets its own text before the helpers
    // are asked.
    if (!error)
        return u"null"_s;
    if (std::optional<QString> text = exceptionText(error))
        return *text;
    return u"Instance of '"_s + exceptionTypeName(error) + u'\'';
}

} // namespace

CrashReportingService::~CrashReportingService() = default;

LocalCrashReportingService::LocalCrashReportingService(std::shared_ptr<AppDatabase> database,
                                                       std::shared_ptr<ClockService> clock,
                                                       std::shared_ptr<UuidService> uuid)
    : _database(std::move(database)), _clock(std::move(clock)), _uuid(std::move(uuid))
{
}

LocalCrashReportingService::~LocalCrashReportingService() = default;

void LocalCrashReportingService::initialize()
{
    if (_disposed)
        throw StateError(u"CrashReportingService has already been disposed."_s);
    if (_initialized)
        return;
    // Set before prune(), because prune() reads through readReports(), which throws while this
    // flag is still false.
    _initialized = true;
    prune();
}

void LocalCrashReportingService::recordError(std::exception_ptr error, const StackTrace &stackTrace,
                                             const QString &reason, const ValueMap &metadata) noexcept
{
    if (!_initialized || _disposed)
        return;
    // The method is noexcept, so an exception that left it would end the program. If only prune()
    // fails, the new report has already been stored.
    try {
        CrashReport report;
        report.id = _uuid->generateSortable();
        report.recordedAt = _clock->utcNow().toUtc();
        report.errorType = exceptionTypeName(error);
        report.message = _truncate(errorText(error), maxMessageLength);
        report.stackTrace = _truncate(stackTrace.toString(), maxStackTraceLength);
        report.fatal = false;
        // A reason that is empty or only spaces leaves the context unset.
        const QString context = reason.trimmed();
        if (!context.isEmpty())
            report.context = context;
        // The policy sees the metadata at full size first; only its result is then cut by entry
        // count, depth and length.
        report.metadata = _sanitizeMetadata(SensitiveDataPolicy::sanitizeMetadata(metadata));
        _database->put(kAnalyticsBox, crashKey(report.id), report.toMap());
        prune();
    } catch (...) {
        // A crash log must not raise new errors.
    }
}

QList<CrashReport> LocalCrashReportingService::readReports()
{
    if (_disposed)
        throw StateError(u"CrashReportingService has already been disposed."_s);
    if (!_initialized)
        throw StateError(u"CrashReportingService.initialize() must be called first."_s);
    QList<CrashReport> reports = decodedRecords(*_database, kAnalyticsBox, keyPrefix, &CrashReport::fromMap);
    // The sort is stable, so reports with the same time keep the order in which they were read.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const CrashReport &a, const CrashReport &b) { return a.recordedAt.isAfter(b.recordedAt); });
    return reports;
}

// Relies on the list being newest first: with 53 reports, indexes 50, 51 and 52 are deleted. Keys
// are rebuilt from the report ids, so the id in a record must match the key it was stored under.
void LocalCrashReportingService::prune()
{
    const QList<CrashReport> reports = readReports();
    if (reports.size() <= maxReports)
        return;
    ValueList keys;
    for (qsizetype i = maxReports; i < reports.size(); ++i)
        keys.append(crashKey(reports.at(i).id));
    _database->deleteAll(kAnalyticsBox, keys);
}

void LocalCrashReportingService::dispose()
{
    // Only shuts this object; the stored reports stay in the database.
    _disposed = true;
}

QString LocalCrashReportingService::_truncate(const QString &text, int max)
{
    return truncateText(text, max);
}

ValueMap LocalCrashReportingService::_sanitizeMetadata(const ValueMap &metadata)
{
    ValueMap result;
    qsizetype taken = 0;
    for (const ValueMap::Entry &entry : metadata) {
        // Counts the entries read, not those in the result, so the keys 1 and "1", which share one
        // text, still use two of the 64 places.
        if (taken++ >= maxMetadataEntries)
            break;
        result.insert(plainText(entry.key), _jsonSafe(entry.value, 0));
    }
    return result;
}

Value LocalCrashReportingService::_jsonSafe(const Value &value, int depth)
{
    // Built once and shared by later calls. A value nested past the depth limit is replaced by the
    // marker text, whatever it held.
    static const JsonSafeLimits limits{
        .maxDepth = maxMetadataDepth,
        .maxListItems = maxMetadataItems,
        .maxMapEntries = maxMetadataItems,
        .maxTextLength = maxMetadataTextLength,
        .cutOtherText = true,
        .pastDepth = [](const QString &) { return Value(QString::fromUtf16(maxDepthMarker)); },
    };
    return jsonSafeValue(value, limits, depth);
}

} // namespace vevuvi
