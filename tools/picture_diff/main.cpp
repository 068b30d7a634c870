// SPDX-License-Identifier: MIT
// quillmere-picture-diff: pictures of the game compared pixel by pixel;
// kAbout below says how.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/arguments.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAbout =
    "Compares pictures pixel by pixel: two PNG files, or every frame-*.png of folder BEFORE "
    "with the file of the same name in folder AFTER (as quillmere-snapshots writes them). "
    "Prints each picture that differs, with how many pixels differ and by how much at most "
    "(in any colour channel, 0..255), then one JSON line.\n"
    "Exit codes: 0 every picture within the tolerance, 1 some picture differs by more or is "
    "missing, 2 bad arguments.";

// readable means both files loaded. sameSize is only meaningful when readable, and pixels and most
// only when both are true.
struct Difference {
  bool readable = false;
  bool sameSize = false;
  long pixels = 0;
  int most = 0;
};

// Cairo keeps colours premultiplied by alpha; the game's screen is opaque,
// so its pixels come back exactly as they were saved.
Difference compare(const fs::path& before, const fs::path& after) {
  Difference difference;
  // Cairo returns a surface in an error state instead of null when loading fails, so the status is
  // checked and both surfaces are destroyed either way.
  cairo_surface_t* a = cairo_image_surface_create_from_png(before.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(after.c_str());
  difference.readable = cairo_surface_status(a) == CAIRO_STATUS_SUCCESS &&
                        cairo_surface_status(b) == CAIRO_STATUS_SUCCESS;
  if (difference.readable) {
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    difference.sameSize =
        width == cairo_image_surface_get_width(b) && height == cairo_image_surface_get_height(b);
    // When the sizes differ, the loop condition fails at once and nothing is compared.
    for (int y = 0; difference.sameSize && y < height; ++y) {
      // Rows are addressed by the stride, which may be larger than width × 4 bytes.
      const auto* rowA = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
      const auto* rowB = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
      for (int x = 0; x < width; ++x) {
        // Each pixel is one 32-bit word, so equal words skip the per-channel work.
        if (rowA[x] == rowB[x]) continue;
        ++difference.pixels;
        // All four bytes are compared, including the alpha byte. For example, 0xFF102030 against
        // 0xFF10202A differs by 6 in its lowest byte, and most becomes at least 6.
        for (int shift = 0; shift < 32; shift += 8) {
          const int channelA = static_cast<int>((rowA[x] >> shift) & 0xFF);
          const int channelB = static_cast<int>((rowB[x] >> shift) & 0xFF);
          difference.most = std::max(difference.most, std::abs(channelA - channelB));
        }
      }
    }
  }
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  return difference;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> before;
  std::optional<std::string> after;
  int tolerance = 0;
  tools::Arguments arguments("quillmere-picture-diff", {"BEFORE AFTER [--tolerance N]"}, kAbout);
  arguments.positional({.name = "BEFORE", .help = "a picture, or a folder of frame-*.png"}, before);
  arguments.positional({.name = "AFTER", .help = "a picture, or a folder of the same names"},
                       after);
  arguments.number({.name = "--tolerance",
                    .value = "N",
                    .help = "the largest difference of a channel that still passes (0: "
                            "identical)"},
                   tolerance, 0, 255);
  if (const auto code = arguments.parse(argc, argv)) return *code;
  if (!before || !after) return arguments.fail("two pictures or two folders are needed");
  const std::vector<std::string> paths = {*before, *after};

  std::vector<std::pair<fs::path, fs::path>> pairs;
  std::error_code error;
  // When BEFORE is a folder, each frame-*.png in it is paired with the same name under AFTER.
  // Files that exist only in AFTER are never looked at.
  if (fs::is_directory(paths[0], error)) {
    for (const auto& entry : fs::directory_iterator(paths[0], error)) {
      const std::string name = entry.path().filename().string();
      // rfind at position 0 tests whether the name starts with the prefix.
      if (name.rfind("frame-", 0) == 0 && entry.path().extension() == ".png") {
        pairs.emplace_back(entry.path(), fs::path(paths[1]) / name);
      }
    }
    // Directory order is unspecified, so sorting gives the same report order on every run.
    std::sort(pairs.begin(), pairs.end());
  } else {
    pairs.emplace_back(paths[0], paths[1]);
  }
  // An empty folder fails through arguments.fail, which is the exit code 2 that kAbout gives for
  // bad arguments.
  if (pairs.empty()) return arguments.fail("no frame-*.png in " + paths[0]);

  long identical = 0, within = 0, over = 0;
  int most = 0;
  for (const auto& [beforeFile, afterFile] : pairs) {
    const Difference difference = compare(beforeFile, afterFile);
    // A pair that is missing, unreadable or of another size counts as over the tolerance.
    if (!difference.readable || !difference.sameSize) {
      std::printf("%s: %s\n", afterFile.string().c_str(),
                  difference.readable ? "another size" : "missing or unreadable");
      ++over;
      continue;
    }
    // The overall maximum includes pictures that passed the tolerance.
    most = std::max(most, difference.most);
    if (difference.pixels == 0) {
      ++identical;
      continue;
    }
    // With tolerance 0, any differing pixel is over. With tolerance 3, a picture whose largest
    // channel difference is 2 counts as within.
    const bool tolerated = difference.most <= tolerance;
    (tolerated ? within : over) += 1;
    std::printf("%s: %ld pixels differ, by up to %d\n", afterFile.filename().string().c_str(),
                difference.pixels, difference.most);
  }
  std::printf(
      "{\"picture_diff\":{\"pictures\":%zu,\"identical\":%ld,\"within_tolerance\":%ld,"
      "\"over_tolerance\":%ld,\"max_difference\":%d,\"tolerance\":%d}}\n",
      pairs.size(), identical, within, over, most, tolerance);
  // Identical and tolerated pictures both leave over at zero, and the exit code is then 0.
  return over == 0 ? 0 : 1;
}
