// SPDX-License-Identifier: MIT
// quillmere-assetgen: draws every picture the manifest names into the game
// folder, contact sheets of them, or the game's icon; kAbout below says how.
//
// Pictures are drawn only from our own code: same bytes on every run.
#include <cairo.h>

#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/arguments.h"
#include "contact_sheet.h"
#include "manifest.h"
#include "picture_book.h"
#include "picture_file.h"

namespace {

// Passed to tools::Arguments as the help text; the exit codes 0 and 1 it lists are the ones main
// and drawIcon return themselves.
constexpr const char* kAbout =
    "Draws every picture the manifest lists into GAMEDIR (or only those whose path contains "
    "one of the TEXTs), and/or contact sheets of all of them into FOLDER: one sheet per folder "
    "of pictures and mock-ups of whole screens (00_*.png), put together in the order the game "
    "draws, frame and darkness included. At least one of --out and --contact-sheets is "
    "needed.\n"
    "--icon draws the game's icon at SIZE x SIZE pixels into FILE, for the desktop's icon "
    "theme: the window icon's shapes, sharp at any size.\n"
    "Exit codes: 0 done, 1 a picture the manifest and the drawing code do not both name, or "
    "a file that cannot be read or written, 2 bad arguments.";

// The manifest and the book must name the same pictures.
bool checkCoverage(const PictureBook& book, const std::vector<ManifestEntry>& images) {
  // Both directions are checked and every mismatch is printed before returning, so one run names
  // all the gaps; ok turns false at the first and never back.
  bool ok = true;
  // Manifest paths gathered for the second pass; a path listed twice is kept once.
  std::set<std::string> listed;
  for (const ManifestEntry& image : images) {
    listed.insert(image.path);
    if (!book.painters().contains(image.path)) {
      std::cerr << "no painter for " << image.path << "\n";
      ok = false;
    }
  }
  for (const auto& [path, painter] : book.painters()) {
    if (!listed.contains(path)) {
      std::cerr << "picture missing from the manifest: " << path << "\n";
      ok = false;
    }
  }
  return ok;
}

// Plain substring match against the game's backslash spelling, so --only sys picks
// graphic\sys\title.png, while a TEXT like graphic/sys matches nothing; no TEXT at all selects
// every picture.
bool selected(const std::string& path, const std::vector<std::string>& only) {
  if (only.empty()) return true;
  for (const std::string& text : only) {
    if (path.find(text) != std::string::npos) return true;
  }
  return false;
}

// The window icon's drawing scaled up: the painter draws on a 64-pixel
// square, so larger icons are the same shapes, sharp at their own size.
int drawIcon(int side, const std::string& file) {
  const Painter& icon = allPictures().painters().at("icon.png");
  // A 256-pixel icon gives scale 4, so the painter's 64-unit square covers the whole surface.
  const double scale = side / 64.0;
  // The wrapper hands the icon painter a 64 by 64 Canvas on the same context, so its layout is
  // unchanged while cairo_scale enlarges every shape it draws.
  const Painter scaled = [&icon, scale](Canvas& c) {
    cairo_scale(c.cr, scale, scale);
    Canvas unit{c.cr, 64, 64};
    icon(unit);
  };
  cairo_surface_t* surface = renderPicture(scaled, side, side);
  const bool written = writePicture(surface, file);
  // The surface is released whether or not the write succeeded; the result becomes the exit code,
  // 0 or 1.
  cairo_surface_destroy(surface);
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestFile, outDir, sheetDir;
  std::vector<std::string> only;
  std::optional<int> iconSize;
  std::optional<std::string> iconFile;
  tools::Arguments arguments(
      "quillmere-assetgen",
      {"--manifest FILE [--out GAMEDIR [--only TEXT]...]\n[--contact-sheets FOLDER]",
       "--icon SIZE FILE"},
      kAbout);
  arguments.text({.name = "--manifest",
                  .value = "FILE",
                  .needs = "a file",
                  .help = "the list of pictures (tools/assetgen/manifest.txt)"},
                 manifestFile);
  arguments.text({.name = "--out",
                  .value = "GAMEDIR",
                  .needs = "a folder",
                  .help = "draw the pictures into this game folder"},
                 outDir);
  arguments.texts({.name = "--only",
                   .value = "TEXT",
                   .needs = "a text",
                   .help = "with --out: only the pictures whose path contains TEXT (again for "
                           "more)"},
                  only);
  arguments.text({.name = "--contact-sheets",
                  .value = "FOLDER",
                  .needs = "a folder",
                  .help = "write the contact sheets and mock-ups into FOLDER"},
                 sheetDir);
  arguments.number({.name = "--icon",
                    .value = "SIZE",
                    .needs = "a size in pixels",
                    .help = "draw the icon at SIZE x SIZE pixels into FILE"},
                   iconSize, 16, 1024);
  arguments.positional({.name = "FILE", .help = "with --icon: the icon's file"}, iconFile);
  // A value from parse means stop now with that exit code; otherwise the options have been filled
  // in.
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // True when any drawing option was given; --icon must come alone with its FILE, so --icon 32
  // --manifest m.txt, or --icon 32 with no FILE, fails.
  const bool drawing =
      !manifestFile.empty() || !outDir.empty() || !only.empty() || !sheetDir.empty();
  if (iconSize && (drawing || !iconFile))
    return arguments.fail("--icon takes a SIZE and a FILE alone");
  if (iconSize) return drawIcon(*iconSize, *iconFile);
  // FILE belongs only to --icon; without it the positional is a stray argument.
  if (iconFile) return arguments.fail("unexpected argument: " + *iconFile);
  if (manifestFile.empty()) return arguments.fail("no --manifest FILE given");
  if (outDir.empty() && sheetDir.empty()) {
    return arguments.fail("at least one of --out and --contact-sheets is needed");
  }

  const auto entries = readManifest(manifestFile);
  // readManifest has already printed why it failed.
  if (!entries) return 1;
  std::vector<ManifestEntry> images;
  for (const ManifestEntry& entry : *entries) {
    // Only image entries are drawn; sound, music and text lines are read but left out here, so
    // they never count as pictures without a painter.
    if (entry.kind == "image") images.push_back(entry);
  }
  const PictureBook book = allPictures();
  // Coverage is checked before anything is written, so a mismatch writes no file in this run.
  if (!checkCoverage(book, images)) return 1;

  if (!outDir.empty()) {
    // Stops at the first picture that cannot be written; pictures written before it stay on disk.
    for (const ManifestEntry& image : images) {
      if (!selected(image.path, only)) continue;
      cairo_surface_t* surface =
          renderPicture(book.painters().at(image.path), image.width, image.height);
      // The backslash path becomes a host path under GAMEDIR, so graphic\sys\title.png is written
      // to GAMEDIR/graphic/sys/title.png.
      const bool written = writePicture(surface, outDir + "/" + toSlashes(image.path));
      cairo_surface_destroy(surface);
      if (!written) return 1;
    }
  }
  // Contact sheets take every image, whatever --only selected.
  if (!sheetDir.empty() && !writeContactSheets(book, images, sheetDir)) return 1;
  return 0;
}
