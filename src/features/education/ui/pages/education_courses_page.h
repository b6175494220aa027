#pragma once

#include "features/education/ui/education_look.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;

// The courses destination: a toolbar with the search, the course count and "درس جدید", then
// the courses that match the search as cards, two columns from a content width of 760.
class EducationCoursesPage : public QWidget {
    Q_OBJECT

public:
    static constexpr double gridWidth = 760;
    static constexpr double toolbarRowWidth = 620;

    explicit EducationCoursesPage(EducationDestinationAction onSelected, QWidget *parent = nullptr);

    // What a card's tap and "درس جدید" run.
    void setOnOpenCourse(std::function<void(const EducationCourse &)> open) { _openCourse = std::move(open); }
    void setOnAddCourse(std::function<void()> add) { _addCourse = std::move(add); }

    void setUp(const QList<EducationCourse> &courses);
    void setShowsCompactNavigation(bool on);
    void setWindowWidth(double width);
    void setQuery(const QString &query);
    QString query() const { return _query; }
    void clearSearch();
    EducationContentFrame *frame() const noexcept { return _frame; }
    // The ids of the cards shown.
    QStringList shownIds() const { return _ids; }
    QString countText() const;
    bool showsGrid() const noexcept { return _grid; }
    bool toolbarIsOneRow() const noexcept { return _toolbarRow; }
    AppTextField *searchField() const noexcept { return _search; }
    AppButton *addButton() const noexcept { return _add; }
    // Which of the list's states shows: "none", "no-results" or "list".
    QString listState() const { return _listState; }

    // The courses whose lower-cased title or instructor holds the trimmed, lower-cased query, in
    // their order; all of them for a blank query.
    static QList<EducationCourse> visibleCourses(const QList<EducationCourse> &courses, const QString &query);

private:
    void rebuildList();
    void relayoutToolbar();
    double contentWidth() const;

    EducationContentFrame *_frame;
    QList<EducationCourse> _courses;
    QString _query;
    QStringList _ids;
    QString _listState;
    bool _grid = false;
    bool _toolbarRow = false;
    double _windowWidth = 0;
    std::function<void(const EducationCourse &)> _openCourse;
    std::function<void()> _addCourse;

    QWidget *_toolbar = nullptr;
    QGridLayout *_toolbarLayout = nullptr;
    AppTextField *_search = nullptr;
    QWidget *_count = nullptr;
    AppText *_countText = nullptr;
    AppButton *_add = nullptr;
    QVBoxLayout *_listHolder = nullptr;
    QWidget *_list = nullptr;
};

} // namespace vevuvi
