// qm-assetgen: draws every picture the manifest names into the game folder.
//
//   qm-assetgen --manifest FILE [--out GAMEDIR [--only TEXT]...] [--contact-sheets FOLDER]
//   qm-assetgen --icon SIZE FILE
//   qm-assetgen --help
//
// Pictures are drawn only from our own code: same bytes on every run.
#include <cairo.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "manifest.h"
#include "picture_book.h"
#include "picture_file.h"

namespace {

constexpr const char* kUsage =
    "usage: qm-assetgen --manifest FILE [--out GAMEDIR [--only TEXT]...] "
    "[--contact-sheets FOLDER]\n"
    "       qm-assetgen --icon SIZE FILE\n"
    "       qm-assetgen --help\n"
    "Draws every picture the manifest lists into GAMEDIR (or only those whose\n"
    "path contains one of the TEXTs), and/or contact sheets of all of them with\n"
    "mock-ups of whole screens into FOLDER. At least one of --out and\n"
    "--contact-sheets is needed.\n"
    "--icon draws the game's icon at SIZE x SIZE pixels (16 to 1024) into FILE,\n"
    "for the desktop's icon theme.\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

// The manifest and the book must name the same pictures.
bool checkCoverage(const PictureBook& book, const std::vector<ManifestEntry>& images) {
  bool ok = true;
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

bool selected(const std::string& path, const std::vector<std::string>& only) {
  if (only.empty()) return true;
  for (const std::string& text : only) {
    if (path.find(text) != std::string::npos) return true;
  }
  return false;
}

// The window icon's drawing scaled up: the painter draws on a 64-pixel
// square, so larger icons are the same shapes, sharp at their own size.
int drawIcon(const std::string& size, const std::string& file) {
  char* end = nullptr;
  const long pixels = std::strtol(size.c_str(), &end, 10);
  if (end == size.c_str() || *end != '\0' || pixels < 16 || pixels > 1024) return usage();
  const int side = static_cast<int>(pixels);
  const Painter& icon = allPictures().painters().at("icon.png");
  const double scale = side / 64.0;
  const Painter scaled = [&icon, scale](Canvas& c) {
    cairo_scale(c.cr, scale, scale);
    Canvas unit{c.cr, 64, 64};
    icon(unit);
  };
  cairo_surface_t* surface = renderPicture(scaled, side, side);
  const bool written = writePicture(surface, file);
  cairo_surface_destroy(surface);
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestFile, outDir, sheetDir;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--icon") return argc == 4 && i == 1 ? drawIcon(argv[2], argv[3]) : usage();
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (arg == "--manifest") {
      manifestFile = value;
    } else if (arg == "--out") {
      outDir = value;
    } else if (arg == "--only") {
      only.push_back(value);
    } else if (arg == "--contact-sheets") {
      sheetDir = value;
    } else {
      return usage();
    }
  }
  if (manifestFile.empty() || (outDir.empty() && sheetDir.empty())) return usage();

  const auto entries = readManifest(manifestFile);
  if (!entries) return 1;
  std::vector<ManifestEntry> images;
  for (const ManifestEntry& entry : *entries) {
    if (entry.kind == "image") images.push_back(entry);
  }
  const PictureBook book = allPictures();
  if (!checkCoverage(book, images)) return 1;

  if (!outDir.empty()) {
    for (const ManifestEntry& image : images) {
      if (!selected(image.path, only)) continue;
      cairo_surface_t* surface =
          renderPicture(book.painters().at(image.path), image.width, image.height);
      const bool written = writePicture(surface, outDir + "/" + toSlashes(image.path));
      cairo_surface_destroy(surface);
      if (!written) return 1;
    }
  }
  if (!sheetDir.empty() && !writeContactSheets(book, images, sheetDir)) return 1;
  return 0;
}
