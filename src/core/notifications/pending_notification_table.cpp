#include "core/notifications/pending_notification_table.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/private_files.h"
#include "core/shared/value.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qint64 formatVersion = 1;

Value entryToValue(const PendingNotificationEntry &entry)
{
    ValueMap map;
    map.insert(u"id"_s, entry.id);
    map.insert(u"title"_s, entry.title);
    map.insert(u"body"_s, entry.body);
    map.insert(u"payload"_s, entry.payload ? Value(*entry.payload) : Value());
    map.insert(u"fireAt"_s, entry.fireAt.toUtc().toIso8601String());
    map.insert(u"silent"_s, entry.silent);
    return map;
}

std::optional<PendingNotificationEntry> entryFromValue(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    const std::optional<qint64> id = value.get(u"id"_s).asInt();
    const std::optional<QString> title = value.get(u"title"_s).asString();
    const std::optional<QString> fireAtText = value.get(u"fireAt"_s).asString();
    if (!id || *id < 0 || *id > std::numeric_limits<int>::max() || !title || !fireAtText)
        return std::nullopt;
    const std::optional<DateTime> fireAt = DateTime::tryParse(*fireAtText);
    if (!fireAt)
        return std::nullopt;
    PendingNotificationEntry entry;
    entry.id = static_cast<int>(*id);
    entry.title = *title;
    entry.body = value.get(u"body"_s).asString().value_or(QString());
    entry.payload = value.get(u"payload"_s).asString();
    entry.fireAt = fireAt->toUtc();
    entry.silent = value.get(u"silent"_s).asBool().value_or(false);
    return entry;
}

void insertOrdered(std::vector<PendingNotificationEntry> &entries, PendingNotificationEntry entry)
{
    std::erase_if(entries, [id = entry.id](const PendingNotificationEntry &e) { return e.id == id; });
    const auto at = std::upper_bound(
        entries.begin(), entries.end(), entry.fireAt,
        [](const DateTime &fireAt, const PendingNotificationEntry &e) { return fireAt.isBefore(e.fireAt); });
    entries.insert(at, std::move(entry));
}

} // namespace

PendingNotificationTable::PendingNotificationTable(QString filePath) : _filePath(std::move(filePath)) {}

void PendingNotificationTable::load(const DateTime &now)
{
    _entries.clear();
    QFile file(_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Pending notifications could not be read from %s: %s", qPrintable(_filePath),
                 qPrintable(file.errorString()));
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        qWarning("Pending notifications file %s is not UTF-8 text; starting empty", qPrintable(_filePath));
        return;
    }

    std::vector<PendingNotificationEntry> loaded;
    bool dropped = false;
    try {
        const Value root = parseJson(text);
        const std::optional<ValueList> list = root.get(u"notifications"_s).asList();
        if (!list) {
            qWarning("Pending notifications file %s has no list; starting empty", qPrintable(_filePath));
            return;
        }
        for (const Value &item : *list) {
            std::optional<PendingNotificationEntry> entry = entryFromValue(item);
            if (!entry) {
                dropped = true;
                continue;
            }
            if (!entry->fireAt.isAfter(now)) {
                dropped = true;
                continue;
            }
            insertOrdered(loaded, std::move(*entry));
        }
    } catch (const std::exception &error) {
        qWarning("Pending notifications file %s is damaged (%s); starting empty", qPrintable(_filePath), error.what());
        return;
    }
    _entries = std::move(loaded);
    if (dropped) {
        try {
            save(_entries);
        } catch (const std::exception &error) {
            qWarning("%s", error.what());
        }
    }
}

std::optional<DateTime> PendingNotificationTable::nextFireAt() const
{
    if (_entries.empty())
        return std::nullopt;
    return _entries.front().fireAt;
}

void PendingNotificationTable::put(PendingNotificationEntry entry)
{
    entry.fireAt = entry.fireAt.toUtc();
    std::vector<PendingNotificationEntry> next = _entries;
    insertOrdered(next, std::move(entry));
    replace(std::move(next));
}

bool PendingNotificationTable::remove(int id)
{
    std::vector<PendingNotificationEntry> next = _entries;
    if (std::erase_if(next, [id](const PendingNotificationEntry &e) { return e.id == id; }) == 0)
        return false;
    replace(std::move(next));
    return true;
}

bool PendingNotificationTable::apply(const std::vector<int> &removeIds, std::vector<PendingNotificationEntry> puts)
{
    // A later put of an id wins over an earlier one.
    std::vector<PendingNotificationEntry> added;
    added.reserve(puts.size());
    std::vector<int> replaced = removeIds;
    std::unordered_set<int> seen;
    for (auto it = puts.rbegin(); it != puts.rend(); ++it) {
        if (!seen.insert(it->id).second)
            continue;
        it->fireAt = it->fireAt.toUtc();
        replaced.push_back(it->id);
        added.push_back(std::move(*it));
    }
    std::reverse(added.begin(), added.end());
    std::sort(replaced.begin(), replaced.end());

    std::vector<PendingNotificationEntry> next;
    next.reserve(_entries.size() + added.size());
    for (const PendingNotificationEntry &entry : _entries) {
        if (!std::binary_search(replaced.begin(), replaced.end(), entry.id))
            next.push_back(entry);
    }
    for (PendingNotificationEntry &entry : added)
        next.push_back(std::move(entry));
    // Kept entries come first, so equal times keep the order they were put in.
    std::stable_sort(next.begin(), next.end(),
                     [](const PendingNotificationEntry &a, const PendingNotificationEntry &b) {
                         return a.fireAt.isBefore(b.fireAt);
                     });
    if (next == _entries)
        return false;
    replace(std::move(next));
    return true;
}

void PendingNotificationTable::clear()
{
    if (_entries.empty() && !QFile::exists(_filePath))
        return;
    replace({});
}

std::vector<PendingNotificationEntry> PendingNotificationTable::takeDue(const DateTime &now)
{
    const auto firstLater = std::find_if(_entries.begin(), _entries.end(),
                                         [&now](const PendingNotificationEntry &e) { return e.fireAt.isAfter(now); });
    std::vector<PendingNotificationEntry> due(_entries.begin(), firstLater);
    if (due.empty())
        return due;
    _entries.erase(_entries.begin(), firstLater);
    try {
        save(_entries);
    } catch (const std::exception &error) {
        qWarning("%s", error.what());
    }
    return due;
}

void PendingNotificationTable::replace(std::vector<PendingNotificationEntry> entries)
{
    save(entries);
    _entries = std::move(entries);
}

void PendingNotificationTable::save(const std::vector<PendingNotificationEntry> &entries)
{
    const QString folder = QFileInfo(_filePath).absolutePath();
    if (!makePrivateFolder(folder))
        throw StateError(u"Pending notifications could not be saved: cannot create %1"_s.arg(folder));

    ValueList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const PendingNotificationEntry &entry : entries)
        list.append(entryToValue(entry));
    ValueMap root;
    root.insert(u"version"_s, formatVersion);
    root.insert(u"notifications"_s, Value(std::move(list)));
    const QByteArray bytes = toJson(Value(std::move(root)), true).toUtf8();

    // Titles and bodies are the user's: the file is the owner's alone.
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(privateFilePermissions)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(u"Pending notifications could not be saved to %1: %2"_s.arg(_filePath, file.errorString()));
    ++_writeCount;
}

} // namespace vevuvi
