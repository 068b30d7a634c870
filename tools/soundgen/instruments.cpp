// SPDX-License-Identifier: MIT
#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace soundgen {
namespace {

// The sample rate renderFor uses for both the sample count and the time of each sample.
constexpr double kRate = 44100.0;

template <typename Sample>
std::vector<float> renderFor(double seconds, Sample sample) {
  // At least 1 ms (44 samples) is rendered, so zero or negative lengths still give a short buffer.
  const auto count = static_cast<std::size_t>(std::max(seconds, 0.001) * kRate);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(sample(double(i) / kRate));
  return out;
}

// Rises to 1 over `attack`, holds until `length`, falls to 0 over `release`.
double gate(double t, double length, double attack, double release) {
  // A linear attack, a hold up to `length`, then a quadratic release; with a 0.25 s release, 0.125
  // s past `length` gives (1 − 0.5)² = 0.25.
  if (t < attack) return t / attack;
  if (t < length) return 1.0;
  const double since = (t - length) / release;
  return since >= 1.0 ? 0.0 : (1.0 - since) * (1.0 - since);
}

double glideTo(double t, double from, double to, double time) {
  return from * std::pow(to / from, std::clamp(t / time, 0.0, 1.0));
}

// Struck metal: a few decaying partials, higher notes dying sooner.
std::vector<float> struck(double f, double length, double velocity, const double (&ratios)[4],
                          const double (&amps)[4], double baseDecay, double release) {
  // Higher notes die sooner: an octave above 523.25 Hz the decay is divided by √2, so the music
  // box's 1.1 s becomes about 0.78 s.
  const double decay = baseDecay * std::sqrt(523.25 / f);
  std::vector<Oscillator> partials(4);
  double level[4], fall[4];
  for (int p = 0; p < 4; ++p) {
    // Partials above 18 kHz are dropped; at 1046.5 Hz the 17.55 ratio would reach 18366 Hz and is
    // skipped.
    level[p] = f * ratios[p] > 18000.0 ? 0.0 : amps[p];
    // A per-sample multiplier giving partial p a time constant of decay/(1 + 1.6p), so each higher
    // partial fades faster.
    fall[p] = std::exp(-1.0 / (kRate * decay / (1.0 + 1.6 * p)));
  }
  return renderFor(length + release, [&](double t) {
    double value = 0.0;
    for (int p = 0; p < 4; ++p) {
      if (level[p] == 0.0) continue;
      value += level[p] * partials[p].sine(f * ratios[p]);
      // level is updated in place, so this render works only once per call of struck; the lambda
      // is captured by reference and runs at once inside renderFor.
      level[p] *= fall[p];
    }
    return velocity * value * gate(t, length, 0.0015, release);
  });
}

std::vector<float> musicBox(double f, double length, double velocity) {
  // A comb tooth rings at its fundamental with the bending modes of a
  // clamped bar above it (6.27 and 17.55 times), tuned with a faint octave.
  static const double ratios[4] = {1.0, 2.0, 6.27, 17.55};
  static const double amps[4] = {1.0, 0.12, 0.16, 0.05};
  return struck(f, length, velocity, ratios, amps, 1.1, 0.25);
}

std::vector<float> celesta(double f, double length, double velocity) {
  static const double ratios[4] = {1.0, 3.0, 4.0, 8.0};
  static const double amps[4] = {1.0, 0.12, 0.18, 0.04};
  return struck(f, length, velocity, ratios, amps, 0.7, 0.2);
}

// Karplus-Strong plucked string with a fractional delay.
std::vector<float> pluck(double f, double length, double velocity, double brightness) {
  // At 440 Hz the period is 100.23 samples: the line holds 102, and frac 0.23 blends neighbouring
  // samples to tune between whole-sample delays.
  const double period = kRate / f;
  const auto size = static_cast<std::size_t>(period) + 2;
  std::vector<double> line(size);
  Noise noise(seedFrom("pluck", static_cast<std::uint32_t>(f * 100.0)));
  OnePoleLowpass excite;
  // The line is filled with low-passed noise as the pluck; more brightness opens the filter from
  // 1.5 kHz toward 7.5 kHz.
  for (double& s : line) s = excite.process(noise.next(), 1500.0 + 6000.0 * brightness);
  std::size_t write = 0;
  const double frac = period - std::floor(period);
  // Applied to the sum of two samples, so the loop gain is twice this: with brightness 0.6 it is
  // about 0.9986 per pass, a slow decay.
  const double damping = 0.4985 + 0.0013 * brightness;
  double previous = 0.0;
  const double release = 0.12;
  return renderFor(length + release, [&](double t) {
    // Read `period` samples behind the write position.
    const double readPos = double(write) + double(size) - period;
    const std::size_t i0 = static_cast<std::size_t>(readPos) % size;
    const std::size_t i1 = (i0 + 1) % size;
    const double delayed = line[i0] * (1.0 - frac) + line[i1] * frac;
    // Averaging the current and previous delayed samples is the string's loss filter, darkening
    // the tone on each pass round the loop.
    const double next = damping * (delayed + previous);
    previous = delayed;
    line[write] = next;
    write = (write + 1) % size;
    return velocity * delayed * gate(t, length, 0.001, release);
  });
}

std::vector<float> lead(double f, double length, double velocity) {
  Oscillator pulse, saw, vibrato;
  StateVariableFilter filter;
  const double release = 0.08;
  return renderFor(length + release, [&](double t) {
    // The vibrato fades in from none at 0.12 s to its full 1.2% pitch depth at 0.32 s.
    const double depth = std::clamp((t - 0.12) / 0.2, 0.0, 1.0) * 0.012;
    const double freq = f * (1.0 + depth * vibrato.sine(5.6));
    const double raw = 0.7 * pulse.pulse(freq, 0.3) + 0.3 * saw.saw(freq * 1.003);
    // The cutoff starts at 5.3 kHz and settles to 1.8 kHz with a 0.12 s time constant, giving each
    // note a bright attack.
    const double cutoff = 1800.0 + 3500.0 * std::exp(-t / 0.12);
    return velocity * filter.lowpass(raw, cutoff, 1.1) * adsr(t, length, 0.006, 0.2, 0.65, release);
  });
}

std::vector<float> flute(double f, double length, double velocity) {
  Oscillator tone, octave, vibrato;
  // The noise seed depends on the whole-number frequency, so notes of one pitch share the same
  // breath noise.
  Noise noise(seedFrom("flute", static_cast<std::uint32_t>(f)));
  StateVariableFilter breath;
  const double release = 0.18;
  return renderFor(length + release, [&](double t) {
    const double depth = std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * 0.008;
    const double freq = f * (1.0 + depth * vibrato.sine(5.0));
    const double body = tone.sine(freq) + 0.18 * octave.triangle(2.0 * freq);
    // The breath noise is centred an octave above the note.
    const double air = breath.bandpass(noise.next(), 2.0 * freq, 2.0) * 0.25;
    return velocity * (body + air) * adsr(t, length, 0.05, 0.3, 0.8, release);
  });
}

std::vector<float> bass(double f, double length, double velocity) {
  Oscillator saw, square;
  StateVariableFilter filter;
  const double release = 0.05;
  return renderFor(length + release, [&](double t) {
    const double raw = 0.6 * saw.saw(f) + 0.4 * square.pulse(f * 0.5, 0.5);
    // The cutoff falls from 2050 Hz to 350 Hz with an 80 ms time constant, a plucked-bass attack.
    const double cutoff = 350.0 + 1700.0 * std::exp(-t / 0.08);
    return velocity * filter.lowpass(raw, cutoff, 1.3) *
           adsr(t, length, 0.003, 0.15, 0.75, release);
  });
}

std::vector<float> softBass(double f, double length, double velocity) {
  Oscillator tri, sine;
  OnePoleLowpass smooth;
  const double release = 0.15;
  return renderFor(length + release, [&](double t) {
    const double raw = 0.6 * tri.triangle(f) + 0.6 * sine.sine(f);
    return velocity * smooth.process(raw, 900.0) * adsr(t, length, 0.01, 0.6, 0.6, release);
  });
}

// Detuned saws under a low-pass filter: pads and strings.
std::vector<float> ensemble(double f, double length, double velocity, int voices,
                            double detuneCents, double cutoff, double attack, double release) {
  std::vector<Oscillator> saws;
  std::vector<double> frequencies;
  for (int v = 0; v < voices; ++v) {
    // Each saw is constructed with a different value, v/voices (0, 1/3, 2/3 for three voices).
    saws.emplace_back(double(v) / voices);
    // Detuning spreads evenly from −detuneCents to +detuneCents: three voices at 9 cents give −9,
    // 0, +9, four at 12 give −12, −4, +4, +12. The max avoids a division by zero for one voice,
    // which then sits at −detuneCents.
    const double cents = detuneCents * (2.0 * v / std::max(voices - 1, 1) - 1.0);
    frequencies.push_back(f * std::pow(2.0, cents / 1200.0));
  }
  StateVariableFilter filter;
  return renderFor(length + release, [&](double t) {
    double raw = 0.0;
    for (int v = 0; v < voices; ++v) raw += saws[std::size_t(v)].saw(frequencies[std::size_t(v)]);
    // Dividing by the voice count keeps the level independent of how many saws there are.
    return velocity * filter.lowpass(raw / voices, cutoff, 0.8) *
           adsr(t, length, attack, 1.0, 0.85, release);
  });
}

std::vector<float> kick(double velocity) {
  Oscillator body;
  return renderFor(0.3, [&](double t) {
    // The pitch drops from 160 to 45 Hz in 70 ms; a 2 ms linear click adds the beater's attack.
    const double f = glideTo(t, 160.0, 45.0, 0.07);
    const double click = t < 0.002 ? 1.0 - t / 0.002 : 0.0;
    return velocity *
           (body.sine(f) * attackDecay(t, 0.001, 0.11) * gate(t, 0.22, 0.001, 0.08) + 0.3 * click);
  });
}

std::vector<float> noiseHit(const char* name, double seconds, double velocity, double low,
                            double high, double decay, double tone, double toneDecay) {
  // The seed includes the velocity, so equal velocities give identical hits and different
  // velocities vary the noise.
  Noise noise(seedFrom(name, static_cast<std::uint32_t>(velocity * 1000.0)));
  StateVariableFilter highpass, lowpass;
  Oscillator body;
  return renderFor(seconds, [&](double t) {
    const double n = lowpass.lowpass(highpass.highpass(noise.next(), low), high);
    const double env =
        attackDecay(t, 0.0008, decay) * gate(t, seconds * 0.7, 0.0008, seconds * 0.3);
    // A tone of zero turns the ring off; only the snare gets one here.
    const double ring = tone > 0.0 ? 0.5 * body.sine(tone) * attackDecay(t, 0.001, toneDecay) : 0.0;
    return velocity * (n * env + ring * gate(t, seconds * 0.7, 0.0008, seconds * 0.3));
  });
}

std::vector<float> clap(double velocity) {
  Noise noise(seedFrom("clap"));
  StateVariableFilter band;
  return renderFor(0.25, [&](double t) {
    double env = attackDecay(t - 0.02, 0.001, 0.06);
    // The envelope is the loudest of two short bursts at 0 and 10 ms and a longer tail from 20 ms,
    // giving the smeared attack of several hands.
    for (double burst : {0.0, 0.01}) env = std::max(env, attackDecay(t - burst, 0.0008, 0.006));
    return velocity * 2.0 * band.bandpass(noise.next(), 1300.0, 1.3) * env *
           gate(t, 0.18, 0.0005, 0.07);
  });
}

std::vector<float> woodblock(double f, double velocity, double decay) {
  Oscillator a, b;
  // The buffer is six decays long and the gate, holding four decays and releasing over two,
  // reaches zero exactly at its end; 2.71 is an inharmonic overtone ratio.
  return renderFor(decay * 6.0, [&](double t) {
    return velocity * (a.sine(f) + 0.4 * b.sine(f * 2.71)) * attackDecay(t, 0.0005, decay) *
           gate(t, decay * 4.0, 0.0005, decay * 2.0);
  });
}

std::vector<float> tom(double f, double velocity) {
  Oscillator body;
  Noise noise(seedFrom("tom"));
  return renderFor(0.35, [&](double t) {
    // The pitch falls from 1.6 times f to f within 50 ms.
    const double pitch = glideTo(t, f * 1.6, f, 0.05);
    return velocity * (body.sine(pitch) + 0.15 * noise.next()) * attackDecay(t, 0.001, 0.12) *
           gate(t, 0.25, 0.001, 0.1);
  });
}

}  // namespace

std::vector<float> renderVoice(Instrument instrument, double midiNote, double lengthSeconds,
                               double velocity) {
  // Kick, Snare, the hats, Clap, Tick, Tock and Cymbal ignore this pitch; the velocity multipliers
  // in the cases below balance the instruments' levels against one another.
  const double f = noteFrequency(midiNote);
  switch (instrument) {
    case Instrument::MusicBox:
      return musicBox(f, lengthSeconds, velocity);
    case Instrument::Celesta:
      return celesta(f, lengthSeconds, 2.0 * velocity);
    case Instrument::Pluck:
      return pluck(f, lengthSeconds, 2.2 * velocity, 0.6);
    case Instrument::Lead:
      return lead(f, lengthSeconds, velocity);
    case Instrument::Flute:
      return flute(f, lengthSeconds, velocity);
    case Instrument::Bass:
      return bass(f, lengthSeconds, velocity);
    case Instrument::SoftBass:
      return softBass(f, lengthSeconds, velocity);
    case Instrument::Pad:
      return ensemble(f, lengthSeconds, velocity, 3, 9.0, 1400.0, 0.25, 0.4);
    case Instrument::Strings:
      return ensemble(f, lengthSeconds, velocity, 4, 12.0, 2600.0, 0.06, 0.15);
    case Instrument::Kick:
      return kick(velocity);
    case Instrument::Snare:
      return noiseHit("snare", 0.22, 2.0 * velocity, 900.0, 9000.0, 0.06, 185.0, 0.035);
    case Instrument::ClosedHat:
      return noiseHit("hat", 0.06, 2.0 * velocity, 7000.0, 16000.0, 0.015, 0.0, 0.0);
    case Instrument::OpenHat:
      return noiseHit("open hat", 0.3, 2.0 * velocity, 6500.0, 15000.0, 0.09, 0.0, 0.0);
    case Instrument::Clap:
      return clap(velocity);
    case Instrument::Tick:
      return woodblock(2400.0, 2.2 * velocity, 0.006);
    case Instrument::Tock:
      return woodblock(1500.0, 2.2 * velocity, 0.009);
    case Instrument::Woodblock:
      return woodblock(f, velocity, 0.025);
    case Instrument::Tom:
      return tom(f, velocity);
    case Instrument::Cymbal:
      return noiseHit("cymbal", 1.4, velocity, 5000.0, 14000.0, 0.45, 0.0, 0.0);
  }
  // Reached only for a value outside the listed cases, giving an empty buffer.
  return {};
}

double reverbSend(Instrument instrument) {
  switch (instrument) {
    case Instrument::MusicBox:
      return 0.35;
    case Instrument::Celesta:
      return 0.35;
    case Instrument::Flute:
      return 0.35;
    case Instrument::Pad:
      return 0.4;
    case Instrument::Strings:
      return 0.3;
    case Instrument::Lead:
      return 0.2;
    case Instrument::Pluck:
      return 0.2;
    case Instrument::Snare:
      return 0.15;
    case Instrument::Clap:
      return 0.2;
    case Instrument::Tick:
    case Instrument::Tock:
      return 0.25;
    // Every instrument not listed above, the basses and most drums among them, gets a small send.
    default:
      return 0.05;
  }
}

}  // namespace soundgen
