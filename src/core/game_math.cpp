// SPDX-License-Identifier: MIT
// The polynomials and the reduction by pi/2 follow the classic fdlibm
// design (Sun's freely distributable math library): sin and cos of a small
// angle by minimax polynomials, and an angle first brought within pi/4 of
// zero by subtracting the nearest multiple of pi/2 in three exact pieces.
// Beyond about 820,000 radians the multiple of pi/2 is found with integers
// instead, from 1280 bits of 2/pi. The arc tangent keeps its last terms as
// a sum of two doubles until the one final rounding, which keeps it within
// one unit in the last place where the classic code can stray beyond.
#include "core/game_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace gmath {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bitsOf(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double fromBits(std::uint64_t bits) {
  double x = 0.0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Sign, exponent and the top of the fraction: what the range tests read.
std::uint32_t highWord(double x) { return static_cast<std::uint32_t>(bitsOf(x) >> 32); }

bool signBit(double x) { return (bitsOf(x) >> 63) != 0; }

// 2^k for -1022 <= k <= 1023, exact.
double twoTo(int k) { return fromBits(static_cast<std::uint64_t>(k + 1023) << 52); }

// x * 2^k, exact while the result is a normal number: the steps go the
// same way, so none rounds but the last.
double scaleBy(double x, int k) {
  while (k > 1000) {
    x *= 0x1p1000;
    k -= 1000;
  }
  while (k < -1000) {
    x *= 0x1p-1000;
    k += 1000;
  }
  return x * twoTo(k);
}

// A value held as the unrounded sum of two doubles.
struct Pair {
  double hi;
  double lo;
};

// hi + lo == a + b exactly, hi the rounded sum.
Pair twoSum(double a, double b) {
  const double s = a + b;
  const double bPart = s - a;
  const double aPart = s - bPart;
  return {s, (a - aPart) + (b - bPart)};
}

// A double cut into two halves of 26 bits or fewer, so that the products of
// halves are exact (Veltkamp); |a| must stay below about 2^995.
Pair split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// hi + lo == a * b exactly without a fused multiply-add (Dekker), while the
// product neither overflows nor falls below about 2^-969.
Pair twoProduct(double a, double b) {
  const double p = a * b;
  const Pair as = split(a);
  const Pair bs = split(b);
  const double error = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, error};
}

// The exponent of a finite nonzero double: 2^e <= |x| < 2^(e+1).
int exponentOf(double x) {
  const int field = static_cast<int>((bitsOf(x) >> 52) & 0x7ff);
  if (field != 0) return field - 1023;
  return static_cast<int>((bitsOf(x * 0x1p54) >> 52) & 0x7ff) - 1023 - 54;
}

// pi and pi/2 as a double and the rest.
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiTail = 0x1.1a62633145c07p-53;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiTail = 0x1.1a62633145c07p-54;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

// ---- The reduction of an angle by pi/2 ----

// pi/2 in pieces of 33 bits (each times a multiple below 2^20 is exact),
// and what is left after each.
constexpr double kInverseHalfPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi1Tail = 0x1.0b4611a626331p-34;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi2Tail = 0x1.3198a2e037073p-69;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
constexpr double kHalfPi3Tail = 0x1.b839a252049c1p-104;

// The bits of 2/pi after the binary point, 32 to a word, most significant
// first: enough for any double.
constexpr std::uint32_t kTwoOverPi[] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
};

// Angles up to 2^19 * pi/2: the nearest multiple n of pi/2 taken away in up
// to three exact steps, as many as the cancellation needs. t >= 0.
int reduceMedium(double t, Pair& y) {
  const double fn = static_cast<double>(static_cast<int>(t * kInverseHalfPi + 0.5));
  const int n = static_cast<int>(fn);
  double r = t - fn * kHalfPi1;
  double w = fn * kHalfPi1Tail;
  const int exponent = static_cast<int>(highWord(t) >> 20);
  double y0 = r - w;
  if (exponent - static_cast<int>((highWord(y0) >> 20) & 0x7ff) > 16) {
    double before = r;
    w = fn * kHalfPi2;
    r = before - w;
    w = fn * kHalfPi2Tail - ((before - r) - w);
    y0 = r - w;
    if (exponent - static_cast<int>((highWord(y0) >> 20) & 0x7ff) > 49) {
      before = r;
      w = fn * kHalfPi3;
      r = before - w;
      w = fn * kHalfPi3Tail - ((before - r) - w);
      y0 = r - w;
    }
  }
  y = {y0, (r - y0) - w};
  return n & 3;
}

// `count` bits of a little-endian number of 32-bit words from bit `low`
// up (bits below zero read as zeros); count <= 53.
std::uint64_t bitsAt(const std::uint32_t* words, int wordCount, int low, int count) {
  std::uint64_t value = 0;
  for (int bit = low + count - 1; bit >= low; --bit) {
    value <<= 1;
    if (bit >= 0 && bit / 32 < wordCount) value |= (words[bit / 32] >> (bit % 32)) & 1u;
  }
  return value;
}

// Any finite angle t >= 2^19: t = m * 2^e with m an integer of 53 bits, and
// m times the bits of 2/pi that matter (those that would only add multiples
// of four quarter turns are left out) computed exactly in integers.
int reduceLarge(double t, Pair& y) {
  const std::uint64_t bits = bitsOf(t);
  const int e = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  constexpr int kWindow = 7;
  const int first = (e > 3 ? e - 3 : 0) / 32;

  std::uint32_t window[kWindow];
  for (int k = 0; k < kWindow; ++k) window[k] = kTwoOverPi[first + kWindow - 1 - k];
  constexpr int kLimbs = kWindow + 2;
  std::uint32_t product[kLimbs] = {};
  const std::uint32_t mParts[2] = {static_cast<std::uint32_t>(m),
                                   static_cast<std::uint32_t>(m >> 32)};
  for (int a = 0; a < 2; ++a) {
    std::uint64_t carry = 0;
    for (int k = 0; k < kWindow; ++k) {
      const std::uint64_t sum = std::uint64_t{mParts[a]} * window[k] + product[a + k] + carry;
      product[a + k] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    product[a + kWindow] = static_cast<std::uint32_t>(carry);
  }

  // t * 2/pi = product / 2^fractionBits (modulo 4).
  const int fractionBits = 32 * (first + kWindow) - e;
  int quadrant = static_cast<int>(bitsAt(product, kLimbs, fractionBits, 2));
  bool negative = false;
  if (bitsAt(product, kLimbs, fractionBits - 1, 1) != 0) {
    // Past half a quarter turn: the next multiple, from below.
    quadrant = (quadrant + 1) & 3;
    negative = true;
    std::uint64_t borrow = 0;
    for (int k = 0; k < kLimbs; ++k) {
      const std::uint64_t difference = std::uint64_t{0} - product[k] - borrow;
      product[k] = static_cast<std::uint32_t>(difference);
      borrow = (difference >> 32) != 0 ? 1 : 0;
    }
  }
  for (int bit = fractionBits; bit < 32 * kLimbs; ++bit) product[bit / 32] &= ~(1u << (bit % 32));

  int top = fractionBits - 1;
  while (top >= 0 && bitsAt(product, kLimbs, top, 1) == 0) --top;
  if (top < 0) {
    y = {0.0, 0.0};
    return quadrant;
  }
  // The fraction of a quarter turn as two doubles, then times pi/2.
  const double fractionHi =
      static_cast<double>(bitsAt(product, kLimbs, top - 52, 53)) * twoTo(top - 52 - fractionBits);
  const double fractionLo =
      static_cast<double>(bitsAt(product, kLimbs, top - 105, 53)) * twoTo(top - 105 - fractionBits);
  const Pair r = twoProduct(fractionHi, kHalfPi);
  const double rLo = r.lo + (fractionHi * kHalfPiTail + fractionLo * kHalfPi);
  const double y0 = r.hi + rLo;
  y = {y0, rLo - (y0 - r.hi)};
  if (negative) y = {-y.hi, -y.lo};
  return quadrant;
}

// x - n * pi/2 = y.hi + y.lo with |y| about pi/4 at most; returns n mod 4.
// x finite.
int reduceHalfPi(double x, Pair& y) {
  const double t = std::fabs(x);
  const int quadrant = (highWord(t) <= 0x413921fb) ? reduceMedium(t, y) : reduceLarge(t, y);
  if (!signBit(x)) return quadrant;
  y = {-y.hi, -y.lo};
  return (4 - quadrant) & 3;
}

// ---- sin and cos near zero ----

constexpr double kS1 = -0x1.5555555555549p-3;
constexpr double kS2 = 0x1.111111110f8a6p-7;
constexpr double kS3 = -0x1.a01a019c161d5p-13;
constexpr double kS4 = 0x1.71de357b1fe7dp-19;
constexpr double kS5 = -0x1.ae5e68a2b9cebp-26;
constexpr double kS6 = 0x1.5d93a5acfd57cp-33;

constexpr double kC1 = 0x1.555555555554cp-5;
constexpr double kC2 = -0x1.6c16c16c15177p-10;
constexpr double kC3 = 0x1.a01a019cb159p-16;
constexpr double kC4 = -0x1.27e4f809c52adp-22;
constexpr double kC5 = 0x1.1ee9ebdb4b1c4p-29;
constexpr double kC6 = -0x1.8fae9be8838d4p-37;

// sin(x + y) for |x + y| <= about pi/4, y the small rest of x.
double sinKernel(double x, double y) {
  const double z = x * x;
  const double v = z * x;
  const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

// cos(x + y) for |x + y| <= about pi/4.
double cosKernel(double x, double y) {
  const double z = x * x;
  const double w = z * z;
  const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
  const double halfZ = 0.5 * z;
  const double head = 1.0 - halfZ;
  return head + (((1.0 - head) - halfZ) + (z * r - x * y));
}

// ---- the arc tangent ----

// atan(0.5), atan(1), atan(1.5) and pi/2 (of infinity), each as a double
// and the rest.
constexpr double kAtanHi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                              0x1.921fb54442d18p+0};
constexpr double kAtanLo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                              0x1.1a62633145c07p-54};
constexpr double kAtanPoly[] = {
    0x1.555555555550dp-2, -0x1.999999998ebc4p-3, 0x1.24924920083ffp-3, -0x1.c71c6fe231671p-4,
    0x1.745cdc54c206ep-4, -0x1.3b0f2af749a6dp-4, 0x1.10d66a0d03d51p-4, -0x1.dde2d52defd9ap-5,
    0x1.97b4b24760debp-5, -0x1.2b4442c6a6c2fp-5, 0x1.0ad3ae322da11p-6,
};

// num / den with den = denHi + denLo, as a double and the rest.
Pair divide(double num, double denHi, double denLo) {
  const double q = num / denHi;
  const Pair p = twoProduct(q, denHi);
  return {q, (((num - p.hi) - p.lo) - q * denLo) / denHi};
}

// atan(t + tail) for 2^-62 <= t < 2^66, |tail| within an ulp of t, as two
// doubles not yet added: t is first moved next to 0, 0.5, 1, 1.5 or
// infinity, whose arc tangents are known, and what remains is a polynomial
// of a small argument u (itself kept with its rounding error).
Pair atanParts(double t, double tail) {
  const std::uint32_t high = highWord(t);
  int id = -1;
  Pair u{t, 0.0};
  if (high >= 0x3fdc0000) {   // t >= 7/16
    if (high < 0x3fe60000) {  // t < 11/16
      id = 0;
      const Pair den = twoSum(2.0, t);
      u = divide(2.0 * t - 1.0, den.hi, den.lo);
    } else if (high < 0x3ff30000) {  // t < 19/16
      id = 1;
      const Pair den = twoSum(t, 1.0);
      u = divide(t - 1.0, den.hi, den.lo);
    } else if (high < 0x40038000) {  // t < 39/16
      id = 2;
      const Pair scaled = twoProduct(1.5, t);
      const Pair den = twoSum(1.0, scaled.hi);
      u = divide(t - 1.5, den.hi, den.lo + scaled.lo);
    } else {
      id = 3;
      u = divide(-1.0, t, 0.0);
    }
  }
  const double z = u.hi * u.hi;
  const double w = z * z;
  const double* a = kAtanPoly;
  const double s1 = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
  const double s2 = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
  // What the two rests move the result by (the slope of atan times each).
  const double rests = u.lo / (1.0 + z) + tail / (1.0 + t * t);
  if (id < 0) return {u.hi, rests - u.hi * (s1 + s2)};
  const Pair head = twoSum(kAtanHi[id], u.hi);
  return {head.hi, head.lo + ((rests + kAtanLo[id]) - u.hi * (s1 + s2))};
}

}  // namespace

double sin(double x) {
  const std::uint32_t high = highWord(x) & 0x7fffffff;
  if (high <= 0x3fe921fb) {           // |x| <= about pi/4
    if (high < 0x3e400000) return x;  // |x| < 2^-27: sin x rounds to x
    return sinKernel(x, 0.0);
  }
  if (high >= 0x7ff00000) return kNaN;
  Pair y{};
  switch (reduceHalfPi(x, y)) {
    case 0:
      return sinKernel(y.hi, y.lo);
    case 1:
      return cosKernel(y.hi, y.lo);
    case 2:
      return -sinKernel(y.hi, y.lo);
    default:
      return -cosKernel(y.hi, y.lo);
  }
}

double cos(double x) {
  const std::uint32_t high = highWord(x) & 0x7fffffff;
  if (high <= 0x3fe921fb) {
    if (high < 0x3e400000) return 1.0;  // cos x rounds to 1
    return cosKernel(x, 0.0);
  }
  if (high >= 0x7ff00000) return kNaN;
  Pair y{};
  switch (reduceHalfPi(x, y)) {
    case 0:
      return cosKernel(y.hi, y.lo);
    case 1:
      return -sinKernel(y.hi, y.lo);
    case 2:
      return -cosKernel(y.hi, y.lo);
    default:
      return sinKernel(y.hi, y.lo);
  }
}

SinCos sinCos(double x) {
  const std::uint32_t high = highWord(x) & 0x7fffffff;
  if (high <= 0x3fe921fb) {
    if (high < 0x3e400000) return {x, 1.0};
    return {sinKernel(x, 0.0), cosKernel(x, 0.0)};
  }
  if (high >= 0x7ff00000) return {kNaN, kNaN};
  Pair y{};
  const int quadrant = reduceHalfPi(x, y);
  const double s = sinKernel(y.hi, y.lo);
  const double c = cosKernel(y.hi, y.lo);
  switch (quadrant) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

double atan2(double y, double x) {
  if (x != x || y != y) return kNaN;
  const bool yNegative = signBit(y);
  const bool xNegative = signBit(x);
  const double sign = yNegative ? -1.0 : 1.0;
  if (y == 0.0) return xNegative ? sign * kPi : y;
  if (x == 0.0) return sign * kHalfPi;
  const double ay = std::fabs(y);
  const double ax = std::fabs(x);
  const double infinity = std::numeric_limits<double>::infinity();
  if (ax == infinity) {
    if (ay == infinity) return sign * (xNegative ? kThreeQuarterPi : kQuarterPi);
    return xNegative ? sign * kPi : sign * 0.0;
  }
  if (ay == infinity) return sign * kHalfPi;

  const int k = exponentOf(ay) - exponentOf(ax);
  if (k > 60) return sign * kHalfPi;  // within 2^-60 of pi/2
  if (k < -60) return xNegative ? sign * kPi : sign * (ay / ax);

  // Both within 2^61 of each other: brought near 1 together (exact), so the
  // quotient and its rounding error are exact products.
  const int e = exponentOf(ax);
  const Pair quotient = divide(scaleBy(ay, -e), scaleBy(ax, -e), 0.0);
  const Pair z = atanParts(quotient.hi, quotient.lo);
  if (!xNegative) return sign * (z.hi + z.lo);
  const Pair head = twoSum(kPi, -z.hi);
  return sign * (head.hi + (head.lo + (kPiTail - z.lo)));
}

double hypot(double x, double y) {
  double a = std::fabs(x);
  double b = std::fabs(y);
  const double infinity = std::numeric_limits<double>::infinity();
  if (a == infinity || b == infinity) return infinity;
  if (a != a || b != b) return kNaN;
  if (a < b) {
    const double swap = a;
    a = b;
    b = swap;
  }
  if (b == 0.0) return a;
  if (exponentOf(a) - exponentOf(b) > 60) return a;  // b^2 is below half an ulp of a^2

  // Near 1 (exact), so the squares and their sum are exact pairs.
  const int e = exponentOf(a);
  const double sa = scaleBy(a, -e);
  const double sb = scaleBy(b, -e);
  const Pair a2 = twoProduct(sa, sa);
  const Pair b2 = twoProduct(sb, sb);
  const Pair sum = twoSum(a2.hi, b2.hi);
  const double sumLo = sum.lo + (a2.lo + b2.lo);
  const double root = std::sqrt(sum.hi);
  const Pair square = twoProduct(root, root);
  const double corrected = root + (((sum.hi - square.hi) - square.lo) + sumLo) / (2.0 * root);
  return scaleBy(corrected, e);  // rounds once more only if subnormal
}

double sqrt(double x) {
  if (x >= 0.0) return std::sqrt(x);
  return kNaN;
}

}  // namespace gmath
