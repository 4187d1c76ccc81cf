#pragma once
// The figures of a class's grades, of the test as a measure and of each question asked,
// for the teacher.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "results/journal_read.h"

inline constexpr int PASS_TENTHS = 50;       // 5.0 passes
inline constexpr int HISTOGRAM_BARS = 11;    // 0 to 9 by whole points, then 10.0 alone
// Below this many askings a question's figures say little: no discrimination, no marks.
inline constexpr int MIN_ASKED_FOR_FIGURES = 5;

struct GradeSummary {
    int tests;
    double mean;
    double median;
    bool has_deviation;                        // two tests or more
    double standard_deviation;                 // of the grades, over n − 1
    int lowest_tenths;
    int highest_tenths;
    int passed;                                // tests that reached 5.0
    std::array<int, HISTOGRAM_BARS> histogram; // [k]: grades from k.0 to k.5; [10]: 10.0
};

GradeSummary summarize_grades(const std::vector<int>& grade_tenths);

// The test as a measure, over the tests whose ten questions the journal holds: the
// points of each of the ten positions are the items.
struct TestReliability {
    int tests;
    bool has_alpha;       // two tests or more, and the totals vary
    double alpha;         // Cronbach's: k/(k−1) · (1 − Σ var(position) / var(total))
    double deviation;     // of the totals, over n − 1
    double measurement_error;  // deviation · √(1 − alpha), in points
};

TestReliability test_reliability(const std::vector<const JournalTest*>& tests);

// One record of one bank, over every test that asked it.
struct ItemStats {
    std::string bank;
    int record;
    int asked;
    double points;               // 1 a right answer, 0.5 a late right one
    int right_in_time;
    int late;                    // answered after the notice, right or wrong
    int expired;
    double mean_ticks;
    std::array<int, 4> chosen;   // [a]: times stored answer a was chosen (a = 1 the correct one)
    bool has_discrimination;     // asked at least five times and both scores vary
    double discrimination;       // the question's points against the rest of the test's
    double efficiency;           // that covariance over the largest the two series allow
    std::string_view question_text;  // UTF-8, of the report's texts when the bank has it; else empty
    // Mean points over the points possible, as the grade counts them.
    double facility() const { return asked == 0 ? 0.0 : points / asked; }
    bool wrong_answer_preferred() const;  // a wrong answer chosen more often than the right one
    bool enough_asked() const { return asked >= MIN_ASKED_FOR_FIGURES; }
};

// The points a question earned: 1, 0.5 late, 0 wrong or expired.
double question_score(const JournalQuestion& question);

// Pearson's correlation of two series; false when either does not vary.
bool correlation(const std::vector<double>& x, const std::vector<double>& y, double& r);
// The covariance of two series over the largest covariance of any pairing of their
// values (both in the same order); false when that largest is not above 0.
bool covariance_efficiency(const std::vector<double>& x, const std::vector<double>& y, double& efficiency);

// Every record asked, the hardest first (the lowest facility, then by bank and record).
std::vector<ItemStats> analyse_items(const std::vector<const JournalTest*>& tests);
