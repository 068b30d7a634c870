// SPDX-License-Identifier: MIT
// The notes of a piece of music and a compact way of writing them down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

enum class Instrument {
  MusicBox,
  Celesta,
  Pluck,
  Lead,
  Flute,
  Bass,
  SoftBass,
  Pad,
  Strings,
  Kick,
  Snare,
  ClosedHat,
  OpenHat,
  Clap,
  Tick,
  Tock,
  Woodblock,
  Tom,
  Cymbal,
};

struct NoteEvent {
  double beat;         // start, in beats from the start of the file
  double lengthBeats;  // how long the key is held
  double midiNote;
  double velocity;  // 0..1
  double pan;       // -1 left .. 1 right
  Instrument instrument;
};

// MIDI number of a note name such as "c4", "f#5", "bb3" (c4 = 60).
int parseNote(std::string_view name);
// Pitch classes of a chord symbol: "Em", "C", "D7", "Bb", "F#m7", "Bdim";
// the root comes first.
std::vector<int> chordPitchClasses(std::string_view symbol);

class Score {
 public:
  // Notes written as space-separated tokens, one per step of `stepBeats`:
  // a note ("e5"), a chord ("c4+e4+g4"), "-" to hold the previous note one
  // step longer, "." for a rest; "|" is ignored (bar lines for the reader).
  // Returns the beat after the last step.
  double line(Instrument instrument, double startBeat, double stepBeats, std::string_view notes,
              double velocity, double pan = 0.0, double transpose = 0.0);
  // Hits written one character per step: 'X' accent, 'x' normal, 'o' soft,
  // '.' nothing; "|" and spaces are ignored.
  double hits(Instrument instrument, double startBeat, double stepBeats, std::string_view pattern,
              double velocity, double pan = 0.0, double midiNote = 60.0);
  void add(const NoteEvent& event) { events_.push_back(event); }
  // Copies the notes starting in [fromBeat, toBeat) to start at `atBeat`.
  void repeat(double fromBeat, double toBeat, double atBeat);

  const std::vector<NoteEvent>& events() const { return events_; }

 private:
  std::vector<NoteEvent> events_;
};

}  // namespace soundgen
