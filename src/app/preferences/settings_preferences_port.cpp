/*
 * Keeps preferences as JSON text in an INI file through QSettings. Reads parse the stored text;
 * writes convert the values, set them in memory and then sync them to disk, and removals end in
 * the same sync. JSON and file errors leave as CacheException, so callers handle a single error
 * type.
 */
#include "app/preferences/settings_preferences_port.h"

#include "core/errors/app_exception.h"
#include "core/shared/json.h"
#include "core/shared/private_files.h"

#include <QFile>
#include <QFileInfo>

#include <QSettings>
#include <QStandardPaths>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString SettingsPreferencesPort::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/vevuvi/preferences.ini"_s;
}

namespace {

// The preferences name the signed-in account and its choices: the folder and the file are the
// owner's alone. QSettings replaces the file on each write and keeps the existing file's mode.
void preparePrivateFile(const QString &filePath)
{
    // The folder comes first because the file is created inside it.
    makePrivateFolder(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    // An empty file is made here so that its permissions can be narrowed before QSettings puts
    // anything in it.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    if (file.exists())
        QFile::setPermissions(filePath, privateFilePermissions);
}

} // namespace

// The comma expression prepares the file while _filePath is initialised. _filePath is declared
// before _settings, so the file is ready when QSettings opens it; swapping the two members would
// break that order.
SettingsPreferencesPort::SettingsPreferencesPort(const QString &filePath)
    : _filePath((preparePrivateFile(filePath), filePath)),
      _settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

SettingsPreferencesPort::~SettingsPreferencesPort() = default;

Value SettingsPreferencesPort::read(const QString &key)
{
    if (_settings->status() == QSettings::FormatError)
        throw CacheException(u"The preferences file cannot be read."_s);
    const QVariant stored = _settings->value(key);
    // A key that was never stored is not an error: it gives an empty Value.
    if (!stored.isValid())
        return {};
    try {
        return parseJson(stored.toString());
    } catch (const core::Error &error) {
        throw CacheException(u"The stored preference "_s + key + u" is not valid: "_s + error.message());
    }
}

void SettingsPreferencesPort::write(const QString &key, const Value &value)
{
    // A single write is a batch of one, so it gets the same checks and the same sync.
    writeAll(ValueMap{{Value(key), value}});
}

void SettingsPreferencesPort::writeAll(const ValueMap &entries)
{
    // Every value is converted before the first is set: a value that cannot be stored changes nothing.
    std::vector<std::pair<QString, QString>> texts;
    texts.reserve(std::size_t(entries.size()));
    for (const ValueMap::Entry &entry : entries) {
        if (!entry.key.isString())
            throw CacheException(u"A preference key must be text."_s);
        const QString &key = entry.key.toString();
        try {
            // Text is stored with its JSON quotes: the string 7 becomes "7" and the number 7 stays
            // 7, which lets read() tell them apart.
            texts.emplace_back(key, toJson(entry.value));
        } catch (const core::Error &error) {
            throw CacheException(u"The preference "_s + key + u" cannot be stored: "_s + error.message());
        }
    }
    // setValue changes the settings in memory; one sync afterwards covers the whole batch.
    for (const auto &[key, text] : texts)
        _settings->setValue(key, text);
    sync(u"write"_s);
}

void SettingsPreferencesPort::remove(const QString &key)
{
    // Removing an absent key leaves the file untouched and cannot throw a write error.
    if (!_settings->contains(key))
        return;
    _settings->remove(key);
    sync(u"remove"_s);
}

void SettingsPreferencesPort::sync(const QString &operation)
{
    _settings->sync();
    if (_settings->status() != QSettings::NoError)
        throw CacheException(u"The preferences file could not be written ("_s + operation + u")."_s);
    // Set again after each successful sync, in case the file was created anew since the
    // constructor ran.
    QFile::setPermissions(_filePath, privateFilePermissions);
}

} // namespace vevuvi
