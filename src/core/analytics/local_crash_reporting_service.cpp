#include "core/analytics/local_crash_reporting_service.h"

#include "core/analytics/plain_value.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"
#include "core/extensions/text_helpers.h"
#include "core/security/sensitive_data_policy.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kAnalyticsBox = QString::fromUtf16(DatabaseBoxes::analytics);

bool isCrashKey(const Value &key)
{
    return key.isString() && key.toString().startsWith(QStringView(LocalCrashReportingService::keyPrefix));
}

QString crashKey(const QString &id)
{
    return QString::fromUtf16(LocalCrashReportingService::keyPrefix) + id;
}

// The error's text form: its own text, else "Instance of '<type>'".
QString errorText(const std::exception_ptr &error)
{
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
    _initialized = true;
    prune();
}

void LocalCrashReportingService::recordError(std::exception_ptr error, const StackTrace &stackTrace,
                                             const QString &reason, const ValueMap &metadata) noexcept
{
    if (!_initialized || _disposed)
        return;
    try {
        CrashReport report;
        report.id = _uuid->generateSortable();
        report.recordedAt = _clock->utcNow().toUtc();
        report.errorType = exceptionTypeName(error);
        report.message = _truncate(errorText(error), maxMessageLength);
        report.stackTrace = _truncate(stackTrace.toString(), maxStackTraceLength);
        report.fatal = false;
        const QString context = reason.trimmed();
        if (!context.isEmpty())
            report.context = context;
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
    QList<CrashReport> reports;
    for (const Value &key : _database->keys(kAnalyticsBox)) {
        if (!isCrashKey(key))
            continue;
        const std::optional<Value> stored = _database->get(kAnalyticsBox, key);
        if (!stored || !stored->isMap())
            continue;
        try {
            reports.append(CrashReport::fromMap(stored->toMap()));
        } catch (...) {
            // A record that does not decode is left out.
        }
    }
    std::stable_sort(reports.begin(), reports.end(), [](const CrashReport &a, const CrashReport &b) {
        return a.recordedAt.isAfter(b.recordedAt);
    });
    return reports;
}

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
        if (taken++ >= maxMetadataEntries)
            break;
        result.insert(plainText(entry.key), _jsonSafe(entry.value, 0));
    }
    return result;
}

Value LocalCrashReportingService::_jsonSafe(const Value &value, int depth)
{
    if (depth > maxMetadataDepth)
        return QString::fromUtf16(maxDepthMarker);
    switch (value.kind()) {
    case ValueKind::null:
    case ValueKind::boolean:
    case ValueKind::int64:
        return value;
    case ValueKind::float64:
        return std::isfinite(value.toDouble()) ? value : Value(plainText(value));
    case ValueKind::string:
        return _truncate(value.toString(), maxMetadataTextLength);
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return value.toDateTime().toUtc().toIso8601String();
    case ValueKind::bytes:
    case ValueKind::intList:
    case ValueKind::doubleList:
    case ValueKind::boolList:
    case ValueKind::stringList:
    case ValueKind::list: {
        const ValueList items = plainItems(value);
        const qsizetype count = std::min<qsizetype>(items.size(), maxMetadataItems);
        ValueList result;
        result.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            result.append(_jsonSafe(items.at(i), depth + 1));
        return Value(std::move(result));
    }
    case ValueKind::map: {
        ValueMap result;
        qsizetype taken = 0;
        for (const ValueMap::Entry &entry : value.toMap()) {
            if (taken++ >= maxMetadataItems)
                break;
            result.insert(plainText(entry.key), _jsonSafe(entry.value, depth + 1));
        }
        return Value(std::move(result));
    }
    default:
        return _truncate(plainText(value), maxMetadataTextLength);
    }
}

} // namespace vevuvi
