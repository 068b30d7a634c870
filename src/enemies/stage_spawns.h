// SPDX-License-Identifier: MIT
// Spawns both halves of the stage share, and the bosses' entrances.
#pragma once

class ObjectList;

// Five rose toy boxes across the top: on rows with p 0 they stand in the
// even gaps, with p 1 in the odd ones; redRoses picks the gunners inside.
void spawnRoseBoxRow(ObjectList& enemies, int p, int redRoses);

// The mid-boss at (320, -10), told where to mark the first half done.
void spawnMidBoss(ObjectList& enemies, bool* stageDone);
// The boss at (320, -10).
void spawnBoss(ObjectList& enemies);
