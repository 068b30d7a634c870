// SPDX-License-Identifier: MIT
// Where each practice section starts on the stage's timeline.
#pragma once

#include <memory>

#include "core/practice.h"
#include "enemies/stage.h"

// The stage script at the first frame of the section: the first half from
// its start, at the first row of rose boxes or at the mid-boss; the second
// half from its start or at the boss.
std::unique_ptr<STAGE> newPracticeStage(PracticeSection section);

// The music a section starts with, when its first frame of the timeline
// does not start it itself (the first half starts the stage music at its
// count 0, the boss brings its own).
void playPracticeMusic(PracticeSection section);
