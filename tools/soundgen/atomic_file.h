// SPDX-License-Identifier: MIT
// Writing generated files so that a failure never leaves half an asset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Creates missing folders, writes to a temporary name beside the target and
// renames it over the target. Throws std::runtime_error naming the path on
// any failure.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace soundgen
