#pragma once

#include "core/di/service_locator.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace vevuvi {

// What runs after a finished session linked to a source, with the timer page as its context.
using FocusFollowUp = std::function<QCoro::Task<void>(QWidget *timerPage, FocusSession session)>;
// The setup of a session on one item of a source (a book's id), none when there is no such item.
using FocusSourceSetup = std::function<QCoro::Task<std::optional<FocusSetupArguments>>(QString sourceId)>;

// The sources a focus session can be linked to ("book", "education_study"), each added by its
// feature's registration: what follows a finished session of that source, and how a session on
// one of its items is set up. The timer page runs the follow-up of its session's source.
class FocusFollowUps {
public:
    // Sets the follow-up of `sourceType`, replacing one added before.
    void add(const QString &sourceType, FocusFollowUp followUp) { entryOf(sourceType).followUp = std::move(followUp); }
    // Sets the setup of a session on an item of `sourceType`, replacing one added before.
    void addSetup(const QString &sourceType, FocusSourceSetup setup) { entryOf(sourceType).setup = std::move(setup); }

    // The follow-up of `sourceType`; empty when its feature added none.
    FocusFollowUp followUpOf(const QString &sourceType) const
    {
        const Entry *entry = find(sourceType);
        return entry ? entry->followUp : FocusFollowUp();
    }

    // Runs the follow-up of the session's source; ends at once when there is none.
    QCoro::Task<void> run(QWidget *timerPage, FocusSession session) const
    {
        const Entry *entry = find(session.sourceType.value_or(QString()));
        if (entry && entry->followUp)
            return entry->followUp(timerPage, std::move(session));
        return nothing();
    }

    // The setup of a session on the item `sourceId` of `sourceType`; none when the source added
    // no setup or has no such item.
    QCoro::Task<std::optional<FocusSetupArguments>> setupFor(const QString &sourceType, QString sourceId) const
    {
        const Entry *entry = find(sourceType);
        if (entry && entry->setup)
            return entry->setup(std::move(sourceId));
        return noSetup();
    }

    // The container's list, registered on first use.
    static std::shared_ptr<FocusFollowUps> of(ServiceLocator &container)
    {
        if (!container.isRegistered<FocusFollowUps>())
            container.registerSingleton(std::make_shared<FocusFollowUps>());
        return container.get<FocusFollowUps>();
    }

private:
    struct Entry {
        QString sourceType;
        FocusFollowUp followUp;
        FocusSourceSetup setup;
    };

    static QCoro::Task<void> nothing() { co_return; }
    static QCoro::Task<std::optional<FocusSetupArguments>> noSetup() { co_return std::nullopt; }

    const Entry *find(const QString &sourceType) const
    {
        for (const Entry &entry : _entries) {
            if (entry.sourceType == sourceType)
                return &entry;
        }
        return nullptr;
    }
    Entry &entryOf(const QString &sourceType)
    {
        for (Entry &entry : _entries) {
            if (entry.sourceType == sourceType)
                return entry;
        }
        _entries.push_back(Entry{sourceType, {}, {}});
        return _entries.back();
    }

    std::vector<Entry> _entries;
};

} // namespace vevuvi
