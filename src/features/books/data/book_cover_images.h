#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace vevuvi {

// Where the books screens get cover pictures from, by address.
class BookCoverImages {
public:
    virtual ~BookCoverImages() = default;
    // The picture when it is already at hand, without asking for it.
    virtual std::optional<QImage> cached(const QString &address) const = 0;
    // The picture, or none when it cannot be had; an address that failed once is not asked again.
    virtual QCoro::Task<std::optional<QImage>> load(QString address) = 0;
};

} // namespace vevuvi
