// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_constant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "core/curves/dirichlet_l.h"
#include "core/curves/modular_roots.h"
#include "core/curves/quadratic_character.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// L(s, chi) for s = 1 .. 6 from PARI/GP (lfun, 30 digits): each value within the error it claims,
// and that error small.
struct LCase {
  std::int64_t fundamental;
  std::array<long double, kLOrders> values;
};

class QuadraticCharacterLTest : public testing::TestWithParam<LCase> {};

TEST_P(QuadraticCharacterLTest, MatchesPariWithinItsOwnBound) {
  const LCase& c = GetParam();
  const CharacterL l = QuadraticCharacterL(c.fundamental);
  for (int s = 0; s < kLOrders; ++s) {
    EXPECT_LE(std::fabs(l.value[s] - c.values[s]), l.error[s]) << "L(" << s + 1 << ")";
    EXPECT_LT(l.error[s], 2e-15L * c.values[s]) << "L(" << s + 1 << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pari, QuadraticCharacterLTest,
    testing::Values(
        // Catalan's constant and pi^3 / 32 among them.
        LCase{-4,
              {0.785398163397448309615660845820L, 0.915965594177219015054603514932L,
               0.968946146259369380483634845847L, 0.988944551741105336108422633228L,
               0.996157828077088064006319368631L, 0.998685222218438135441600787860L}},
        LCase{-3,
              {0.604599788078072616864692752547L, 0.781302412896486296867187429624L,
               0.884023811750079856743057916871L, 0.940025680877123768691069445071L,
               0.969440589235153201449724794946L, 0.984560363253677731065350266893L}},
        LCase{5,
              {0.430408940964004038889433232951L, 0.706211403259740969931003175763L,
               0.854824766648543010235690083538L, 0.929336956494910839806866109066L,
               0.965668364783930661244754330800L, 0.983258566026319747696246384522L}},
        LCase{8,
              {0.623225240140230513394020080251L, 0.872358024954859941769695117021L,
               0.958380454563094562051669402862L, 0.986542860693970503901534490617L,
               0.995633856312967456342217717128L, 0.998573971953530547670270516107L}},
        LCase{-163,
              {0.246068527552960243897853273760L, 0.662386332699311209337603878698L,
               0.846431064338443378552858361246L, 0.927707746316469458268377493372L,
               0.965346543249763121436544302294L, 0.983194484740051278696281097569L}},
        LCase{12,
              {0.760345996300946347531094254880L, 0.949703126294009395263498491746L,
               0.990040019438159949791816776863L, 0.998071599837928687329709698120L,
               0.999628492565847678550732281954L, 0.999928217825104421801433056231L}},
        LCase{-39999,
              {1.50798332363245883001920479708L, 1.33452730956400479306889056993L,
               1.14716844882823044825676446416L, 1.06781772670564180229836399245L,
               1.03251789715019873813398181382L, 1.01592862667245085552574843001L}},
        LCase{40001,
              {1.91724668962196724696510051569L, 1.23902315127179490502689460858L,
               1.10872118666065240805268055987L, 1.05498953722178864010403987523L,
               1.02830227812453800167826186225L, 1.01453831516339854646714407326L}},
        // Past the tables of small primes' characters: the large primes' are found once.
        LCase{-1000003,
              {0.329866733827198648759510944841L, 0.675220454495422100019020233897L,
               0.847508748892328982930739799007L, 0.927789394968379818688030416540L,
               0.965352615295631539327358351880L, 0.983194937272032162194388550258L}},
        LCase{1000005,
              {0.434954736827169221795055369586L, 0.769652824117522777518125090243L,
               0.885073453743016067353939329100L, 0.940678905950751686126168695197L,
               0.969630168560057309187178886419L, 0.984606228223324366772905615322L}}));

TEST(FundamentalDiscriminant, TakesOutTheSquareFactor) {
  EXPECT_EQ(FundamentalDiscriminant(-163), -163);
  EXPECT_EQ(FundamentalDiscriminant(-4), -4);
  EXPECT_EQ(FundamentalDiscriminant(-16), -4);
  EXPECT_EQ(FundamentalDiscriminant(-36), -4);
  EXPECT_EQ(FundamentalDiscriminant(-12), -3);
  EXPECT_EQ(FundamentalDiscriminant(8), 8);
  EXPECT_EQ(FundamentalDiscriminant(20), 5);
  EXPECT_EQ(FundamentalDiscriminant(-4 * 2003 * 2003), -4);
  EXPECT_EQ(FundamentalDiscriminant(4 * 3), 12);
}

// L(1, chi) and L(2, chi) of large d0, odd and even: to 10^13 from PARI/GP's lfun, at 10^15 and
// 10^16 L(1) from the class number (qfbclassno, the same as quadclassunit's), L(1) = pi h /
// sqrt(|d0|).
struct LeadingCase {
  std::int64_t fundamental;
  long double one;
  long double two;  // 0: not known
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

class LeadingCharacterLTest : public testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingCharacterLTest, MatchesPariWithinItsOwnBound) {
  const LeadingCase& c = GetParam();
  if (kSanitized && c.fundamental < -100'000'000'000'000) {
    GTEST_SKIP() << "minutes under the sanitizers";
  }
  const CharacterValues characters(c.fundamental, LeadingLTerms(c.fundamental));
  const LeadingL l = LeadingCharacterL(c.fundamental, characters);
  EXPECT_LE(std::fabs(l.value[0] - c.one), l.error[0]);
  EXPECT_LT(l.error[0], 5e-15L * c.one);
  if (c.two != 0) {
    EXPECT_LE(std::fabs(l.value[1] - c.two), l.error[1]);
    EXPECT_LT(l.error[1], 1e-16L * c.two);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pari, LeadingCharacterLTest,
    testing::Values(LeadingCase{-10'000'000'003, 0.331061033785633256405072807899L,
                                0.682731862721806331857204225390L},
                    LeadingCase{100'000'000'005, 0.666305039022925191201219543581L,
                                0.797607726677219007237114451570L},
                    LeadingCase{-10'000'000'000'003, 0.493804670504280618817684659661L,
                                0.707068140147250125521184653984L},
                    LeadingCase{-999'999'999'999'995, 0.769409620790541421643918457909L, 0},
                    LeadingCase{-9'999'999'999'999'995, 1.37032350841955135257866613488L, 0}));

// C(f) from PARI/GP: the Euler product to 10^6 divided by the factors of L(1), L(2), L(3) of chi
// and L(3) of chi0 and times those L-values (lfun), which leaves 1 + O(p^-4) past 10^6. The value
// printed to its certain digits is within one unit of the last.
struct PariConstant {
  std::string_view name;
  QuadraticCurve curve;
  long double value;
  int leastDigits;
};

class ConstantAgainstPari : public testing::TestWithParam<PariConstant> {};

TEST_P(ConstantAgainstPari, IsWithinAUnitOfItsLastCertainDigit) {
  const PariConstant& c = GetParam();
  const CurveConstant constant = ConstantOfCurve(c.curve);
  EXPECT_FALSE(constant.exact);
  EXPECT_GE(constant.digits, c.leastDigits);
  const long double unit = std::pow(10.0L, std::floor(std::log10(c.value)) - constant.digits + 1);
  EXPECT_LE(std::fabs(constant.value - c.value), unit) << constant.digits << " digits";
}

INSTANTIATE_TEST_SUITE_P(
    Curves, ConstantAgainstPari,
    testing::Values(
        // Hardy and Littlewood's constant for r^2 + 1 is C/2 = 0.68640673140912300457...
        PariConstant{"SquarePlusOne", {1, 0, 1}, 1.372813462818246009144708732128L, 14},
        // ... and for Euler's r^2 + r + 41, C/2 = 3.31977317747142166540...
        PariConstant{"Euler", {1, 1, 41}, 6.639546354942843330803733365843L, 14},
        PariConstant{"PronicMillion", {1, 1, 1000003}, 2.171409145235151141003145705815L, 14},
        PariConstant{"LeadingTwo", {2, 1, 1}, 1.973043165919314116410739227704L, 14},
        PariConstant{"RealField", {1, 0, -2}, 1.850054409410101704627145180015L, 14},
        // On either side of the leading L-values' start at |d0| = 10^10, and at 10^13 (PARI/GP's
        // product to 3 * 10^7 with L(1), L(2) of chi and L(3) of chi0, as above).
        PariConstant{
            "LastOfSixLValues", {1, 1, 2'499'999'999}, 0.807058334225597791262327537658L, 14},
        PariConstant{
            "FirstOfTwoLValues", {1, 1, 2'500'000'001}, 4.78327155768975220540040986212L, 14},
        PariConstant{
            "TenToTheThirteen", {1, 1, 2'500'000'000'001}, 3.06911055543088673644039327093L, 14},
        PariConstant{"RealFieldPastTenToTheTen",
                     {1, 1, -25'000'000'001},
                     2.00081960959451751727601709969L,
                     14}),
    [](const testing::TestParamInfo<PariConstant>& info) { return std::string(info.param.name); });

// The plain product over the primes to 3 * 10^6 against the accelerated one: the plain product's
// tail is about 1/sqrt(P ln P), so a few digits must agree, for curves whose primes of 2ad are
// treated apart (a > 1, b odd, a square factor in d, a large prime in a).
TEST(ConstantOfCurve, AgreesWithThePlainProductToAFewDigits) {
  const QuadraticCurve curves[] = {{1, 1, 41}, {1, 0, 1},           {2, 1, 1},
                                   {1, 0, 2},  {3, 1, 5},           {1, 0, -2},
                                   {6, 6, 1},  {1, 0, 9 * 4 + 1},   {4, 4, 5},
                                   {1, 1, -1}, {2000003 * 2, 1, 1}, {1, 0, 2003 * 2003}};
  const std::vector<std::uint32_t> primes = PrimesUpTo(3'000'000);
  for (const QuadraticCurve& curve : curves) {
    long double plain = 1;
    for (const std::uint32_t p : primes) {
      const long double q = p;
      plain *= (1 - CurveRootsModulo(curve, p).count / q) / (1 - 1 / q);
    }
    const CurveConstant accelerated = ConstantOfCurve(curve);
    EXPECT_NEAR(static_cast<double>(accelerated.value / plain), 1.0, 1e-3) << CurveText(curve);
  }
}

// A prime p above the explicit product's bound dividing a and b: f = p r^2 + p r + c has no root
// modulo p, g = r^2 + p r + p c one, and at every other prime the two agree (the same
// discriminant p^2 - 4pc, the same parity), so C(f) / C(g) = p / (p - 1) exactly, as the plain
// products' ratio is. p = 1031 is the first prime past the explicit product, 3000017 the first
// past the plain one.
TEST(ConstantOfCurve, APrimeOfAAndBBeyondTheProductHasNoRoot) {
  struct Case {
    std::int64_t p;
    std::int64_t c;
  };
  for (const Case& k :
       {Case{1031, 257}, Case{1031, 259}, Case{3000017, 750003}, Case{3000017, 750005}}) {
    const CurveConstant f = ConstantOfCurve({k.p, k.p, k.c});
    const CurveConstant g = ConstantOfCurve({1, k.p, k.p * k.c});
    const long double p = static_cast<long double>(k.p);
    EXPECT_NEAR(static_cast<double>(f.value / g.value * (p - 1) / p), 1.0, 1e-14)
        << k.p << " " << k.c;
    EXPECT_GE(f.digits, 14);
  }
}

TEST(ConstantOfCurve, IsExactlyZeroWhenTheValuesCannotBeRichInPrimes) {
  struct Case {
    std::string_view why;
    QuadraticCurve curve;
  };
  const Case cases[] = {
      {"reducible: (r - 7)(r + 7)", {1, 0, -49}}, {"reducible: r^2", {1, 0, 0}},
      {"reducible: (2r + 1)(r + 1)", {2, 3, 1}},  {"always even: r(r + 1)", {1, 1, 0}},
      {"always even: r^2 + r + 2", {1, 1, 2}},    {"common factor 3", {3, 6, 9}},
  };
  for (const Case& c : cases) {
    const CurveConstant constant = ConstantOfCurve(c.curve);
    EXPECT_EQ(constant.value, 0) << c.why;
    EXPECT_TRUE(constant.exact) << c.why;
  }
}

// Large discriminants (|d| near 10^11, where the L-series' terms run on several threads, against
// the Euler product to P = 3 * 10^6 with L(1) and L(2): 0.817577492989237, which leaves out a
// factor 1 - 1/(2 P^2 ln P), about 3 units of its 15th digit), and past the L-series, where the
// plain product can vouch for no digit.
TEST(ConstantOfCurve, ClaimsOnlyTheDigitsItCanVouchFor) {
  const CurveConstant near = ConstantOfCurve({1, 0, 24'999'999'999});
  EXPECT_GE(near.digits, 14);
  EXPECT_NEAR(static_cast<double>(near.value), 0.817577492989237 * (1 - 3.7e-15), 1e-15);
  const CurveConstant past = ConstantOfCurve({1, 0, std::int64_t{1} << 61});
  EXPECT_FALSE(past.exact);
  EXPECT_EQ(past.digits, 0);
  EXPECT_GT(past.value, 0);
}

// What the reports and the explorer show of a constant and of the figures resting on it.
TEST(ShownDigits, NoMoreThanTheConstantIsCertainOf) {
  struct Case {
    CurveConstant constant;
    int most;
    int shown;
  };
  const Case cases[] = {
      {{1.37L, 15, false}, 7, 7},  // capped
      {{1.37L, 5, false}, 10, 5},  // its own certain digits
      {{0.577L, 0, false}, 7, 3},  // an estimate: its first three
      {{0.577L, 0, false}, 2, 2},  // ... or fewer
      {{0.0L, 0, true}, 10, 10},   // an exact 0 is exact to any digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownDigits(c.constant, c.most), c.shown) << c.constant.digits << " " << c.most;
  }
}

}  // namespace
}  // namespace wendulix
