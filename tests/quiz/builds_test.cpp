// The eight build rows as the flow uses them: each opens its own bank by its exact name
// and draws with its own mapping.
#include <filesystem>
#include <string>

#include "console/console.h"
#include "quiz/quiz_builds.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/quiz_fixture.h"
#include "tests/support/scripted_device.h"

namespace {

class QuizBuildsTest : public QuizFolderTest {};

// For n = 100 and a state whose upper 16 bits are 1000 and lower 16 bits 0, SCALED
// gives 1 and REMAINDER 0: quiz_mb draws by the remainder, the seven others scaled.
TEST_F(QuizBuildsTest, EachRowOpensItsBankAndSetsItsMapping) {
    constexpr uint32_t STATE = 1000u << 16;
    for (const QuizBuild& build : QUIZ_BUILDS) {
        SCOPED_TRACE(build.program);
        write_bank(build.bank_name, 10);
        script_reset();
        EXPECT_EQ(script_run([&] { open_quiz(build); }), -1) << "open_quiz returns once the bank is counted";
        EXPECT_EQ(quiz.record_count, 10);
        int expected = std::string(build.program) == "quiz_mb" ? 0 : 1;
        EXPECT_EQ(map_below(STATE, 100, random_mapping), expected);
        close_bank(quiz.bank);
        std::filesystem::remove(build.bank_name);
    }
}

}  // namespace
