// SPDX-License-Identifier: MIT
// Who each ending still shows, where and doing what. paintStill draws a still
// from its row alone, and the tests hold the rows against the page texts the
// game writes over them, so that a picture tells what its words tell.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include "characters.h"

// Where a still is set.
enum class StillPlace {
  ClockShelf,     // the toy room: the clock on its shelf beside the window
  LampRoom,       // Rosetta's lamplit room, its tall window on the morning
  ToysGoingHome,  // the toy shelves, the toys climbing back onto them
  ToysScattered,  // the toy room's floor strewn with toys, the shelves bare
  MorningShelf,   // a shelf of the toy house in the morning sun
  ShelfCorner,    // closer: the corner where that shelf meets its bookcase
};

// What a character is doing in a still.
enum class Pose {
  HoldingKey,   // bust: the clock key raised in her hand
  AtTheWindow,  // standing, looking towards the window on screen left
  Yawning,      // standing, stretching with a great yawn
  TurningAway,  // bust: face turned aside with a huff, pleased despite herself
  Waving,       // standing, waving with a smile
  Gathering,    // calling out, her arms full of toys
  Hurrying,     // rushing with a toy in her arms, flustered
  Content,      // a doll standing on a shelf, smiling
  Asleep,       // a doll lying asleep on a shelf
};

struct Appearance {
  Character who;
  Pose pose;
  double x, y;   // the middle of her face on the picture
  double scale;  // of her figure's 72-unit or bust's 204-unit design
  double lean;   // -1..1, towards screen left or right
};

class EndingStill {
 public:
  // At most three in the cast, drawn in their order, back to front (more
  // fail to compile).
  constexpr EndingStill(const char* name, StillPlace where, double light,
                        std::initializer_list<Appearance> cast)
      : file(name), place(where), daylight(light) {
    for (const Appearance& appearance : cast) {
      if (castSize_ == kMostCast) throw "a still draws at most three";
      cast_[castSize_++] = appearance;
    }
  }

  const char* file;  // its name in the game's graphic\ending folder
  StillPlace place;
  double daylight;  // 0 the night, 1 full morning

  constexpr std::span<const Appearance> drawn() const {
    return {cast_, static_cast<std::size_t>(castSize_)};
  }

 private:
  static constexpr int kMostCast = 3;
  Appearance cast_[kMostCast]{};
  int castSize_ = 0;
};

// Ending A's pages show still_B00 and still_A01-A03, ending B's still_B00-B03
// (B00 serves the first page of both). Ending B, after a continue, keeps a
// little more of the night.
inline constexpr EndingStill kEndingStills[] = {
    // The clock ticks again; Yurika holds up its key by the paling window.
    {"still_B00.png",
     StillPlace::ClockShelf,
     0.35,
     {{Character::Yurika, Pose::HoldingKey, 290, 132, 0.85, 0}}},
    // Rosetta at the lamp room's window in the warm light, Chill yawning at
    // her feet.
    {"still_A01.png",
     StillPlace::LampRoom,
     0.75,
     {{Character::Rose, Pose::AtTheWindow, 400, 118, 3.6, -0.7},
      {Character::Chill, Pose::Yawning, 515, 218, 1.6, 0.2}}},
    // The toys go home to their shelves; Yurika waves them off.
    {"still_A02.png",
     StillPlace::ToysGoingHome,
     0.6,
     {{Character::Yurika, Pose::Waving, 150, 128, 3.4, 0.1}}},
    // Morning: the three dolls stand content on their shelf.
    {"still_A03.png",
     StillPlace::MorningShelf,
     1.0,
     {{Character::Chill, Pose::Content, 390, 166, 2.2, 0.2},
      {Character::Rose, Pose::Content, 555, 166, 2.2, -0.2},
      {Character::Yurika, Pose::Content, 472, 160, 2.3, 0}}},
    // Rosetta turns her face away, pleased all the same.
    {"still_B01.png",
     StillPlace::LampRoom,
     0.5,
     {{Character::Rose, Pose::TurningAway, 410, 132, 0.95, -0.4}}},
    // Chill gathers the scattered toys and Yurika rushes to help.
    {"still_B02.png",
     StillPlace::ToysScattered,
     0.45,
     {{Character::Chill, Pose::Gathering, 220, 132, 2.8, 0.3},
      {Character::Yurika, Pose::Hurrying, 440, 136, 2.8, -0.5}}},
    // Morning: Yurika, the doll who lost a life on the way, asleep in the
    // shelf's corner, wanting to play on.
    {"still_B03.png",
     StillPlace::ShelfCorner,
     0.85,
     {{Character::Yurika, Pose::Asleep, 556, 202, 2.8, 0}}},
};
