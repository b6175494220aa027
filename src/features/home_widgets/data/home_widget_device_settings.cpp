#include "features/home_widgets/data/home_widget_device_settings.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString metadataBox()
{
    return QString::fromUtf16(DatabaseBoxes::metadata);
}

bool metadataOpen(const AppDatabase *database)
{
    if (!database)
        return false;
    try {
        return database->box(metadataBox()) != nullptr;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

HomeWidgetDeviceSettings::HomeWidgetDeviceSettings(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QString HomeWidgetDeviceSettings::providerPath() const
{
    if (!metadataOpen(_database.get()))
        return {};
    try {
        const std::optional<Value> stored =
            _database->get<Value>(metadataBox(), Value(QString::fromUtf16(providerPathKey)));
        return stored ? stored->asString().value_or(QString()) : QString();
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<QString> HomeWidgetDeviceSettings::installedProvider() const
{
    const QString path = providerPath();
    if (path.isEmpty() || providerPathProblem(path))
        return std::nullopt;
    return path;
}

bool HomeWidgetDeviceSettings::flag(const char16_t *key) const
{
    if (!metadataOpen(_database.get()))
        return false;
    try {
        const std::optional<Value> stored = _database->get<Value>(metadataBox(), Value(QString::fromUtf16(key)));
        return stored && stored->asBool().value_or(false);
    } catch (const std::exception &) {
        return false;
    }
}

bool HomeWidgetDeviceSettings::showMedications() const
{
    return flag(showMedicationsKey);
}

bool HomeWidgetDeviceSettings::showCycle() const
{
    return flag(showCycleKey);
}

std::optional<QString> HomeWidgetDeviceSettings::providerPathProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!QDir::isAbsolutePath(path) || !info.isFile() || !info.isExecutable())
        return u"مسیر باید مسیر کامل یک فایل اجرایی باشد."_s;
    return std::nullopt;
}

void HomeWidgetDeviceSettings::write(const char16_t *key, std::optional<QString> text, std::optional<bool> flag)
{
    if (!metadataOpen(_database.get()))
        throw StateError(u"Device metadata is not ready"_s);
    const Value storedKey(QString::fromUtf16(key));
    if (text && text->isEmpty())
        _database->deleteKey(metadataBox(), storedKey, true);
    else
        _database->put(metadataBox(), storedKey, text ? Value(*text) : Value(flag.value_or(false)), true);
}

QCoro::Task<void> HomeWidgetDeviceSettings::setProviderPath(QString path)
{
    const QString trimmed = path.trimmed();
    if (!trimmed.isEmpty()) {
        if (const std::optional<QString> problem = providerPathProblem(trimmed))
            throw ArgumentError(*problem);
    }
    write(providerPathKey, trimmed, std::nullopt);
    co_return;
}

QCoro::Task<void> HomeWidgetDeviceSettings::setShowMedications(bool shown)
{
    write(showMedicationsKey, std::nullopt, shown);
    co_return;
}

QCoro::Task<void> HomeWidgetDeviceSettings::setShowCycle(bool shown)
{
    write(showCycleKey, std::nullopt, shown);
    co_return;
}

} // namespace vevuvi
