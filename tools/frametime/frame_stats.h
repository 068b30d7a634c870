// SPDX-License-Identifier: MIT
// Per-frame work times summed up by stretch of the game, and the tool's
// closing JSON line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// A frame must be done within one 60th of a second.
inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct FrameTimes {
  double updateMs = 0;   // input, window messages and the game's step
  double drawMs = 0;     // from the first drawing call to the present
  double presentMs = 0;  // the flip: the picture scaled into the window and shown
  double workMs = 0;     // the whole frame
  // The processor time the game's thread spent on the frame: on a busy
  // machine the work takes longer than this.
  double cpuMs = 0;
  int draws = 0;  // pictures and shapes drawn
};

enum class Stretch { FirstHalf, MidBoss, SecondHalf, Boss };
inline constexpr std::array<Stretch, 4> kStretches = {Stretch::FirstHalf, Stretch::MidBoss,
                                                      Stretch::SecondHalf, Stretch::Boss};
const char* stretchName(Stretch stretch);

struct Summary {
  std::size_t frames = 0;
  double p50 = 0;
  double p99 = 0;
  double max = 0;
  // Frames over the budget of one 60th of a second.
  int over16 = 0;
};

// Nearest-rank percentiles of `values` (milliseconds).
Summary summarize(std::vector<double> values);

struct StretchSummary {
  Summary update, draw, present, work, cpu;
  Summary draws;
};

StretchSummary summarizeFrames(const std::vector<FrameTimes>& frames);

// {"frametime":{"renderer":...,"size":"WxH","whole":{...},"midboss":{...},
// "boss":{...}}}, each part with p50, p99, max and over16 of the work.
std::string frametimeJson(const std::string& renderer, const std::string& size,
                          const Summary& whole, const Summary& midBoss, const Summary& boss);
