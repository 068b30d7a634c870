// SPDX-License-Identifier: MIT
// Small building blocks of every generated sound: a noise source,
// band-limited oscillators, envelopes and filters. Everything is plain
// arithmetic on doubles, so the same call always gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr double kPi = 3.14159265358979323846;

// A 32-bit xorshift generator: the only source of noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  // Uniform in [-1, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// A stable seed from a name and a number (FNV-1a).
std::uint32_t seedFrom(const std::string& name, std::uint32_t salt = 0);

// Phase in [0, 1); frequency in Hz per call to advance().
class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}
  double sine(double frequency);
  double triangle(double frequency);
  // Band-limited (PolyBLEP) sawtooth and pulse.
  double saw(double frequency);
  double pulse(double frequency, double duty);
  double phase() const { return phase_; }

 private:
  double advance(double frequency);
  double phase_;
};

// Linear attack, then an exponential fall with the given time constant.
double attackDecay(double t, double attack, double decay);
// Attack, decay to sustain, hold until `length`, then an exponential release
// that reaches silence at `length + release`.
double adsr(double t, double length, double attack, double decay, double sustain, double release);

// Topology-preserving state-variable filter: low-, band- and high-pass
// outputs of one stage, cutoff and resonance may change every sample.
class StateVariableFilter {
 public:
  struct Output {
    double low, band, high;
  };
  Output process(double input, double cutoff, double q);
  double lowpass(double input, double cutoff, double q = 0.707) {
    return process(input, cutoff, q).low;
  }
  double bandpass(double input, double cutoff, double q = 0.707) {
    return process(input, cutoff, q).band;
  }
  double highpass(double input, double cutoff, double q = 0.707) {
    return process(input, cutoff, q).high;
  }

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
  // Coefficients are recomputed only when the cutoff or resonance moves.
  double cutoff_ = -1.0, q_ = -1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 0.0;
};

class OnePoleLowpass {
 public:
  double process(double input, double cutoff);

 private:
  double state_ = 0.0;
  double cutoff_ = -1.0, a_ = 0.0;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(double midiNote);

// Peak and loudness figures of a block of samples.
double peakOf(const std::vector<float>& samples);
double rmsOf(const std::vector<float>& samples);
// The loudest RMS over 50 ms windows: how loud a short sound seems.
double loudestWindowRms(const std::vector<float>& samples);
double decibels(double amplitude);

}  // namespace soundgen
