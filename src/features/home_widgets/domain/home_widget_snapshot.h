#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>
#include <QStringList>

namespace vevuvi {

// What the home-screen widgets are told about one account's day: the sections by name, in
// the order the provider reads them. Immutable once built.
class HomeWidgetSnapshot {
public:
    static constexpr int schemaVersion = 1;

    HomeWidgetSnapshot(QString userId, DateTime generatedAt, QStringList enabledFeatures, ValueMap sections);

    const QString &userId() const noexcept { return _userId; }
    const DateTime &generatedAt() const noexcept { return _generatedAt; }
    const QStringList &enabledFeatures() const noexcept { return _enabledFeatures; }
    const ValueMap &sections() const noexcept { return _sections; }

    // The document: schemaVersion, userId, generatedAt (UTC), enabledFeatures, sections.
    Value toJson() const;
    // The document's compact text.
    QString toJsonText() const;
    // Some section says "dataReady": false.
    bool hasPendingData() const;

    // The document while no account is active: no generation time, no sections.
    static QString emptyDocumentText();

private:
    QString _userId;
    DateTime _generatedAt;
    QStringList _enabledFeatures;
    ValueMap _sections;
};

} // namespace vevuvi
