// SPDX-License-Identifier: MIT
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "synth.h"

namespace soundgen {
namespace {

// The sample rate that render uses both to turn seconds into a sample count and to turn each
// sample index into the time passed to the sample function.
constexpr double kRate = 44100.0;
// Upper bound on any sample's magnitude after levelling in synthesizeEffect; the loudness gain is
// cut back whenever reaching the target would push the peak above it.
constexpr double kPeakCeiling = 0.89;

// Renders `seconds` of sound, one call of `sample(t)` per sample.
std::vector<float> render(double seconds, const std::function<double(double)>& sample) {
  // Truncates toward zero, so 0.05 s gives 2205 samples and 1.1 s gives 48510; effects mixed
  // sample by sample must be rendered with equal lengths to line up.
  const auto count = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(count);
  // The sample function is called exactly once per index in increasing time order, which is what
  // lets the stateful filters and oscillators captured in each mutable lambda advance one step per
  // sample.
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(sample(double(i) / kRate));
  return out;
}

// An exponential glide from `from` to `to` taking `time` seconds.
double glide(double t, double from, double to, double time) {
  // Interpolates in the ratio rather than linearly, so equal time steps give equal musical
  // intervals; glide(0.015, 1300, 700, 0.03) gives 1300·√(700/1300) ≈ 954. The clamp holds `from`
  // before zero and `to` after `time`, and both ends must be non-zero with the same sign for pow
  // to stay real.
  const double x = std::clamp(t / time, 0.0, 1.0);
  return from * std::pow(to / from, x);
}

// Short fades at both ends so that no effect starts or stops with a click.
void softenEdges(std::vector<float>& samples) {
  // The fade-in is 22 samples and the fade-out 441, each capped at a quarter of the buffer so
  // short buffers are not entirely faded; the first and the last sample both end up multiplied by
  // zero.
  const std::size_t fadeIn = std::min<std::size_t>(samples.size() / 4, 22);
  const std::size_t fadeOut = std::min<std::size_t>(samples.size() / 4, 441);
  for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= float(i) / float(fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i)
    samples[samples.size() - 1 - i] *= float(i) / float(fadeOut);
}

// --- the player ----------------------------------------------------------

std::vector<float> shot() {
  // The generators are copied into the lambda by [=] and changed there through mutable; each
  // effect therefore owns fresh state, and the fixed seed name makes every rebuild produce the
  // same noise.
  Noise noise(seedFrom("shot"));
  StateVariableFilter band;
  OnePoleLowpass dull;
  Oscillator blip;
  // A muffled puff with a faint falling blip: no hiss above 5 kHz, which
  // would grate when it repeats twenty times a second.
  return render(0.05, [=](double t) mutable {
    // A band-pass around 2.2 kHz with a very short envelope gives the puff; the outer one-pole
    // low-pass at 4.5 kHz removes what the band-pass lets through higher up.
    const double hiss = band.bandpass(noise.next(), 2200.0, 1.4) * attackDecay(t, 0.001, 0.007);
    const double tone = blip.sine(glide(t, 1300.0, 700.0, 0.03)) * attackDecay(t, 0.0015, 0.009);
    return dull.process(0.8 * hiss + 0.35 * tone, 4500.0);
  });
}

// A 40 ms tick: high-passed noise lasting a few milliseconds over a triangle falling from 1900 to
// 1100 Hz in 20 ms.
std::vector<float> shotHit() {
  Noise noise(seedFrom("shot hit"));
  StateVariableFilter high;
  Oscillator tick;
  return render(0.04, [=](double t) mutable {
    const double click = high.highpass(noise.next(), 3500.0) * attackDecay(t, 0.0005, 0.003);
    const double tone =
        tick.triangle(glide(t, 1900.0, 1100.0, 0.02)) * attackDecay(t, 0.001, 0.006);
    return 0.5 * click + 0.6 * tone;
  });
}

// Three layers in sequence: a pulse chirp from 1700 down to 180 Hz that fades linearly to silence
// at 0.24 s, a noise burst and low thump starting at 50 ms, and sparse crackle starting at 100 ms.
std::vector<float> playerCrash() {
  Noise noise(seedFrom("mycrash"));
  StateVariableFilter low, crackleFilter;
  OnePoleLowpass toneFilter;
  Oscillator chirp, thump;
  return render(1.1, [=](double t) mutable {
    // A falling chirp, then the burst.
    const double chirpTone =
        toneFilter.process(chirp.pulse(glide(t, 1700.0, 180.0, 0.22), 0.3), 5000.0) *
        (t < 0.24 ? 1.0 - t / 0.24 : 0.0);
    // Negative for the first 50 ms; the glides receive it clamped at zero, so cutoff and pitch
    // hold their starting values until the burst begins.
    const double burstTime = t - 0.05;
    const double burst =
        low.lowpass(noise.next(), glide(std::max(burstTime, 0.0), 9000.0, 250.0, 0.7), 0.9) *
        attackDecay(burstTime, 0.004, 0.28);
    const double boom = thump.sine(glide(std::max(burstTime, 0.0), 110.0, 32.0, 0.35)) *
                        attackDecay(burstTime, 0.003, 0.22);
    // A second draw from the same noise each sample, independent of the burst's draw; only values
    // whose magnitude exceeds 0.985 pass, so the band-pass is fed isolated impulses and rings as
    // crackle, scaled by 4 to be audible.
    const double grain = noise.next();
    const double crackle =
        crackleFilter.bandpass(std::abs(grain) > 0.985 ? grain : 0.0, 2500.0, 0.8) *
        attackDecay(burstTime - 0.05, 0.01, 0.3) * 4.0;
    return 0.35 * chirpTone + 0.9 * burst + 0.8 * boom + crackle;
  });
}

// --- enemies and explosions ----------------------------------------------

// One explosion: noise closing from bright to dull, a low thump and crackle.
struct Blast {
  // start is in seconds; size lengthens every decay and glide (size 1 gives a 0.31 s noise decay,
  // a 0.75 s cutoff glide and a 0.4 s thump glide); brightness is the starting cutoff in Hz,
  // closing to 200 Hz.
  double start, size, brightness;
};

// Each blast gets its own filter and thump oscillator while all share one noise source, drawing in
// a fixed order per sample: one value per blast, then the crackle grain, then the rumble value
// when rumble is positive. Changing the blast count or the rumble therefore changes every value
// drawn afterwards.
std::vector<float> explosion(const std::string& name, double seconds, std::vector<Blast> blasts,
                             double rumble) {
  Noise noise(seedFrom(name));
  std::vector<StateVariableFilter> filters(blasts.size());
  std::vector<Oscillator> thumps(blasts.size());
  StateVariableFilter rumbleFilter, crackleFilter;
  return render(seconds, [=](double t) mutable {
    double value = 0.0;
    for (std::size_t i = 0; i < blasts.size(); ++i) {
      const Blast& b = blasts[i];
      // Clamped so the glides hold their start values before the blast; the envelopes below
      // receive the unclamped time.
      const double local = std::max(t - b.start, 0.0);
      const double env = attackDecay(t - b.start, 0.003, 0.06 + 0.25 * b.size);
      const double cutoff = glide(local, b.brightness, 200.0, 0.15 + 0.6 * b.size);
      value += filters[i].lowpass(noise.next(), cutoff, 0.8) * env;
      value += 0.9 * thumps[i].sine(glide(local, 130.0, 35.0, 0.1 + 0.3 * b.size)) *
               attackDecay(t - b.start, 0.002, 0.05 + 0.2 * b.size);
    }
    const double grain = noise.next();
    // Crackle starts 20 ms in and its decay is lengthened by rumble, so big explosions crackle
    // longer than small ones.
    value += 3.0 * crackleFilter.bandpass(std::abs(grain) > 0.99 ? grain : 0.0, 3000.0, 0.7) *
             attackDecay(t - 0.02, 0.01, 0.08 + 0.25 * rumble);
    // With zero rumble the branch is skipped entirely, including its noise draw, so no extra value
    // is taken per sample.
    if (rumble > 0.0) {
      value += rumble * rumbleFilter.lowpass(noise.next(), 160.0, 1.2) * 3.0 *
               attackDecay(t, 0.05, 0.5 * rumble + 0.1);
    }
    return value;
  });
}

// A 0.2 s pop: low-passed noise whose cutoff closes from 7 kHz to 500 Hz, over a sine falling from
// 320 to 70 Hz.
std::vector<float> enemyCrash() {
  Noise noise(seedFrom("crash"));
  StateVariableFilter low;
  Oscillator pop;
  return render(0.2, [=](double t) mutable {
    const double hiss = low.lowpass(noise.next(), glide(t, 7000.0, 500.0, 0.12), 1.0) *
                        attackDecay(t, 0.001, 0.035);
    const double body = pop.sine(glide(t, 320.0, 70.0, 0.08)) * attackDecay(t, 0.001, 0.04);
    return 0.9 * hiss + 0.8 * body;
  });
}

// A saw falling from 620 to 140 Hz mixed with noise, under a low-pass closing from 3.5 kHz to 600
// Hz, so the shot darkens as it drops.
std::vector<float> bossShot() {
  Noise noise(seedFrom("boss shot"));
  StateVariableFilter low;
  Oscillator saw;
  return render(0.3, [=](double t) mutable {
    const double tone = saw.saw(glide(t, 620.0, 140.0, 0.2)) + 0.4 * noise.next();
    return low.lowpass(tone, glide(t, 3500.0, 600.0, 0.25), 1.5) * attackDecay(t, 0.003, 0.08);
  });
}

// The only effect without noise: a 25% pulse gliding from 1500 to 480 Hz, softened by a 4 kHz
// one-pole low-pass.
std::vector<float> enemyShoot() {
  OnePoleLowpass smooth;
  Oscillator square;
  return render(0.14, [=](double t) mutable {
    return smooth.process(square.pulse(glide(t, 1500.0, 480.0, 0.1), 0.25), 4000.0) *
           attackDecay(t, 0.002, 0.045);
  });
}

// --- items, gauges and chimes --------------------------------------------

// A sequence of bell-like notes: sine plus a quieter octave and twelfth.
struct Chime {
  // start in seconds from the effect's beginning, pitch as a MIDI note number, and the note's
  // decay time.
  double start, midiNote, decay;
};

// Every note gets its own three oscillators; a note is skipped entirely before its start, so its
// oscillators are first called at its onset. The twelfth fades within about 30 ms on top of the
// note's envelope, and the sparkle noise is still drawn each sample when sparkle is zero.
std::vector<float> chimes(double seconds, std::vector<Chime> notes, double sparkle) {
  std::vector<Oscillator> fundamentals(notes.size()), octaves(notes.size()), twelfths(notes.size());
  Noise noise(seedFrom("chime"));
  StateVariableFilter sparkleFilter;
  return render(seconds, [=](double t) mutable {
    double value = 0.0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const double f = noteFrequency(notes[i].midiNote);
      const double local = t - notes[i].start;
      if (local < 0.0) continue;
      const double env = attackDecay(local, 0.002, notes[i].decay);
      value += env * (fundamentals[i].sine(f) + 0.3 * octaves[i].sine(2.0 * f) +
                      0.12 * twelfths[i].sine(3.0 * f) * std::exp(-local / 0.03));
    }
    value +=
        sparkle * sparkleFilter.bandpass(noise.next(), 8000.0, 2.0) * attackDecay(t, 0.005, 0.12);
    return value;
  });
}

std::vector<float> powerItem() {
  std::vector<Chime> notes;
  const double arpeggio[] = {72, 76, 79, 84, 88};
  // Notes start 45 ms apart (0, 0.045, 0.09, 0.135, 0.18 s); only the fifth and highest rings
  // long, with a 0.18 s decay.
  for (int i = 0; i < 5; ++i) notes.push_back({0.045 * i, arpeggio[i], i == 4 ? 0.18 : 0.06});
  return chimes(0.5, notes, 0.25);
}

std::vector<float> extendItem() {
  // Four quick rising notes, then two notes an octave and a half apart struck together at 0.34 s
  // with longer decays.
  std::vector<Chime> notes = {{0.0, 79, 0.08},  {0.08, 84, 0.08}, {0.16, 88, 0.08},
                              {0.24, 91, 0.08}, {0.34, 96, 0.3},  {0.34, 84, 0.3}};
  return chimes(1.0, notes, 0.15);
}

std::vector<float> scoreItem() { return chimes(0.2, {{0.0, 95, 0.035}, {0.05, 100, 0.05}}, 0.0); }

std::vector<float> boostFull() { return chimes(0.35, {{0.0, 88, 0.06}, {0.08, 95, 0.11}}, 0.05); }

std::vector<float> activate() {
  Oscillator tone;
  OnePoleLowpass smooth;
  auto body = render(0.5, [=](double t) mutable {
    // Holds 440 Hz for 120 ms, then glides up an octave to 880 Hz over the next 60 ms.
    const double f = t < 0.12 ? 440.0 : glide(t - 0.12, 440.0, 880.0, 0.06);
    return smooth.process(tone.triangle(f), 3000.0) * adsr(t, 0.3, 0.005, 0.1, 0.5, 0.15);
  });
  const auto bell = chimes(0.5, {{0.18, 93, 0.12}}, 0.0);
  // Indexing bell by body's index needs both buffers the same length; both are rendered for 0.5 s
  // and so hold 22050 samples each.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] += 0.5f * bell[i];
  return body;
}

// --- the barrier, boost, bomb and laser ----------------------------------

std::vector<float> barrierStart() {
  Noise noise(seedFrom("barrier"));
  StateVariableFilter band;
  // The band-pass centre sweeps up from 400 Hz to 3.2 kHz over 250 ms, giving a rising whoosh
  // under the bell.
  auto whoosh = render(0.6, [=](double t) mutable {
    return band.bandpass(noise.next(), glide(t, 400.0, 3200.0, 0.25), 2.0) *
           adsr(t, 0.2, 0.12, 0.1, 0.6, 0.25) * 1.6;
  });
  const auto bell = chimes(0.6, {{0.1, 88, 0.22}, {0.1, 100, 0.1}}, 0.0);
  // Same rule as in activate: whoosh and bell are both 0.6 s long, so the indices match.
  for (std::size_t i = 0; i < whoosh.size(); ++i) whoosh[i] += 0.45f * bell[i];
  return whoosh;
}

std::vector<float> boostStart() {
  Noise noise(seedFrom("boost"));
  StateVariableFilter band;
  Oscillator rise;
  return render(0.45, [=](double t) mutable {
    // The noise band opens from 300 Hz to 5 kHz over 300 ms while a sine rises from 200 to 900 Hz,
    // both under one shared envelope.
    const double air = band.bandpass(noise.next(), glide(t, 300.0, 5000.0, 0.3), 1.5) * 1.8;
    const double tone = 0.3 * rise.sine(glide(t, 200.0, 900.0, 0.3));
    return (air + tone) * adsr(t, 0.25, 0.15, 0.1, 0.8, 0.18);
  });
}

std::vector<float> shotBomb() {
  Noise noise(seedFrom("shot bomb"));
  StateVariableFilter band;
  Oscillator thump;
  return render(0.45, [=](double t) mutable {
    // A sine thump from 150 down to 45 Hz with a band of noise closing from 2.5 kHz to 400 Hz over
    // it.
    const double boom = thump.sine(glide(t, 150.0, 45.0, 0.15)) * attackDecay(t, 0.002, 0.09);
    const double air = band.bandpass(noise.next(), glide(t, 2500.0, 400.0, 0.35), 1.2) *
                       attackDecay(t, 0.01, 0.12) * 1.5;
    return boom + air;
  });
}

std::vector<float> bomb() {
  // Two blasts 80 ms apart, the second smaller and darker, with full rumble.
  return explosion("bomb", 1.4, {{0.0, 1.0, 3000.0}, {0.08, 0.8, 1800.0}}, 1.0);
}

std::vector<float> laser(const std::string& name, double seconds, double base, double hold) {
  Noise noise(seedFrom(name));
  StateVariableFilter band;
  Oscillator a, b, shimmer;
  return render(seconds, [=](double t) mutable {
    // The pitch rises an octave in 120 ms; a second saw at 1.503 times it adds a slightly off
    // fifth.
    const double f = glide(t, base, base * 2.0, 0.12);
    const double buzz = a.saw(f) + b.saw(f * 1.503) + 0.2 * noise.next();
    const double shaped = band.bandpass(buzz, glide(t, 500.0, 2800.0, 0.15), 1.8);
    // A 31 Hz sine swings the amplitude between 0.65 and 1.35 to make the beam shimmer.
    const double ring = 1.0 + 0.35 * shimmer.sine(31.0);
    // The release is seconds − hold, so the sound ends with the buffer: 0.6 s with a 0.35 s hold
    // leaves 0.25 s, 1.1 s with 0.7 s leaves 0.4 s.
    return shaped * ring * adsr(t, hold, 0.008, 0.15, 0.55, seconds - hold);
  });
}

// --- the boss -------------------------------------------------------------

std::vector<float> robeSword() {
  Noise noise(seedFrom("sword"));
  StateVariableFilter band;
  std::vector<Oscillator> ring(3);
  const double partials[] = {2093.0, 3322.0, 4699.0};
  return render(0.45, [=](double t) mutable {
    const double centre =
        t < 0.12 ? glide(t, 700.0, 4200.0, 0.12) : glide(t - 0.12, 4200.0, 1500.0, 0.2);
    const double swish =
        band.bandpass(noise.next(), centre, 3.0) * adsr(t, 0.1, 0.09, 0.08, 0.4, 0.2) * 2.2;
    double metal = 0.0;
    // Three fixed sine partials weighted 1, 1/2 and 1/3; they enter through an envelope starting
    // at 0.1 s, near the top of the swing.
    for (int i = 0; i < 3; ++i) metal += ring[i].sine(partials[i]) / (1.0 + i);
    return swish + 0.35 * metal * attackDecay(t - 0.1, 0.002, 0.12);
  });
}

std::vector<float> robeShot() {
  Oscillator carrier, modulator;
  return render(0.32, [=](double t) mutable {
    const double f = glide(t, 990.0, 440.0, 0.2);
    // The modulation index starts at 3 and decays with an 80 ms time constant, so the tone begins
    // metallic and settles toward a plain sine.
    const double index = 3.0 * std::exp(-t / 0.08);
    const double mod = modulator.sine(f * 1.5) * index;
    // At the start the carrier frequency swings by up to 0.15·3 = 45% around f; the deviation
    // shrinks as the index decays.
    const double freq = f * (1.0 + 0.15 * mod);
    return carrier.sine(freq) * attackDecay(t, 0.003, 0.09);
  });
}

std::vector<float> robeLaser() {
  Noise noise(seedFrom("robe laser"));
  Oscillator charge, tremolo, beamA, beamB;
  StateVariableFilter low;
  return render(1.0, [=](double t) mutable {
    const double chargeTone = charge.sine(glide(t, 200.0, 950.0, 0.38)) *
                              (0.6 + 0.4 * tremolo.sine(18.0)) *
                              (t < 0.4 ? t / 0.4 : std::exp(-(t - 0.4) / 0.03));
    const double beamTime = t - 0.38;
    const double beamSound =
        low.lowpass(beamA.saw(150.0) + beamB.saw(151.7) + 0.5 * noise.next(), 1800.0, 1.4) *
        adsr(beamTime, 0.42, 0.01, 0.2, 0.6, 0.2);
    return 0.5 * chargeTone + 0.8 * beamSound;
  });
}

std::vector<float> robeOpenWing() {
  Noise noise(seedFrom("wing"));
  StateVariableFilter band;
  Oscillator flap;
  std::vector<Oscillator> chord(3);
  const double notes[] = {69.0, 73.0, 76.0};
  return render(0.9, [=](double t) mutable {
    // A 13 Hz amplitude flutter between 0 and 1 chops the noise into wing beats.
    const double flutter = 0.5 + 0.5 * flap.sine(13.0);
    const double wings = band.bandpass(noise.next(), glide(t, 900.0, 1800.0, 0.5), 1.2) * flutter *
                         1.6 * adsr(t, 0.45, 0.12, 0.2, 0.7, 0.4);
    double pad = 0.0;
    // Every chord note rises by 12 semitones per second, so over the 0.9 s the chord climbs 10.8
    // semitones together.
    for (int i = 0; i < 3; ++i) pad += chord[i].sine(noteFrequency(notes[i] + 12.0 * t));
    return wings + 0.18 * pad * adsr(t, 0.5, 0.25, 0.2, 0.8, 0.35);
  });
}

struct Recipe {
  const char* fileName;
  double loudnessDb;
  // A plain function pointer: only captureless lambdas convert to it, so the recipes with
  // arguments are written as lambdas that capture nothing.
  std::vector<float> (*synthesize)();
};

// Looked up by exact file name; should a name appear twice, the first entry is the one used.
const Recipe kRecipes[] = {
    {"activate.ogg", -16.0, activate},
    {"mycrash.ogg", -11.0, playerCrash},
    {"crash.ogg", -16.0, enemyCrash},
    {"crash_big.ogg", -13.0,
     [] {
       return explosion("crash_big", 0.8, {{0.0, 0.6, 5000.0}}, 0.3);
     }},
    {"crash_boss.ogg", -11.0,
     [] {
       return explosion("crash_boss", 1.8,
                        {{0.0, 0.7, 6000.0}, {0.16, 0.6, 4000.0}, {0.38, 1.0, 3000.0}}, 1.0);
     }},
    {"score_item.ogg", -18.0, scoreItem},
    {"power_item.ogg", -15.0, powerItem},
    {"extend_item.ogg", -14.0, extendItem},
    {"shot.ogg", -25.0, shot},
    // The two .wav effects always play at full volume, while the game plays
    // the .ogg effects and the music at 63 of 255 (12 dB down) by default:
    // they are made that much softer. The hit sounds with every shot that
    // lands, so it stays under a kill's crash as heard.
    {"tm2_shoot001.wav", -32.0, shotHit},
    {"shot_bomb.ogg", -14.0, shotBomb},
    {"laser.ogg", -17.0, [] { return laser("laser", 0.6, 220.0, 0.35); }},
    {"laser_bomb.ogg", -14.5, [] { return laser("laser_bomb", 1.1, 110.0, 0.7); }},
    {"bomb_start.ogg", -15.0, barrierStart},
    {"bomb.ogg", -11.0, bomb},
    {"boost_full.ogg", -16.0, boostFull},
    {"boost_start.ogg", -16.0, boostStart},
    {"tm2_shoot003.wav", -22.0, enemyShoot},
    {"boss_shot.ogg", -16.0, bossShot},
    {"robe_sword.ogg", -15.0, robeSword},
    {"robe_shot.ogg", -16.0, robeShot},
    {"robe_laser.ogg", -14.0, robeLaser},
    {"robe_openwing.ogg", -15.0, robeOpenWing},
};

// Linear search of the table; throws for any name without a recipe rather than returning a
// default.
const Recipe& recipeFor(const std::string& fileName) {
  for (const Recipe& recipe : kRecipes) {
    if (fileName == recipe.fileName) return recipe;
  }
  throw std::runtime_error("no sound recipe for " + fileName);
}

}  // namespace

double effectLoudnessTarget(const std::string& fileName) { return recipeFor(fileName).loudnessDb; }

// The edges are faded before measuring, so the fades count toward loudness. For a target of −16 dB
// the wanted level is 10^(−0.8) ≈ 0.158; with a loudest RMS of 0.05 that asks for a gain of 3.17,
// but a peak of 0.4 caps it at 0.89/0.4 ≈ 2.23, leaving that effect quieter than its target.
std::vector<float> synthesizeEffect(const std::string& fileName) {
  const Recipe& recipe = recipeFor(fileName);
  std::vector<float> samples = recipe.synthesize();
  softenEdges(samples);
  const double loudness = loudestWindowRms(samples);
  // The 1e-9 floors keep a silent buffer from dividing by zero; such a buffer stays silent
  // whatever gain results.
  double gain = std::pow(10.0, recipe.loudnessDb / 20.0) / std::max(loudness, 1e-9);
  gain = std::min(gain, kPeakCeiling / std::max(peakOf(samples), 1e-9));
  for (float& s : samples) s = static_cast<float>(s * gain);
  return samples;
}

}  // namespace soundgen
