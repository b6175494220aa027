#pragma once

// The rows, chips and small pieces the course activity, chapter and history pages share.
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/education/ui/education_look.h"
#include "features/education/ui/workspace/education_course_activity_page.h"

#include <QFont>
#include <QList>
#include <QSize>

#include <functional>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace vevuvi {

namespace education_activity_rows {

// A filter chip that measures its label once: the flow row asks every chip's size at each width
// it tries, and shaping the label again each time costs most of the history's first picture.
class MeasuredChip final : public AppSelectionChip {
public:
    using AppSelectionChip::AppSelectionChip;

    QSize sizeHint() const override
    {
        const QFont font = AppTextStyles::labelLarge(this).toFont();
        const bool mark = isSelected() || iconName().has_value();
        if (!_size.isValid() || _mark != mark || _label != text() || _font != font) {
            _size = AppSelectionChip::sizeHint();
            _mark = mark;
            _label = text();
            _font = font;
        }
        return _size;
    }

private:
    mutable QSize _size;
    mutable bool _mark = false;
    mutable QString _label;
    mutable QFont _font;
};

// The history's row of filter chips, remembering its height at the widths the layouts ask; the
// chips are made anew with each rebuild, so the heights only change when Qt says so.
class FilterChipRow final : public EducationFlowRow {
public:
    using EducationFlowRow::EducationFlowRow;

    int heightForWidth(int width) const override
    {
        for (const auto &[w, h] : _heights)
            if (w == width)
                return h;
        const int height = EducationFlowRow::heightForWidth(width);
        if (_heights.size() >= 8)
            _heights.removeFirst();
        _heights.append({width, height});
        return height;
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            _heights.clear();
            break;
        default:
            break;
        }
        return EducationFlowRow::event(event);
    }

private:
    mutable QList<std::pair<int, int>> _heights;
};

// The page's own back button, so the page stack shows no bar of its own above it.
QWidget *backButton(std::function<void()> onBack, bool tooltip = true);
QHBoxLayout *metricsRow(const QStringList &labels, const QStringList &values);
// The row, tappable when it can be edited.
QWidget *activityTile(QWidget *page, const std::shared_ptr<EducationBloc> &education,
                      const EducationActivityServices &services, const education_activity::Entry &entry,
                      const EducationSetup &setup);
// The history's row, tappable when it can be edited.
QWidget *historyTile(QWidget *page, const std::shared_ptr<EducationBloc> &education,
                     const EducationActivityServices &services, const education_activity::Entry &entry,
                     const EducationSetup &setup);
QWidget *notFound(const QString &icon, const QString &title, std::function<void()> onBack, bool tooltip);
void popPage(QWidget *page);
void replaceBody(QVBoxLayout *layout, QWidget *&body, QWidget *fresh);
void showMessage(const QString &text);

} // namespace education_activity_rows
} // namespace vevuvi
