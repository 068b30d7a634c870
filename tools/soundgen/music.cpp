// SPDX-License-Identifier: MIT
#include "music.h"

#include <algorithm>
#include <cmath>

#include "instruments.h"
#include "loudness.h"
#include "reverb.h"
#include "synth.h"

namespace soundgen {
namespace {

constexpr double kRate = 44100.0;
// The mix is levelled to its loudness, then everything above kKnee is
// rounded off smoothly towards kCeiling: sample by sample, so the loop stays
// exact, and with room left for the encoder.
constexpr double kKnee = 0.5;
constexpr double kCeiling = 0.75;
constexpr double kReverbLevel = 0.28;

// The tempo the piece is written at: the intro fills the time up to the
// loop point exactly.
double nominalSamplesPerBeat(const Composition& piece) {
  if (piece.introBeats > 0) return double(piece.loopMs) * kRate / 1000.0 / piece.introBeats;
  return 60.0 * kRate / piece.beatsPerMinute;
}

std::size_t bodySamplesOf(const Composition& piece) {
  return static_cast<std::size_t>(std::llround(piece.bodyBeats * nominalSamplesPerBeat(piece)));
}

// Notes are placed relative to the loop point on a grid that makes the body
// a whole number of samples, so that every note of the body's last bars
// lies exactly as far before the end as its copy in the intro lies before
// the loop point.
long long samplePosition(const Composition& piece, std::size_t loopSample, double beat) {
  const double perBeat = double(bodySamplesOf(piece)) / piece.bodyBeats;
  return static_cast<long long>(loopSample) +
         static_cast<long long>(std::floor((beat - piece.introBeats) * perBeat + 0.5));
}

double softLimit(double x) {
  const double size = std::abs(x);
  if (size <= kKnee) return x;
  const double rounded =
      kKnee + (kCeiling - kKnee) * std::tanh((size - kKnee) / (kCeiling - kKnee));
  return x < 0 ? -rounded : rounded;
}

// The gain that brings the file's part of the mix (the first `fileSamples`)
// to `lufs` after the peaks are rounded off. Rounding off takes a little
// loudness, so the gain is refined a few times.
double levellingGain(const std::vector<double>& left, const std::vector<double>& right,
                     std::size_t fileSamples, double lufs) {
  std::vector<float> l(fileSamples), r(fileSamples);
  double gain = 1.0;
  for (int pass = 0; pass < 4; ++pass) {
    for (std::size_t i = 0; i < fileSamples; ++i) {
      l[i] = static_cast<float>(softLimit(left[i] * gain));
      r[i] = static_cast<float>(softLimit(right[i] * gain));
    }
    gain *= std::pow(10.0, (lufs - integratedLoudness(l, r, int(kRate))) / 20.0);
  }
  return gain;
}

}  // namespace

MusicPlan planOf(const Composition& piece) {
  const std::size_t loopSample = static_cast<std::size_t>(piece.loopMs) * 44100 / 1000;
  return {piece.fileName, piece.loopMs, loopSample, loopSample + bodySamplesOf(piece)};
}

std::vector<MusicPlan> musicPlans() {
  std::vector<MusicPlan> plans;
  for (const Composition& piece : composeAll()) plans.push_back(planOf(piece));
  return plans;
}

StereoSamples renderMusic(const Composition& piece, std::size_t continuation) {
  const MusicPlan plan = planOf(piece);
  const double perBeat = double(bodySamplesOf(piece)) / piece.bodyBeats;

  // Without an intro the body is also played once before the start, so the
  // file opens with the tails the body's end leaves when it loops.
  std::vector<NoteEvent> events = piece.score.events();
  for (const NoteEvent& bodyEvent : piece.score.events()) {
    if (bodyEvent.beat < piece.introBeats) continue;
    NoteEvent event = bodyEvent;
    if (piece.introBeats == 0) {
      event.beat -= piece.bodyBeats;
      events.push_back(event);
    }
    if (continuation > 0) {
      event.beat = bodyEvent.beat + piece.bodyBeats;
      events.push_back(event);
    }
  }
  const std::size_t preroll = piece.introBeats == 0 ? bodySamplesOf(piece) : 0;
  const std::size_t rendered = plan.totalSamples + continuation;
  const std::size_t length = preroll + rendered + static_cast<std::size_t>(3 * kRate);

  std::vector<double> dryLeft(length), dryRight(length), send(length);
  for (const NoteEvent& event : events) {
    const long long start =
        static_cast<long long>(preroll) + samplePosition(piece, plan.loopSample, event.beat);
    const std::vector<float> voice = renderVoice(
        event.instrument, event.midiNote, event.lengthBeats * perBeat / kRate, event.velocity);
    const double angle = (event.pan + 1.0) * kPi / 4.0;
    const double left = std::cos(angle), right = std::sin(angle);
    const double toReverb = reverbSend(event.instrument);
    // A note written at the very start may land a sample before it.
    for (long long i = std::max(0LL, -start); i < static_cast<long long>(voice.size()); ++i) {
      const auto at = static_cast<std::size_t>(start + i);
      if (at >= length) break;
      const double sample = voice[static_cast<std::size_t>(i)];
      dryLeft[at] += sample * left;
      dryRight[at] += sample * right;
      send[at] += sample * toReverb;
    }
  }

  Reverb reverbLeft(0), reverbRight(23);
  StereoSamples out;
  out.left.resize(rendered);
  out.right.resize(rendered);
  std::vector<double> left(rendered), right(rendered);
  for (std::size_t i = 0; i < preroll + rendered; ++i) {
    const double wetLeft = reverbLeft.process(send[i]) * kReverbLevel;
    const double wetRight = reverbRight.process(send[i]) * kReverbLevel;
    if (i < preroll) continue;
    const std::size_t at = i - preroll;
    left[at] = dryLeft[i] + wetLeft;
    right[at] = dryRight[i] + wetRight;
  }
  const double gain = levellingGain(left, right, plan.totalSamples, piece.loudness);
  for (std::size_t i = 0; i < rendered; ++i) {
    out.left[i] = static_cast<float>(softLimit(left[i] * gain));
    out.right[i] = static_cast<float>(softLimit(right[i] * gain));
  }
  return out;
}

}  // namespace soundgen
