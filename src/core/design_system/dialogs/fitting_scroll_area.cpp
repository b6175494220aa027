#include "core/design_system/dialogs/fitting_scroll_area.h"

#include "core/design_system/motion/preferred_size.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace vevuvi {

namespace {

// Keeps the area fitted: a content that fits at the full width gets all of it (a scroll bar
// shown on the way, before the area had its height, would narrow it, wrap its text and make
// it too tall), and a change of the content's size changes the area's hint.
class FitWatcher final : public QObject {
public:
    explicit FitWatcher(FittingScrollArea *area) : QObject(area), _area(area)
    {
        area->installEventFilter(this);
        area->viewport()->installEventFilter(this);
    }

    void fit()
    {
        const bool fits = _area->height() > 0 && _area->contentHeightFor(_area->width()) <= _area->height();
        const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        if (_area->verticalScrollBarPolicy() != policy)
            _area->setVerticalScrollBarPolicy(policy);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _area && event->type() == QEvent::Resize) {
            fit();
        } else if (watched == _area->viewport() && event->type() == QEvent::LayoutRequest) {
            _area->updateGeometry();
            fit();
        }
        return false;
    }

private:
    FittingScrollArea *_area;
};

} // namespace

FittingScrollArea::FittingScrollArea(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    _fit = new FitWatcher(this);
}

FittingScrollArea::~FittingScrollArea()
{
    // The viewport's last events (the layout request of its children going) must not reach
    // the watcher once this is only a half-destroyed scroll area.
    delete _fit;
}

void FittingScrollArea::setMaximumContentHeight(int height)
{
    // Asked again on every measure of the dialog: an unchanged limit must not post another
    // layout request, or the overlay that places the dialog measures it again, forever.
    if (_limit == height)
        return;
    _limit = height;
    updateGeometry();
}

int FittingScrollArea::contentHeightFor(int width) const
{
    return widget() ? motion_detail::preferredHeight(widget(), std::max(0, width)) : 0;
}

int FittingScrollArea::heightForWidth(int width) const
{
    const int own = contentHeightFor(width);
    if (_limit < 0 || own <= _limit)
        return own;
    return _limit;
}

QSize FittingScrollArea::sizeHint() const
{
    const int width = widget() ? motion_detail::preferredSize(widget()).width() : 0;
    return {width, heightForWidth(width > 0 ? width : 300)};
}

QSize FittingScrollArea::minimumSizeHint() const
{
    return {0, 0};
}

} // namespace vevuvi
