// SPDX-License-Identifier: MIT
// The game's own sine, cosine, arc tangent, hypotenuse and square root.
// The C library's differ in their last bits from one machine to the next
// (another C library, WebAssembly, or the same one choosing other code for
// a processor without FMA), and a last bit is enough for a replay to play
// another game. These are built from the operations every IEEE-754 machine
// rounds alike (+, -, *, / and sqrt) and integer arithmetic, so each result
// is the same everywhere, and within one unit in the last place of the true
// value. Arguments the game never makes (huge angles, NaN, infinities,
// subnormals) give the same answer everywhere too; every NaN they give is
// the one quiet NaN with a clear sign bit.
//
// Everything that changes the state of a game calls these; drawing may use
// the C library's (tests/check_game_math.sh keeps the line).
#pragma once

namespace gmath {

double sin(double x);
double cos(double x);
// Both at once, bit for bit what sin and cos give, for half the work.
struct SinCos {
  double sin;
  double cos;
};
SinCos sinCos(double x);
// The angle of (x, y) in radians, in [-pi, pi], with the C library's
// answers for zeros and infinities.
double atan2(double y, double x);
// sqrt(x * x + y * y) without overflow or underflow on the way.
double hypot(double x, double y);
// Correctly rounded on every IEEE-754 machine; here so that game code needs
// nothing else, and so that a negative argument gives the one NaN.
double sqrt(double x);

}  // namespace gmath
