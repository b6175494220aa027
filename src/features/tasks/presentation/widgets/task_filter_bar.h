#pragma once

#include "features/tasks/domain/entities/task_filter.h"

#include <QAbstractButton>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLineEdit;
class QStackedWidget;

namespace vevuvi {

class AppText;
class AppTextField;

// A round tonal button holding one icon, with an optional count badge in Western digits.
class TaskTonalIconButton : public QAbstractButton {
    Q_OBJECT

public:
    TaskTonalIconButton(QString iconName, const QString &tooltip, QWidget *parent = nullptr);

    void setIconName(const QString &name);
    const QString &iconName() const noexcept { return _icon; }
    // Zero hides the badge.
    void setBadgeCount(int count);
    int badgeCount() const noexcept { return _badge; }
    bool isBadgeVisible() const noexcept { return _badge > 0; }
    // "3"; empty while hidden.
    QString badgeText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    int _badge = 0;
};

// The search and filter control above the task list. It filters nothing itself: every edit
// of the query, the statuses or the goal is reported as a new filter in which only those
// fields differ; the owner passes the filter back with setFilter.
class TaskFilterBar : public QWidget {
    Q_OBJECT

public:
    TaskFilterBar(TaskFilter filter, std::function<void(TaskFilter)> onChanged, QWidget *parent = nullptr);

    // The owner's current filter. A query that differs from the field's text replaces it
    // (cursor at the end) and, when not blank, opens the search.
    void setFilter(const TaskFilter &filter);
    const TaskFilter &filter() const noexcept { return _filter; }

    bool isSearchOpen() const noexcept { return _searchOpen; }
    // Flips the search open or closed; closing clears a typed query and reports it.
    void toggleSearch();
    // Opens the filters surface; completes when it closes.
    QCoro::Task<void> showFilters();

    QString summaryText() const;
    TaskTonalIconButton *searchButton() const noexcept { return _searchButton; }
    TaskTonalIconButton *filterButton() const noexcept { return _filterButton; }
    // The search line; null while the search is closed.
    QLineEdit *searchLine() const;
    AppTextField *searchField() const noexcept { return _searchField; }

    // The number of selected statuses, plus one for a goal or the without-goal flag.
    static int activeFilterCount(const TaskFilter &filter);
    // Status labels, then "بدون هدف" or "یک هدف انتخاب شده", joined by " · ".
    static QString filterSummary(const TaskFilter &filter);
    // "جست‌وجو فعال" for a non-blank query, then the filter summary; "جست‌وجو و فیلتر" for
    // neither.
    static QString compactSummary(const TaskFilter &filter);

private:
    void refresh();
    void setSearchShown(bool shown);
    void report(TaskFilter filter);

    TaskFilter _filter;
    std::function<void(TaskFilter)> _onChanged;
    bool _searchOpen = false;
    AppText *_summary;
    TaskTonalIconButton *_searchButton;
    TaskTonalIconButton *_filterButton;
    QStackedWidget *_searchSlot;
    AppTextField *_searchField;
    QWidget *_searchHidden;
};

} // namespace vevuvi
