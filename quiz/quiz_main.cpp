// One quiz deliverable: the row QUIZ_BUILD_ROW of the build table, given by the build.
#include "console/console.h"
#include "quiz/quiz_builds.h"
#include "quiz/quiz_flow.h"

static_assert(QUIZ_BUILD_ROW >= 0 && QUIZ_BUILD_ROW < QUIZ_BUILD_COUNT);

int main() {
    console_start();
    quiz_main(QUIZ_BUILDS[QUIZ_BUILD_ROW]);
}
