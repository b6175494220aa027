/*
 * Keeps one routine draft per user in the preferences, as a map holding the draft and, when there
 * is one, the routine it came from. Writing and reading both convert through RoutineModel and must
 * agree on the two map names, and every access goes through the key from keyFor. Exceptions stop
 * here: a failed read looks like having no draft, and a failed write or removal ends silently.
 */
#include "features/fitness/presentation/routine_draft_store.h"

#include "core/shared/preferences_port.h"
#include "features/fitness/data/models/routine_model.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

RoutineDraftStore::RoutineDraftStore(std::shared_ptr<PreferencesPort> preferences)
    : _preferences(std::move(preferences))
{
}

QString RoutineDraftStore::keyFor(const QString &userId)
{
    return u"local.fitness_routine_draft."_s + userId;
}

std::optional<RoutineDraftStore::Kept> RoutineDraftStore::read(const QString &userId) const
{
    if (!_preferences)
        return std::nullopt;
    try {
        const Value stored = _preferences->read(keyFor(userId));
        if (!stored.isMap())
            return std::nullopt;
        const ValueMap &map = stored.toMap();
        const Value draft = map.value(u"draft"_s);
        if (!draft.isMap())
            return std::nullopt;
        Kept kept{RoutineModel::fromMap(draft.toMap()).entity, std::nullopt};
        // The draft must carry the same user id as the key it was found under; otherwise it counts
        // as no draft.
        if (kept.draft.userId != userId)
            return std::nullopt;
        const Value original = map.value(u"original"_s);
        // Anything but a map leaves the original empty, and the draft is still returned.
        if (original.isMap())
            kept.original = RoutineModel::fromMap(original.toMap()).entity;
        return kept;
    } catch (...) {
        return std::nullopt;
    }
}

void RoutineDraftStore::write(const QString &userId, const Kept &kept) const
{
    if (!_preferences)
        return;
    try {
        ValueMap map;
        map.insert(u"draft"_s, RoutineModel{kept.draft}.toMap());
        map.insert(u"original"_s, kept.original ? Value(RoutineModel{*kept.original}.toMap()) : Value());
        _preferences->write(keyFor(userId), std::move(map));
    } catch (...) {
    }
}

void RoutineDraftStore::clear(const QString &userId) const
{
    if (!_preferences)
        return;
    try {
        _preferences->remove(keyFor(userId));
    } catch (...) {
    }
}

} // namespace vevuvi
