#pragma once

#include <QList>
#include <QString>

namespace vevuvi {

// A step of a goal.
struct Milestone {
    QString id;
    QString title;
};

// A goal as other features see it: its id, title and milestones.
struct Goal {
    QString id;
    QString title;
    QList<Milestone> milestones;
};

} // namespace vevuvi
