// The workouts the fitness benches seed.
#pragma once

#include "features/fitness/domain/entities/workout_session.h"

#include <chrono>
#include <functional>

namespace vevuvi::bench {

// A set's load.
struct SeededSetLoad {
    // The defaults make a bare SeededSetLoad{} usable, 60 kg for 10 reps, so a bench that does not
    // study the weights can return it for all 20 sets.
    double weightKg = 60.0;
    int reps = 10;
};

// A completed hour-long workout from `start`: 5 exercises of 4 sets, a set every 3 minutes.
// `exerciseId` names the e-th exercise; `load` gives each set's weight and reps.
inline WorkoutSession seededWorkout(const QString &id, const QString &userId, const DateTime &start,
                                    const std::function<QString(int exercise)> &exerciseId,
                                    const std::function<SeededSetLoad(int exercise, int set)> &load)
{
    using namespace std::chrono_literals;
    // Every time derives from `start`, so equal arguments give an equal workout: one begun at
    // 18:00 is created at 18:00, and ended and last updated at 19:00.
    WorkoutSession session{.id = id,
                           .userId = userId,
                           .title = QStringLiteral("پا"),
                           .startedAt = start,
                           .endedAt = start.add(1h),
                           .status = WorkoutSessionStatus::completed,
                           .createdAt = start,
                           .updatedAt = start.add(1h)};
    for (int e = 0; e < 5; ++e) {
        WorkoutExercise exercise{.id = id + QStringLiteral("-e") + QString::number(e),
                                 .exerciseId = exerciseId(e),
                                 .exerciseNameSnapshot = QStringLiteral("اسکوات هالتر"),
                                 .orderIndex = e};
        for (int s = 0; s < 4; ++s) {
            const SeededSetLoad set = load(e, s);
            // Ids nest, so workout "w1" holds "w1-e2", which holds "w1-e2-s3"; they are unique as
            // long as workout ids are. The factor 4 is the inner loop's bound and must change with
            // it, or sets of neighbouring exercises would share times or leave gaps. Exercise 1,
            // set 0 falls at minute 12, and the last set (4, 3) at minute 57, still within the
            // hour.
            exercise.sets.append(WorkoutSet{.id = exercise.id + QStringLiteral("-s") + QString::number(s),
                                            .orderIndex = s,
                                            .weightKg = set.weightKg,
                                            .reps = set.reps,
                                            .completedAt = start.add(std::chrono::minutes(3 * (e * 4 + s)))});
        }
        session.exercises.append(exercise);
    }
    return session;
}

} // namespace vevuvi::bench
