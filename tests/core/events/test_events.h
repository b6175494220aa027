#pragma once

#include "core/events/domain_event.h"

#include <QCoreApplication>
#include <QString>

namespace vevuvi::testing {

// A small hierarchy for type filtering: ParentTestEvent ← ChildTestEvent, and an unrelated one.
class ParentTestEvent : public DomainEvent {
public:
    static QString eventTypeName() { return QStringLiteral("ParentTestEvent"); }

    explicit ParentTestEvent(QString label)
        : DomainEvent(QStringLiteral("test"), label, QStringLiteral("test")), _label(label)
    {
    }

    const QString &label() const { return _label; }
    // A test may change what the payload shows, to tell equality from payload.
    void setLabel(QString label) { _label = std::move(label); }

    QString name() const override { return QStringLiteral("test.parent"); }
    ValueMap payload() const override { return ValueMap{{QStringLiteral("label"), _label}}; }
    QString typeName() const override { return eventTypeName(); }

private:
    QString _label;
};

class ChildTestEvent final : public ParentTestEvent {
public:
    static QString eventTypeName() { return QStringLiteral("ChildTestEvent"); }

    using ParentTestEvent::ParentTestEvent;
    QString name() const override { return QStringLiteral("test.child"); }
    QString typeName() const override { return eventTypeName(); }
};

class OtherTestEvent final : public DomainEvent {
public:
    static QString eventTypeName() { return QStringLiteral("OtherTestEvent"); }

    explicit OtherTestEvent(QString label) : DomainEvent(QStringLiteral("test"), label, QStringLiteral("other")) {}
    QString name() const override { return QStringLiteral("test.other"); }
    ValueMap payload() const override { return {}; }
    QString typeName() const override { return eventTypeName(); }
};

// Runs posted deliveries, including those posted by deliveries.
inline void runPending()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

} // namespace vevuvi::testing
