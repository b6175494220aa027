/*
 * Gives AppState its equality, hash and navigation key. Equality and hash compare a few fields of
 * the session and the onboarding profile instead of the whole objects. The small helpers turn an
 * absent session or profile into nullopt, so two absent sides compare equal without a case of
 * their own. A field added to operator== may be added to hash(); one that operator== ignores must
 * stay out of hash(), or equal states would hash apart.
 */
#include "app/state/app_state.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

template <typename T>
std::optional<T> userField(const AppState &state, T User::*field)
{
    if (!state.session)
        return std::nullopt;
    return state.session->user.*field;
}

std::optional<DateTime> onboardingUpdatedAt(const AppState &state)
{
    if (!state.onboardingProfile)
        return std::nullopt;
    return state.onboardingProfile->updatedAt;
}

// The shifts of the running seed make the result depend on order, so equal values in different
// fields do not cancel out.
void combine(std::size_t &seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

// The session id is left out: a new session of the same user keeps the key.
QString AppState::navigationKey() const
{
    return enumName(status) + u":"_s + (session ? session->user.id : u"guest"_s);
}

bool operator==(const AppState &a, const AppState &b)
{
    return a.status == b.status && userField(a, &User::id).has_value() == userField(b, &User::id).has_value()
           && (a.session ? a.session->id : QString()) == (b.session ? b.session->id : QString())
           && userField(a, &User::profileCompleted) == userField(b, &User::profileCompleted)
           && userField(a, &User::avatarPresent) == userField(b, &User::avatarPresent)
           && userField(a, &User::gender) == userField(b, &User::gender)
           && onboardingUpdatedAt(a) == onboardingUpdatedAt(b) && a.lifecycleState == b.lifecycleState
           && a.failure == b.failure && a.startedAt == b.startedAt && a.isRefreshing == b.isRefreshing;
}

std::size_t AppState::hash() const
{
    std::size_t seed = std::size_t(status);
    combine(seed, session ? qHash(session->id) : 0);
    // The + 1 keeps an absent session apart from a false flag: none gives 0, false 1, true 2.
    combine(seed, session ? std::size_t(session->user.profileCompleted) + 1 : 0);
    combine(seed, session ? std::size_t(session->user.avatarPresent) + 1 : 0);
    combine(seed, session && session->user.gender ? qHash(*session->user.gender) : 0);
    combine(seed, onboardingProfile ? std::size_t(onboardingProfile->updatedAt.microsecondsSinceEpoch()) : 0);
    combine(seed, lifecycleState ? std::size_t(*lifecycleState) + 1 : 0);
    combine(seed, failure ? failure->hash() : 0);
    combine(seed, startedAt ? std::size_t(startedAt->microsecondsSinceEpoch()) : 0);
    combine(seed, std::size_t(isRefreshing));
    return seed;
}

} // namespace vevuvi
