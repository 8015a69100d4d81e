// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/prime_count.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <string_view>
#include <vector>

#include "core/curves/curve_survey.h"
#include "core/curves/kept_roots.h"
#include "tests/core/curves/brute_force.h"
#include "tests/core/support/threads_refused.h"

namespace wendulix {
namespace {

struct CountCase {
  std::string_view name;
  QuadraticCurve curve;
  RotationRange range;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class CountAgreesWithBruteForce : public testing::TestWithParam<CountCase> {};

TEST_P(CountAgreesWithBruteForce, PrimesAndInverseLogSum) {
  const CountCase& c = GetParam();
  const CurveCount count = CountCurvePrimes(c.curve, c.range);
  EXPECT_FALSE(count.partial());
  EXPECT_EQ(count.primes, CountOneByOne(c.curve, c.range)) << CurveText(c.curve);
  const long double sum = InverseLogSumOneByOne(c.curve, c.range);
  EXPECT_NEAR(static_cast<double>(count.inverseLogSum), static_cast<double>(sum),
              1e-12 * static_cast<double>(sum) + 1e-12);
}

// 2^63 - 1 = 3037000499^2 + 5928526806, so r^2 + 5928526806 reaches it at the range's last r.
constexpr std::int64_t kTopRotation = 3037000499;
constexpr std::int64_t kTopOffset = 5928526806;

INSTANTIATE_TEST_SUITE_P(
    Curves, CountAgreesWithBruteForce,
    testing::Values(
        CountCase{"PronicPlus41", PronicCurve(41), {0, 30000}},
        CountCase{"PronicMinus41", PronicCurve(-41), {0, 30000}},
        CountCase{"SquarePlus1", SquareCurve(1), {0, 30000}},
        CountCase{"SquareMinus2", SquareCurve(-2), {0, 30000}},
        CountCase{"LeadingTwo", {2, 3, 1}, {0, 20000}},  // (2r + 1)(r + 1): never prime
        CountCase{"LeadingSix", {6, 6, 31}, {0, 20000}},
        CountCase{"OddLinearTerm", {3, -7, 11}, {0, 20000}},
        CountCase{"ReducibleSquareMinus49", {1, 0, -49}, {0, 5000}},
        CountCase{"AlwaysEvenButTwo", {1, 1, 0}, {0, 5000}},
        CountCase{"EveryValueEven", {2, 4, 6}, {0, 5000}},
        CountCase{"NegativeStretch", {1, 0, -1000}, {0, 5000}},
        CountCase{"FallsThenRises", {1, -5000, 6250003}, {0, 10000}},
        CountCase{"StartsPastZero", PronicCurve(41), {123456, 150000}},
        CountCase{"OneRotation", PronicCurve(41), {40, 41}},
        CountCase{"ValuesOnlyTwoAndThree", {1, 0, 2}, {0, 2}},
        // 2 and 5: 2 alone tried on 5, whose rotation has a mark while 2's has none.
        CountCase{"ValuesTwoAndFive", {1, 0, 1}, {1, 3}},
        CountCase{"SeveralSegments", SquareCurve(1), {0, 600000}},
        // Sieving primes above the segment length, every one of them (values below 6.4e11) ...
        CountCase{"LargeSievingPrimes", {16, 1, 1}, {0, 200000}},
        // ... and only some of them, the rest of each value tested on its own.
        CountCase{"ShortRunOfLargeValues", {100000000, 7, 13}, {0, 100000}},
        CountCase{"TouchesTopOfRange", {1, 0, kTopOffset}, {kTopRotation - 3000, kTopRotation + 1}},
        // (r - 2^30)^2 + 1: small values around a lowest point far from 0.
        CountCase{"LowestPointFarOut",
                  {1, -(std::int64_t{1} << 31), (std::int64_t{1} << 60) + 1},
                  {(1 << 30) - 3000, (1 << 30) + 3000}},
        CountCase{"NegativeNearTheTop",
                  {1, -2 * kTopRotation, 7},
                  {kTopRotation - 2000, kTopRotation + 2000}}));

struct LimitCase {
  std::string_view name;
  QuadraticCurve curve;
  RotationRange range;
  bool counted;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class ValueLimit : public testing::TestWithParam<LimitCase> {};

// A value of 2^127 - 2 is counted, and exactly; one of 2^127 - 1 is refused. Values either side
// of 2^63 and 2^64, where the words change, are counted as any other.
TEST_P(ValueLimit, CountsUpToTwoToThe127MinusTwo) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(!CountRangeProblem(c.curve, c.range).has_value(), c.counted);
  if (c.counted) {
    EXPECT_EQ(CountCurvePrimes(c.curve, c.range).primes, CountOneByOne(c.curve, c.range));
  }
}

// 8r^2 + 16r + 6 = 2^127 - 2 at r = 2^62 - 1.
constexpr std::int64_t kWideTopRotation = (std::int64_t{1} << 62) - 1;
constexpr QuadraticCurve kWideTopCurve{8, 16, 6};

INSTANTIATE_TEST_SUITE_P(
    Edges, ValueLimit,
    testing::Values(
        LimitCase{"LastValueTwoToThe63MinusOne",
                  {1, 0, kTopOffset},
                  {kTopRotation - 500, kTopRotation + 1},
                  true},
        LimitCase{
            "LastValueTwoToThe63", {1, 0, kTopOffset + 1}, {kTopRotation, kTopRotation + 1}, true},
        LimitCase{
            "AcrossTwoToThe63", {1, 0, kTopOffset}, {kTopRotation - 500, kTopRotation + 500}, true},
        // r^2 + 5 passes 2^64 at r = 2^32.
        LimitCase{"AcrossTwoToThe64",
                  {1, 0, 5},
                  {(std::int64_t{1} << 32) - 700, (std::int64_t{1} << 32) + 700},
                  true},
        LimitCase{"LastValueTwoToThe127MinusTwo",
                  kWideTopCurve,
                  {kWideTopRotation - 400, kWideTopRotation + 1},
                  true},
        LimitCase{"LastValueTwoToThe127MinusOne",
                  {8, 16, 7},
                  {kWideTopRotation, kWideTopRotation + 1},
                  false},
        LimitCase{"OneRotationPastTheTop",
                  kWideTopCurve,
                  {kWideTopRotation, kWideTopRotation + 2},
                  false},
        // (2^61 - 1) * 2^66 + (2^33 - 1) * 2^33 + 2^33 - 2 = 2^127 - 2.
        LimitCase{
            "LeadingCoefficientAtTheTop",
            {(std::int64_t{1} << 61) - 1, (std::int64_t{1} << 33) - 1, (std::int64_t{1} << 33) - 2},
            {(std::int64_t{1} << 33) - 3, (std::int64_t{1} << 33) + 1},
            true},
        LimitCase{"FirstValueTwoToThe127",
                  {(std::int64_t{1} << 61), 0, 0},
                  {std::int64_t{1} << 33, (std::int64_t{1} << 33) + 1},
                  false}));

TEST(CountCurvePrimes, AgreesWithBruteForceOnSeededRandomCurves) {
  std::mt19937_64 random(314159);
  std::uniform_int_distribution<std::int64_t> leading(1, 50);
  std::uniform_int_distribution<std::int64_t> linear(-1'000'000, 1'000'000);
  std::uniform_int_distribution<std::int64_t> constant(-1'000'000'000, 1'000'000'000);
  std::uniform_int_distribution<std::int64_t> start(0, 100'000);
  std::uniform_int_distribution<std::int64_t> length(1, 4000);
  for (int k = 0; k < 60; ++k) {
    const QuadraticCurve curve{leading(random), linear(random), constant(random)};
    const std::int64_t first = start(random);
    const RotationRange range{first, first + length(random)};
    ASSERT_EQ(CountCurvePrimes(curve, range).primes, CountOneByOne(curve, range))
        << CurveText(curve) << " over " << range.first << ".." << range.end;
  }
}

TEST(CountCurvePrimes, ReproducesThePublishedCounts) {
  EXPECT_EQ(CountCurvePrimes({1, 1, 41}, {0, 1'000'000}).primes, 261'081);
  EXPECT_EQ(CountCurvePrimes({1, 0, 1}, {0, 1'000'001}).primes, 54'110);
}

// The primes r^2 + 1 and r^2 + r + 41 below 10^n, r >= 0 (OEIS A083844 and A319906; each
// figure here checked by trial in PARI/GP). r = 0 gives 1 and 41: only the second counts.
struct PublishedCase {
  QuadraticCurve curve;
  int power;
  std::int64_t primes;
};

void PrintTo(const PublishedCase& c, std::ostream* os) {
  *os << CurveText(c.curve) << " below 10^" << c.power;
}

class PublishedCount : public testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedCount, BelowEachPowerOfTen) {
  const PublishedCase& c = GetParam();
  Int128 tenToThePower = 1;
  for (int k = 0; k < c.power; ++k) tenToThePower *= 10;
  const RotationRange below = RotationsAtOrBelow(c.curve, {0, 20'000'000}, tenToThePower - 1);
  EXPECT_EQ(CountCurvePrimes(c.curve, below).primes, c.primes);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PublishedCount,
    testing::Values(
        PublishedCase{SquareCurve(1), 1, 2}, PublishedCase{SquareCurve(1), 2, 4},
        PublishedCase{SquareCurve(1), 3, 10}, PublishedCase{SquareCurve(1), 4, 19},
        PublishedCase{SquareCurve(1), 5, 51}, PublishedCase{SquareCurve(1), 6, 112},
        PublishedCase{SquareCurve(1), 7, 316}, PublishedCase{SquareCurve(1), 8, 841},
        PublishedCase{SquareCurve(1), 9, 2378}, PublishedCase{SquareCurve(1), 10, 6656},
        PublishedCase{SquareCurve(1), 11, 18822}, PublishedCase{SquareCurve(1), 12, 54110},
        PublishedCase{SquareCurve(1), 13, 156081}, PublishedCase{SquareCurve(1), 14, 456362},
        PublishedCase{PronicCurve(41), 1, 0}, PublishedCase{PronicCurve(41), 2, 8},
        PublishedCase{PronicCurve(41), 3, 31}, PublishedCase{PronicCurve(41), 4, 86},
        PublishedCase{PronicCurve(41), 5, 221}, PublishedCase{PronicCurve(41), 6, 581},
        PublishedCase{PronicCurve(41), 7, 1503}, PublishedCase{PronicCurve(41), 8, 4149},
        PublishedCase{PronicCurve(41), 9, 11355}, PublishedCase{PronicCurve(41), 10, 31985},
        PublishedCase{PronicCurve(41), 11, 90940}, PublishedCase{PronicCurve(41), 12, 261081},
        PublishedCase{PronicCurve(41), 13, 756081}));

TEST(CountCurvePrimes, SplitRangesAddUp) {
  const QuadraticCurve curve{1, 1, 41};
  const std::int64_t whole = CountCurvePrimes(curve, {0, 900'000}).primes;
  const std::int64_t parts = CountCurvePrimes(curve, {0, 123'457}).primes +
                             CountCurvePrimes(curve, {123'457, 500'001}).primes +
                             CountCurvePrimes(curve, {500'001, 900'000}).primes;
  EXPECT_EQ(parts, whole);
}

struct DepthCase {
  std::string_view name;
  QuadraticCurve curve;
  RotationRange range;
  RotationRange whole;  // the count the range is a stretch of; empty: the range alone
  bool sievedToSquareRoot;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
  *os << c.name;
}

class SievingDepth : public testing::TestWithParam<DepthCase> {};

// A stretch is sieved as deep as the count it belongs to: a long count cut into short stretches
// settles every value by the sieve, as it does straight through, and only a count that is short
// itself leaves values to be tested one by one.
TEST_P(SievingDepth, FollowsTheLengthOfTheWholeCount) {
  const DepthCase& c = GetParam();
  EXPECT_EQ(SievedToSquareRoot(c.curve, c.range, StretchOfCount{c.whole}), c.sievedToSquareRoot);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, SievingDepth,
    testing::Values(
        DepthCase{"WholeCountStraightThrough", {1, 1, 41}, {0, 1'000'000'000}, {}, true},
        DepthCase{"EighthOfThatCount",
                  {1, 1, 41},
                  {875'000'000, 1'000'000'000},
                  {0, 1'000'000'000},
                  true},
        DepthCase{"SameRotationsCountedAlone", {1, 1, 41}, {875'000'000, 1'000'000'000}, {}, false},
        DepthCase{"ThousandthPastTwoToThe64",
                  {1, 0, 1},
                  {9'990'000'000, 10'000'000'000},
                  {0, 10'000'000'000},
                  true},
        DepthCase{
            "ShortWindowHighUp", {1, 0, 1}, {1'000'000'000'000, 1'000'000'001'000}, {}, false}));

struct KeptRootsCase {
  std::string_view name;
  QuadraticCurve curve;
  RotationRange whole;
  std::int64_t stretchRotations;
  bool backwards;           // the stretches counted last to first
  std::size_t budgetBytes;  // for the kept roots
};

void PrintTo(const KeptRootsCase& c, std::ostream* os) {
  *os << c.name;
}

class StretchesSharingRoots : public testing::TestWithParam<KeptRootsCase> {};

// Stretches that share their large primes' roots add up to brute force in either order, within
// any budget: a block kept by a stretch of higher values holds primes past a lower stretch's
// bound, which may be values of that stretch and must not strike them. The layout makes every
// prime from 17 up a large one.
TEST_P(StretchesSharingRoots, AddUpToBruteForce) {
  const KeptRootsCase& c = GetParam();
  SieveLayout layout;
  layout.stretchMarks = 4096;
  layout.segmentRotations = 256;
  layout.smallPrimeBound = 16;
  layout.primeBlock = 200;
  WorkControl control;
  control.threads = 2;
  KeptRoots kept(c.budgetBytes);
  std::vector<RotationRange> stretches;
  for (std::int64_t first = c.whole.first; first < c.whole.end; first += c.stretchRotations) {
    stretches.push_back({first, std::min(c.whole.end, first + c.stretchRotations)});
  }
  if (c.backwards) std::ranges::reverse(stretches);
  std::int64_t primes = 0;
  for (const RotationRange& stretch : stretches) {
    primes +=
        CountCurvePrimes(c.curve, stretch, StretchOfCount{c.whole, &kept}, control, layout).primes;
  }
  EXPECT_EQ(primes, CountOneByOne(c.curve, c.whole));
}

constexpr std::size_t kAmpleBudget = std::size_t{1} << 24;

INSTANTIATE_TEST_SUITE_P(
    Orders, StretchesSharingRoots,
    testing::Values(
        KeptRootsCase{"Forwards", {1, 1, 41}, {0, 60'000}, 3000, false, kAmpleBudget},
        KeptRootsCase{"Backwards", {1, 1, 41}, {0, 60'000}, 3000, true, kAmpleBudget},
        KeptRootsCase{"BackwardsLeadingThree", {3, -7, 11}, {0, 40'000}, 1700, true, kAmpleBudget},
        // Room for a few blocks only: the rest are found again by each stretch.
        KeptRootsCase{"SomeBlocksKept", {1, 0, 1}, {0, 50'000}, 2500, true, 6000},
        KeptRootsCase{"NoneKept", {1, 0, 1}, {0, 50'000}, 2500, false, 0},
        // 1009 divides every value: only f(0) = 1009 is prime.
        KeptRootsCase{
            "LargePrimeDividesAll", {1009, 1009, 1009}, {0, 5000}, 700, true, kAmpleBudget}));

struct PiecesCase {
  std::string_view name;
  QuadraticCurve curve;
  RotationRange range;
  std::int64_t pieceRotations;
  bool inOnePass;  // whether the range can be counted so
};

void PrintTo(const PiecesCase& c, std::ostream* os) {
  *os << c.name;
}

class CountInPieces : public testing::TestWithParam<PiecesCase> {};

// Counted in one pass, each piece has the very count it has counted alone, its sum to the last
// bit; a range the pass cannot hold is refused, for its pieces to be counted one by one.
TEST_P(CountInPieces, EachPieceAsCountedAlone) {
  const PiecesCase& c = GetParam();
  SieveLayout layout;
  layout.stretchMarks = 40'000;
  layout.segmentRotations = 256;
  layout.smallPrimeBound = 16;
  layout.primeBlock = 500;
  WorkControl control;
  control.threads = 2;
  KeptRoots kept(kAmpleBudget);
  const StretchOfCount of{c.range, &kept};
  const std::vector<CurveCount> pieces =
      CountCurvePrimesInPieces(c.curve, c.range, c.pieceRotations, of, control, layout);
  ASSERT_EQ(!pieces.empty(), c.inOnePass);
  std::int64_t first = c.range.first;
  for (const CurveCount& piece : pieces) {
    const RotationRange alone{first, std::min(c.range.end, first + c.pieceRotations)};
    const CurveCount count = CountCurvePrimes(c.curve, alone, StretchOfCount{c.range}, {}, layout);
    EXPECT_EQ(piece.range.first, alone.first);
    EXPECT_EQ(piece.range.end, alone.end);
    EXPECT_EQ(piece.primes, count.primes) << "from " << first;
    EXPECT_EQ(piece.inverseLogSum, count.inverseLogSum) << "from " << first;  // bit for bit
    EXPECT_FALSE(piece.partial());
    first = alone.end;
  }
  if (c.inOnePass) {
    EXPECT_EQ(first, c.range.end);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passes, CountInPieces,
    testing::Values(PiecesCase{"EveryRotationMarked", {1, 1, 41}, {10'000, 37'000}, 1280, true},
                    PiecesCase{
                        "OddValuesOnlyFromAnOddRotation", {1, 0, 1}, {5001, 60'001}, 2048, true},
                    PiecesCase{"OnePiece", {3, -7, 11}, {2000, 3000}, 1024, true},
                    PiecesCase{"ValuesBelowTheSievingPrimes", {1, 1, 41}, {0, 5000}, 1280, false},
                    PiecesCase{"PiecesAcrossSegments", {1, 1, 41}, {10'000, 20'000}, 1000, false},
                    PiecesCase{"LongerThanOneStretch", {1, 1, 41}, {10'000, 60'000}, 1280, false}));

struct LayoutCase {
  std::string_view name;
  SieveLayout layout;
  std::int64_t rotations;
  QuadraticCurve curve = {1, 1, 41};
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class CountUnderLayout : public testing::TestWithParam<LayoutCase> {};

// Small stretches put many stretch and segment boundaries in one range; cut at random points,
// the parts add up to the whole, and the whole to brute force, whatever the layout asked for.
// A curve whose values of one parity are all even has marks for the other parity alone, so
// cuts of either parity start its stretches and segments on a rotation with or without a mark.
TEST_P(CountUnderLayout, RangesCutAtRandomAddUpToBruteForce) {
  const SieveLayout& layout = GetParam().layout;
  // Two threads share every stretch out; more would spend the test starting them.
  WorkControl control;
  control.threads = 2;
  const QuadraticCurve curve = GetParam().curve;
  const RotationRange whole{0, GetParam().rotations};
  const CurveCount count = CountCurvePrimes(curve, whole, control, layout);
  EXPECT_EQ(count.primes, CountOneByOne(curve, whole));
  std::mt19937_64 random(271828);
  std::uniform_int_distribution<std::int64_t> cut(1, whole.end - 1);
  for (int k = 0; k < 5; ++k) {
    std::vector<std::int64_t> cuts{whole.first, whole.end, cut(random), cut(random), cut(random)};
    std::ranges::sort(cuts);
    std::int64_t parts = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      if (cuts[i] < cuts[i + 1]) {
        parts += CountCurvePrimes(curve, {cuts[i], cuts[i + 1]}, control, layout).primes;
      }
    }
    EXPECT_EQ(parts, count.primes) << "cut at " << cuts[1] << ", " << cuts[2] << ", " << cuts[3];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CountUnderLayout,
    testing::Values(
        LayoutCase{"SmallStretches", {5000, 256, 100, 1000}, 120'000},
        LayoutCase{"StretchOfOneSegment", {4096, 4096, 1000, 5000}, 120'000},
        // Rounded: a segment of whole words, a stretch of at most 2^32, a block of 1.
        LayoutCase{"RoundedToWhatWorks", {std::int64_t{1} << 40, 100, 0, 0}, 20'000},
        LayoutCase{"StretchShorterThanASegment", {1, 4096, 2, 50}, 120'000},
        LayoutCase{"EvenAtOddRotations", {5000, 256, 100, 1000}, 120'000, {1, 0, 1}},
        LayoutCase{"EvenAtOddRotationsLeadingTwo", {2000, 128, 16, 200}, 60'000, {2, 1, 1}},
        LayoutCase{"EvenAtEvenRotations", {1, 4096, 2, 50}, 60'000, {1, 0, 2}},
        LayoutCase{"WideArithmetic", {5000, 256, 100, 1000, true}, 60'000},
        LayoutCase{
            "WideArithmeticEvenAtOddRotations", {5000, 256, 100, 1000, true}, 60'000, {1, 0, 1}}));

TEST(CountCurvePrimes, OneThreadAndManyAgree) {
  const QuadraticCurve curve{1, 0, 1};
  WorkControl oneThread;
  oneThread.threads = 1;
  EXPECT_EQ(CountCurvePrimes(curve, {0, 2'000'000}, oneThread).primes,
            CountCurvePrimes(curve, {0, 2'000'000}).primes);
}

// Under a memory limit or in a container the system may start no thread at all; the caller then
// counts alone, to the same figures.
TEST(CountCurvePrimes, CountsAloneWhenTheSystemRefusesThreads) {
  SurveyRequest survey;
  survey.b = 1;
  survey.firstOffset = -50;
  survey.lastOffset = 50;
  survey.rotations = {0, 3000};
  survey.top = 101;
  const SurveyResult surveyed = RunSurvey(survey);

  const test::ThreadsRefused refused;
  if (!test::ThreadsRefused::Refusing())
    GTEST_SKIP() << "this system starts threads of any stack size";
  EXPECT_EQ(CountCurvePrimes({1, 1, 41}, {0, 1'000'000}).primes, 261'081);
  const SurveyResult alone = RunSurvey(survey);
  ASSERT_EQ(alone.rows.size(), surveyed.rows.size());
  for (std::size_t row = 0; row < alone.rows.size(); ++row) {
    EXPECT_EQ(alone.rows[row].offset, surveyed.rows[row].offset);
    EXPECT_EQ(alone.rows[row].primes, surveyed.rows[row].primes);
  }
}

// The address sanitizer's allocator ends the program where the system's returns no memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocatorEndsTheProgram = true;
#elif defined(__has_feature)
constexpr bool kAllocatorEndsTheProgram = __has_feature(address_sanitizer);
#else
constexpr bool kAllocatorEndsTheProgram = false;
#endif

// Counts with the address space in use now and 64 MB more, not the 125 MB of marks the count
// asks for; ends with 3 when the count throws std::bad_alloc.
[[noreturn]] void CountShortOfMemory() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const auto bytes = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (rlim_t{64} << 20);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
  try {
    CountCurvePrimes({1, 1, 41}, {0, 1'000'000'000});
  } catch (const std::bad_alloc&) {
    std::_Exit(3);
  }
  std::_Exit(0);
}

// Short of memory, a count throws std::bad_alloc to its caller: it neither ends the program nor
// reports part of the count as the whole.
TEST(CountCurvePrimesDeathTest, ShortOfMemoryThrowsToTheCaller) {
  if (kAllocatorEndsTheProgram) GTEST_SKIP() << "this allocator ends the program when short";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(CountShortOfMemory(), testing::ExitedWithCode(3), "");
}

TEST(CountCurvePrimes, CancelledBeforeItStartsCountsNothing) {
  const std::atomic<bool> cancel{true};
  WorkControl control;
  control.cancel = &cancel;
  const CurveCount count = CountCurvePrimes({1, 1, 41}, {1000, 5'000'000}, control);
  EXPECT_TRUE(count.partial());
  EXPECT_EQ(count.countedEnd, 1000);
  EXPECT_EQ(count.primes, 0);
}

// Cancelled from its own progress report, a count stops early, and what it reports covers
// exactly the rotations it says it counted.
TEST(CountCurvePrimes, CancelledMidwayReportsAnExactPrefix) {
  std::atomic<bool> cancel{false};
  WorkControl control;
  control.cancel = &cancel;
  control.threads = 2;
  control.progress = [&cancel](double) { cancel = true; };
  const QuadraticCurve curve{1, 1, 41};
  const CurveCount count = CountCurvePrimes(curve, {0, 40'000'000}, control);
  ASSERT_TRUE(count.partial());
  EXPECT_EQ(count.primes,
            CountCurvePrimes(curve, {0, std::max<std::int64_t>(count.countedEnd, 1)}).primes *
                (count.countedEnd > 0));
}

}  // namespace
}  // namespace wendulix
