// SPDX-License-Identifier: MIT
// Runs quillmere-script, the whole program from a key script, in a copy of
// the game folder and reads its trace back, with checks a test can ask of
// it. Whole-program scripts in tests/scripts/ state their checks in "#!"
// lines (see checkScript).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace qmtest {

// A private copy of the built game folder (build/game), without the
// player's own files (settings, ranking, replays) a local game may have left
// there. The files are hard links: the game replaces a file by writing a new
// one and renaming it, so the original is never touched; write() here does
// the same.
class GameFolderCopy {
 public:
  GameFolderCopy();
  const std::string& path() const { return folder_.path(); }
  // Replaces (or creates) a file at a path below the copy ("cfm.txt").
  void write(const std::string& relativePath, const std::string& bytes) const;
  bool exists(const std::string& relativePath) const;

 private:
  TempFolder folder_;
};

struct ScriptRun {
  int exitCode = -1;                   // 128 + the signal when it was killed
  std::string errors;                  // standard error
  std::vector<nlohmann::json> frames;  // frames[n - 1] is frame n
  nlohmann::json result;               // the object inside {"result":...}
  // Lines of standard output that are not JSON objects, if any.
  std::vector<std::string> badLines;

  // Frame n (counted from 1), or null when the run has no such frame.
  const nlohmann::json& frame(long n) const;
  // Whether frame n drew `text`; at (x, y) and in `color` ({r, g, b}) when
  // given.
  bool hasText(long n, const std::string& text, const std::vector<int>& at = {},
               const std::vector<int>& color = {}) const;
  // The values a field takes frame after frame, each run of equal values
  // once ("phase": null, 0, 100, 0, ...).
  std::vector<nlohmann::json> changes(const std::string& field) const;
  // Whether `wanted` appears in changes(field) in this order, not
  // necessarily next to each other.
  bool passesThrough(const std::string& field, const std::vector<nlohmann::json>& wanted) const;
};

// The texts of a run that are not printable ASCII (bytes 0x20-0x7E), each
// text at its place once: "frame N [TEXT,X,Y,R,G,B,WIDTH]" of the first
// frame that drew it.
std::vector<std::string> textsNotAscii(const ScriptRun& run);
// The same for the texts that do not fit: every text ends by x 640, and in
// the game scene a text starting in the playfield (left of x 540) ends
// there, clear of the side panel, except the points that pop up in play
// where an enemy fell (digits alone), which follow it under the panel.
std::vector<std::string> textsOutside(const ScriptRun& run);

// Any program run to its end with nothing on standard input: its exit code
// (128 + the signal that ended it) and what it wrote.
struct ProgramOutput {
  int exitCode = -1;
  std::string out;
  std::string errors;
};
ProgramOutput runCommand(const std::vector<std::string>& command);

// quillmere-script with these arguments and nothing on standard input.
ScriptRun runScriptTool(const std::vector<std::string>& arguments);
// quillmere-script SCRIPT --dir FOLDER --trace ARGUMENTS..., with the
// script's text written to a file of its own.
ScriptRun runScript(const std::string& script, const std::string& folder,
                    const std::vector<std::string>& arguments = {});

// The "#!" checks of a script against its run; one message per failed check
// (or per check that cannot be read), naming its line. The checks:
//   #! frame N FIELD=JSON...       fields of frame N ("last" for the last
//   #! frame N-M FIELD=JSON...     frame) or of every frame from N to M
//   #! result FIELD=JSON...        fields of the result line
//   #! frame N text "T" [at X,Y] [color R,G,B]   frame N drew T
//   #! frame N no-text "T"         frame N did not draw T
//   #! sequence FIELD JSON...      the field passes through these values in
//                                  this order (see passesThrough)
//   #! texts ascii                 every text of every frame is printable
//                                  ASCII (bytes 0x20-0x7E)
//   #! texts inside                every text of every frame fits on the
//                                  screen (see textsOutside)
// JSON values are written without blanks: 0, null, "0000000000",
// ["bgmStage"], []. "#! arguments ..." is no check but more arguments of
// the run (scriptArguments); "@data/NAME" there is a file of tests/data.
std::vector<std::string> checkScript(const std::string& script, const ScriptRun& run);

// The words of the script's "#! arguments" lines ("--time", "...").
std::vector<std::string> scriptArguments(const std::string& script);

}  // namespace qmtest
