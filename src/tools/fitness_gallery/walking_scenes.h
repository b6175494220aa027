#pragma once

#include "features/fitness/domain/fitness_repository.h"
#include "tools/gallery_support/gallery_main.h"

#include <functional>
#include <memory>

namespace vevuvi {

// The walk history (empty and with walks), a walk's details, the composer, and the share card
// images in every style, tone and language at 1080 × 1920.
QList<gallery::Picture>
walkingGalleryPictures(std::function<std::shared_ptr<FitnessRepository>(QList<WalkingSession>)> repository);

} // namespace vevuvi
