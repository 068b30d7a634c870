// SPDX-License-Identifier: MIT
// The four pieces: the title's clockwork waltz, the stage's playful march,
// the boss's driving minor theme and the ending's lullaby.
#include <string>
#include <vector>

#include "music.h"

namespace soundgen {
namespace {

using Chords = std::vector<std::string>;

// The chord's tones from `baseOctave` upwards, `count` of them, cycling
// through the chord into higher octaves.
std::vector<int> voicing(const std::string& chord, int baseOctave, int count) {
  const std::vector<int> classes = chordPitchClasses(chord);
  std::vector<int> notes;
  int previous = -1;
  for (int i = 0; i < count; ++i) {
    int note = 12 * (baseOctave + 1) + classes[std::size_t(i) % classes.size()];
    while (note <= previous) note += 12;
    notes.push_back(note);
    previous = note;
  }
  return notes;
}

// Broken chords: for each chord, the tones picked by `order` (indexes into
// the voicing), one per step.
void arpeggio(Score& score, Instrument instrument, double startBeat, const Chords& chords,
              double beatsPerChord, double stepBeats, const std::vector<int>& order, int octave,
              double velocity, double pan, double noteBeats = 0) {
  double beat = startBeat;
  for (const std::string& chord : chords) {
    const std::vector<int> tones = voicing(chord, octave, 6);
    const int steps = static_cast<int>(beatsPerChord / stepBeats + 0.5);
    for (int s = 0; s < steps; ++s) {
      const int tone = tones[std::size_t(order[std::size_t(s) % order.size()])];
      const double accent = s == 0 ? 1.0 : 0.8;
      score.add({beat + s * stepBeats, noteBeats > 0 ? noteBeats : stepBeats, double(tone),
                 velocity * accent, pan, instrument});
    }
    beat += beatsPerChord;
  }
}

// The chord's root in `octave`, struck at each offset of `rhythm` (beats
// within the chord), an octave up where `octaveUp` says so.
void bassLine(Score& score, Instrument instrument, double startBeat, const Chords& chords,
              double beatsPerChord, const std::vector<double>& rhythm,
              const std::vector<int>& octaveUp, double noteBeats, int octave, double velocity) {
  double beat = startBeat;
  for (const std::string& chord : chords) {
    const int root = 12 * (octave + 1) + chordPitchClasses(chord)[0];
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
      const int up = octaveUp.empty() ? 0 : octaveUp[i % octaveUp.size()];
      score.add({beat + rhythm[i], noteBeats, double(root + 12 * up), velocity, 0.0, instrument});
    }
    beat += beatsPerChord;
  }
}

// Sustained chords, released a little before the next one.
void padChords(Score& score, Instrument instrument, double startBeat, const Chords& chords,
               double beatsPerChord, int octave, double velocity, double pan = 0.0) {
  double beat = startBeat;
  for (const std::string& chord : chords) {
    for (int note : voicing(chord, octave, 3)) {
      score.add({beat, beatsPerChord * 0.9, double(note), velocity, pan, instrument});
    }
    beat += beatsPerChord;
  }
}

// A clock's pendulum: tick on even beats (left), tock on odd ones (right).
void clockwork(Score& score, double startBeat, int beats, double velocity) {
  for (int beat = 0; beat < beats; ++beat) {
    const bool tick = beat % 2 == 0;
    score.hits(tick ? Instrument::Tick : Instrument::Tock, startBeat + beat, 1, "x",
               tick ? velocity : velocity * 0.85, tick ? -0.4 : 0.4);
  }
}

// "Clock": a music-box waltz in D minor over a ticking clock, 3/4.
Composition clock() {
  Composition piece;
  piece.fileName = "CLOCK.mp3";
  piece.loopMs = 20000;
  piece.introBeats = 36;  // twelve bars of 3/4 at 108 beats a minute
  piece.bodyBeats = 48;   // sixteen bars
  Score& s = piece.score;
  const double body = piece.introBeats;
  const double end = body + piece.bodyBeats;

  const Chords bodyChords = {"Dm", "Dm", "Gm", "A7", "Dm", "Bb", "Gm", "A",
                             "F",  "C",  "Dm", "Am", "Bb", "Gm", "A",  "A7"};
  s.line(Instrument::MusicBox, body, 0.5,
         "a5 - f5 - d5 - | e5 f5 g5 - a5 - | bb5 - a5 - g5 - | e5 - - - c#5 - |"
         "d5 - f5 - a5 - | d6 - c6 - bb5 - | g5 - bb5 - a5 g5 | a5 - - - - - |"
         "c6 - a5 - f5 - | g5 - e5 - c5 - | f5 - a5 - d6 - | c6 - a5 - e5 - |"
         "d6 - bb5 - f5 - | g5 a5 bb5 - d6 - | c#6 - a5 - e5 - | g5 - e5 - c#5 - |",
         0.55, 0.15);
  // Oom-pah-pah: the root low, the chord twice above it.
  bassLine(s, Instrument::MusicBox, body, bodyChords, 3, {0}, {}, 1, 3, 0.5);
  for (int bar = 0; bar < 16; ++bar) {
    const std::vector<int> tones = voicing(bodyChords[std::size_t(bar)], 4, 3);
    for (double beat : {1.0, 2.0}) {
      for (std::size_t t = 1; t < 3; ++t) {
        s.add({body + bar * 3 + beat, 0.9, double(tones[t]), 0.22, -0.3, Instrument::MusicBox});
      }
    }
  }
  padChords(s, Instrument::Pad, body + 24, {"F", "C", "Dm", "Am", "Bb", "Gm"}, 3, 3, 0.1);
  bassLine(s, Instrument::SoftBass, body, bodyChords, 3, {0}, {}, 2.5, 2, 0.35);
  // The clock's pendulum: tick and tock on alternate beats, across the
  // bar lines of the waltz.
  clockwork(s, body, 48, 0.45);

  // Intro: the clock alone, then the box winding up, then the last two bars
  // of the body so the intro meets the loop point exactly as the body does.
  clockwork(s, 0, 30, 0.45);
  s.add({0, 5.5, 62, 0.5, 0, Instrument::Celesta});
  s.add({0, 5.5, 50, 0.3, 0, Instrument::SoftBass});
  arpeggio(s, Instrument::MusicBox, 6, {"Dm", "Gm", "Bb", "A"}, 3, 0.5, {0, 1, 2, 3, 2, 1}, 4, 0.35,
           -0.2);
  s.line(Instrument::MusicBox, 18, 0.5,
         "d6 - a5 - f5 - | e5 - a5 - c#6 - | d6 - f6 - e6 d6 | c#6 - - - a5 - |", 0.5, 0.15);
  bassLine(s, Instrument::MusicBox, 18, {"Dm", "A", "Dm", "A"}, 3, {0}, {}, 1, 3, 0.45);
  bassLine(s, Instrument::SoftBass, 6, {"Dm", "Gm", "Bb", "A", "Dm", "A", "Dm", "A"}, 3, {0}, {},
           2.5, 2, 0.3);
  s.repeat(end - 6, end, body - 6);
  return piece;
}

// "demo01": the stage, a bouncy march in E minor, 4/4.
Composition stage() {
  Composition piece;
  piece.fileName = "demo01.mp3";
  piece.loopMs = 21102;
  piece.introBeats = 48;  // twelve bars at about 136 beats a minute
  piece.bodyBeats = 64;   // sixteen bars
  Score& s = piece.score;
  const double body = piece.introBeats;
  const double end = body + piece.bodyBeats;

  const Chords bodyChords = {"Em", "C", "G", "D",  "Em", "C",  "Am", "B",
                             "C",  "D", "G", "Em", "Am", "B7", "C",  "D"};
  s.line(
      Instrument::Lead, body, 0.5,
      "e5 - g5 - b5 - a5 g5 | e5 - - - c5 - e5 - | d5 - g5 - b5 - d6 - | c6 b5 a5 - f#5 - d5 - |"
      "e5 - g5 - b5 - e6 - | d6 - c6 - b5 - g5 - | a5 - c6 - e6 - d6 c6 | b5 - - - d#5 - f#5 - |"
      "g5 - e5 - g5 - c6 - | a5 - f#5 - a5 - d6 - | b5 - d6 - g6 - f#6 e6 | d6 - b5 - g5 - e5 - |"
      "c6 - a5 - e5 - a5 - | b5 - f#5 - d#5 - f#5 - | g5 - e5 - c6 - b5 - | a5 - f#5 - d5 - . . |",
      0.42, 0.1);
  // A celesta doubles the second half an octave up.
  s.line(
      Instrument::Celesta, body + 32, 0.5,
      "g6 - e6 - g6 - c7 - | a6 - f#6 - a6 - d7 - | b6 - d7 - g7 - f#7 e7 | d7 - b6 - g6 - e6 - |",
      0.16, -0.4);
  bassLine(s, Instrument::Bass, body, bodyChords, 4, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, {0, 1}, 0.45,
           2, 0.45);
  arpeggio(s, Instrument::Pluck, body, bodyChords, 4, 0.25, {0, 1, 2, 3, 4, 3, 2, 1}, 4, 0.22,
           -0.45);
  padChords(s, Instrument::Pad, body, bodyChords, 4, 4, 0.12, 0.3);
  for (int bar = 0; bar < 16; ++bar) {
    const double at = body + bar * 4;
    s.hits(Instrument::Kick, at, 0.5, "X...x.x.", 0.9);
    // The second half drives harder: sixteenth hats and a clap on the snare.
    const bool second = bar >= 8;
    if (second) {
      s.hits(Instrument::ClosedHat, at, 0.25, "xoooxoooxoooxooo", 0.26, 0.3);
      s.hits(Instrument::Clap, at, 0.5, "..x...x.", 0.3, 0.15);
    } else {
      s.hits(Instrument::ClosedHat, at, 0.5, "xoxoxoxo", 0.28, 0.3);
    }
    if (bar == 15) {
      s.hits(Instrument::Snare, at, 0.25, "....X.......xxxX", 0.55, -0.1);
      s.hits(Instrument::Tom, at + 3, 0.25, "..xx", 0.5, 0.2, 45);
    } else {
      s.hits(Instrument::Snare, at, 0.5, "..X...X.", 0.55, -0.1);
    }
    if (bar % 4 == 3 && bar != 15) s.hits(Instrument::OpenHat, at + 3.5, 0.5, "x", 0.25, 0.3);
  }

  // Intro: a wind-up toy (pluck and woodblock), then drums and bass join.
  const Chords introChords = {"Em", "C", "G", "D", "Em", "C", "G", "D", "Am", "B"};
  arpeggio(s, Instrument::Pluck, 0, introChords, 4, 0.25, {0, 1, 2, 3, 4, 3, 2, 1}, 4, 0.25, -0.45);
  for (int bar = 0; bar < 10; ++bar) {
    const double at = bar * 4;
    s.hits(Instrument::Woodblock, at, 0.5, bar < 4 ? "x.o.x.o." : "x.o.x.oo", 0.35, 0.4, 84);
    if (bar >= 2) s.hits(Instrument::Kick, at, 0.5, bar < 4 ? "X...X..." : "X...x.x.", 0.85);
    if (bar >= 4) {
      s.hits(Instrument::ClosedHat, at, 0.5, "xoxoxoxo", 0.25, 0.3);
      s.hits(Instrument::Snare, at, 0.5, bar < 9 ? "..X...X." : "..X.xxXX", 0.5, -0.1);
    }
  }
  bassLine(s, Instrument::Bass, 16, {"Em", "C", "G", "D", "Am", "B"}, 4, {0, 1.5, 2, 3, 3.5},
           {0, 0, 1}, 0.4, 2, 0.42);
  padChords(s, Instrument::Pad, 16, {"Em", "C", "G", "D", "Am", "B"}, 4, 4, 0.12, 0.3);
  s.line(Instrument::Lead, 32, 0.5, "e6 - - - c6 - a5 - | b5 - - - a5 - f#5 - |", 0.3, 0.1);
  s.line(Instrument::Lead, 32, 0.5, "c5 - - - a4 - e4 - | d#5 - - - c#5 - b4 - |", 0.2, -0.1);
  s.repeat(end - 8, end, body - 8);
  return piece;
}

// "boss_bgm": a tense, driving theme in D minor, looping from its start.
// Levelled to the same loudness as the other pieces, it is made stronger by
// its arrangement: a sixteenth-note ostinato under everything, string stabs
// throughout, a climbing last phrase with the bass in sixteenths, the lead
// doubled an octave down and a crash on every bar.
Composition boss() {
  Composition piece;
  piece.fileName = "boss_bgm.mp3";
  piece.loopMs = 0;
  piece.beatsPerMinute = 150;
  piece.bodyBeats = 80;  // twenty bars
  Score& s = piece.score;

  const Chords chords = {"Dm", "Dm", "Bb", "C",  "Dm", "Dm", "Gm", "A", "Dm", "F",
                         "Bb", "A",  "Gm", "Bb", "A",  "A",  "Bb", "C", "A",  "A7"};
  s.line(
      Instrument::Lead, 0, 0.5,
      "d5 - - - a5 - - - | g5 f5 e5 f5 d5 - - - | f5 - - - bb5 - a5 - | g5 - e5 - c5 - e5 - |"
      "d5 - - - a5 - - - | c6 bb5 a5 bb5 a5 - f5 - | g5 - bb5 - d6 - c6 bb5 | a5 - - - c#6 - e6 - |"
      "f6 - e6 - d6 - a5 - | c6 - - - a5 - f5 - | d6 - c6 - bb5 - f5 - | e5 - a5 - c#6 - e6 - |"
      "d6 - - - bb5 - g5 - | f6 - e6 - d6 - bb5 - | a5 - - - - - - - | . . . . . . . . |"
      "bb5 - d6 - f6 - d6 - | c6 - e6 - g6 - e6 - | a6 - - - g6 - e6 - | c#6 - a5 - e5 - c#5 - |",
      0.38, 0.05);
  s.line(Instrument::Lead, 0, 0.5,
         ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
         ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
         "a5 - g5 - f5 - d5 - | a5 - - - f5 - c5 - | f5 - e5 - d5 - d5 - | c#5 - e5 - a5 - c#6 - |",
         0.2, -0.3);
  bassLine(s, Instrument::Bass, 0, chords, 4, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, {0, 0, 1, 0}, 0.4,
           2, 0.5);
  padChords(s, Instrument::Strings, 0, chords, 4, 3, 0.2, -0.2);
  // Staccato string stabs on the off-beats, harder from the second phrase on.
  for (int bar = 0; bar < 20; ++bar) {
    for (double off : {0.5, 1.5, 2.5, 3.5}) {
      for (int note : voicing(chords[std::size_t(bar)], 4, 3)) {
        s.add({bar * 4 + off, 0.2, double(note), bar < 8 ? 0.07 : 0.12, 0.35, Instrument::Strings});
      }
    }
  }
  // A restless sixteenth-note ostinato on the chord, low in the mix.
  arpeggio(s, Instrument::Pluck, 0, chords, 4, 0.25, {0, 2, 1, 2, 3, 2, 1, 2}, 3, 0.16, -0.45);
  // The last phrase climbs: the bass doubles into sixteenths and the lead
  // is doubled an octave down.
  bassLine(s, Instrument::Bass, 64, {"Bb", "C", "A", "A7"}, 4,
           {0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75}, {1}, 0.2, 2, 0.3);
  s.line(
      Instrument::Strings, 64, 0.5,
      "bb4 - d5 - f5 - d5 - | c5 - e5 - g5 - e5 - | a5 - - - g5 - e5 - | c#5 - a4 - e4 - c#4 - |",
      0.22, -0.25);
  for (int bar = 0; bar < 20; ++bar) {
    const double at = bar * 4;
    s.hits(Instrument::Kick, at, 0.5, bar < 16 ? "X.x.X.x." : "X.xXX.xX", 0.9);
    s.hits(Instrument::ClosedHat, at, 0.25, "xoxoxoxoxoxoxoxo", 0.22, 0.35);
    if (bar % 4 == 3) {
      s.hits(Instrument::Snare, at, 0.25, "....X.......X.xx", 0.55);
      s.hits(Instrument::Tom, at + 2, 0.25, "..xx.xx.", 0.5, -0.2, 43);
    } else {
      s.hits(Instrument::Snare, at, 0.5, "..X...X.", 0.55);
    }
    if (bar % 8 == 0 || bar >= 16) s.hits(Instrument::Cymbal, at, 1, "x", 0.25, 0.2);
    if (bar % 2 == 1) s.hits(Instrument::OpenHat, at + 3.5, 0.5, "x", 0.2, 0.3);
  }
  return piece;
}

// "CLOCK_END": a gentle lullaby in F major for the ending and staff roll.
Composition ending() {
  Composition piece;
  piece.fileName = "CLOCK_END.mp3";
  piece.loopMs = 12000;
  // A lullaby: a little under the other pieces, never above them.
  piece.loudness = kMusicLoudnessTarget - 0.5;
  piece.introBeats = 16;  // four bars at 80 beats a minute
  piece.bodyBeats = 48;   // twelve bars
  Score& s = piece.score;
  const double body = piece.introBeats;
  const double end = body + piece.bodyBeats;

  const Chords chords = {"F", "C", "Dm", "Am", "Bb", "F", "Gm", "C", "F", "Dm", "Bb", "C"};
  s.line(Instrument::Flute, body, 0.5,
         "c6 - - - a5 - c6 - | g5 - - - e5 - - - | f5 - - - a5 - d6 - | c6 - - - - - - . |"
         "d6 - - - c6 - bb5 - | a5 - - - f5 - a5 - | g5 - - - bb5 - d6 - | c6 - - - - - - . |"
         "f6 - - - e6 - c6 - | d6 - - - a5 - f5 - | g5 - - - bb5 - d6 - | c6 - - - e5 - g5 - |",
         0.4, 0.1);
  arpeggio(s, Instrument::MusicBox, body, chords, 4, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 4, 0.25, -0.3,
           1.0);
  padChords(s, Instrument::Pad, body, chords, 4, 3, 0.12, 0.2);
  bassLine(s, Instrument::SoftBass, body, chords, 4, {0, 2.5}, {}, 1.5, 2, 0.4);
  clockwork(s, body, 48, 0.2);

  // Intro: the music box alone over F and Dm, then the body's last two bars.
  arpeggio(s, Instrument::MusicBox, 0, {"F", "Dm"}, 4, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 4, 0.25, -0.3,
           1.0);
  bassLine(s, Instrument::SoftBass, 0, {"F", "Dm"}, 4, {0}, {}, 3.5, 2, 0.35);
  s.repeat(end - 8, end, body - 8);
  return piece;
}

}  // namespace

std::vector<Composition> composeAll() { return {stage(), clock(), boss(), ending()}; }

}  // namespace soundgen
