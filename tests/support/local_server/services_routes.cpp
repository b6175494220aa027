#include "support/local_server/services_routes.h"

#include "core/shared/json.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/network/fake_api_server.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

const QString kUpdatesStateName = u"app_updates"_s;

FakeServerAnswer errorAnswer(int status, const QString &code, const QString &message)
{
    return FakeServerAnswer::json(status, Value(ValueMap{{u"error"_s, code}, {u"message"_s, message}}));
}

} // namespace

struct ServicesRoutes::State {
    QString updateMode = QString::fromUtf16(upToDate);
    std::shared_ptr<SqliteSyncStore> store;

    void keep() const
    {
        if (store)
            store->keep(kUpdatesStateName, toJson(Value(ValueMap{{u"mode"_s, updateMode}})));
    }

    Value updateAnswer(qint64 clientBuild) const
    {
        const qint64 current = std::max<qint64>(clientBuild, 1);
        const bool isUpToDate = updateMode == QString::fromUtf16(upToDate);
        const QString status = isUpToDate                                   ? u"up_to_date"_s
                               : updateMode == QString::fromUtf16(required) ? u"required_update"_s
                                                                            : u"optional_update"_s;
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

ServicesRoutes::ServicesRoutes(FakeApiServer &server, Options options) : _state(std::make_shared<State>())
{
    _state->store = options.store;
    if (isUpdateMode(options.updateMode)) {
        _state->updateMode = options.updateMode;
        _state->keep();
    } else if (_state->store) {
        if (const std::optional<QString> kept = _state->store->kept(kUpdatesStateName)) {
            const QString mode =
                parseJson(*kept).asMap().value_or(ValueMap()).value(u"mode"_s).asString().value_or(QString());
            if (isUpdateMode(mode))
                _state->updateMode = mode;
        }
    }

    std::shared_ptr<State> state = _state;
    server.on("GET", u"/api/v1/app-updates/check"_s, [state](const FakeServerRequest &request) {
        bool ok = false;
        const qint64 build = request.queryValue(u"buildNumber"_s).value_or(QString()).toLongLong(&ok);
        if (!ok || !request.queryValue(u"platform"_s))
            return errorAnswer(400, u"invalid_update_check"_s, u"platform and buildNumber are required"_s);
        return FakeServerAnswer::json(200, state->updateAnswer(build));
    });
    server.on("PUT", u"/api/v1/test/app-update"_s, [state](const FakeServerRequest &request) {
        QString mode;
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
}

ServicesRoutes::~ServicesRoutes() = default;

bool ServicesRoutes::isUpdateMode(const QString &mode)
{
    return mode == QString::fromUtf16(upToDate) || mode == QString::fromUtf16(optionalMode)
           || mode == QString::fromUtf16(required);
}

QString ServicesRoutes::updateMode() const
{
    return _state->updateMode;
}

void ServicesRoutes::setUpdateMode(const QString &mode)
{
    if (!isUpdateMode(mode))
        return;
    _state->updateMode = mode;
    _state->keep();
}

} // namespace vevuvi::testing
