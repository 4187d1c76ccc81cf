#include "quizresults/results_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "bank/exam_size.h"

namespace {

double mean_of(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v;
    return x.empty() ? 0.0 : sum / static_cast<double>(x.size());
}

// Over n − 1; 0 for fewer than two values.
double covariance(const std::vector<double>& x, const std::vector<double>& y) {
    std::size_t n = x.size();
    if (n < 2 || y.size() != n) return 0.0;
    double mean_x = mean_of(x), mean_y = mean_of(y), sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += (x[i] - mean_x) * (y[i] - mean_y);
    return sum / static_cast<double>(n - 1);
}

double variance(const std::vector<double>& x) { return covariance(x, x); }

}  // namespace

GradeSummary summarize_grades(const std::vector<int>& grade_tenths) {
    GradeSummary s{};
    s.tests = static_cast<int>(grade_tenths.size());
    if (s.tests == 0) return s;
    std::vector<int> sorted = grade_tenths;
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> grades;
    for (int g : sorted) {
        grades.push_back(g / 10.0);
        if (g >= PASS_TENTHS) ++s.passed;
        ++s.histogram[static_cast<std::size_t>(std::min(g / 10, HISTOGRAM_BARS - 1))];
    }
    s.mean = mean_of(grades);
    std::size_t middle = sorted.size() / 2;
    s.median = sorted.size() % 2 ? sorted[middle] / 10.0 : (sorted[middle - 1] + sorted[middle]) / 20.0;
    s.has_deviation = s.tests >= 2;
    s.standard_deviation = std::sqrt(variance(grades));
    s.lowest_tenths = sorted.front();
    s.highest_tenths = sorted.back();
    return s;
}

namespace {

// Mean and variance of a series fed twice, in the same order both times: the sum first,
// then the squares of the deviations, as covariance() works them out, without keeping
// the series.
struct TwoPassVariance {
    std::size_t n = 0;
    double sum = 0, deviations = 0, mean = 0;
    void first(double x) {
        ++n;
        sum += x;
    }
    void middle() { mean = n == 0 ? 0.0 : sum / static_cast<double>(n); }
    void second(double x) { deviations += (x - mean) * (x - mean); }
    double variance() const { return n < 2 ? 0.0 : deviations / static_cast<double>(n - 1); }
};

}  // namespace

TestReliability test_reliability(const std::vector<const JournalTest*>& tests) {
    TestReliability r{};
    r.tests = static_cast<int>(tests.size());
    std::array<TwoPassVariance, QUESTIONS_PER_TEST> positions;
    TwoPassVariance totals;
    for (int pass = 0; pass < 2; ++pass) {
        for (const JournalTest* test : tests) {
            double total = 0;
            for (const JournalQuestion& q : test->questions) {
                TwoPassVariance& position = positions[static_cast<std::size_t>(q.question - 1)];
                if (pass == 0) position.first(question_score(q));
                else position.second(question_score(q));
                total += question_score(q);
            }
            if (pass == 0) totals.first(total);
            else totals.second(total);
        }
        if (pass > 0) break;
        for (TwoPassVariance& position : positions) position.middle();
        totals.middle();
    }
    double total_variance = totals.variance();
    r.deviation = std::sqrt(total_variance);
    if (r.tests < 2 || total_variance <= 0) return r;
    double position_variances = 0;
    for (const TwoPassVariance& position : positions) position_variances += position.variance();
    constexpr double K = QUESTIONS_PER_TEST;
    r.has_alpha = true;
    r.alpha = K / (K - 1) * (1 - position_variances / total_variance);
    r.measurement_error = r.deviation * std::sqrt(std::max(0.0, 1 - r.alpha));
    return r;
}

bool ItemStats::wrong_answer_preferred() const { return chosen[2] > chosen[1] || chosen[3] > chosen[1]; }

double question_score(const JournalQuestion& question) {
    if (question.outcome == OUTCOME_CORRECT) return 1.0;
    if (question.outcome == OUTCOME_LATE_CORRECT) return 0.5;
    return 0.0;
}

bool correlation(const std::vector<double>& x, const std::vector<double>& y, double& r) {
    if (x.size() < 2 || y.size() != x.size()) return false;
    double sxx = variance(x), syy = variance(y);
    if (sxx <= 0 || syy <= 0) return false;
    r = covariance(x, y) / std::sqrt(sxx * syy);
    return true;
}

namespace {

// The covariance of x and y over the largest they could have, that of their values each
// sorted.
bool efficiency_over_sorted(const std::vector<double>& x, const std::vector<double>& y,
                            const std::vector<double>& x_sorted, const std::vector<double>& y_sorted,
                            double& efficiency) {
    double largest = covariance(x_sorted, y_sorted);
    if (largest <= 0) return false;
    efficiency = covariance(x, y) / largest;
    return true;
}

}  // namespace

bool covariance_efficiency(const std::vector<double>& x, const std::vector<double>& y, double& efficiency) {
    std::vector<double> x_sorted = x, y_sorted = y;
    std::sort(x_sorted.begin(), x_sorted.end());
    std::sort(y_sorted.begin(), y_sorted.end());
    return efficiency_over_sorted(x, y, x_sorted, y_sorted, efficiency);
}

namespace {

// One record's askings: the counters, and for each test that asked it the test's grade
// and how the question went, two bytes, from which its points and the rest of the test
// are worked out again in the same order.
struct ItemSeries {
    ItemStats stats;
    long long ticks = 0;
    std::vector<uint16_t> askings;
};

uint16_t asking_of(int grade_tenths, Outcome outcome) { return static_cast<uint16_t>(grade_tenths << 3 | outcome); }

// The question's points and the rest of the test (the grade less those points).
void series_of(const std::vector<uint16_t>& askings, std::vector<double>& score, std::vector<double>& rest) {
    score.clear();
    rest.clear();
    for (uint16_t asking : askings) {
        JournalQuestion q{};
        q.outcome = static_cast<Outcome>(asking & 7);
        double grade = (asking >> 3) / 10.0;
        score.push_back(question_score(q));
        rest.push_back(grade - question_score(q));
    }
}

// A grade is at most 10.0: the kinds of asking a record can have.
constexpr std::size_t ASKING_KINDS = (100 << 3) + 8;

// The sorted values in order, from each value and how often it came.
void expand_sorted(std::vector<std::pair<double, uint32_t>>& counted, std::vector<double>& sorted) {
    std::sort(counted.begin(), counted.end());
    sorted.clear();
    for (const auto& [value, count] : counted) sorted.insert(sorted.end(), count, value);
}

// The two series each sorted, as covariance_efficiency() sorts them, from how often each
// kind of asking came: a record asked thousands of times has a few dozen kinds.
void sorted_series_of(const std::vector<uint16_t>& askings, const std::vector<double>& score,
                      const std::vector<double>& rest, std::vector<double>& score_sorted,
                      std::vector<double>& rest_sorted) {
    std::array<uint32_t, ASKING_KINDS> counts{};
    for (uint16_t asking : askings) {
        if (asking >= ASKING_KINDS) {  // not from a grade the journal takes: sorted as they are
            score_sorted = score;
            rest_sorted = rest;
            std::sort(score_sorted.begin(), score_sorted.end());
            std::sort(rest_sorted.begin(), rest_sorted.end());
            return;
        }
        ++counts[asking];
    }
    std::vector<std::pair<double, uint32_t>> scores, rests;
    for (std::size_t kind = 0; kind < ASKING_KINDS; ++kind) {
        if (counts[kind] == 0) continue;
        JournalQuestion q{};
        q.outcome = static_cast<Outcome>(kind & 7);
        double grade = static_cast<double>(kind >> 3) / 10.0;
        scores.emplace_back(question_score(q), counts[kind]);
        rests.emplace_back(grade - question_score(q), counts[kind]);
    }
    expand_sorted(scores, score_sorted);
    expand_sorted(rests, rest_sorted);
}

// Each bank's name gets a number once per test rather than a hash per question: a
// test's questions hold its bank's name once, as one view.
class BankNumbers {
public:
    uint32_t of(std::string_view bank) {
        if (bank.data() != last_.data() || bank.size() != last_.size()) {
            last_ = bank;
            last_number_ = numbers_.try_emplace(bank, static_cast<uint32_t>(numbers_.size())).first->second;
        }
        return last_number_;
    }

private:
    std::unordered_map<std::string_view, uint32_t> numbers_;
    std::string_view last_;
    uint32_t last_number_ = 0;
};

bool hardest_first(const ItemStats& a, const ItemStats& b) {
    if (a.facility() != b.facility()) return a.facility() < b.facility();
    if (a.bank != b.bank) return a.bank < b.bank;
    return a.record < b.record;
}

}  // namespace

std::vector<ItemStats> analyse_items(const std::vector<const JournalTest*>& tests) {
    // The banks' names are views of the tests' own, which outlive this.
    BankNumbers banks;
    std::unordered_map<uint64_t, ItemSeries> items;  // by the bank's number and the record
    for (const JournalTest* test : tests) {
        for (const JournalQuestion& q : test->questions) {
            ItemSeries& item = items[uint64_t{banks.of(q.bank)} << 32 | static_cast<uint32_t>(q.record)];
            ItemStats& s = item.stats;
            if (s.asked == 0) {
                s.bank = q.bank;
                s.record = q.record;
            }
            ++s.asked;
            s.points += question_score(q);
            if (q.outcome == OUTCOME_CORRECT) ++s.right_in_time;
            if (q.outcome == OUTCOME_LATE_CORRECT || q.outcome == OUTCOME_LATE_WRONG) ++s.late;
            if (q.outcome == OUTCOME_EXPIRED) ++s.expired;
            if (q.answer >= 1 && q.answer <= 3) ++s.chosen[static_cast<std::size_t>(q.answer)];
            item.ticks += q.ticks;
            // The rest of the test is the grade less this question's points, so that the
            // question is not correlated with itself.
            item.askings.push_back(asking_of(test->grade_tenths, q.outcome));
        }
    }
    std::vector<ItemStats> result;
    std::vector<double> score, rest, score_sorted, rest_sorted;
    for (auto& [key, item] : items) {
        ItemStats s = item.stats;
        s.mean_ticks = static_cast<double>(item.ticks) / s.asked;
        if (s.enough_asked()) {
            series_of(item.askings, score, rest);
            s.has_discrimination = correlation(score, rest, s.discrimination);
            if (s.has_discrimination) {
                sorted_series_of(item.askings, score, rest, score_sorted, rest_sorted);
                s.has_discrimination = efficiency_over_sorted(score, rest, score_sorted, rest_sorted, s.efficiency);
            }
        }
        result.push_back(std::move(s));
    }
    std::sort(result.begin(), result.end(), hardest_first);
    return result;
}
