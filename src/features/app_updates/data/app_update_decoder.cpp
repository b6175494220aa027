/*
 * Turns the JSON answer of the update check into an AppUpdateInfo, or throws at the first bad
 * field. The small helpers each check one shape (object, text, build number, list), and
 * decodeAppUpdate runs them over the fields in turn. Some fields are checked but not kept, so a
 * malformed one still rejects the whole answer. Sources are sorted last, after each has passed its
 * own checks.
 */
#include "features/app_updates/data/app_update_decoder.h"

#include "core/datetime/date_time.h"
#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw FormatError(message);
}

ValueMap requireMap(const Value &value)
{
    if (!value.isMap())
        fail(u"Update response must be an object."_s);
    return value.toMap();
}

// Blank text counts as missing; the result is trimmed, so " direct " is read as "direct".
QString requiredString(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || !value->isString() || value->toString().trimmed().isEmpty())
        fail(u"Missing update field: "_s + key);
    return value->toString().trimmed();
}

// Null and blank text both give none, while a value of another type throws, so a number is never
// taken for a text.
std::optional<QString> optionalString(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(u"Invalid update string."_s);
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Missing, null or a whole number of at least 1 (a number beyond 64 bits is not whole here).
std::optional<qint64> optionalBuild(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (!value.isInt() || value.toInt() < 1)
        fail(u"Invalid update build number."_s);
    return value.toInt();
}

// An empty list is accepted, but a single blank or non-text item rejects the whole answer instead
// of being skipped.
QStringList stringList(const Value &value)
{
    const std::optional<ValueList> items = value.asList();
    if (!items)
        fail(u"Invalid release notes."_s);
    QStringList notes;
    notes.reserve(items->size());
    for (const Value &item : *items) {
        if (!item.isString() || item.toString().trimmed().isEmpty())
            fail(u"Invalid release note item."_s);
        notes.append(item.toString().trimmed());
    }
    return notes;
}

AppUpdateDownloadSource decodeSource(const ValueMap &map)
{
    AppUpdateDownloadSource source;
    source.type = requiredString(map, u"type"_s);
    // A new type must be added here and in AppUpdateDownloadSource::label; until then one source
    // of that type makes the whole answer fail.
    if (source.type != u"direct" && source.type != u"cafebazaar" && source.type != u"myket")
        fail(u"Unsupported update source."_s);
    const Value enabled = map.value(Value(u"enabled"_s));
    const Value priority = map.value(Value(u"priority"_s));
    if (!enabled.isBool() || !priority.isInt())
        fail(u"Invalid update source state."_s);
    source.priority = priority.toInt();
    source.url = requiredString(map, u"url"_s);
    const QUrl url(source.url, QUrl::StrictMode);
    // A disabled source is an error too, not an entry to leave out, so the list holds enabled
    // https sources only.
    if (!enabled.toBool() || !url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
        fail(u"Invalid update source URL."_s);
    return source;
}

} // namespace

AppUpdateInfo decodeAppUpdate(const Value &json)
{
    const ValueMap map = requireMap(json);
    const auto field = [&map](const char16_t *key) { return map.value(Value(QString::fromUtf16(key))); };

    AppUpdateInfo info;
    const QString status = requiredString(map, u"status"_s);
    const std::optional<AppUpdateStatus> parsed = enumFromName<AppUpdateStatus>(status);
    if (!parsed)
        fail(u"Unsupported update status."_s);
    info.status = *parsed;

    // Both must be valid, yet neither is copied into the result.
    const Value checkEnabled = field(u"checkEnabled");
    const Value currentBuild = field(u"currentBuild");
    if (!checkEnabled.isBool() || !currentBuild.isInt() || currentBuild.toInt() < 1)
        fail(u"Invalid update check state."_s);

    // The list itself is required, but it may be empty.
    const std::optional<ValueList> sources = field(u"downloadSources").asList();
    if (!sources)
        fail(u"Download sources are missing."_s);
    for (const Value &item : *sources)
        info.downloadSources.append(decodeSource(requireMap(item)));

    // Called only for their checks; the results are dropped.
    optionalString(field(u"currentVersion"));
    optionalBuild(field(u"minimumSupportedBuild"));
    info.latestVersion = optionalString(field(u"latestVersion"));
    info.latestBuild = optionalBuild(field(u"latestBuild"));
    info.title = optionalString(field(u"title"));
    info.releaseNotes = stringList(field(u"releaseNotes"));
    info.forceUpdateMessage = optionalString(field(u"forceUpdateMessage"));
    // The date is parsed and then discarded; a null or blank one skips the parse.
    if (const std::optional<QString> publishedAt = optionalString(field(u"publishedAt")))
        DateTime::parse(*publishedAt).toUtc();

    // Stable, so sources of equal priority keep the server's order: priorities 2, 1, 2 become 1,
    // then the first 2, then the second.
    std::stable_sort(
        info.downloadSources.begin(), info.downloadSources.end(),
        [](const AppUpdateDownloadSource &a, const AppUpdateDownloadSource &b) { return a.priority < b.priority; });
    return info;
}

} // namespace vevuvi
