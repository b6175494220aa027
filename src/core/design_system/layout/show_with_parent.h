#pragma once

class QWidget;

namespace vevuvi {

// Makes a child widget shown as its parent is: at once when the parent is on screen or when the
// child was hidden on purpose, else it shows together with its parent. Showing a child of a
// parent not on screen yet would polish its whole tree now, and every later move of that tree
// into its place would polish it again.
void showWithParent(QWidget *child);

} // namespace vevuvi
