// SPDX-License-Identifier: MIT
#include "assets/graphic_map.h"

#include <iterator>

#include "platform/globals_reset.h"
#include "platform/platform.h"

// The path is stored once in pool_, and map_ is keyed by a pointer to that stored string. The
// pointer stays valid because set nodes never move and clear() empties only map_. A map entry
// holds the handle plus one, so 0 can mean "not loaded yet".
platform::ImageHandle GraphicMap::handle(const std::string& path) {
  // For a path already in the pool, insert returns the existing element, so equal texts always
  // reach the same map entry.
  const std::string& pooled = *pool_.insert(path).first;
  // For a new path, operator[] creates the entry with 0, so the load below runs.
  int& stored = map_[&pooled];
  // A failed load stores 0 again, so the next call tries the file anew.
  if (stored == 0) stored = platform::graphics().loadImage("graphic\\" + path) + 1;
  // Example: loadImage returns 5, the entry stores 6, and this call and later ones return 5
  // without loading again.
  return stored - 1;
}

void GraphicMap::clear() { map_.clear(); }

// A function-local static, built on the first call, so every caller shares one map.
GraphicMap& graphicMap() {
  static GraphicMap map;
  return map;
}

platform::ImageHandle graphicHandle(const std::string& path) { return graphicMap().handle(path); }

// A null path returns kNoHandle without touching the map or the pool. Any other path is copied
// into a std::string for handle().
platform::ImageHandle graphicHandle(const char* path) {
  if (path == nullptr) return platform::kNoHandle;
  return graphicMap().handle(path);
}

void preloadGraphics() {
  static constexpr const char* kPaths[] = {
      "mob\\mob1_green.png",
      "mob\\mob1_violet.png",
      "mob\\mob2_bat_large.png",
      "mob\\mob2_bat_large_green.png",
      "mob\\mob2_bat_small.png",
      "mob\\mob2_bat_small_blue.png",
      "mob\\mob3_robot_blue.png",
      "mob\\mob3_robot_green.png",
      "mob\\mob4_stfbear_brown.png",
      "mob\\mob4_stfbear_white.png",
      "mob\\mob5_fungi_green.png",
      "mob\\mob5_fungi_red.png",
      "mob\\mob6_coffeecup.png",
      "mob\\mob6_coffeepot.png",
      "mob\\mob7_teacup.png",
      "mob\\mob7_teapot.png",
      "mob\\Toybox_blue.png",
      "mob\\Toybox_blue02.png",
      "mob\\Toybox_red.png",
      "mob\\Toybox_red02.png",
      "mid\\mid_dot_00.png",
      "mid\\mid_dot_01.png",
      "mid\\mid_dot_02.png",
      "mid\\mid_dot_left_00.png",
      "mid\\mid_dot_left_01.png",
      "mid\\mid_dot_left_02.png",
      "mid\\mid_dot_right_00.png",
      "mid\\mid_dot_right_01.png",
      "mid\\mid_dot_right_02.png",
      "bullets\\enemy\\nano\\red.png",
      "bullets\\enemy\\nano\\yellow.png",
      "bullets\\enemy\\nano\\green.png",
      "bullets\\enemy\\nano\\lightblue.png",
      "bullets\\enemy\\nano\\blue.png",
      "bullets\\enemy\\nano\\purple.png",
      "bullets\\enemy\\nano\\gray.png",
      "bullets\\enemy\\mini\\red.png",
      "bullets\\enemy\\mini\\yellow.png",
      "bullets\\enemy\\mini\\green.png",
      "bullets\\enemy\\mini\\lightblue.png",
      "bullets\\enemy\\mini\\blue.png",
      "bullets\\enemy\\mini\\purple.png",
      "bullets\\enemy\\mini\\gray.png",
      "bullets\\enemy\\rose\\rose_blue_00.png",
      "bullets\\enemy\\rose\\rose_blue_01.png",
      "bullets\\enemy\\rose\\rose_blue_02.png",
      "bullets\\enemy\\rose\\rose_blue_03.png",
      "bullets\\enemy\\rose\\rose_blue_04.png",
      "bullets\\enemy\\rose\\rose_red_00.png",
      "bullets\\enemy\\rose\\rose_red_01.png",
      "bullets\\enemy\\rose\\rose_red_02.png",
      "bullets\\enemy\\rose\\rose_red_03.png",
      "bullets\\enemy\\rose\\rose_red_04.png",
      "bullets\\enemy\\star\\star_00.png",
      "bullets\\enemy\\star\\star_01.png",
      "bullets\\enemy\\star\\star_02.png",
  };
  // Keeps the list in step with the count of 56 promised in the header.
  static_assert(std::size(kPaths) == 56);
  // The handles are discarded. Each load fills the map, so later lookups of these paths find a
  // stored handle.
  for (const char* path : kPaths) graphicHandle(path);
}

void clearGraphicMap() { graphicMap().clear(); }

// Assigning a fresh GraphicMap drops the path pool as well as the handles, unlike clear(), which
// keeps the pool.
void resetGraphicMapGlobals() { graphicMap() = GraphicMap(); }

namespace {
// Registers the reset during static initialisation. The bool exists only so the call runs.
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetGraphicMapGlobals);
}  // namespace
