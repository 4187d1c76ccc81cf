#pragma once
// What `quiz_<subject> --help` shows: the program, its two files, the keys and the
// error numbers.
#include <string>

#include "quiz/quiz_builds.h"

std::string quiz_help_text(const QuizBuild& build);
