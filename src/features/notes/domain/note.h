#pragma once

#include <QSet>
#include <QString>

namespace vevuvi {

// A note as other features see it.
struct Note {
    QString id;
    QString title;
    QString body;
    QSet<QString> tags;

    friend bool operator==(const Note &, const Note &) = default;
};

} // namespace vevuvi
