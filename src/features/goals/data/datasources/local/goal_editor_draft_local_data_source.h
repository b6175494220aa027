#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
class ClockService;

// A stored editor draft: when it was saved (UTC) and what it holds.
struct GoalEditorDraftRecord {
    DateTime savedAt;
    ValueMap payload;
};

// The goal editor's unsaved edits, one record per draft key (a goal id or "new-goal").
class GoalEditorDraftLocalDataSource {
public:
    virtual ~GoalEditorDraftLocalDataSource() = default;

    // None for nothing stored or a record this version cannot read.
    virtual std::optional<GoalEditorDraftRecord> read(const QString &draftKey) = 0;
    // Replaces the record under the key and flushes.
    virtual void save(const QString &draftKey, const ValueMap &payload) = 0;
    // Removes the record, if any, and flushes.
    virtual void remove(const QString &draftKey) = 0;
};

// Drafts in the preferences box of the active data scope. Failures of the store reach the
// caller; a blank key or one holding "::" is refused before the store is touched.
class VorrelGoalEditorDraftLocalDataSource final : public GoalEditorDraftLocalDataSource {
public:
    VorrelGoalEditorDraftLocalDataSource(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock);

    std::optional<GoalEditorDraftRecord> read(const QString &draftKey) override;
    void save(const QString &draftKey, const ValueMap &payload) override;
    void remove(const QString &draftKey) override;

    static constexpr int schemaVersion = 1;

private:
    static QString _storageKey(const QString &draftKey);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
