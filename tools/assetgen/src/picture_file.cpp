// SPDX-License-Identifier: MIT
#include "picture_file.h"

#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// cairo's PNG stream callback: `closure` is the std::string given to
// cairo_surface_write_to_png_stream, and each chunk is appended to it in order.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// JPEG has no alpha: the picture is laid on black, which is also what the
// additive blending of the laser sparks expects.
bool encodeJpeg(cairo_surface_t* surface, std::string& bytes) {
  // The pixels are read directly below, so any drawing cairo still holds must be written into them
  // first.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // Rows may be padded past width * 4 bytes, so each row is found by stride, never by width.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);

  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  // Three components per pixel: the alpha channel is dropped here.
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 92, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    // cairo keeps each ARGB32 pixel as one native-endian 32-bit word, so shifting the word reads
    // the channels whatever the machine's byte order.
    const auto* source = reinterpret_cast<const uint32_t*>(
        pixels + static_cast<size_t>(info.next_scanline) * stride);
    for (int x = 0; x < width; ++x) {
      // Premultiplied ARGB over black is just the colour channels.
      row[x * 3 + 0] = (source[x] >> 16) & 0xFF;
      row[x * 3 + 1] = (source[x] >> 8) & 0xFF;
      row[x * 3 + 2] = source[x] & 0xFF;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // jpeg_mem_dest allocated `buffer` with malloc; it is copied into `bytes` before the compressor
  // is destroyed, then released with free.
  bytes.assign(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return true;
}

// The comparison is case-sensitive: "title.JPG" does not match ".jpg" and is written as PNG.
bool hasSuffix(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Cleared first because appendBytes only appends.
bool encodePng(cairo_surface_t* surface, std::string& bytes) {
  bytes.clear();
  return cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
}

bool writePicture(cairo_surface_t* surface, const std::string& file) {
  std::string bytes;
  // Any name not ending in ".jpg" is encoded as PNG.
  const bool encoded =
      hasSuffix(file, ".jpg") ? encodeJpeg(surface, bytes) : encodePng(surface, bytes);
  if (!encoded) {
    std::cerr << "cannot encode " << file << "\n";
    return false;
  }
  std::error_code error;
  const std::filesystem::path target(file);
  // A failure to create the folders is not reported here; it shows up when the temporary file
  // below cannot be written.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  // The temporary file sits beside the target, so the rename stays within one folder.
  const std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check lets a failure to flush the last bytes set the stream's fail state
    // too.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      std::cerr << "cannot write " << file << "\n";
      return false;
    }
  }
  // The rename replaces any existing picture of that name, so the old file stays until the new one
  // is complete.
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::remove(temporary.c_str());
    std::cerr << "cannot write " << file << ": " << error.message() << "\n";
    return false;
  }
  return true;
}
