// SPDX-License-Identifier: MIT
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

// Sample rate in Hz shared by every oscillator and filter here. Dividing a frequency by it gives
// the phase step per sample, e.g. 441 Hz advances the phase by 0.01 each call.
constexpr double kRate = 44100.0;

// Smooths the jump of a naive waveform at a phase wrap.
double polyBlep(double phase, double step) {
  // Within one step after the wrap, t runs from 0 to 1 and the correction rises from -1 to 0, e.g.
  // phase 0.005 with step 0.01 gives t 0.5 and 0.5 + 0.5 - 0.25 - 1 = -0.25.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  // Within one step before the wrap, t runs from -1 to 0 and the correction rises from 0 to 1, so
  // both sides together round off the drop of 2 at the wrap.
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// Each byte is xored in, then multiplied, wrapping modulo 2^32. The salt changes only the start
// value, so one name with different salts gives different seeds, and an empty name returns that
// start value itself.
std::uint32_t seedFrom(const std::string& name, std::uint32_t salt) {
  std::uint32_t hash = 2166136261u ^ salt;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

double Oscillator::advance(double frequency) {
  const double current = phase_;
  phase_ += frequency / kRate;
  phase_ -= std::floor(phase_);
  return current;
}

double Oscillator::sine(double frequency) { return std::sin(2.0 * kPi * advance(frequency)); }

double Oscillator::triangle(double frequency) {
  const double p = advance(frequency);
  // Rises from -1 at phase 0 to +1 at 0.5 and falls back, e.g. phase 0.25 and phase 0.75 both give
  // 0.
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Oscillator::saw(double frequency) {
  // Phase step per sample, made positive by abs and capped at 0.5 so the correction zones before
  // and after the wrap never overlap.
  const double step = std::min(std::abs(frequency) / kRate, 0.5);
  const double p = advance(frequency);
  return 2.0 * p - 1.0 - polyBlep(p, step);
}

double Oscillator::pulse(double frequency, double duty) {
  const double step = std::min(std::abs(frequency) / kRate, 0.5);
  const double p = advance(frequency);
  // High while the phase is below duty, e.g. duty 0.25 gives +1 for a quarter of each period.
  double value = p < duty ? 1.0 : -1.0;
  value += polyBlep(p, step);
  // Shifting by 1 - duty moves the falling edge at phase `duty` onto the wrap at 0, where polyBlep
  // works. For example, duty 0.25 and p 0.25 give 1.0, which floors to 0. Subtracting that
  // correction smooths the downward step.
  double shifted = p + (1.0 - duty);
  shifted -= std::floor(shifted);
  value -= polyBlep(shifted, step);
  return value;
}

double attackDecay(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  // A linear ramp from 0 to 1 over `attack`, then e^-(t-attack)/decay, which is about 0.37 one
  // `decay` after the attack.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double adsr(double t, double length, double attack, double decay, double sustain, double release) {
  if (t < 0.0) return 0.0;
  // Level while the note is held: a linear rise, then an exponential approach from 1 toward
  // `sustain`. For example, with sustain 0.5, one `decay` past the attack the level is 0.5 + 0.5 ×
  // 0.37 ≈ 0.68.
  auto held = [&](double at) {
    if (at < attack) return at / attack;
    return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
  };
  if (t < length) return held(t);
  const double since = t - length;
  // Past `release` the level is 0. Before that, the fall starts from whatever `held` reached at
  // `length`, so a note cut short during its attack fades from that lower level. Halfway through
  // the release the shape is (e^-2 - e^-4)/(1 - e^-4), about 0.12.
  if (since >= release) return 0.0;
  // Exponential fall shaped to land exactly on zero at the end.
  const double shape = (std::exp(-4.0 * since / release) - std::exp(-4.0)) / (1.0 - std::exp(-4.0));
  return held(length) * shape;
}

StateVariableFilter::Output StateVariableFilter::process(double input, double cutoff, double q) {
  // Coefficients are refreshed when the cutoff moves more than 0.2% from the one last used, or
  // when q changes at all. The initial cutoff_ of -1 makes the test pass on the first call.
  // Smaller cutoff drifts reuse the old coefficients.
  if (std::abs(cutoff - cutoff_) > cutoff_ * 0.002 || q != q_) {
    cutoff_ = cutoff;
    q_ = q;
    // The cutoff is clamped to 10 Hz..19845 Hz (0.45 of the rate) before the tan prewarp, which
    // grows without bound toward half the rate. k = 1/q is the damping, so a larger q rings
    // longer.
    const double g = std::tan(kPi * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // One trapezoidal step: v1 is the band output and v2 the low output, and each integrator state
  // becomes 2v - state. The high output is what remains of the input after the damped band and the
  // low part are taken away.
  const double v3 = input - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, input - k_ * v1 - v2};
}

double OnePoleLowpass::process(double input, double cutoff) {
  if (cutoff != cutoff_) {
    cutoff_ = cutoff;
    // For example, a 1000 Hz cutoff gives a ≈ 0.133. The coefficient is recomputed only when the
    // cutoff differs exactly, and the initial -1 forces the first computation.
    a_ = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  }
  // Each call moves the state a fraction a of the way toward the input.
  state_ += a_ * (input - state_);
  return state_;
}

// Twelve notes per doubling: note 81 gives 880 Hz and note 60 about 261.6 Hz.
double noteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double peakOf(const std::vector<float>& samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
  return peak;
}

double rmsOf(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  // An empty block gives 0 rather than a division by zero.
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

double loudestWindowRms(const std::vector<float>& samples) {
  // 2205 samples. Windows start every 1102 samples, so neighbours overlap by half. An empty block
  // gives 0.
  const std::size_t window = static_cast<std::size_t>(kRate * 0.05);
  double loudest = 0.0;
  for (std::size_t start = 0; start < samples.size(); start += window / 2) {
    const std::size_t end = std::min(samples.size(), start + window);
    double sum = 0.0;
    for (std::size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
    // Short sounds are measured over a full window: silence after them counts.
    loudest = std::max(loudest, std::sqrt(sum / double(window)));
  }
  return loudest;
}

// The floor of 1e-9 makes silence -180 dB rather than minus infinity. An amplitude of 1.0 is 0 dB
// and 0.5 about -6.02 dB.
double decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

}  // namespace soundgen
