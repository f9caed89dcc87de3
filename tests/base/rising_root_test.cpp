#include "core/base/rising_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wymo {

namespace WYMO_TEST_FILE {

// Each case has a closed-form answer: a rising function, its value sought, the guess and slope
// given, and the most evaluations a safeguarded secant needs from there (a halving of the range
// to 1e-9 alone would take 34). A jump is closed on by halving.
TEST(RisingRoot, FindsTheClosedFormAnswerInAFewEvaluations) {
    struct Row {
        double (*f)(double);
        double target, guess, slope, answer;
        int64_t most;
        const char* why;
    };
    const Row rows[] = {
        {[](double x) { return 3.0 * x + 1.0; }, 7.0, 10.0, 1.0, 2.0, 4, "a line: exact once two points give the slope"},
        {[](double x) { return x * x * x; }, 8.0, 2.6, 15.0, 2.0, 7, "a cube from a wrong slope"},
        {[](double x) { return std::exp(x); }, std::exp(5.0), 0.0, 1.0, 5.0, 20, "answer far from the guess, strongly curved"},
        {[](double x) { return 1000.0 * x + 0.05 * x * x; }, 1000.0 * 300.0 + 0.05 * 9.0e4, 310.0, 1100.0, 300.0, 5,
         "an enthalpy-like curve, guess 10 K off"},
        {[](double x) { return x < 1.0 ? x : x + 5.0; }, 3.0, 0.2, 1.0, 1.0, 40, "the target inside a jump"},
        {[](double x) { return 1.0e12 * (x - 300.0); }, 1.0e-3, 300.0, 1.0e12, 300.0, 2,
         "a start on the answer: the step to the target is shorter than the spacing of doubles there"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const RisingRoot root = solve_rising_root(r.f, r.target, r.guess, r.slope, -10.0, 10000.0, 1e-9, 60);
        EXPECT_EQ(root.end, RisingRootEnd::converged);
        EXPECT_NEAR(root.x, r.answer, 1e-9);
        EXPECT_LE(root.evaluations, r.most);
    }
}

// The answer beyond either range end is reported as such, whatever the guess; an answer at an end
// is found; a function without a value ends the solve; a budget too small says so.
TEST(RisingRoot, RangeEndsValuesAndBudget) {
    const auto line = [](double x) { return 2.0 * x; };
    EXPECT_EQ(solve_rising_root(line, 30.0, 5.0, 2.0, 0.0, 10.0, 1e-9, 20).end, RisingRootEnd::above_range);
    EXPECT_EQ(solve_rising_root(line, 30.0, 50.0, 2.0, 0.0, 10.0, 1e-9, 20).end, RisingRootEnd::above_range);
    EXPECT_EQ(solve_rising_root(line, -1.0, 5.0, 0.5, 0.0, 10.0, 1e-9, 20).end, RisingRootEnd::below_range);
    const RisingRoot at_end = solve_rising_root(line, 20.0, 5.0, 1.0, 0.0, 10.0, 1e-9, 20);
    EXPECT_EQ(at_end.end, RisingRootEnd::converged);
    EXPECT_NEAR(at_end.x, 10.0, 1e-9);

    const auto nan_above_3 = [](double x) { return x > 3.0 ? std::numeric_limits<double>::quiet_NaN() : x; };
    EXPECT_EQ(solve_rising_root(nan_above_3, 5.0, 4.0, 1.0, 0.0, 10.0, 1e-9, 20).end, RisingRootEnd::no_value);
    EXPECT_EQ(solve_rising_root(line, std::nan(""), 4.0, 1.0, 0.0, 10.0, 1e-9, 20).end, RisingRootEnd::no_value);

    const RisingRoot short_budget = solve_rising_root([](double x) { return std::exp(x); }, 100.0, 0.0, 1.0, 0.0, 10.0, 1e-12, 2);
    EXPECT_EQ(short_budget.end, RisingRootEnd::not_converged);
    EXPECT_EQ(short_budget.evaluations, 2);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
