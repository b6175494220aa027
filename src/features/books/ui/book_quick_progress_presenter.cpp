#include "features/books/ui/book_quick_progress_presenter.h"

#include "core/shell_contracts/placeholder_sheet.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

class PlaceholderBookQuickProgress final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *context) override
    {
        QCoro::Task<void> shown = showPlaceholderSheet(context, u"پیشرفت مطالعه"_s, u"بستن"_s);
        co_await shown;
        // An empty result reads as a closed sheet, so the caller gets no page to record.
        co_return std::nullopt;
    }
};

} // namespace

std::shared_ptr<BookQuickProgressPresenter> makeEmptyBookQuickProgressPresenter()
{
    return std::make_shared<PlaceholderBookQuickProgress>();
}

} // namespace vevuvi
