// SPDX-License-Identifier: MIT
#include "score.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Gives semitones above C for a note letter in either case. Any other character throws, so a token
// such as "r4" fails the whole line.
int pitchClassOf(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c':
      return 0;
    case 'd':
      return 2;
    case 'e':
      return 4;
    case 'f':
      return 5;
    case 'g':
      return 7;
    case 'a':
      return 9;
    case 'b':
      return 11;
  }
  throw std::runtime_error(std::string("not a note letter: ") + letter);
}

// The letter and its accidentals; `used` receives the characters read.
int pitchClassPrefix(std::string_view text, std::size_t& used) {
  if (text.empty()) throw std::runtime_error("empty note");
  int pitchClass = pitchClassOf(text[0]);
  used = 1;
  // A lowercase 'b' is the note B only in first place; after that it is read as a flat. For "bb3"
  // the letter gives 11 and the flat gives 10. Accidentals are not wrapped, so "cb" gives -1 and
  // "b#" gives 12.
  while (used < text.size() && (text[used] == '#' || text[used] == 'b')) {
    pitchClass += text[used] == '#' ? 1 : -1;
    ++used;
  }
  return pitchClass;
}

bool isSeparator(char c) { return c == ' ' || c == '\n' || c == '|'; }

// The views point into `text`, so the caller's string must outlive them. Runs of separators
// produce no empty tokens.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    if (end > i) out.push_back(text.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace

int parseNote(std::string_view name) {
  std::size_t used = 0;
  const int pitchClass = pitchClassPrefix(name, used);
  const std::string octave(name.substr(used));
  if (octave.empty()) throw std::runtime_error("note without octave: " + std::string(name));
  // For "c4": 12 * (4 + 1) + 0 = 60. For "f#5": 12 * 6 + 6 = 78. For "cb4" the -1 pitch class
  // gives 59. std::stoi throws on an octave that does not start with a number.
  return 12 * (std::stoi(octave) + 1) + pitchClass;
}

std::vector<int> chordPitchClasses(std::string_view symbol) {
  std::size_t used = 0;
  // Adding 12 before the modulo keeps a flattened root in 0..11: "Cb" gives (-1 + 12) % 12 = 11.
  const int root = (pitchClassPrefix(symbol, used) + 12) % 12;
  const std::string_view quality = symbol.substr(used);
  std::vector<int> intervals;
  if (quality == "")
    intervals = {0, 4, 7};
  else if (quality == "m")
    intervals = {0, 3, 7};
  else if (quality == "7")
    intervals = {0, 4, 7, 10};
  else if (quality == "m7")
    intervals = {0, 3, 7, 10};
  else if (quality == "maj7")
    intervals = {0, 4, 7, 11};
  else if (quality == "dim")
    intervals = {0, 3, 6};
  else if (quality == "sus4")
    intervals = {0, 5, 7};
  else
    throw std::runtime_error("unknown chord: " + std::string(symbol));
  std::vector<int> out;
  // Intervals wrap into one octave. For "B" the root is 11, so 11, 15 and 18 become 11, 3 and 6.
  for (int interval : intervals) out.push_back((root + interval) % 12);
  return out;
}

double Score::line(Instrument instrument, double startBeat, double stepBeats,
                   std::string_view notes, double velocity, double pan, double transpose) {
  double beat = startBeat;
  // `chordStart` marks the first event of the latest note or chord, so "-" lengthens every note of
  // a chord. Before any note, and after ".", `holding` is false, so "-" only advances the beat.
  std::size_t chordStart = events_.size();
  bool holding = false;
  for (std::string_view token : tokens(notes)) {
    if (token == "-") {
      if (holding) {
        for (std::size_t i = chordStart; i < events_.size(); ++i)
          events_[i].lengthBeats += stepBeats;
      }
    } else if (token == ".") {
      holding = false;
    } else {
      chordStart = events_.size();
      std::size_t begin = 0;
      // Using `<=` lets the segment after the last '+' be parsed. For "c4+e4" the '+' at index 2
      // yields "c4", then begin 3 yields "e4", then begin 6 ends the loop. A trailing '+' leaves
      // an empty segment, which throws.
      while (begin <= token.size()) {
        std::size_t plus = token.find('+', begin);
        if (plus == std::string_view::npos) plus = token.size();
        const double note = parseNote(token.substr(begin, plus - begin)) + transpose;
        // Notes on the beat a little stronger than those between beats.
        const bool onBeat = std::abs(beat - std::round(beat)) < 1e-6;
        events_.push_back(
            {beat, stepBeats, note, onBeat ? velocity : velocity * 0.85, pan, instrument});
        begin = plus + 1;
      }
      holding = true;
    }
    // Every token advances one step, rests and holds included.
    beat += stepBeats;
  }
  return beat;
}

double Score::hits(Instrument instrument, double startBeat, double stepBeats,
                   std::string_view pattern, double velocity, double pan, double midiNote) {
  double beat = startBeat;
  for (char c : pattern) {
    if (c == ' ' || c == '|' || c == '\n') continue;
    // Any other character, '.' included, gives strength 0, so it adds no event but still takes a
    // step. Only space, '|' and newline are skipped without moving the beat.
    const double strength = c == 'X' ? 1.0 : c == 'x' ? 0.75 : c == 'o' ? 0.45 : 0.0;
    if (strength > 0.0)
      events_.push_back({beat, stepBeats, midiNote, velocity * strength, pan, instrument});
    beat += stepBeats;
  }
  return beat;
}

void Score::repeat(double fromBeat, double toBeat, double atBeat) {
  // The count is taken before the loop, so copies appended during it are never copied again, even
  // when `atBeat` falls inside the range.
  const std::size_t count = events_.size();
  for (std::size_t i = 0; i < count; ++i) {
    NoteEvent event = events_[i];
    // The 1e-9 margin counts an event sitting on `fromBeat` despite rounding, and leaves out one
    // sitting on `toBeat`.
    if (event.beat >= fromBeat - 1e-9 && event.beat < toBeat - 1e-9) {
      event.beat += atBeat - fromBeat;
      events_.push_back(event);
    }
  }
}

}  // namespace soundgen
