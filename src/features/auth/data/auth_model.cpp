/*
 * Turns a User into the text-keyed record kept for a local account, and turns a stored map back
 * into such a record.
 */
#include "features/auth/data/auth_model.h"

#include "features/auth/domain/json_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

AuthModel AuthModel::user(const User &user)
{
    ValueMap map;
    map.insert(u"kind"_s, u"user"_s);
    map.insert(u"id"_s, user.id);
    map.insert(u"email"_s, user.email);
    map.insert(u"displayName"_s, user.displayName);
    map.insert(u"createdAt"_s, auth_json::utcIso(user.createdAt));
    // A missing time or avatar is written as a null value, so the key is present in each new
    // record.
    map.insert(u"lastSignedInAt"_s, user.lastSignedInAt ? Value(auth_json::utcIso(*user.lastSignedInAt)) : Value());
    map.insert(u"avatarUrl"_s, user.avatarUrl ? Value(*user.avatarUrl) : Value());
    map.insert(u"isEmailVerified"_s, user.isEmailVerified);
    map.insert(u"isLocalAccount"_s, user.isLocalAccount);
    map.insert(u"passwordHash"_s, u""_s);
    map.insert(u"passwordSalt"_s, u""_s);
    map.insert(u"passwordIterations"_s, passwordIterations);
    return AuthModel(std::move(map));
}

AuthModel AuthModel::fromStored(const ValueMap &stored)
{
    ValueMap map;
    // A key without a text form ends up under the empty key instead of failing the read.
    for (const auto &entry : stored)
        map.insert(auth_json::textOf(entry.key).value_or(QString()), entry.value);
    return AuthModel(std::move(map));
}

} // namespace vevuvi
