#pragma once

#include "features/education/ui/education_home_logic.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace vevuvi::education_home {

// The painted parts of the education home.

// The calm palette's primary colour.
QColor calmPrimary(const QWidget *context);
// A pill tinted with the highest surface colour, an icon and a label.
QWidget *heroChip(QString icon, QString label);
// The week's active days of seven as a ring that glides to a new value; `shown` keeps the value
// on screen across rebuilds (below 0 before the first).
QWidget *weeklyRhythmRing(int activeDays, double *shown);
// A plain area whose click runs `onTap`.
QWidget *tapArea(std::function<void()> onTap);
// The timeline's dot in the course colour, joined to the next row's by a line.
QWidget *timelineMarker(QColor colour, bool last);
// Seven bars of the home's week, oldest first in reading order; each day's ratio glides from the
// one kept in `shown` under "education-study-day-" and the day's date.
QWidget *weekBars(QList<StudyDay> days, QHash<QString, double> *shown);

} // namespace vevuvi::education_home
