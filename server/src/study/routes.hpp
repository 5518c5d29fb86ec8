#pragma once
// The study engine's routes: tracks, levels, lessons, knowledge and lesson
// generation. Sources have their own routes (source_routes.hpp).

#include "http/router.hpp"
#include "operations/runner.hpp"
#include "study/lesson_generation.hpp"

namespace tevra::study {

// Also registers lesson generation with the runner, so call it before the
// runner starts.
void add_study_routes(http::Router& router, operations::Runner& runner,
                      const LessonServices& services);

}  // namespace tevra::study
