// SPDX-License-Identifier: MIT
// The game's sound effects, synthesized.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// One mono 44.1 kHz effect, levelled to the loudness its use needs: soft
// for the shot that repeats every three frames, full for the explosions.
// Throws std::runtime_error for a file name without a recipe.
std::vector<float> synthesizeEffect(const std::string& fileName);

// The loudest 50 ms RMS (dBFS) each effect is levelled to.
double effectLoudnessTarget(const std::string& fileName);

}  // namespace soundgen
