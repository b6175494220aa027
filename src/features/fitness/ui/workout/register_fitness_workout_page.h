#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The workout screen on "/life/fitness/workout", and the closing of its open machines before
// the store switches account (a sign-out included), so a last save lands where it was typed.
void registerFitnessWorkoutPage(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
