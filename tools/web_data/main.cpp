// SPDX-License-Identifier: MIT
// quillmere-web-data: the data of a game folder for the page; kAbout below
// says what it copies.
// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <cairo.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/arguments.h"

namespace {

namespace fs = std::filesystem;

// Passed to tools::Arguments in main together with the usage line.
constexpr const char* kAbout =
    "Copies the game's data from the game folder GAME into the folder OUT for the page the "
    "browser build makes: graphic/, sound/, data/ and icon.png. Each JPEG picture is decoded "
    "here with libjpeg, as the desktop game's SDL_image decodes it, and written as a PNG under "
    "its own name, since the "
    "page decodes only PNG; the page's graphics tell them apart by their contents. OUT is "
    "emptied first. Exit code 0 when everything was copied, 1 when something could not be.";

// Only the first two bytes decide, not the file name. A file shorter than two bytes or unreadable
// leaves the stream failed, counts as not JPEG, and is copied unchanged.
bool isJpeg(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char start[2] = {0, 0};
  in.read(reinterpret_cast<char*>(start), 2);
  return in && start[0] == 0xFF && start[1] == 0xD8;
}

// libjpeg reports a damaged file by calling error_exit, which must not
// return: it jumps back to the decoder.
struct JpegError {
  // Must stay the first member: jumpBack casts info->err, which points at manager, back to
  // JpegError*.
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// Never returns. The longjmp makes setjmp in decodeJpeg return 1.
void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1); }

// An opaque picture as cairo's 32-bit pixels, or an empty one.
struct Picture {
  // A width of 0 marks a failed decode.
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

Picture decodeJpeg(const fs::path& file) {
  Picture picture;
  // A file that cannot be opened gives the empty picture.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return picture;
  jpeg_decompress_struct info{};
  JpegError error{};
  // Made before the jump point, so a jump back leaves nothing half made.
  std::vector<JSAMPLE> row;
  info.err = jpeg_std_error(&error.manager);
  // Replacing error_exit after jpeg_std_error has filled in the defaults makes fatal errors jump
  // back here instead of ending the process.
  error.manager.error_exit = jumpBack;
  // setjmp returns 0 when first called. After a jump it returns 1, and the decompressor is
  // destroyed, the file closed and an empty picture returned.
  if (setjmp(error.back) != 0) {
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return Picture{};
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in);
  jpeg_read_header(&info, TRUE);
  // Asking for RGB makes every picture, grayscale included, come out as three bytes per pixel,
  // matching the row size below.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * info.output_height);
  row.resize(static_cast<std::size_t>(picture.width) * 3);
  while (info.output_scanline < info.output_height) {
    // output_scanline is read before jpeg_read_scanlines advances it, so y is the row about to be
    // decoded.
    const auto y = static_cast<std::size_t>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t x = 0; x < static_cast<std::size_t>(picture.width); ++x) {
      // Packed as 0xAARRGGBB with alpha 0xFF, e.g. RGB bytes 0x12, 0x34, 0x56 give 0xFF123456.
      picture.pixels[y * static_cast<std::size_t>(picture.width) + x] =
          0xFF000000u | std::uint32_t{row[3 * x]} << 16 | std::uint32_t{row[3 * x + 1]} << 8 |
          row[3 * x + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(in);
  return picture;
}

bool writePng(const Picture& picture, const fs::path& file) {
  // cairo rows may be padded, so each picture row is copied to its own stride offset in the
  // buffer.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, picture.width);
  std::vector<unsigned char> data(static_cast<std::size_t>(stride) *
                                  static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(
        &picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)],
        picture.width,
        reinterpret_cast<std::uint32_t*>(
            &data[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride)]));
  }
  // The surface borrows data and is destroyed before data goes out of scope.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      data.data(), CAIRO_FORMAT_RGB24, picture.width, picture.height, stride);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

bool copyEntry(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // A failure here shows up as a failed copy or write below.
  fs::create_directories(to.parent_path(), error);
  if (!isJpeg(from)) {
    // Anything not starting like a JPEG is copied byte for byte, replacing any existing file.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error;
  }
  const Picture picture = decodeJpeg(from);
  // JPEGs are written as PNG under their original name. A width of 0 means the decode failed.
  return picture.width > 0 && writePng(picture, to);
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
  // Removing and then recreating empties OUT before anything is copied.
  fs::remove_all(target, error);
  fs::create_directories(target, error);
  int copied = 0;
  int failed = 0;
  // Only these three folders are walked. A folder that is missing or fails partway stops the run
  // with exit code 1, keeping what was copied by then.
  for (const char* folder : {"graphic", "sound", "data"}) {
    for (auto entry = fs::recursive_directory_iterator(root / folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      if (!entry->is_regular_file()) continue;
      // The path relative to GAME keeps the subfolder layout under OUT.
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
  // icon.png is optional. It is copied only if present, and it is not counted in `copied`.
  if (fs::exists(root / "icon.png")) {
    fs::copy_file(root / "icon.png", target / "icon.png", fs::copy_options::overwrite_existing,
                  error);
  }
  std::printf("quillmere-web-data: %d files into %s\n", copied, target.c_str());
  // Any failed file gives exit code 1, even when the others were copied.
  return failed == 0 ? 0 : 1;
}
