#pragma once

#include "features/nightly_review/domain/entities/nightly_review.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

class LazyRowColumn;
class NightlyReviewBloc;

// Every stored review, newest first; asks for them each time it is shown and builds only the
// cards in view.
class ReviewHistoryPage final : public QWidget {
    Q_OBJECT

public:
    explicit ReviewHistoryPage(std::shared_ptr<NightlyReviewBloc> bloc, QWidget *parent = nullptr);
    ~ReviewHistoryPage() override;

    LazyRowColumn *list() const noexcept { return _list; }
    // "۱۴۰۴/۳/۱۵": the review's local day on the Jalali calendar, without leading zeros.
    static QString dateText(const DateTime &date);
    // "حال ۷ • تمرکز ۵ • اضطراب ۳".
    static QString scoresText(const NightlyReview &review);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onState();
    QWidget *card(int row, QWidget *parent) const;

    std::shared_ptr<NightlyReviewBloc> _bloc;
    LazyRowColumn *_list = nullptr;
    QList<NightlyReview> _shown;
    QStringList _shownKeys;
};

} // namespace vevuvi
