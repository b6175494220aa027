/*
 * Builds the whole set of fake routes on one server and ties the sets together. Auth comes first
 * because most later sets take it by reference, and the sets reach one another through small
 * callbacks holding raw pointers. With a store in the settings, the kept state is restored before
 * the function returns, and a listener on answered requests writes changed state back. The
 * returned struct owns all the sets, so it has to outlive the serving of requests.
 */
#include "support/local_server/local_server_routes.h"

#include "support/local_server/fake_google_routes.h"
#include "support/local_server/partner_routes.h"
#include "support/local_server/period_partner_routes.h"
#include "support/local_server/services_routes.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/local_server/support_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_sync_routes.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// The special members are defined here because the header just forward-declares the route types,
// and destroying a unique_ptr needs the complete type.
LocalServerRoutes::LocalServerRoutes() = default;
LocalServerRoutes::~LocalServerRoutes() = default;
LocalServerRoutes::LocalServerRoutes(LocalServerRoutes &&) noexcept = default;
LocalServerRoutes &LocalServerRoutes::operator=(LocalServerRoutes &&) noexcept = default;

LocalServerRoutes mountAllRoutes(FakeApiServer &server, LocalServerSettings settings)
{
    LocalServerRoutes routes;
    routes.auth = std::make_unique<FakeAuthRoutes>(server);
    routes.google = std::make_unique<FakeGoogleRoutes>(server, settings.googleIssuer, settings.seededUser.email);
    // Callbacks capture the pointee, not `routes`: the struct may be moved to the caller, while
    // the objects behind its unique_ptrs keep their addresses.
    FakeGoogleRoutes *google = routes.google.get();
    routes.accounts = std::make_unique<StatefulAccountRoutes>(
        server, *routes.auth,
        StatefulAccountRoutes::Options{
            .seededUser = settings.seededUser,
            .print = settings.print,
            .acceptIdToken = [google](const QString &idToken) { return google->takeIdToken(idToken); }});
    routes.sync = std::make_unique<FakeSyncRoutes>(server, *routes.auth);
    routes.support = std::make_unique<SupportRoutes>(server, *routes.auth);
    // Partner routes own neither names, avatars nor records; they ask the account and sync sets at
    // the time of each call, so a changed name shows up without copying.
    StatefulAccountRoutes *directory = routes.accounts.get();
    FakeSyncRoutes *sync = routes.sync.get();
    routes.partner = std::make_unique<PartnerRoutes>(
        server, *routes.auth,
        PartnerRoutes::Options{
            .nameOf = [directory](const QString &userId) { return directory->displayNameOf(userId); },
            .avatarOf = [directory](const QString &userId) { return directory->avatarOf(userId); },
            .recordsOf = [sync](const QString &userId) { return sync->recordsOf(userId); },
            .print = settings.print,
            .changed = {},
            .now = settings.now});
    PartnerRoutes *spaces = routes.partner.get();
    // Accounts are built before partner routes but must notify them, so this direction is wired up
    // afterwards instead of through the constructor options.
    directory->onDisplayNameChanged([spaces](const QString &userId) { spaces->announceNameChange(userId); });
    routes.periodPartner = std::make_unique<PeriodPartnerRoutes>(
        server, *routes.auth,
        PeriodPartnerRoutes::Options{
            .spaceOf = [spaces](const QString &userId) -> std::optional<PeriodPartnerRoutes::Space> {
                // Translates one set's space type into the other's, which keeps the two route sets
                // independent. A user without a space gives nullopt.
                const std::optional<PartnerRoutes::CurrentSpace> space = spaces->currentSpaceOf(userId);
                if (!space)
                    return std::nullopt;
                return PeriodPartnerRoutes::Space{space->id, space->partnerId, space->paused};
            },
            .nameOf = [directory](const QString &userId) { return directory->displayNameOf(userId); },
            .recordsOf = [sync](const QString &userId) { return sync->recordsOf(userId); },
            .now = settings.now});
    PeriodPartnerRoutes *shares = routes.periodPartner.get();
    // When a space ends, the period shares that hung on it are dropped as well.
    spaces->onSpaceEnded([shares] { shares->dropSharesOfEndedSpaces(); });
    routes.services = std::make_unique<ServicesRoutes>(
        server, *routes.auth, *routes.sync,
        ServicesRoutes::Options{.updateMode = settings.updateMode, .store = settings.syncStore});
    // Without a store this whole block is skipped, and no keeper is connected.
    if (const std::shared_ptr<SqliteSyncStore> store = settings.syncStore) {
        routes.sync->keepIn(store);
        const QString name = u"accounts"_s;
        if (const std::optional<QString> kept = store->kept(name)) {
            // Kept text whose top level or section is not a map is restored as an empty map.
            const ValueMap state = parseJson(*kept).asMap().value_or(ValueMap());
            routes.accounts->restoreKeptState(state.value(u"accounts"_s).asMap().value_or(ValueMap()));
            routes.auth->restoreKeptState(state.value(u"auth"_s).asMap().value_or(ValueMap()));
            routes.support->restoreKeptState(state.value(u"support"_s).asMap().value_or(ValueMap()));
        }
        const QString partnerName = u"partner"_s;
        if (const std::optional<QString> kept = store->kept(partnerName))
            routes.partner->restoreKeptState(parseJson(*kept).asMap().value_or(ValueMap()));
        const QString periodName = u"period_partner"_s;
        if (const std::optional<QString> kept = store->kept(periodName))
            routes.periodPartner->restoreKeptState(parseJson(*kept).asMap().value_or(ValueMap()));
        PeriodPartnerRoutes *period = routes.periodPartner.get();
        // The connected lambda copies its captures and cannot change them, so the last written
        // text sits behind a shared pointer that outlives each call.
        auto lastPeriod = std::make_shared<QString>();
        FakeAuthRoutes *auth = routes.auth.get();
        StatefulAccountRoutes *accounts = routes.accounts.get();
        SupportRoutes *support = routes.support.get();
        PartnerRoutes *partner = routes.partner.get();
        // The keeper is the connection's context object. As the struct's last member it is
        // destroyed first, which cuts the connection before the route objects its lambda points to
        // are gone.
        routes.keeper = std::make_unique<QObject>();
        auto last = std::make_shared<QString>();
        auto lastPartner = std::make_shared<QString>();
        QObject::connect(&server, &FakeApiServer::requestAnswered, routes.keeper.get(), [=] {
            // Accounts, auth and support share one entry, so a change in one of them rewrites all
            // three together.
            const QString json = toJson(Value(ValueMap{{u"accounts"_s, accounts->keptState()},
                                                       {u"auth"_s, auth->keptState()},
                                                       {u"support"_s, support->keptState()}}));
            // The signal also comes after requests that changed nothing, and comparing the text
            // saves those writes. The last text starts empty, so the first answered request writes
            // all three entries.
            if (json != *last) {
                store->keep(name, json);
                *last = json;
            }
            const QString partnerJson = toJson(Value(partner->keptState()));
            if (partnerJson != *lastPartner) {
                store->keep(partnerName, partnerJson);
                *lastPartner = partnerJson;
            }
            const QString periodJson = toJson(Value(period->keptState()));
            if (periodJson != *lastPeriod) {
                store->keep(periodName, periodJson);
                *lastPeriod = periodJson;
            }
        });
    }
    return routes;
}

} // namespace vevuvi::testing
