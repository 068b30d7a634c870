// SPDX-License-Identifier: MIT
// How each instrument of the music sounds: one note at a time.
#pragma once

#include <vector>

#include "score.h"

namespace soundgen {

// The mono samples of one note held for `lengthSeconds`, including its
// release; every note falls to exactly zero by its end, so a note never
// rings into a later passage longer than its release.
std::vector<float> renderVoice(Instrument instrument, double midiNote, double lengthSeconds,
                               double velocity);

// The share of an instrument's sound that is sent to the reverb.
double reverbSend(Instrument instrument);

}  // namespace soundgen
