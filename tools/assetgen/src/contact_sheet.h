// SPDX-License-Identifier: MIT
// Contact sheets: every picture on labelled pages, to look the set over.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"
#include "picture_book.h"

// Writes one sheet per folder of pictures (and a few mock-ups of whole
// screens) into `folder`. False when a sheet cannot be written.
bool writeContactSheets(const PictureBook& book, const std::vector<ManifestEntry>& images,
                        const std::string& folder);
