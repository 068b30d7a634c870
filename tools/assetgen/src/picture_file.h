// SPDX-License-Identifier: MIT
// Writing finished pictures: PNG (with alpha) or JPEG (opaque, on black),
// always to a temporary name first and then renamed, so a failed run never
// leaves half a picture behind.
#pragma once

#include <cairo.h>

#include <string>

// Encodes the surface by the extension of `file` (.png or .jpg). Creates the
// folders on the way. False (with the path on stderr) on any failure.
bool writePicture(cairo_surface_t* surface, const std::string& file);

// Just the PNG bytes, for in-memory checks.
bool encodePng(cairo_surface_t* surface, std::string& bytes);
