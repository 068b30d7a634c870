// SPDX-License-Identifier: MIT
// quillmere-web-data: the data of a game folder for the page; kAbout below
// says what it copies.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "common/arguments.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAbout =
    "Copies the game's data from the game folder GAME into the folder OUT for the page the "
    "browser build makes: graphic/, sound/, data/ and icon.png. Each JPEG picture is decoded "
    "here (as the desktop game decodes it) and written as a PNG under its own name, since the "
    "page decodes only PNG; the page's graphics tell them apart by their contents. OUT is "
    "emptied first. Exit code 0 when everything was copied, 1 when something could not be.";

bool isJpeg(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char start[2] = {0, 0};
  in.read(reinterpret_cast<char*>(start), 2);
  return in && start[0] == 0xFF && start[1] == 0xD8;
}

bool copyEntry(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  if (!isJpeg(from)) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error;
  }
  SDL_Surface* picture = IMG_Load(from.c_str());
  if (!picture) return false;
  const bool saved = IMG_SavePNG(picture, to.c_str()) == 0;
  SDL_FreeSurface(picture);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> game;
  std::optional<std::string> out;
  tools::Arguments arguments("quillmere-web-data", {"GAME OUT"}, kAbout);
  arguments.positional({.name = "GAME", .needs = "game folder", .help = "the game folder"}, game);
  arguments.positional({.name = "OUT", .needs = "output folder", .help = "the page's data folder"},
                       out);
  if (const auto code = arguments.parse(argc, argv)) return *code;

  const fs::path root(*game);
  const fs::path target(*out);
  std::error_code error;
  fs::remove_all(target, error);
  fs::create_directories(target, error);
  int copied = 0;
  int failed = 0;
  for (const char* folder : {"graphic", "sound", "data"}) {
    for (auto entry = fs::recursive_directory_iterator(root / folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      if (!entry->is_regular_file()) continue;
      const fs::path relative = fs::relative(entry->path(), root);
      if (copyEntry(entry->path(), target / relative)) {
        ++copied;
      } else {
        std::fprintf(stderr, "quillmere-web-data: could not copy %s\n", relative.c_str());
        ++failed;
      }
    }
    if (error) {
      std::fprintf(stderr, "quillmere-web-data: no %s folder in %s\n", folder, root.c_str());
      return 1;
    }
  }
  if (fs::exists(root / "icon.png")) {
    fs::copy_file(root / "icon.png", target / "icon.png", fs::copy_options::overwrite_existing,
                  error);
  }
  std::printf("quillmere-web-data: %d files into %s\n", copied, target.c_str());
  return failed == 0 ? 0 : 1;
}
