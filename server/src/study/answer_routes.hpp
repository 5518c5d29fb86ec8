#pragma once
// Routes of a lesson being answered and disputed.

#include "http/router.hpp"
#include "study/lesson_generation.hpp"

namespace tevra::study {

void add_answer_routes(http::Router& router, const LessonServices& services);

}  // namespace tevra::study
