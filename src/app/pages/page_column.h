#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QString>

#include <optional>

class QVBoxLayout;
class QWidget;

namespace vevuvi {

class AppText;

// The full-window pages of the shell put their content in one column, centred in the window,
// at most this wide, with this margin to the window's edges.
inline constexpr int shellPageColumnWidth = 420;
inline constexpr int shellPageMargin = 24;

// A column centred in `page` (horizontally and vertically), at most `maxWidth` wide.
QVBoxLayout *addCentredColumn(QWidget *page, int spacing, int maxWidth = shellPageColumnWidth);

// A centred, wrapping text of `role`; `weight` overrides the role's weight.
AppText *centredText(const QString &text, TypeRole role, QWidget *parent, std::optional<int> weight = std::nullopt);

} // namespace vevuvi
