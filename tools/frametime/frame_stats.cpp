// SPDX-License-Identifier: MIT
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Gives the label used in the printed table and in the stretch column of the CSV; a value outside
// the four enumerators falls through the switch and gets an empty string.
const char* stretchName(Stretch stretch) {
  switch (stretch) {
    case Stretch::FirstHalf:
      return "first half";
    case Stretch::MidBoss:
      return "mid-boss";
    case Stretch::SecondHalf:
      return "second half";
    case Stretch::Boss:
      return "boss";
  }
  return "";
}

// Takes the values by copy so that it can sort them in place; empty input returns frames 0 with
// every figure left at zero.
Summary summarize(std::vector<double> values) {
  Summary summary;
  summary.frames = values.size();
  if (values.empty()) return summary;
  std::sort(values.begin(), values.end());
  auto rank = [&values](double fraction) {
    // The nearest rank is ceil(fraction × n), clamped to 1..n and then made zero-based. For n =
    // 10: p50 gives ceil(5) = 5, so values[4]; p99 gives ceil(9.9) = 10, so values[9], which is
    // the maximum.
    const auto index = static_cast<std::size_t>(std::ceil(fraction * values.size()));
    return values[std::clamp<std::size_t>(index, 1, values.size()) - 1];
  };
  summary.p50 = rank(0.50);
  summary.p99 = rank(0.99);
  summary.max = values.back();
  // upper_bound finds the first value strictly above the budget, so a frame of exactly 1000/60 ms
  // is not counted; everything from there to the end is.
  summary.over16 = static_cast<int>(values.end() -
                                    std::upper_bound(values.begin(), values.end(), kFrameBudgetMs));
  return summary;
}

// Splits the frames into one column per field and summarizes each column on its own, so every
// Summary's frames equals frames.size(); draw counts go through the same path as doubles.
StretchSummary summarizeFrames(const std::vector<FrameTimes>& frames) {
  std::vector<double> update, draw, present, work, cpu, draws;
  for (const FrameTimes& frame : frames) {
    update.push_back(frame.updateMs);
    draw.push_back(frame.drawMs);
    present.push_back(frame.presentMs);
    work.push_back(frame.workMs);
    cpu.push_back(frame.cpuMs);
    draws.push_back(frame.draws);
  }
  return StretchSummary{summarize(update), summarize(draw), summarize(present),
                        summarize(work),   summarize(cpu),  summarize(draws)};
}

namespace {

// Writes the numbers with two decimals into a fixed 160-byte buffer, and snprintf cuts off
// anything longer.
std::string jsonPart(const char* name, const Summary& summary) {
  char text[160];
  std::snprintf(text, sizeof text, "\"%s\":{\"p50\":%.2f,\"p99\":%.2f,\"max\":%.2f,\"over16\":%d}",
                name, summary.p50, summary.p99, summary.max, summary.over16);
  return text;
}

// Render driver names are plain words; anything else is dropped rather
// than escaped.
std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Drops quotes, backslashes and control characters below 0x20; the unsigned cast lets bytes of
    // 0x80 and above through. For example, soft"ware becomes "software".
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// The three parts keep the order and key names whole, midboss and boss, and the renderer and size
// pass through jsonString.
std::string frametimeJson(const std::string& renderer, const std::string& size,
                          const Summary& whole, const Summary& midBoss, const Summary& boss) {
  return "{\"frametime\":{\"renderer\":" + jsonString(renderer) + ",\"size\":" + jsonString(size) +
         "," + jsonPart("whole", whole) + "," + jsonPart("midboss", midBoss) + "," +
         jsonPart("boss", boss) + "}}";
}
