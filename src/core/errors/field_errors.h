#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace vevuvi {

// Messages keyed by input field name, kept in the order the fields were first added.
class FieldErrors {
public:
    using Entry = std::pair<QString, QString>;

    FieldErrors() = default;
    FieldErrors(std::initializer_list<Entry> entries);

    bool isEmpty() const { return _entries.isEmpty(); }
    qsizetype size() const { return _entries.size(); }
    bool contains(const QString &field) const { return indexOf(field) >= 0; }
    std::optional<QString> value(const QString &field) const;
    QStringList fields() const;
    const QList<Entry> &entries() const { return _entries; }

    // Sets the message of a field; a field already present keeps its place.
    void insert(const QString &field, const QString &message);
    // Adds the field only when it has no message yet.
    bool insertIfAbsent(const QString &field, const QString &message);

    QList<Entry>::const_iterator begin() const { return _entries.cbegin(); }
    QList<Entry>::const_iterator end() const { return _entries.cend(); }

    // Same fields with the same messages; the order does not count.
    friend bool operator==(const FieldErrors &a, const FieldErrors &b);

private:
    qsizetype indexOf(const QString &field) const;

    QList<Entry> _entries;
};

} // namespace vevuvi
