#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// "/nightly-review" and "/nightly-review/history" on the shell's NightlyReviewBloc.
void registerNightlyReviewPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
