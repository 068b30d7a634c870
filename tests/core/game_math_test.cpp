// SPDX-License-Identifier: MIT
// The game's own sine, cosine, arc tangent and hypotenuse against MPFR's
// exact values: within one unit in the last place over the angles and
// distances the game makes, random ones of every size, and the arguments
// the game never makes (huge, subnormal, infinite, NaN), which must still
// give one fixed answer.
#include "core/game_math.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTau = 2.0 * std::numbers::pi;

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
double fromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// A fixed stream of 64-bit values (splitmix64), the same on every machine.
class Bits {
 public:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi).
  double between(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1p-53;
  }
  // Any double at all: every exponent equally likely, NaN and infinities
  // among them.
  double anyDouble() { return fromBits(next()); }

 private:
  std::uint64_t state_ = 20261214;
};

using Exact = std::function<void(mpfr_t, const double*)>;

// How far `got` is from the exact value, in units in the last place of the
// exact value (of the double format, subnormals included). NaN results must
// be the one quiet NaN; exact zeros and infinities must be met exactly.
class UlpMeter {
 public:
  UlpMeter() { mpfr_inits2(256, exact_, difference_, static_cast<mpfr_ptr>(nullptr)); }
  ~UlpMeter() { mpfr_clears(exact_, difference_, static_cast<mpfr_ptr>(nullptr)); }
  UlpMeter(const UlpMeter&) = delete;
  UlpMeter& operator=(const UlpMeter&) = delete;

  // The error in ulps, or infinity for a result that is wrong outright.
  double error(const Exact& exact, const double* args, double got) {
    exact(exact_, args);
    if (mpfr_nan_p(exact_)) return bitsOf(got) == 0x7ff8000000000000ULL ? 0.0 : kInf;
    const double rounded = mpfr_get_d(exact_, MPFR_RNDN);
    if (mpfr_zero_p(exact_) || std::isinf(rounded)) {
      return bitsOf(got) == bitsOf(rounded) ? 0.0 : kInf;
    }
    if (std::isnan(got)) return kInf;
    // An overflowed result counts as 2^1024.
    mpfr_set_d(difference_, std::isinf(got) ? std::copysign(0x1p1023, got) : got, MPFR_RNDN);
    if (std::isinf(got)) mpfr_mul_2ui(difference_, difference_, 1, MPFR_RNDN);
    mpfr_sub(difference_, difference_, exact_, MPFR_RNDN);
    // exact = m * 2^exponent with 1/2 <= |m| < 1: its ulp is 2^(exponent - 53).
    const long ulpExponent = std::max<long>(mpfr_get_exp(exact_) - 53, -1074);
    mpfr_mul_2si(difference_, difference_, -ulpExponent, MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference_, MPFR_RNDN));
  }

 private:
  mpfr_t exact_;
  mpfr_t difference_;
};

struct Function {
  const char* name;
  int arity;
  std::function<double(const double*)> ours;
  Exact exact;
};

void exactOne(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), mpfr_t out, const double* args) {
  mpfr_t x;
  mpfr_init2(x, 53);
  mpfr_set_d(x, args[0], MPFR_RNDN);
  f(out, x, MPFR_RNDN);
  mpfr_clear(x);
}

void exactTwo(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), mpfr_t out,
              const double* args) {
  mpfr_t a, b;
  mpfr_inits2(53, a, b, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, args[0], MPFR_RNDN);
  mpfr_set_d(b, args[1], MPFR_RNDN);
  f(out, a, b, MPFR_RNDN);
  mpfr_clears(a, b, static_cast<mpfr_ptr>(nullptr));
}

const Function kSin{"sin", 1, [](const double* a) { return gmath::sin(a[0]); },
                    [](mpfr_t out, const double* a) { exactOne(mpfr_sin, out, a); }};
const Function kCos{"cos", 1, [](const double* a) { return gmath::cos(a[0]); },
                    [](mpfr_t out, const double* a) { exactOne(mpfr_cos, out, a); }};
const Function kAtan2{"atan2", 2, [](const double* a) { return gmath::atan2(a[0], a[1]); },
                      [](mpfr_t out, const double* a) { exactTwo(mpfr_atan2, out, a); }};
const Function kHypot{"hypot", 2, [](const double* a) { return gmath::hypot(a[0], a[1]); },
                      [](mpfr_t out, const double* a) { exactTwo(mpfr_hypot, out, a); }};
const Function kSqrt{"sqrt", 1, [](const double* a) { return gmath::sqrt(a[0]); },
                     [](mpfr_t out, const double* a) { exactOne(mpfr_sqrt, out, a); }};

// Checks every argument (arity doubles each) and reports the worst.
void expectWithinOneUlp(const Function& f, const std::vector<double>& args, const char* what) {
  UlpMeter meter;
  double worst = 0.0;
  std::size_t worstAt = 0;
  for (std::size_t i = 0; i + static_cast<std::size_t>(f.arity) <= args.size();
       i += static_cast<std::size_t>(f.arity)) {
    const double err = meter.error(f.exact, &args[i], f.ours(&args[i]));
    if (!(err <= worst)) {
      worst = err;
      worstAt = i;
      if (!(err <= 1.0)) break;
    }
  }
  std::string at = f.name;
  at += "(";
  for (int k = 0; k < f.arity; ++k) {
    char text[40];
    std::snprintf(text, sizeof text, "%s%a", k ? ", " : "",
                  args[worstAt + static_cast<std::size_t>(k)]);
    at += text;
  }
  at += ")";
  EXPECT_LE(worst, 1.0) << what << ": worst " << at << " = " << f.ours(&args[worstAt]);
  std::printf("%-6s %-34s %8zu arguments, worst %.3f ulp at %s\n", f.name, what,
              args.size() / static_cast<std::size_t>(f.arity), worst, at.c_str());
}

// The angles the game turns: turns times 2 pi as its objects hold them (an
// angle in turns growing by a turning speed every frame), whole and
// fractional turns, and radians within a few turns.
std::vector<double> gameAngles() {
  std::vector<double> angles;
  for (int j = -36000; j <= 36000; ++j) angles.push_back(kTau * (j / 3600.0));
  const double speeds[] = {0.001, 0.0025, 1.0 / 300, 1.0 / 120, 0.01, 1.0 / 72, 0.02, -0.004};
  for (const double speed : speeds) {
    double angle = 0.25;
    for (int frame = 0; frame < 20000; ++frame) {
      angles.push_back(angle * 2.0 * std::numbers::pi);
      angles.push_back(kTau * (angle + 0.25));
      angle += speed;
    }
  }
  Bits bits;
  for (int i = 0; i < 400000; ++i) angles.push_back(bits.between(-4.0 * kTau, 4.0 * kTau));
  return angles;
}

// Angles of every size: up to the largest double, by powers of two, and
// any bit pattern; the hardest known case for the reduction by pi/2
// (6381956970095103 * 2^797 lies within 2^-60 of a multiple of it) and
// its neighbours; the special values.
std::vector<double> otherAngles() {
  std::vector<double> angles;
  Bits bits;
  for (int i = 0; i < 300000; ++i) {
    const double x =
        bits.between(1.0, 2.0) * std::ldexp(1.0, static_cast<int>(bits.next() % 1100) - 60);
    angles.push_back(bits.next() & 1 ? x : -x);
  }
  for (int i = 0; i < 100000; ++i) angles.push_back(bits.anyDouble());
  for (int i = 0; i < 100000; ++i) angles.push_back(bits.between(-1e6, 1e6));
  const double hardest = std::ldexp(6381956970095103.0, 797);
  for (int step = -50; step <= 50; ++step) {
    angles.push_back(fromBits(bitsOf(hardest) + static_cast<std::uint64_t>(step + 50) - 50));
  }
  // Doubles nearest to multiples of pi/2 (the reduction's cancellations),
  // and either side of where the two reductions meet.
  for (int k = 1; k < 200000; k += 7) {
    const double near = k * (std::numbers::pi / 2);
    angles.push_back(near);
    angles.push_back(std::nextafter(near, 0.0));
    angles.push_back(std::nextafter(near, kInf));
  }
  for (double edge = 823549.0; edge < 823551.0; edge += 1.0 / 64) angles.push_back(edge);
  const double specials[] = {0.0,
                             -0.0,
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             0x1p-27,
                             0x1.fffffffffffffp-28,
                             std::numbers::pi / 4,
                             std::nextafter(std::numbers::pi / 4, 1.0),
                             std::numbers::pi,
                             1e22,
                             0x1p1023};
  for (const double x : specials) angles.push_back(x);
  return angles;
}

// Differences of positions on the screen, as aims and distances take them:
// whole and half pixels over the playfield, and positions with fractions.
std::vector<double> gamePairs() {
  std::vector<double> pairs;
  for (int dy = -520; dy <= 520; dy += 2) {
    for (int dx = -440; dx <= 440; dx += 2) {
      pairs.push_back(dy * 0.5 + (dy % 4 == 0 ? 0.0 : 0.25));
      pairs.push_back(dx);
    }
  }
  Bits bits;
  for (int i = 0; i < 400000; ++i) {
    pairs.push_back(bits.between(-20.0, 500.0) - bits.between(-20.0, 500.0));
    pairs.push_back(bits.between(100.0, 540.0) - bits.between(100.0, 540.0));
  }
  return pairs;
}

// Pairs of every size and sign, near each other and far apart, with the
// special values against each other and against ordinary numbers.
std::vector<double> otherPairs() {
  std::vector<double> pairs;
  Bits bits;
  for (int i = 0; i < 200000; ++i) {
    const int e = static_cast<int>(bits.next() % 2000) - 1000;
    const int spread = static_cast<int>(bits.next() % 140) - 70;
    const double a = bits.between(1.0, 2.0) * std::ldexp(1.0, e);
    const double b = bits.between(1.0, 2.0) * std::ldexp(1.0, std::clamp(e + spread, -1074, 1023));
    pairs.push_back(bits.next() & 1 ? a : -a);
    pairs.push_back(bits.next() & 1 ? b : -b);
  }
  for (int i = 0; i < 100000; ++i) {
    pairs.push_back(bits.anyDouble());
    pairs.push_back(bits.anyDouble());
  }
  for (int i = 0; i < 100000; ++i) {
    pairs.push_back(bits.between(-1.0, 1.0));
    pairs.push_back(bits.between(-1.0, 1.0));
  }
  const double specials[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             3.0,
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             0x1p-1060,
                             0x1.8p1000};
  for (const double a : specials) {
    for (const double b : specials) {
      pairs.push_back(a);
      pairs.push_back(b);
    }
  }
  return pairs;
}

TEST(GameMathTest, SinAndCosAreWithinOneUlp) {
  const std::vector<double> game = gameAngles();
  const std::vector<double> other = otherAngles();
  for (const Function* f : {&kSin, &kCos}) {
    expectWithinOneUlp(*f, game, "angles the game makes");
    expectWithinOneUlp(*f, other, "huge, tiny and special angles");
  }
}

// Call sites that want both take them at once: the same bits or the game
// would play another game where it changed a call.
TEST(GameMathTest, SinCosGivesSinAndCosBitForBit) {
  for (const std::vector<double>& angles : {gameAngles(), otherAngles()}) {
    for (const double x : angles) {
      const gmath::SinCos both = gmath::sinCos(x);
      ASSERT_EQ(bitsOf(both.sin), bitsOf(gmath::sin(x))) << x;
      ASSERT_EQ(bitsOf(both.cos), bitsOf(gmath::cos(x))) << x;
    }
  }
}

TEST(GameMathTest, Atan2AndHypotAreWithinOneUlp) {
  const std::vector<double> game = gamePairs();
  const std::vector<double> other = otherPairs();
  for (const Function* f : {&kAtan2, &kHypot}) {
    expectWithinOneUlp(*f, game, "screen distances");
    expectWithinOneUlp(*f, other, "pairs of every size");
  }
}

TEST(GameMathTest, SqrtIsExactAndNegativeGivesTheOneNaN) {
  expectWithinOneUlp(kSqrt, otherAngles(), "every size");
  for (const double x : {-1.0, -0x1p-1074, -kInf, -std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(bitsOf(gmath::sqrt(x)), 0x7ff8000000000000ULL) << x;
  }
  EXPECT_EQ(bitsOf(gmath::sqrt(-0.0)), bitsOf(-0.0));
}

}  // namespace
