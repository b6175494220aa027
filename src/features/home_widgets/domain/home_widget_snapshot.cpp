/*
 * Builds the JSON document the widget provider reads, from values fixed at construction, and tells
 * whether some section is still waiting for its data.
 */
#include "features/home_widgets/domain/home_widget_snapshot.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

HomeWidgetSnapshot::HomeWidgetSnapshot(QString userId, DateTime generatedAt, QStringList enabledFeatures,
                                       ValueMap sections)
    : _userId(std::move(userId)),
      _generatedAt(generatedAt),
      _enabledFeatures(std::move(enabledFeatures)),
      _sections(std::move(sections))
{
}

Value HomeWidgetSnapshot::toJson() const
{
    ValueList features;
    features.reserve(_enabledFeatures.size());
    for (const QString &id : _enabledFeatures)
        features.append(id);
    // The time becomes UTC only here; generatedAt() returns it as it was given.
    return ValueMap{{u"schemaVersion"_s, qint64(schemaVersion)},
                    {u"userId"_s, _userId},
                    {u"generatedAt"_s, _generatedAt.toUtc()},
                    {u"enabledFeatures"_s, std::move(features)},
                    {u"sections"_s, _sections}};
}

QString HomeWidgetSnapshot::toJsonText() const
{
    // The namespace is needed: inside the class the member toJson hides the free function that
    // writes a value as text.
    return vevuvi::toJson(toJson());
}

bool HomeWidgetSnapshot::hasPendingData() const
{
    // One waiting section is enough, and a snapshot without sections has nothing pending.
    for (const auto &entry : _sections) {
        if (entry.value.get(u"dataReady"_s).asBool() == false)
            return true;
    }
    return false;
}

QString HomeWidgetSnapshot::emptyDocumentText()
{
    // The version is written out in this text and does not follow schemaVersion, so a new version
    // has to be set in both places.
    return u"{\"schemaVersion\":1,\"userId\":\"\",\"enabledFeatures\":[],\"sections\":{}}"_s;
}

} // namespace vevuvi
