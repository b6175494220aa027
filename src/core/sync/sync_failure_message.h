#pragma once

#include <QString>

#include <exception>

namespace vevuvi {

// The Persian message a failed sync pass shows. A NetworkException is read by its kind and
// code first; any other error by its text, whose numbers and words count only whole
// ("401" inside "14012" does not).
QString syncFailureMessage(const std::exception_ptr &error);

} // namespace vevuvi
