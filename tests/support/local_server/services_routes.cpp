/*
 * Answers the update check, stories, backups and files requests of a local test server from one
 * State shared by its handlers. Each change is written at once to a SQLite store when one is
 * given, and the constructor reads it back before the first request, so a later run continues
 * where the last one stopped. Backups and files have a pair of routes per id, which must be
 * mounted when an item is made and again when it is read back. Backups take their records from the
 * sync routes and restore them as if another device had written them. Destroying or restoring a
 * backup also needs a session that was first seen a short time ago.
 */
#include "support/local_server/services_routes.h"

#include "core/shared/json.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_sync_routes.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

// These names are the keys in the store; if one changes, what earlier runs kept under the old name
// is no longer found.
const QString kUpdatesStateName = u"app_updates"_s;
const QString kStoriesStateName = u"stories"_s;
const QString kBackupsStateName = u"backups"_s;
const QString kFilesStateName = u"files"_s;
// Fifteen minutes, 900 seconds, counted from the first time a session is seen by recentLogin.
constexpr qint64 kRecentLoginSeconds = 15 * 60;

// A 1 × 1 PNG: the picture story's picture.
const QByteArray kStoryPicture = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
// The feed names this path as the picture's address and the constructor mounts the same constant,
// so the two cannot drift apart.
const QString kStoryPicturePath = u"/api/v1/test/stories/picture.png"_s;

QString isoNow()
{
    return DateTime::now().toUtc().toIso8601String();
}

// An item that is not text becomes an empty string instead of being skipped, and a value that is
// not a list gives an empty result.
QStringList stringsOf(const Value &value)
{
    QStringList out;
    for (const Value &item : value.asList().value_or(ValueList()))
        out.append(item.asString().value_or(QString()));
    return out;
}

ValueList valuesOf(const QStringList &strings)
{
    ValueList out;
    for (const QString &text : strings)
        out.append(Value(text));
    return out;
}

FakeServerAnswer errorAnswer(int status, const QString &code, const QString &message)
{
    return FakeServerAnswer::json(status, Value(ValueMap{{u"error"_s, code}, {u"message"_s, message}}));
}

} // namespace

// The constructor's handlers share ownership of this, while the routes mounted per id hold a plain
// pointer to it. The server, auth and sync pointers are not owned and must outlive the handlers
// that use them.
struct ServicesRoutes::State {
    struct StoryMarks {
        QSet<QString> viewed;
        QSet<QString> completed;
    };

    // The mode used when neither the options nor the store name a valid one.
    QString updateMode = QString::fromUtf16(upToDate);
    std::shared_ptr<SqliteSyncStore> store;
    FakeApiServer *server = nullptr;
    FakeAuthRoutes *auth = nullptr;
    FakeSyncRoutes *sync = nullptr;
    QHash<QString, StoryMarks> stories;
    // Per user: the snapshots, newest first, each with its records.
    QHash<QString, ValueList> backups;
    // Deleting a backup does not lower this, so an id is not given twice: after bk-3 is deleted
    // the next one is still bk-4.
    qint64 backupCounter = 0;
    // Per user: the files as the server answers them.
    QHash<QString, ValueList> files;
    // When each server session was first seen (its sign-in, near enough).
    QHash<QString, DateTime> sessionsSeen;

    static FakeServerAnswer unauthorized()
    {
        return errorAnswer(401, u"authentication_required"_s, u"Sign in first."_s);
    }

    // Without a store this does nothing, and the state lasts as long as the process.
    void keepNamed(const QString &name, const Value &value) const
    {
        if (store)
            store->keep(name, toJson(value));
    }
    // Writes the marks of all users as one value. The sets have no fixed order, so the lists may
    // be ordered differently from one write to the next; reading them back into sets makes that
    // harmless.
    void keepStories() const
    {
        ValueMap users;
        for (auto it = stories.constBegin(); it != stories.constEnd(); ++it)
            users.insert(it.key(), Value(ValueMap{{u"viewed"_s, Value(valuesOf(it->viewed.values()))},
                                                  {u"completed"_s, Value(valuesOf(it->completed.values()))}}));
        keepNamed(kStoriesStateName, Value(users));
    }
    // The counter is written together with the lists, because backups read back without it would
    // meet new ones with the same ids.
    void keepBackups() const
    {
        ValueMap users;
        for (auto it = backups.constBegin(); it != backups.constEnd(); ++it)
            users.insert(it.key(), Value(*it));
        keepNamed(kBackupsStateName, Value(ValueMap{{u"counter"_s, backupCounter}, {u"users"_s, Value(users)}}));
    }
    void keepFiles() const
    {
        ValueMap users;
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            users.insert(it.key(), Value(*it));
        keepNamed(kFilesStateName, Value(users));
    }

    // Asking has a side effect: the first call for a session starts its fifteen minutes. Listing
    // backups at 10:00 and deleting one at 10:14 works, while at 10:16 the deletion is refused.
    // The times are not stored, so after a restart a session counts as new again.
    bool recentLogin(const FakeServerRequest &request)
    {
        const std::optional<QString> session = auth->sessionOfRequest(request);
        if (!session)
            return false;
        // The first time must not be overwritten, or each call would extend the session's window.
        if (!sessionsSeen.contains(*session))
            sessionsSeen.insert(*session, DateTime::now());
        // Both sides are in microseconds, so the limit is 900,000,000; a difference of exactly
        // that much still passes.
        return DateTime::now().microsecondsSinceEpoch() - sessionsSeen.value(*session).microsecondsSinceEpoch()
               <= kRecentLoginSeconds * 1000000;
    }

    Value storyFeed(const QString &userId) const
    {
        // Reading with value() gives empty marks for a user who has none yet, without adding an
        // entry to the table.
        const StoryMarks marks = stories.value(userId);
        const QString starts = u"2025-01-01T00:00:00Z"_s;
        const QString expires = u"2099-01-01T00:00:00Z"_s;
        // Adds the fields that all three stories share, with this user's marks, to the ones that
        // differ by story.
        const auto story = [&](const QString &id, const QString &type, ValueMap extra) {
            ValueMap map{{u"storyId"_s, id},
                         {u"type"_s, type},
                         {u"durationSeconds"_s, qint64(6)},
                         {u"viewed"_s, marks.viewed.contains(id)},
                         {u"completed"_s, marks.completed.contains(id)},
                         {u"startsAt"_s, starts},
                         {u"expiresAt"_s, expires}};
            for (const auto &entry : extra)
                map.insert(entry.key, entry.value);
            return Value(map);
        };
        ValueList list{
            story(u"welcome"_s, u"text"_s,
                  ValueMap{{u"title"_s, u"به تارنل خوش آمدی"_s},
                           {u"body"_s,
                            u"کار‌ها، عادت‌ها و برنامهٔ روزت همه در یک جا."_s},
                           {u"backgroundKey"_s, u"ocean"_s},
                           {u"cta"_s, Value()},
                           {u"mediaUrl"_s, Value()}}),
            story(u"picture"_s, u"image"_s,
                  ValueMap{{u"title"_s, u"نمای تازهٔ امروز"_s}, {u"mediaUrl"_s, kStoryPicturePath}}),
            story(u"news"_s, u"text"_s,
                  ValueMap{{u"title"_s, u"تازه‌های این نسخه"_s},
                           {u"body"_s, u"یادآور‌ها هوشمندتر شده‌اند."_s},
                           {u"backgroundKey"_s, u"sunset"_s},
                           {u"cta"_s, Value(ValueMap{{u"type"_s, u"external_url"_s},
                                                     {u"label"_s, u"بیشتر بخوانید"_s},
                                                     {u"value"_s, u"https://vevuvi.test/news"_s}})}}),
        };
        qint64 unseen = 0;
        // The same three ids appear in the list above and in the constructor's route loop, so a
        // new story has to be added in all three places. The count looks at viewed alone: a story
        // marked complete but not viewed still counts as unseen.
        for (const QString &id : {u"welcome"_s, u"picture"_s, u"news"_s})
            unseen += marks.viewed.contains(id) ? 0 : 1;
        return Value(ValueMap{{u"stories"_s, Value(list)}, {u"unseenCount"_s, unseen}});
    }

    // The stored backup carries its full records, which restoring needs. Each answer about a
    // backup goes through here, so clients get the description without that content.
    static Value backupAnswer(const ValueMap &backup)
    {
        ValueMap answer = backup;
        answer.remove(Value(u"records"_s));
        return Value(answer);
    }

    void mountBackupRoutes(const QString &backupId);
    void mountFileRoutes(const QString &fileId);
    ValueList &filesOf(const QString &userId);

    // Writes the update mode alone; stories, backups and files have their own writers.
    void keep() const
    {
        if (store)
            store->keep(kUpdatesStateName, toJson(Value(ValueMap{{u"mode"_s, updateMode}})));
    }

    // The answer is worked out from the client's own build, so any client can be shown any mode.
    // For build 41, up to date gives latest 41 and minimum 1, optional gives latest 42 and minimum
    // 1, and required gives latest 42 and minimum 42.
    Value updateAnswer(qint64 clientBuild) const
    {
        // A build of 0 or below is treated as 1, so the answer does not name a current build under
        // the minimum of 1.
        const qint64 current = std::max<qint64>(clientBuild, 1);
        const bool isUpToDate = updateMode == QString::fromUtf16(upToDate);
        const QString status = isUpToDate                                   ? u"up_to_date"_s
                               : updateMode == QString::fromUtf16(required) ? u"required_update"_s
                                                                            : u"optional_update"_s;
        // Both lists stay empty when the client is up to date, as there is nothing to download or
        // describe.
        ValueList sources;
        ValueList notes;
        if (!isUpToDate) {
            sources.append(Value(ValueMap{{u"type"_s, u"direct"_s},
                                          {u"enabled"_s, true},
                                          {u"priority"_s, qint64(0)},
                                          {u"url"_s, u"https://downloads.vevuvi.test/linux/latest"_s}}));
            notes = {Value(u"همگام‌سازی سریع‌تر کار‌ها"_s),
                     Value(u"رفع خطای یادآور‌ها"_s)};
        }
        return Value(ValueMap{
            {u"status"_s, status},
            {u"checkEnabled"_s, true},
            {u"currentBuild"_s, current},
            {u"currentVersion"_s, Value()},
            {u"minimumSupportedBuild"_s, updateMode == QString::fromUtf16(required) ? current + 1 : qint64(1)},
            {u"latestVersion"_s, Value()},
            {u"latestBuild"_s, isUpToDate ? current : current + 1},
            {u"title"_s, Value()},
            {u"releaseNotes"_s, Value(notes)},
            {u"forceUpdateMessage"_s, Value()},
            {u"publishedAt"_s, u"2025-06-01T08:00:00Z"_s},
            {u"downloadSources"_s, Value(sources)},
        });
    }
};

namespace {

// Describes a file without any content behind it. The sha256 is 64 letters, the length of such a
// digest in hex, and is not computed from anything.
ValueMap fileObject(const QString &id, const QString &purpose, const QString &name, const QString &type, qint64 size)
{
    return ValueMap{{u"purpose"_s, purpose},          {u"createdAt"_s, u"2025-06-01T08:00:00Z"_s},
                    {u"originalName"_s, name},        {u"fileId"_s, id},
                    {u"contentType"_s, type},         {u"sizeBytes"_s, size},
                    {u"sha256"_s, QString(64, u'a')}, {u"status"_s, u"active"_s},
                    {u"deletedAt"_s, Value()}};
}

} // namespace

// The first question about a user creates three sample files, mounts their routes and saves them,
// so even a read can write to the store. The test is for the user's entry, not for an empty list,
// so a kept list is left as it is. The returned reference leads into the table and should not be
// held while another user's entry may be added.
ValueList &ServicesRoutes::State::filesOf(const QString &userId)
{
    if (!files.contains(userId)) {
        const QString prefix = QString::number(qHash(userId), 16);
        // The ids start with a hash of the user id in hex, which gives different users different
        // ids unless their hashes collide. One name is stored percent-encoded and one has a plus
        // sign; both are answered as they stand. The sizes add up to 49152 + 1536 + 2048 = 52736
        // bytes.
        files.insert(
            userId,
            ValueList{
                Value(fileObject(prefix + u"-avatar"_s, u"avatar"_s, u"avatar.webp"_s, u"image/webp"_s, 48 * 1024)),
                Value(fileObject(prefix + u"-report"_s, u"document"_s,
                                 u"%DA%AF%D8%B2%D8%A7%D8%B1%D8%B4%20%D8%B3%D8%A7%D9%84.pdf"_s, u"application/pdf"_s,
                                 1536)),
                Value(fileObject(prefix + u"-notes"_s, u"document"_s, u"notes+ideas.txt"_s, u"text/plain"_s, 2048))});
        // Files of a new user get their routes here; files read from the store get them in the
        // constructor, because filesOf does not enter this branch for them.
        for (const Value &file : files.value(userId))
            mountFileRoutes(file.toMap().value(Value(u"fileId"_s)).toString());
        keepFiles();
    }
    return files[userId];
}

void ServicesRoutes::State::mountFileRoutes(const QString &fileId)
{
    State *self = this;
    // Deleting and restoring differ in the flag alone. A deleted file keeps its place in the list
    // with a new status and time, which is what makes restoring possible.
    const auto change = [self, fileId](const FakeServerRequest &request, bool deleted) {
        const std::optional<QString> userId = self->auth->userOf(request);
        if (!userId)
            return unauthorized();
        // The search covers the caller's own list, so a valid id of another user's file is
        // answered with 404.
        ValueList &list = self->filesOf(*userId);
        for (Value &file : list) {
            ValueMap map = file.toMap();
            if (map.value(Value(u"fileId"_s)).toString() != fileId)
                continue;
            map.insert(u"status"_s, deleted ? u"deleted"_s : u"active"_s);
            map.insert(u"deletedAt"_s, deleted ? Value(isoNow()) : Value());
            // The map is a separate object, so the change has to be put back into the list before
            // it is saved and answered.
            file = Value(map);
            self->keepFiles();
            return FakeServerAnswer::json(200, file);
        }
        return errorAnswer(404, u"not_found"_s, u"No such file."_s);
    };
    server->on("DELETE", u"/api/v1/files/"_s + fileId,
               [change](const FakeServerRequest &request) { return change(request, true); });
    server->on("POST", u"/api/v1/files/"_s + fileId + u"/restore"_s,
               [change](const FakeServerRequest &request) { return change(request, false); });
}

// Called for each new backup and for each one read from the store; without it the id would have no
// route. The routes stay mounted after a deletion, and the search inside then finds nothing and
// answers 404.
void ServicesRoutes::State::mountBackupRoutes(const QString &backupId)
{
    State *self = this;
    server->on("DELETE", u"/api/v1/backups/"_s + backupId, [self, backupId](const FakeServerRequest &request) {
        const std::optional<QString> userId = self->auth->userOf(request);
        if (!userId)
            return unauthorized();
        // The status is 401 here as well as for a missing sign-in; the error code is what tells a
        // client to ask for a fresh login. The check comes before the search, so an unknown id
        // gets this answer too when the session is too old.
        if (!self->recentLogin(request))
            return errorAnswer(401, u"recent_login_required"_s, u"Sign in again to continue."_s);
        ValueList &list = self->backups[*userId];
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Copied out before removeAt, because the answer is built from it after the entry has
            // left the list.
            const ValueMap backup = list[i].toMap();
            if (backup.value(Value(u"backupId"_s)).toString() != backupId)
                continue;
            list.removeAt(i);
            self->keepBackups();
            return FakeServerAnswer::json(200, backupAnswer(backup));
        }
        return errorAnswer(404, u"not_found"_s, u"No such backup."_s);
    });
    server->on("POST", u"/api/v1/backups/"_s + backupId + u"/restore"_s,
               [self, backupId](const FakeServerRequest &request) {
                   const std::optional<QString> userId = self->auth->userOf(request);
                   if (!userId)
                       return unauthorized();
                   if (!self->recentLogin(request))
                       return errorAnswer(401, u"recent_login_required"_s, u"Sign in again to continue."_s);
                   // Searches the caller's own backups, so someone else's id falls through to the
                   // 404 at the end.
                   for (Value &entry : self->backups[*userId]) {
                       ValueMap backup = entry.toMap();
                       if (backup.value(Value(u"backupId"_s)).toString() != backupId)
                           continue;
                       // The snapshot's records come back as new versions; records made later go.
                       QSet<QString> kept;
                       for (const Value &item : backup.value(Value(u"records"_s)).asList().value_or(ValueList())) {
                           const ValueMap record = item.toMap();
                           const QString type = record.value(Value(u"entityType"_s)).toString();
                           const QString id = record.value(Value(u"recordId"_s)).toString();
                           // The type is part of the key because records of two types may have the
                           // same id. The set has to be complete before the next loop, which
                           // deletes whatever is not in it.
                           kept.insert(type + u"::"_s + id);
                           self->sync->writeAsOtherDevice(*userId, type, id, record.value(Value(u"payload"_s)).toMap(),
                                                          DateTime::now().toUtc());
                       }
                       // With records a and b in the snapshot and b and c live now, the loop above
                       // writes a and b, and this one deletes c. An empty snapshot therefore
                       // deletes each live record. Records already deleted are left alone.
                       for (const FakeSyncRoutes::Record &record : self->sync->recordsOf(*userId)) {
                           if (!record.deleted && !kept.contains(record.entityType + u"::"_s + record.recordId))
                               self->sync->deleteAsOtherDevice(*userId, record.entityType, record.recordId,
                                                               DateTime::now().toUtc());
                       }
                       // The key is absent until the first restore. It goes into the stored backup
                       // too, so later listings show it.
                       backup.insert(u"lastRestoredAt"_s, isoNow());
                       entry = Value(backup);
                       self->keepBackups();
                       return FakeServerAnswer::json(200, backupAnswer(backup));
                   }
                   return errorAnswer(404, u"not_found"_s, u"No such backup."_s);
               });
}

ServicesRoutes::ServicesRoutes(FakeApiServer &server, FakeAuthRoutes &auth, FakeSyncRoutes &sync, Options options)
    : _state(std::make_shared<State>())
{
    _state->store = options.store;
    _state->server = &server;
    _state->auth = &auth;
    _state->sync = &sync;
    // A valid mode in the options wins over the kept one and is saved in its place, so a later run
    // without the option continues with it.
    if (isUpdateMode(options.updateMode)) {
        _state->updateMode = options.updateMode;
        _state->keep();
    } else if (_state->store) {
        if (const std::optional<QString> kept = _state->store->kept(kUpdatesStateName)) {
            const QString mode =
                parseJson(*kept).asMap().value_or(ValueMap()).value(u"mode"_s).asString().value_or(QString());
            // A kept mode that is not known is ignored, which leaves the default in force.
            if (isUpdateMode(mode))
                _state->updateMode = mode;
        }
    }

    // The handlers capture this shared pointer and not the object, so a mode set through
    // setUpdateMode is seen by the next request.
    std::shared_ptr<State> state = _state;
    server.on("GET", u"/api/v1/app-updates/check"_s, [state](const FakeServerRequest &request) {
        bool ok = false;
        const qint64 build = request.queryValue(u"buildNumber"_s).value_or(QString()).toLongLong(&ok);
        // A missing or non-numeric build such as "12a" is refused, as is a request without a
        // platform. The platform's value does not affect the answer.
        if (!ok || !request.queryValue(u"platform"_s))
            return errorAnswer(400, u"invalid_update_check"_s, u"platform and buildNumber are required"_s);
        return FakeServerAnswer::json(200, state->updateAnswer(build));
    });
    server.on("PUT", u"/api/v1/test/app-update"_s, [state](const FakeServerRequest &request) {
        QString mode;
        // A body that cannot be parsed leaves the mode empty, and it then goes through the same
        // check as any other text instead of ending in an exception.
        try {
            mode = request.json().asMap().value_or(ValueMap()).value(u"mode"_s).asString().value_or(QString());
        } catch (const std::exception &) {
        }
        if (!isUpdateMode(mode))
            return errorAnswer(400, u"invalid_update_mode"_s, u"mode is up-to-date, optional or required"_s);
        state->updateMode = mode;
        state->keep();
        return FakeServerAnswer::json(200, Value(ValueMap{{u"mode"_s, mode}}));
    });

    // Kept stories, snapshots and files of earlier runs.
    if (_state->store) {
        // A name that was not kept, or whose JSON is not a map, gives an empty map, so the loops
        // below simply have nothing to do on a first run.
        const auto keptMap = [this](const QString &name) {
            const std::optional<QString> kept = _state->store->kept(name);
            return kept ? parseJson(*kept).asMap().value_or(ValueMap()) : ValueMap();
        };
        const ValueMap keptStories = keptMap(kStoriesStateName);
        for (const auto &entry : keptStories) {
            const ValueMap marks = entry.value.asMap().value_or(ValueMap());
            State::StoryMarks restored;
            for (const QString &id : stringsOf(marks.value(Value(u"viewed"_s))))
                restored.viewed.insert(id);
            for (const QString &id : stringsOf(marks.value(Value(u"completed"_s))))
                restored.completed.insert(id);
            _state->stories.insert(entry.key.toString(), restored);
        }
        const ValueMap keptBackups = keptMap(kBackupsStateName);
        // Restored before any request can make a backup, so that new ids follow on from the kept
        // ones.
        _state->backupCounter = keptBackups.value(Value(u"counter"_s)).asInt().value_or(0);
        const ValueMap keptUsers = keptBackups.value(Value(u"users"_s)).asMap().value_or(ValueMap());
        for (const auto &entry : keptUsers) {
            const ValueList list = entry.value.asList().value_or(ValueList());
            _state->backups.insert(entry.key.toString(), list);
            // Routes are not stored, so each kept backup needs its pair mounted again, or it would
            // be listed but could be neither deleted nor restored.
            for (const Value &backup : list)
                _state->mountBackupRoutes(backup.toMap().value(Value(u"backupId"_s)).toString());
        }
        const ValueMap keptFiles = keptMap(kFilesStateName);
        for (const auto &entry : keptFiles) {
            const ValueList list = entry.value.asList().value_or(ValueList());
            // With an entry in the table, filesOf does not create sample files again for this
            // user, so earlier deletions stay in effect.
            _state->files.insert(entry.key.toString(), list);
            for (const Value &file : list)
                _state->mountFileRoutes(file.toMap().value(Value(u"fileId"_s)).toString());
        }
    }

    // Stories.
    server.on("GET", u"/api/v1/stories/active"_s, [state](const FakeServerRequest &request) {
        const std::optional<QString> userId = state->auth->userOf(request);
        if (!userId)
            return State::unauthorized();
        return FakeServerAnswer::json(200, state->storyFeed(*userId));
    });
    for (const QString &id : {u"welcome"_s, u"picture"_s, u"news"_s}) {
        // Makes six routes, a view and a complete path for each of the three stories.
        for (const bool completing : {false, true}) {
            const QString path = u"/api/v1/stories/"_s + id + (completing ? u"/complete"_s : u"/view"_s);
            // The id and the flag are captured by value, since the loop variables are gone by the
            // time a request comes.
            server.on("POST", path, [state, id, completing](const FakeServerRequest &request) {
                const std::optional<QString> userId = state->auth->userOf(request);
                if (!userId)
                    return State::unauthorized();
                // Creates the user's entry on the first mark. The marks are sets, so repeating a
                // request changes nothing, and completing a story does not mark it as viewed.
                State::StoryMarks &marks = state->stories[*userId];
                (completing ? marks.completed : marks.viewed).insert(id);
                state->keepStories();
                return FakeServerAnswer::json(200, Value(ValueMap{{u"storyId"_s, id}}));
            });
        }
    }
    server.on("GET", kStoryPicturePath,
              [](const FakeServerRequest &) { return FakeServerAnswer::text(200, kStoryPicture, "image/png"); });

    // Backups.
    server.on("GET", u"/api/v1/backups"_s, [state](const FakeServerRequest &request) {
        const std::optional<QString> userId = state->auth->userOf(request);
        if (!userId)
            return State::unauthorized();
        // The result is not needed; the call notes when the session was first seen, so that a
        // later deletion or restore is measured from here.
        state->recentLogin(request);
        bool ok = false;
        // Without the parameter the limit is 20. Text that is not a number switches the limit off,
        // and 0 or a negative number gives an empty list. As the list is newest first, the limit
        // cuts off the oldest.
        const qint64 limit = request.queryValue(u"limit"_s).value_or(u"20"_s).toLongLong(&ok);
        ValueList answers;
        for (const Value &backup : state->backups.value(*userId)) {
            if (ok && answers.size() >= limit)
                break;
            answers.append(State::backupAnswer(backup.toMap()));
        }
        return FakeServerAnswer::json(
            200, Value(ValueMap{{u"backups"_s, Value(answers)}, {u"maxReadyBackups"_s, qint64(maxBackups)}}));
    });
    server.on("POST", u"/api/v1/backups"_s, [state](const FakeServerRequest &request) {
        const std::optional<QString> userId = state->auth->userOf(request);
        if (!userId)
            return State::unauthorized();
        // As in the listing, this starts the session's time window and does not hold the request
        // back.
        state->recentLogin(request);
        ValueList &list = state->backups[*userId];
        // Tested before any record is read or the counter raised, so a refused request leaves the
        // state unchanged. A backup has to be deleted to make room; the oldest is not dropped on
        // its own.
        if (list.size() >= maxBackups)
            return errorAnswer(409, u"backup_limit_reached"_s, u"At most three backups are kept."_s);
        ValueList records;
        qint64 bytes = 0;
        for (const FakeSyncRoutes::Record &record : state->sync->recordsOf(*userId)) {
            if (record.deleted || !record.payload)
                continue;
            // Counts the bytes of each payload's JSON in UTF-8, so a Persian letter adds two and a
            // Latin one adds one.
            bytes += toJson(Value(*record.payload)).toUtf8().size();
            records.append(Value(ValueMap{{u"entityType"_s, record.entityType},
                                          {u"recordId"_s, record.recordId},
                                          {u"payload"_s, Value(*record.payload)}}));
        }
        const QString id = u"bk-"_s + QString::number(++state->backupCounter);
        // The payloads are stored inside the backup, which is what lets a restore bring back
        // records changed or deleted since. Files are merely counted, including those marked
        // deleted, and asking for the count creates the sample files if the user has none yet.
        const ValueMap backup{{u"backupId"_s, id},
                              {u"createdAt"_s, isoNow()},
                              {u"schemaVersion"_s, qint64(1)},
                              {u"sourceRevision"_s, state->sync->currentRevision(*userId)},
                              {u"syncRecordCount"_s, qint64(records.size())},
                              {u"fileCount"_s, qint64(state->filesOf(*userId).size())},
                              {u"structuredBytes"_s, bytes},
                              {u"records"_s, Value(records)}};
        // Putting the new one in front keeps the newest-first order that the listing's limit
        // depends on.
        list.prepend(Value(backup));
        state->mountBackupRoutes(id);
        state->keepBackups();
        return FakeServerAnswer::json(201, State::backupAnswer(backup));
    });

    // Files.
    server.on("GET", u"/api/v1/files"_s, [state](const FakeServerRequest &request) {
        const std::optional<QString> userId = state->auth->userOf(request);
        if (!userId)
            return State::unauthorized();
        // The text has to be exactly "true"; "1" or an absent parameter hides the deleted files.
        const bool all = request.queryValue(u"includeDeleted"_s) == u"true"_s;
        ValueList shown;
        for (const Value &file : state->filesOf(*userId)) {
            if (all || file.toMap().value(Value(u"status"_s)).toString() != u"deleted"_s)
                shown.append(file);
        }
        return FakeServerAnswer::json(200, Value(ValueMap{{u"files"_s, Value(shown)}}));
    });
    server.on("GET", u"/api/v1/files/state"_s, [state](const FakeServerRequest &request) {
        const std::optional<QString> userId = state->auth->userOf(request);
        if (!userId)
            return State::unauthorized();
        qint64 stored = 0;
        qint64 active = 0;
        // For a new user this gives 3 active files and 52736 bytes. After the avatar of 49152
        // bytes is deleted it gives 2 active files and 3584 bytes, while totalRows stays at 3
        // because deleted files keep their row.
        const ValueList &list = state->filesOf(*userId);
        for (const Value &file : list) {
            const ValueMap map = file.toMap();
            if (map.value(Value(u"status"_s)).toString() == u"deleted"_s)
                continue;
            ++active;
            stored += map.value(Value(u"sizeBytes"_s)).toInt();
        }
        return FakeServerAnswer::json(200, Value(ValueMap{{u"storedBytes"_s, stored},
                                                          {u"maxStoredBytes"_s, qint64(100) * 1024 * 1024},
                                                          {u"activeFiles"_s, active},
                                                          {u"totalRows"_s, qint64(list.size())},
                                                          {u"maxFiles"_s, qint64(100)},
                                                          {u"maxFileBytes"_s, qint64(10) * 1024 * 1024},
                                                          {u"deletionRetentionDays"_s, qint64(30)},
                                                          {u"avatarMaxDimension"_s, qint64(512)},
                                                          {u"avatarMaxStoredBytes"_s, qint64(256) * 1024},
                                                          {u"avatarOutputContentType"_s, u"image/webp"_s}}));
    });
}

ServicesRoutes::~ServicesRoutes() = default;

// The comparison is exact, including letter case. The constructor, the PUT route and setUpdateMode
// all pass through it, so updateMode holds one of the three known values at any time.
bool ServicesRoutes::isUpdateMode(const QString &mode)
{
    return mode == QString::fromUtf16(upToDate) || mode == QString::fromUtf16(optionalMode)
           || mode == QString::fromUtf16(required);
}

QString ServicesRoutes::updateMode() const
{
    return _state->updateMode;
}

// An unknown mode is ignored without any sign to the caller, who can read updateMode() back to
// find out. A valid one is saved as well, so it also applies to the next run on the same store.
void ServicesRoutes::setUpdateMode(const QString &mode)
{
    if (!isUpdateMode(mode))
        return;
    _state->updateMode = mode;
    _state->keep();
}

} // namespace vevuvi::testing
