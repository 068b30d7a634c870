// SPDX-License-Identifier: MIT
// Pictures looked up by path (relative to "graphic\"), loaded on first use.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/types.h"

class GraphicMap {
 public:
  // The image for a path; -1 when the file cannot be loaded (tried again
  // at the next call).
  platform::ImageHandle handle(const std::string& path);
  // Forgets every loaded image; the path pool stays.
  void clear();
  std::size_t size() const { return map_.size(); }

 private:
  // Each distinct path text is stored once; the map is keyed by the pooled
  // string and holds the image handle plus one (0: not loaded yet).
  std::set<std::string> pool_;
  std::map<const std::string*, int> map_;
};

GraphicMap& graphicMap();
platform::ImageHandle graphicHandle(const std::string& path);
platform::ImageHandle graphicHandle(const char* path);
// Loads the 56 enemy and bullet pictures every game needs at once.
void preloadGraphics();
void clearGraphicMap();

// Tests: drops the map and its pool.
void resetGraphicMapGlobals();
