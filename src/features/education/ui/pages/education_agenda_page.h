#pragma once

#include "features/education/domain/education_setup.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppSelectionChip;
class ClockService;
class EducationBloc;

// One row of the agenda: an item, its course and the occurrence the card shows.
struct EducationAgendaEntry {
    EducationAgendaItem item;
    EducationCourse course;
    std::optional<DateTime> shownAt;

    // Equal when the row would show the same thing.
    friend bool operator==(const EducationAgendaEntry &a, const EducationAgendaEntry &b);
};

// Everything ahead in the studies, earliest first, filtered by kind. A card opens the agenda
// editor; an assignment's mark toggles it. Rows are keyed by item id: a change animates only
// the rows that came, went or moved, and only the rows in view (and a margin) are built.
class EducationAgendaPage final : public QWidget {
    Q_OBJECT

public:
    // Without a clock it reads the system's.
    explicit EducationAgendaPage(std::shared_ptr<EducationBloc> education,
                                 std::shared_ptr<ClockService> clock = nullptr, QWidget *parent = nullptr);
    ~EducationAgendaPage() override;

    // The rows for a setup at `now` under a kind filter (none for every kind).
    static QList<EducationAgendaEntry> entriesFor(const EducationSetup &setup, const DateTime &now,
                                                  std::optional<EducationAgendaKind> filter);

    std::optional<EducationAgendaKind> filter() const noexcept { return _filter; }
    // Choosing the chip of the filter in force changes nothing.
    void setFilter(std::optional<EducationAgendaKind> filter);
    // The ids of the rows the list holds now, in order; a pending reconciliation is not in them yet.
    QStringList listedIds() const;
    bool showsEmptyState() const;
    QList<AppSelectionChip *> chips() const noexcept { return _chips; }
    // How many row widgets exist now.
    int builtRowCount() const;
    // The row of an item (built now when not yet reached), or null.
    QWidget *rowFor(const QString &itemId) const;
    // Rows still animating out.
    int leavingRowCount() const;
    // How many reconciliations of the list have run after the first fill.
    int reconciliationCount() const noexcept { return _reconciliations; }

    void openEditor(const EducationAgendaEntry &entry);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct List;

    void onState();
    // The rows from the state now, to the list: at once before the list is first shown, else
    // once after the current events, against the newest rows.
    void rebuild();
    void reconcile();
    void refreshChips();
    void relayoutPadding();

    std::shared_ptr<EducationBloc> _education;
    std::shared_ptr<ClockService> _clock;
    std::optional<EducationAgendaKind> _filter;
    QList<EducationAgendaItem> _seenItems;
    QList<EducationCourse> _seenCourses;
    bool _seenOnce = false;
    QList<EducationAgendaEntry> _entries;
    bool _pending = false;
    int _reconciliations = 0;

    QScrollArea *_scroll = nullptr;
    QWidget *_content = nullptr;
    QWidget *_header = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_listHolder = nullptr;
    List *_list = nullptr;
    QList<AppSelectionChip *> _chips;
};

} // namespace vevuvi
