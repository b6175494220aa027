#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace vevuvi {

class AppCompletionIndicator;
class AppText;

// Names and icons of the agenda's kinds and weekdays, shared by the agenda's page, card and editor.
struct EducationAgendaTexts {
    EducationAgendaTexts() = delete;

    // "تکلیف", "امتحان", "کلاس".
    static QString kindLabel(EducationAgendaKind kind);
    static QString kindIcon(EducationAgendaKind kind);
    // 6 "شنبه" … 5 "جمعه"; any other number gives an empty name.
    static QString weekdayLabel(int weekday);
    // The weekdays from Saturday on (6, 7, 1 … 5), those in the list, joined with "، ".
    static QString weekdaySummary(const QList<int> &weekdays);
    // The week as the screens show it: 6, 7, 1, 2, 3, 4, 5.
    static const QList<int> &weekOrder();
};

// One agenda item: its kind mark in the course colour, the title (struck through once done, a
// repeat icon for a weekly class), the subtitle, and for an assignment with a completion action
// the completion mark.
class EducationAgendaItemCard : public QWidget {
    Q_OBJECT

public:
    EducationAgendaItemCard(EducationAgendaItem item, EducationCourse course, std::optional<DateTime> shownAt,
                            std::function<void()> onTap = {}, std::function<void()> onToggle = {},
                            QWidget *parent = nullptr);

    // Kind, course, date part, clock, a class's minutes and " • هر هفته", joined as the card shows
    // them; `shownAt` is the occurrence to show (the scheduled time when none).
    static QString subtitle(const EducationAgendaItem &item, const EducationCourse &course,
                            const std::optional<DateTime> &shownAt);
    // The course's ARGB colour.
    static QColor courseColor(const EducationCourse &course);

    const EducationAgendaItem &item() const noexcept { return _item; }
    QString titleText() const;
    QString subtitleText() const;
    bool hasRepeatIcon() const noexcept { return _repeat != nullptr; }
    bool isStruckThrough() const;
    // The completion mark's button, null when the card has none.
    QAbstractButton *completionButton() const noexcept { return _toggle; }
    void tap();

private:
    EducationAgendaItem _item;
    AppText *_title = nullptr;
    AppText *_subtitle = nullptr;
    QWidget *_repeat = nullptr;
    QAbstractButton *_toggle = nullptr;
    std::function<void()> _onTap;
};

} // namespace vevuvi
