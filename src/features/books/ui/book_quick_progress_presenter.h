#pragma once

#include "features/books/domain/book.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

// The sheet that asks which page a reading session reached. A registration puts its presenter
// in the container; without one the empty form stands in.
class BookQuickProgressPresenter {
public:
    virtual ~BookQuickProgressPresenter() = default;
    // None when the sheet is closed.
    virtual QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &book, QWidget *context) = 0;
};

// A placeholder sheet that closes with nothing.
std::shared_ptr<BookQuickProgressPresenter> makeEmptyBookQuickProgressPresenter();

} // namespace vevuvi
