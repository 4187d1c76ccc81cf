#include "quizresults/results_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "bank/exam_size.h"
#include "quizresults/hashed_index.h"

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

namespace {

// A question's points by its outcome, as a small number: 0, 1 (half a point) or 2.
uint8_t halves_of(Outcome outcome) {
    if (outcome == OUTCOME_CORRECT) return 2;
    if (outcome == OUTCOME_LATE_CORRECT) return 1;
    return 0;
}

constexpr double POINTS_OF_HALVES[] = {0.0, 0.5, 1.0};

}  // namespace

TestReliability test_reliability(const std::vector<const JournalTest*>& tests) {
    TestReliability r{};
    r.tests = static_cast<int>(tests.size());
    std::array<TwoPassVariance, QUESTIONS_PER_TEST> positions;
    TwoPassVariance totals;
    // The second pass reads each question's position and points from a byte kept by the
    // first, with each test's count of questions before its own.
    std::vector<uint8_t> asked;
    asked.reserve(tests.size() * (QUESTIONS_PER_TEST + 1));
    for (const JournalTest* test : tests) {
        asked.push_back(static_cast<uint8_t>(test->questions.size()));
        double total = 0;
        for (const JournalQuestion& q : test->questions) {
            uint8_t halves = halves_of(q.outcome);
            auto position = static_cast<std::size_t>(q.question - 1);
            positions[position].first(POINTS_OF_HALVES[halves]);
            total += POINTS_OF_HALVES[halves];
            asked.push_back(static_cast<uint8_t>(position << 2 | halves));
        }
        totals.first(total);
    }
    for (TwoPassVariance& position : positions) position.middle();
    totals.middle();
    for (std::size_t at = 0; at < asked.size();) {
        std::size_t count = asked[at++];
        double total = 0;
        for (std::size_t end = at + count; at < end; ++at) {
            double points = POINTS_OF_HALVES[asked[at] & 3];
            positions[asked[at] >> 2].second(points);
            total += points;
        }
        totals.second(total);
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
// are worked out again in the same order. The askings of every record stand in one
// array, each record's together.
struct ItemSeries {
    ItemStats stats;
    uint32_t bank = 0;   // its bank's number
    long long ticks = 0;
    std::size_t first = 0;  // its askings' place in the array
    // The sum of the rest of each test, in the order asked (that of its points is
    // stats.points), and how many askings earned 0, ½ and 1.
    double rest_sum = 0;
    std::array<std::size_t, 3> of_halves{};
};

uint16_t asking_of(int grade_tenths, Outcome outcome) { return static_cast<uint16_t>(grade_tenths << 3 | outcome); }
uint8_t halves_of_asking(uint16_t asking) { return halves_of(static_cast<Outcome>(asking & 7)); }
int grade_tenths_of_asking(uint16_t asking) { return asking >> 3; }
// The rest of the test: the grade less the question's points, so that the question is
// not correlated with itself.
double rest_of_asking(uint16_t asking) {
    return grade_tenths_of_asking(asking) / 10.0 - POINTS_OF_HALVES[halves_of_asking(asking)];
}

// A grade is at most 10.0: the kinds of rest a record can have, by the grade and the
// question's points.
constexpr std::size_t REST_KINDS = 101 * 3;
// Below this many askings, the rests are sorted as they are rather than counted by kind.
constexpr std::size_t FEW_ASKINGS = 128;

// The rests of the askings in order of their values, as covariance_efficiency() sorts
// them: a record asked thousands of times has a few dozen kinds, counted.
// `countable`: no grade is past 10.0.
void sorted_rests_of(std::span<const uint16_t> askings, bool countable, std::vector<double>& sorted) {
    sorted.clear();
    if (!countable || askings.size() < FEW_ASKINGS) {
        for (uint16_t asking : askings) sorted.push_back(rest_of_asking(asking));
        std::sort(sorted.begin(), sorted.end());
        return;
    }
    std::array<uint32_t, REST_KINDS> counts{};
    for (uint16_t asking : askings)
        ++counts[static_cast<std::size_t>(grade_tenths_of_asking(asking)) * 3 + halves_of_asking(asking)];
    std::vector<std::pair<double, uint32_t>> counted;
    for (std::size_t kind = 0; kind < REST_KINDS; ++kind)
        if (counts[kind] != 0)
            counted.emplace_back(static_cast<double>(kind / 3) / 10.0 - POINTS_OF_HALVES[kind % 3], counts[kind]);
    std::sort(counted.begin(), counted.end());
    for (const auto& [value, count] : counted) sorted.insert(sorted.end(), count, value);
}

// The discrimination and efficiency of one record, as correlation() and
// covariance_efficiency() work them out on its two series, each sum in the same order,
// without the series: the points of a question are 0, ½ or 1, so that their sum is the
// same in any order, and the sorted points are the zeros, then the halves, then the ones.
void discrimination_of(const ItemSeries& item, std::span<const uint16_t> askings, bool countable, ItemStats& s,
                       std::vector<double>& sorted_rests) {
    const double n = static_cast<double>(askings.size());
    const double score_mean = item.stats.points / n, rest_mean = item.rest_sum / n;
    double score_squares = 0, rest_squares = 0, products = 0;
    for (uint16_t asking : askings) {
        double score = POINTS_OF_HALVES[halves_of_asking(asking)] - score_mean;
        double rest = rest_of_asking(asking) - rest_mean;
        score_squares += score * score;
        rest_squares += rest * rest;
        products += score * rest;
    }
    const double score_variance = score_squares / (n - 1), rest_variance = rest_squares / (n - 1);
    const double covariance = products / (n - 1);
    s.has_discrimination = score_variance > 0 && rest_variance > 0;
    if (!s.has_discrimination) return;
    s.discrimination = covariance / std::sqrt(score_variance * rest_variance);

    sorted_rests_of(askings, countable, sorted_rests);
    double sorted_sum = 0;
    for (double rest : sorted_rests) sorted_sum += rest;
    const double sorted_mean = sorted_sum / n;
    double sorted_products = 0;
    std::size_t at = 0;
    for (uint8_t halves = 0; halves < 3; ++halves)
        for (std::size_t k = 0; k < item.of_halves[halves]; ++k, ++at)
            sorted_products += (POINTS_OF_HALVES[halves] - score_mean) * (sorted_rests[at] - sorted_mean);
    const double largest = sorted_products / (n - 1);
    s.has_discrimination = largest > 0;
    if (s.has_discrimination) s.efficiency = covariance / largest;
}

// Numbers for the banks' names and for the records of each, in the order first asked.
class ItemNumbers {
public:
    // Each bank's name gets a number once per test rather than a hash per question: a
    // test's questions hold its bank's name once, as one view.
    uint32_t bank(std::string_view name) {
        if (name.data() == last_.data() && name.size() == last_.size()) return last_number_;
        return new_bank(name);
    }
    // The item of that bank's record; a new one is added to `items`. A few banks' records
    // that a test can draw are found by place, any other by hash.
    uint32_t item(uint32_t bank, int record, std::vector<ItemSeries>& items) {
        if (bank < by_place_.size()) {
            const std::vector<uint32_t>& of_bank = by_place_[bank];
            auto place = static_cast<std::size_t>(record);  // past them all when negative
            if (place < of_bank.size() && of_bank[place] != HashedIndex::NONE) return of_bank[place];
        }
        return item_not_placed(bank, record, items);
    }

private:
    static constexpr uint32_t PLACED_BANKS = 16;
    static constexpr int PLACED_RECORDS = MAX_DRAWN_RECORDS + 1;

    uint32_t item_not_placed(uint32_t bank, int record, std::vector<ItemSeries>& items) {
        if (bank < PLACED_BANKS && record >= 0 && record < PLACED_RECORDS) {
            if (bank >= by_place_.size()) by_place_.resize(bank + 1);
            std::vector<uint32_t>& of_bank = by_place_[bank];
            auto place = static_cast<std::size_t>(record);
            if (place >= of_bank.size()) of_bank.resize(place + 1, HashedIndex::NONE);
            return of_bank[place] = new_item(bank, record, items);
        }
        uint64_t hash = (uint64_t{bank} << 32 | static_cast<uint32_t>(record)) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
        uint32_t number = by_hash_.find(
            hash, [&](uint32_t i) { return items[i].bank == bank && items[i].stats.record == record; });
        if (number != HashedIndex::NONE) return number;
        number = new_item(bank, record, items);
        by_hash_.add(hash, number);
        return number;
    }
    uint32_t new_bank(std::string_view name) {
        last_ = name;
        uint64_t hash = text_hash(name);
        last_number_ = bank_index_.find(hash, [&](uint32_t b) { return banks_[b] == name; });
        if (last_number_ == HashedIndex::NONE) {
            last_number_ = static_cast<uint32_t>(banks_.size());
            banks_.push_back(name);
            bank_index_.add(hash, last_number_);
        }
        return last_number_;
    }
    static uint32_t new_item(uint32_t bank, int record, std::vector<ItemSeries>& items) {
        items.emplace_back().bank = bank;
        items.back().stats.record = record;
        return static_cast<uint32_t>(items.size() - 1);
    }

    std::vector<std::string_view> banks_;  // views of the tests' own names, which outlive this
    HashedIndex bank_index_, by_hash_;
    std::vector<std::vector<uint32_t>> by_place_;  // by bank and record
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
    // The counters first, with each asking's item and kind in the tests' order; then the
    // askings gathered record by record, each record's in that order.
    ItemNumbers numbers;
    std::vector<ItemSeries> items;
    std::size_t all = 0;
    for (const JournalTest* test : tests) all += test->questions.size();
    std::vector<uint32_t> item_of(all);     // by asking
    std::vector<uint16_t> in_order(all);    // by asking
    std::size_t k = 0;
    bool countable = true;  // no grade past 10.0
    for (const JournalTest* test : tests) {
        const TestQuestions& questions = test->questions;
        // A test's questions are mostly of one bank.
        uint32_t only_bank = questions.bank_count() == 1 ? numbers.bank(questions.bank(0)) : HashedIndex::NONE;
        if (grade_tenths_of_asking(asking_of(test->grade_tenths, OUTCOME_CORRECT)) > 100) countable = false;
        for (const JournalQuestion& q : questions) {
            uint32_t i = numbers.item(only_bank != HashedIndex::NONE ? only_bank : numbers.bank(q.bank), q.record, items);
            ItemSeries& item = items[i];
            ItemStats& s = item.stats;
            if (s.asked == 0) s.bank = q.bank;
            ++s.asked;
            s.points += question_score(q);
            if (q.outcome == OUTCOME_CORRECT) ++s.right_in_time;
            if (q.outcome == OUTCOME_LATE_CORRECT || q.outcome == OUTCOME_LATE_WRONG) ++s.late;
            if (q.outcome == OUTCOME_EXPIRED) ++s.expired;
            if (q.answer >= 1 && q.answer <= 3) ++s.chosen[static_cast<std::size_t>(q.answer)];
            item.ticks += q.ticks;
            uint16_t asking = asking_of(test->grade_tenths, q.outcome);
            uint8_t halves = halves_of_asking(asking);
            ++item.of_halves[halves];
            item.rest_sum += rest_of_asking(asking);
            item_of[k] = i;
            in_order[k++] = asking;
        }
    }
    std::vector<std::size_t> filled(items.size());
    for (std::size_t i = 0, place = 0; i < items.size(); ++i) {
        filled[i] = items[i].first = place;
        place += static_cast<std::size_t>(items[i].stats.asked);
    }
    std::vector<uint16_t> askings(all);
    for (k = 0; k < all; ++k) askings[filled[item_of[k]]++] = in_order[k];
    item_of = {};
    in_order = {};
    std::vector<ItemStats> result;
    result.reserve(items.size());
    std::vector<double> sorted_rests;
    for (ItemSeries& item : items) {
        ItemStats& s = item.stats;
        s.mean_ticks = static_cast<double>(item.ticks) / s.asked;
        if (s.enough_asked())
            discrimination_of(item, std::span<const uint16_t>(askings).subspan(item.first, static_cast<std::size_t>(s.asked)),
                              countable, s, sorted_rests);
        result.push_back(std::move(s));
    }
    std::sort(result.begin(), result.end(), hardest_first);
    return result;
}
