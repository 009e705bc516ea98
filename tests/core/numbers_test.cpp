/*
 * Checks the numeric helpers. log10OrZero falls back to zero. roundTo rounds half to even on the
 * scaled value and passes through values whose scaled form leaves the 32-bit range, while
 * roundToUnlimited rounds without that limit. The input- and output-referred IP3 and P1dB of a
 * stage and of the cascade are checked with their rounding, unknown kinds and out-of-range stage
 * indexes.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "form/runtimeerror.h"

namespace vantrel::core {
namespace {

// log10(1) is itself 0, so only the zero, negative zero and negative arguments show the fallback.
TEST(Log10OrZero, NonPositiveArgumentsGiveZero) {
    EXPECT_EQ(log10OrZero(0), 0);
    EXPECT_EQ(log10OrZero(-0.0), 0);
    EXPECT_EQ(log10OrZero(-3), 0);
    EXPECT_EQ(log10OrZero(1), 0);
    EXPECT_NEAR(log10OrZero(1000), 3, 1e-15);
    EXPECT_NEAR(log10OrZero(1e-21), -21, 1e-13);
}

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundToTable : public ::testing::TestWithParam<RoundCase> {};

// For example, 2.25 at one decimal scales to 22.5, which goes to the even 22, giving 2.2. At no
// decimals, 3.5 goes to 4 and 2.5 to 2.
TEST_P(RoundToTable, HalfToEvenOnTheRepeatedlyScaledValue) {
    const RoundCase& c = GetParam();
    double r = roundTo(c.value, c.decimals);
    EXPECT_EQ(r, c.expected) << c.value << " at " << c.decimals;
    // A negative value that rounds to zero, such as -0.04 at one decimal, must give +0 and not -0.
    EXPECT_FALSE(std::signbit(r) && r == 0) << "negative zero";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToTable,
    ::testing::Values(RoundCase{2.25, 1, 2.2}, RoundCase{2.35, 1, 2.4}, RoundCase{-0.25, 1, -0.2},
                      RoundCase{0.125, 2, 0.12}, RoundCase{2.675, 2, 2.68}, RoundCase{1.005, 2, 1},
                      RoundCase{8.345, 2, 8.34}, RoundCase{-0.05, 1, 0}, RoundCase{-0.04, 1, 0},
                      RoundCase{-2.5, 0, -2}, RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4},
                      RoundCase{0.5, 0, 0}, RoundCase{-54.73, 0, -55}, RoundCase{3.0644, 2, 3.06},
                      RoundCase{1.5, -1, 2},
                      // (2^31 - 1)/10 is the largest value that still rounds at one decimal.
                      RoundCase{214748364.7, 1, 214748364.7}, RoundCase{-214748364.8, 1, -214748364.8}));

TEST(RoundTo, ValuesBeyondTheIntegerRangeAreReturnedUnrounded) {
    // The scaled value does not fit 32 bits: the value is shown as it is, never as 0 or 10^-n.
    EXPECT_EQ(roundTo(214748364.86, 1), 214748364.86);
    EXPECT_EQ(roundTo(1e12, 2), 1e12);
    EXPECT_EQ(roundTo(-3e9, 0), -3e9);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(roundTo(inf, 1), inf);
    EXPECT_EQ(roundTo(-inf, 2), -inf);
    EXPECT_TRUE(std::isnan(roundTo(std::nan(""), 1)));
}

// 3e9 + 0.25 at one decimal scales to 3e10 + 2.5, beyond 32 bits, yet still rounds to the even
// 3e10 + 2, giving 3e9 + 0.2.
TEST(RoundToUnlimited, RoundsLargeValuesHalfToEven) {
    EXPECT_EQ(roundToUnlimited(3e9 + 0.25, 1), 3e9 + 0.2);
    EXPECT_EQ(roundToUnlimited(999.96, 1), 1000);
    EXPECT_EQ(roundToUnlimited(0.25, 1), 0.2);  // 2.5 after scaling: half to even
    EXPECT_FALSE(std::signbit(roundToUnlimited(-0.01, 1)));
}

class ReferralTest : public ::testing::Test {
protected:
    ChainState chain;
    // Declared after chain, so the reference binds to stage 3 of a chain that is already
    // constructed. Each test gets a fresh chain.
    StageSpec& s = chain.StageSpecs[3];
};

// Input-referred IP3 is OIP3 minus gain (20 - 15 = 5), and input-referred P1dB is OP1dB minus gain
// plus 1 (10 - 15 + 1 = -4). Output-referred reverses both, giving 20 and 10.
TEST_F(ReferralTest, StageRoundTrip) {
    s.OIP3 = 20;
    s.OP1dB = 10;
    s.PowerGain = 15;
    EXPECT_EQ(calcStageInputReferred(chain, 3, "IP3"), 5);
    EXPECT_EQ(calcStageInputReferred(chain, 3, "P1dB"), -4);
    s.OIP3 = 5;
    s.OP1dB = -4;
    EXPECT_EQ(calcStageOutputReferred(chain, 3, "IP3"), 20);
    EXPECT_EQ(calcStageOutputReferred(chain, 3, "P1dB"), 10);
}

// P1dB gives 10 - 20 + 1 = -9. IP3 gives 12.34 - 0.01 = 12.33, shown at one decimal as 12.3, while
// the output-referred 12.34 + 0.01 comes back unrounded.
TEST_F(ReferralTest, InputReferredIsRoundedOutputReferredIsNot) {
    s.OP1dB = 10;
    s.PowerGain = 20;
    EXPECT_EQ(calcStageInputReferred(chain, 3, "P1dB"), -9);
    s.OIP3 = 12.34;
    s.PowerGain = 0.01;
    EXPECT_EQ(calcStageInputReferred(chain, 3, "IP3"), 12.3);
    EXPECT_DOUBLE_EQ(calcStageOutputReferred(chain, 3, "IP3"), 12.35);
}

TEST_F(ReferralTest, UnknownKindsGiveZero) {
    s.OIP3 = 20;
    s.OP1dB = 10;
    s.PowerGain = 15;
    chain.Cascade.OIP3 = 30;
    chain.Cascade.PowerGain = 10;
    // Only the exact spellings IP3 and P1dB are known. Another case, a trailing blank or OIP3
    // gives 0 from all three functions.
    for (const char* kind : {"ip3", "OIP3", "p1db", "", "P1dB "}) {
        EXPECT_EQ(calcStageInputReferred(chain, 3, kind), 0) << kind;
        EXPECT_EQ(calcStageOutputReferred(chain, 3, kind), 0) << kind;
        EXPECT_EQ(calcCascadeInputReferred(chain, kind), 0) << kind;
    }
}

// 36.9897 - 30 = 6.9897 rounds to 7, and 23.8066 - 30 + 1 = -5.1934 rounds to -5.2.
TEST_F(ReferralTest, CascadeInputReferred) {
    chain.Cascade.OIP3 = 36.9897000433602;
    chain.Cascade.OP1dB = 23.8066;
    chain.Cascade.PowerGain = 30;
    EXPECT_EQ(calcCascadeInputReferred(chain, "IP3"), 7);
    EXPECT_EQ(calcCascadeInputReferred(chain, "P1dB"), -5.2);
}

TEST_F(ReferralTest, StageIndexOutsideTheArraysIsSubscriptError) {
    // Index 20 is already outside the stage array here, as is any negative index.
    for (int stage : {-1, 20, 32767}) {
        try {
            calcStageInputReferred(chain, stage, "IP3");
            ADD_FAILURE() << stage;
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), form::errSubscriptOutOfRange);
        }
        EXPECT_THROW(calcStageOutputReferred(chain, stage, "IP3"), form::RuntimeError);
    }
}

}  // namespace
}  // namespace vantrel::core
