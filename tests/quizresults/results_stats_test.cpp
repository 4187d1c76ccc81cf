// The figures of a class's grades and the item analysis, against sets worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizresults/results_report.h"
#include "quizresults/results_stats.h"

namespace {

TEST(ResultsStats, GradeSummaryOfOddAndEvenCounts) {
    GradeSummary odd = summarize_grades({90, 80, 40, 60, 30});
    EXPECT_EQ(odd.tests, 5);
    EXPECT_DOUBLE_EQ(odd.mean, 6.0);
    EXPECT_DOUBLE_EQ(odd.median, 6.0);
    EXPECT_EQ(odd.lowest_tenths, 30);
    EXPECT_EQ(odd.highest_tenths, 90);
    EXPECT_EQ(odd.passed, 3);
    EXPECT_EQ(odd.histogram, (std::array<int, HISTOGRAM_BARS>{0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0}));
    // Deviations 3, 2, −2, 0, −3: squares 26, over 4 is 6.5.
    ASSERT_TRUE(odd.has_deviation);
    EXPECT_NEAR(odd.standard_deviation, 2.549510, 1e-6);

    // 5.0 passes, 4.5 does not; 10.0 has a bar of its own and 9.5 shares 9's.
    GradeSummary even = summarize_grades({45, 50, 95, 100});
    EXPECT_DOUBLE_EQ(even.mean, 7.25);
    EXPECT_DOUBLE_EQ(even.median, 7.25);
    EXPECT_EQ(even.passed, 3);
    EXPECT_EQ(even.histogram, (std::array<int, HISTOGRAM_BARS>{0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1}));

    EXPECT_EQ(summarize_grades({}).tests, 0);
    EXPECT_FALSE(summarize_grades({70}).has_deviation);
}

JournalQuestion asked(int record, Outcome outcome, int answer, int ticks) {
    bool correct = outcome == OUTCOME_CORRECT || outcome == OUTCOME_LATE_CORRECT;
    return {1, record, "ISDNCID.REQ", outcome == OUTCOME_EXPIRED ? 0 : 1, answer, correct, ticks, outcome};
}

JournalTest test_of(int grade_tenths, std::vector<JournalQuestion> questions) {
    JournalTest test{};
    test.finished = "2026-12-23T10:00:00+02:00";
    test.program = "quiz_isdncid";
    test.name = "x";
    test.grade_tenths = grade_tenths;
    test.questions = std::move(questions);
    return test;
}

std::vector<const JournalTest*> pointers_to(const std::vector<JournalTest>& tests) {
    std::vector<const JournalTest*> pointers;
    for (const JournalTest& test : tests) pointers.push_back(&test);
    return pointers;
}

// Five tests (grades 9, 8, 4, 6, 3). Record 7 is answered right by the stronger
// students: score (1, 1, 0, 1, 0) against the rest (8, 7, 4, 5, 3) gives
// r = 3.8 / sqrt(1.2 × 17.2) = 0.8364, and its efficiency is 1: sorted apart, the two
// series pair as they are. Record 8 is right only for the two weakest, once late (half
// a point: facility 1.5 / 5, not 2 / 5), and its second answer was chosen three times:
// both marks. Record 9, asked four times, has no discrimination and no marks yet, only
// the dot.
TEST(ResultsStats, ItemAnalysisOfFiveTests) {
    std::vector<JournalTest> tests = {
        test_of(90, {asked(7, OUTCOME_CORRECT, 1, 1), asked(8, OUTCOME_WRONG, 2, 10), asked(9, OUTCOME_CORRECT, 1, 5)}),
        test_of(80, {asked(7, OUTCOME_CORRECT, 1, 2), asked(8, OUTCOME_WRONG, 2, 10), asked(9, OUTCOME_CORRECT, 1, 5)}),
        test_of(40, {asked(7, OUTCOME_WRONG, 3, 3), asked(8, OUTCOME_CORRECT, 1, 10), asked(9, OUTCOME_LATE_WRONG, 2, 150)}),
        test_of(60, {asked(7, OUTCOME_CORRECT, 1, 4), asked(8, OUTCOME_LATE_WRONG, 2, 130), asked(9, OUTCOME_CORRECT, 1, 5)}),
        test_of(30, {asked(7, OUTCOME_EXPIRED, 0, 180), asked(8, OUTCOME_LATE_CORRECT, 1, 125)}),
    };
    std::vector<ItemStats> items = analyse_items(pointers_to(tests));
    ASSERT_EQ(items.size(), 3u);

    // The hardest first: record 8 (0.3), then 7 (0.6), then 9 (0.75).
    const ItemStats& r8 = items[0];
    const ItemStats& r7 = items[1];
    const ItemStats& r9 = items[2];
    ASSERT_EQ(r8.record, 8);
    ASSERT_EQ(r7.record, 7);
    ASSERT_EQ(r9.record, 9);

    EXPECT_EQ(r7.asked, 5);
    EXPECT_DOUBLE_EQ(r7.facility(), 0.6);
    EXPECT_EQ(r7.expired, 1);
    EXPECT_EQ(r7.late, 0);
    EXPECT_DOUBLE_EQ(r7.mean_ticks, 38.0);
    ASSERT_TRUE(r7.has_discrimination);
    EXPECT_NEAR(r7.discrimination, 0.8364, 0.0001);
    EXPECT_NEAR(r7.efficiency, 1.0, 1e-12);
    EXPECT_FALSE(r7.wrong_answer_preferred());
    EXPECT_EQ(r7.right_in_time, 3);
    EXPECT_EQ(item_marks(r7), "");

    EXPECT_DOUBLE_EQ(r8.facility(), 0.3);
    EXPECT_EQ(r8.right_in_time, 1);
    EXPECT_EQ(r8.late, 2);
    EXPECT_EQ(r8.chosen, (std::array<int, 4>{0, 2, 3, 0}));
    EXPECT_TRUE(r8.wrong_answer_preferred());
    ASSERT_TRUE(r8.has_discrimination);
    EXPECT_LT(r8.discrimination, 0.0);
    EXPECT_EQ(item_marks(r8), "RD");

    EXPECT_EQ(r9.asked, 4);
    EXPECT_DOUBLE_EQ(r9.facility(), 0.75);
    EXPECT_FALSE(r9.has_discrimination);
    EXPECT_EQ(item_marks(r9), ".") << "a wrong answer preferred or not, four askings say little";
}

// Efficiency: x = (1, 0, 1, 0) against y = (4, 3, 2, 1) has covariance 1/3; sorted
// apart, (0, 0, 1, 1) against (1, 2, 3, 4) has 2/3: half. The correlation is
// (1/3) / sqrt(1/3 × 5/3) = 0.4472.
TEST(ResultsStats, EfficiencyIsTheCovarianceOverTheLargestPossible) {
    double efficiency = 0, r = 0;
    ASSERT_TRUE(covariance_efficiency({1, 0, 1, 0}, {4, 3, 2, 1}, efficiency));
    EXPECT_NEAR(efficiency, 0.5, 1e-12);
    ASSERT_TRUE(correlation({1, 0, 1, 0}, {4, 3, 2, 1}, r));
    EXPECT_NEAR(r, 0.447214, 1e-6);
    EXPECT_FALSE(covariance_efficiency({1, 1, 1}, {1, 2, 3}, efficiency)) << "an item that does not vary";
}

// A record asked in tests of every grade and outcome, a few and many: its discrimination
// and efficiency are exactly those of its two series (its points, the rest of each test),
// the efficiency's sorted each apart. A grade past 10.0, which no journal holds, takes
// the same figures.
TEST(ResultsStats, FiguresOfFewAndManyAskingsAreThoseOfTheirSeries) {
    const Outcome outcomes[] = {OUTCOME_CORRECT, OUTCOME_WRONG, OUTCOME_LATE_CORRECT, OUTCOME_LATE_WRONG,
                                OUTCOME_EXPIRED};
    for (int count : {60, 300}) {
        for (int top_tenths : {100, 120}) {
            SCOPED_TRACE(std::to_string(count) + " askings, grades up to " + std::to_string(top_tenths));
            std::vector<JournalTest> tests;
            std::vector<double> score, rest;
            for (int t = 0; t < count; ++t) {
                int grade = t * 37 % (top_tenths + 1);
                Outcome outcome = outcomes[t * 7 % 5];
                tests.push_back(test_of(grade, {asked(7, outcome, outcome == OUTCOME_EXPIRED ? 0 : 2, 10)}));
                score.push_back(question_score(tests.back().questions[0]));
                rest.push_back(grade / 10.0 - score.back());
            }
            double efficiency = 0, r = 0;
            ASSERT_TRUE(covariance_efficiency(score, rest, efficiency));
            ASSERT_TRUE(correlation(score, rest, r));
            std::vector<ItemStats> items = analyse_items(pointers_to(tests));
            ASSERT_EQ(items.size(), 1u);
            ASSERT_TRUE(items[0].has_discrimination);
            EXPECT_EQ(items[0].discrimination, r);
            EXPECT_EQ(items[0].efficiency, efficiency);
        }
    }
}

// Four tests whose positions 4 to 10 were all right: only 1 to 3 vary.
//   position 1: 1, 1, 0, 0      variance 1/3
//   position 2: 1, 0.5, 1, 0    variance 0.6875/3
//   position 3: 1, 0, 0, 0      variance 0.25
//   totals: 10, 8.5, 8, 7       variance 4.6875/3 = 1.5625, deviation 1.25
// alpha = 10/9 × (1 − 0.8125 / 1.5625) = 0.5333; the standard error of measurement
// 1.25 × sqrt(1 − 0.5333) = 0.8539.
TEST(ResultsStats, ReliabilityOverTheTenPositions) {
    const Outcome p1[] = {OUTCOME_CORRECT, OUTCOME_CORRECT, OUTCOME_WRONG, OUTCOME_EXPIRED};
    const Outcome p2[] = {OUTCOME_CORRECT, OUTCOME_LATE_CORRECT, OUTCOME_CORRECT, OUTCOME_LATE_WRONG};
    const Outcome p3[] = {OUTCOME_CORRECT, OUTCOME_WRONG, OUTCOME_WRONG, OUTCOME_WRONG};
    const int grades[] = {100, 85, 80, 70};
    std::vector<JournalTest> tests;
    for (int t = 0; t < 4; ++t) {
        std::vector<JournalQuestion> questions;
        for (int q = 1; q <= 10; ++q) {
            Outcome o = q == 1 ? p1[t] : q == 2 ? p2[t] : q == 3 ? p3[t] : OUTCOME_CORRECT;
            JournalQuestion asked_here = asked(q + 10 * t, o, o == OUTCOME_CORRECT || o == OUTCOME_LATE_CORRECT ? 1 : 2, 5);
            asked_here.question = q;
            questions.push_back(asked_here);
        }
        tests.push_back(test_of(grades[t], questions));
    }
    TestReliability r = test_reliability(pointers_to(tests));
    EXPECT_EQ(r.tests, 4);
    ASSERT_TRUE(r.has_alpha);
    EXPECT_NEAR(r.deviation, 1.25, 1e-12);
    EXPECT_NEAR(r.alpha, 0.533333, 1e-6);
    EXPECT_NEAR(r.measurement_error, 0.853913, 1e-6);

    // One test, or totals all alike, give no alpha.
    EXPECT_FALSE(test_reliability(pointers_to({tests[0]})).has_alpha);
    EXPECT_FALSE(test_reliability(pointers_to({tests[0], tests[0]})).has_alpha);
}

// A question everyone answered the same way has no correlation to show.
TEST(ResultsStats, CorrelationNeedsBothSeriesToVary) {
    double r = 0;
    EXPECT_FALSE(correlation({1, 1, 1, 1, 1}, {3, 4, 5, 6, 7}, r));
    EXPECT_FALSE(correlation({0, 1}, {2, 2}, r));
    ASSERT_TRUE(correlation({0, 1, 2}, {4, 2, 0}, r));
    EXPECT_DOUBLE_EQ(r, -1.0);
}

}  // namespace
