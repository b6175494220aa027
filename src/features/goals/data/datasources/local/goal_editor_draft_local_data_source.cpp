/*
 * Stores each goal editor draft as one map in the preferences box, made of a schema version, the
 * UTC save time as ISO text and the payload. Reading checks these parts one after another and
 * answers with nothing as soon as one is missing or has the wrong form, so a damaged draft looks
 * like no draft. Reading, saving and removing share one key builder, which keeps them on the same
 * record.
 */
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_keys.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString box()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

} // namespace

VorrelGoalEditorDraftLocalDataSource::VorrelGoalEditorDraftLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                                           std::shared_ptr<ClockService> clock)
    : _database(std::move(database)), _clock(std::move(clock))
{
}

// The prefix keeps drafts apart from the other entries of the preferences box; changing it would
// leave stored drafts unreachable.
QString VorrelGoalEditorDraftLocalDataSource::_storageKey(const QString &draftKey)
{
    return DatabaseKeys::namespaced(u"goals.editor_draft"_s, draftKey);
}

std::optional<GoalEditorDraftRecord> VorrelGoalEditorDraftLocalDataSource::read(const QString &draftKey)
{
    const QString key = _storageKey(draftKey);
    const std::optional<Value> stored = _database->get(box(), key);
    if (!stored || !stored->isMap())
        return std::nullopt;
    const ValueMap &record = stored->toMap();
    // Compared as a double, so a version stored as 1 or as 1.0 passes. Raising schemaVersion makes
    // every draft saved before read as none.
    const std::optional<double> version = record.value(u"schemaVersion"_s).asNumber();
    if (!version || *version != double(schemaVersion))
        return std::nullopt;
    const std::optional<QString> savedAtText = record.value(u"savedAt"_s).asString();
    if (!savedAtText)
        return std::nullopt;
    const std::optional<DateTime> savedAt = DateTime::tryParse(*savedAtText);
    if (!savedAt)
        return std::nullopt;
    const std::optional<ValueMap> payload = record.value(u"payload"_s).asMap();
    if (!payload)
        return std::nullopt;
    return GoalEditorDraftRecord{*savedAt, *payload};
}

void VorrelGoalEditorDraftLocalDataSource::save(const QString &draftKey, const ValueMap &payload)
{
    // Built first, so a refused draft key throws before the clock or the store is used.
    const QString key = _storageKey(draftKey);
    const ValueMap record{
        {u"schemaVersion"_s, schemaVersion},
        {u"savedAt"_s, _clock->utcNow().toUtc().toIso8601String()},
        {u"payload"_s, payload},
    };
    _database->put(box(), key, record, true);
}

void VorrelGoalEditorDraftLocalDataSource::remove(const QString &draftKey)
{
    _database->deleteKey(box(), _storageKey(draftKey), true);
}

} // namespace vevuvi
