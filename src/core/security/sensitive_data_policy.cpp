#include "core/security/sensitive_data_policy.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QSet<QString> &SensitiveDataPolicy::sensitiveKeys()
{
    static const QSet<QString> keys = [] {
        QSet<QString> result;
        for (const QString &key :
             {u"authorization"_s, u"accessToken"_s, u"refreshToken"_s, u"password"_s, u"secret"_s, u"encryptionKey"_s,
              u"cycleData"_s, u"reproductiveHealth"_s, u"sexualActivity"_s, u"pregnancyTest"_s, u"ovulationTest"_s,
              u"fitnessData"_s, u"workoutData"_s, u"stepCount"_s})
            result.insert(key.toLower());
        return result;
    }();
    return keys;
}

bool SensitiveDataPolicy::isSensitive(const QString &key)
{
    return sensitiveKeys().contains(key.toLower());
}

ValueMap SensitiveDataPolicy::sanitizeMetadata(const ValueMap &metadata)
{
    ValueMap result;
    result.reserve(metadata.size());
    for (const ValueMap::Entry &entry : metadata) {
        const bool hide = entry.key.isString() && isSensitive(entry.key.toString());
        result.insert(entry.key, hide ? Value(QString::fromUtf16(redacted)) : entry.value);
    }
    return result;
}

} // namespace vevuvi
