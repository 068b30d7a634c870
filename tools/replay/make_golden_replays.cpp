// SPDX-License-Identifier: MIT
// quillmere-golden-replays: writes the input files of the golden replay
// tests; kAbout below says which.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/arguments.h"
#include "core/input.h"
#include "frontend/replay_file.h"

namespace {

using Inputs = std::vector<std::uint8_t>;

constexpr const char* kAbout =
    "Writes the input files of the golden replay tests into FOLDER: idle.rpy, moving.rpy, "
    "firing.rpy and laser.rpy, and measure-10000.rpy, a long moving-and-firing file for "
    "measuring the replay runner. The inputs are plain patterns, so the files can be made "
    "again at any time.\n"
    "Exit codes: 0 written, 1 a file that cannot be written, 2 bad arguments.";

// Eight directions, each held for `hold` frames, round and round.
std::uint8_t direction(int frame, int hold) {
  // These are the eight directions clockwise from up, with each diagonal between its two
  // neighbours.
  static const std::uint8_t kWays[8] = {
      REPLAY_UP,   REPLAY_UP | REPLAY_RIGHT,  REPLAY_RIGHT, REPLAY_RIGHT | REPLAY_DOWN,
      REPLAY_DOWN, REPLAY_DOWN | REPLAY_LEFT, REPLAY_LEFT,  REPLAY_LEFT | REPLAY_UP};
  // frame / hold is the number of the hold and % 8 picks the direction. With hold 25, frame 60
  // gives 2, which is RIGHT. A full round takes 8 × hold frames, 200 here.
  return kWays[(frame / hold) % 8];
}

// 600 frames with no button held.
Inputs idle() { return Inputs(600, 0); }

Inputs moving() {
  Inputs inputs;
  for (int frame = 0; frame < 1200; ++frame) {
    std::uint8_t byte = direction(frame, 25);
    // Slow is added in the second of every three 100-frame blocks: frames 100–199, 400–499,
    // 700–799 and 1000–1099.
    if ((frame / 100) % 3 == 1) byte |= REPLAY_SLOW;
    inputs.push_back(byte);
  }
  return inputs;
}

// Shot held in bursts while moving; the barrier button pressed now and then
// (barrier, boost, bomb).
Inputs firing(int frames) {
  Inputs inputs;
  for (int frame = 0; frame < frames; ++frame) {
    std::uint8_t byte = direction(frame, 30);
    // Shot is held for the first 70 of every 90 frames and released for 20.
    if (frame % 90 < 70) byte |= REPLAY_SHOT;
    // The barrier bit is set on three single frames of every 400 (100, 160 and 220). Each one is a
    // separate press with released frames between.
    if (frame % 400 == 100 || frame % 400 == 160 || frame % 400 == 220) byte |= REPLAY_BARRIER;
    inputs.push_back(byte);
  }
  return inputs;
}

// The laser on and off, with slow released now and then so volleys mix in.
Inputs laser() {
  Inputs inputs;
  for (int frame = 0; frame < 1200; ++frame) {
    std::uint8_t byte = REPLAY_SHOT;
    // Slow is held for 90 of every 120 frames and released for the last 30.
    if (frame % 120 < 90) byte |= REPLAY_SLOW;
    // Only the horizontal part of the direction is kept, and only in the first 120 of every 240
    // frames. Up and down holds give no movement at all.
    if (frame % 240 < 120) byte |= direction(frame, 20) & (REPLAY_LEFT | REPLAY_RIGHT);
    // The barrier bit is set on two single frames, 500 and 530.
    if (frame == 500 || frame == 530) byte |= REPLAY_BARRIER;
    inputs.push_back(byte);
  }
  return inputs;
}

bool write(const std::string& folder, const char* name, const Inputs& inputs) {
  // Every header field is a fixed value, so the same pattern always gives the same file bytes.
  const std::vector<std::uint8_t> bytes = encodeReplayFile("GOLDEN__", "0000000000", 4, inputs);
  const std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "quillmere-golden-replays: cannot write %s\n", path.c_str());
  // This is false when the file could not be opened or the write failed.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  tools::Arguments arguments("quillmere-golden-replays", {"FOLDER"}, kAbout);
  arguments.positional(
      {.name = "FOLDER", .needs = "folder", .help = "where the files go (it must exist)"}, folder);
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // && stops at the first file that fails, so the files after it are not written.
  const bool written = write(folder, "idle.rpy", idle()) && write(folder, "moving.rpy", moving()) &&
                       write(folder, "firing.rpy", firing(1200)) &&
                       write(folder, "laser.rpy", laser()) &&
                       write(folder, "measure-10000.rpy", firing(10000));
  return written ? 0 : 1;
}
