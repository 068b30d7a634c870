// SPDX-License-Identifier: MIT
// Every picture and sound the game uses: fixed tables, named sound handles,
// the off-screen images, and the volume settings.
#pragma once

#include <array>
#include <vector>

#include "platform/types.h"

using platform::ImageHandle;
using platform::SoundHandle;

extern ImageHandle loadingPicture;
extern std::array<ImageHandle, 96> fontSmall;
extern std::array<ImageHandle, 96> fontLarge;
extern ImageHandle imgPictTitle;
extern ImageHandle imgTitleScreen;
extern std::array<ImageHandle, 3> imgTitleItem;
extern std::array<ImageHandle, 8> imgBombL;
extern std::array<ImageHandle, 13> imgBombM;
extern std::array<ImageHandle, 6> imgFireM;
extern std::array<ImageHandle, 2> imgHitMark;
extern std::array<ImageHandle, 46> imgPichun;
extern std::array<ImageHandle, 15> imgBombLaser;
extern ImageHandle imgGameOver;
extern ImageHandle imgGameOverTeiji;

extern ImageHandle offscreen640x320;
extern ImageHandle pauseCapture;

extern SoundHandle seActivate;
extern SoundHandle seMyCrash;
extern SoundHandle seCrash;
extern SoundHandle seCrashBig;
extern SoundHandle seCrashBoss;
extern SoundHandle seScoreItem;
extern SoundHandle sePowerItem;
extern SoundHandle seExtendItem;
extern SoundHandle seShot;
extern SoundHandle seShoot001;
extern SoundHandle seShotBomb;
extern SoundHandle seLaser;
extern SoundHandle seLaserBomb;
extern SoundHandle seBombStart;
extern SoundHandle seBomb;
extern SoundHandle seBoostFull;
extern SoundHandle seBoostStart;
extern SoundHandle seShoot003;
extern SoundHandle seBossShot;
extern SoundHandle seRobeSword;
extern SoundHandle seRobeShot;
extern SoundHandle seRobeLaser;
extern SoundHandle seRobeOpenWing;

extern SoundHandle bgmStage;
extern SoundHandle bgmTitle;
extern SoundHandle bgmBoss;
extern SoundHandle bgmEnding;

void loadLoadingPicture();
void loadPictures();
void loadSoundEffects();
void loadMusic();
// The names of the pieces of music playing now ("bgmStage", ...), in the
// catalogue's order.
std::vector<const char*> playingMusic();
// Stops a piece of music if it is playing (one that is not stays where it
// stopped).
void stopMusic(SoundHandle music);
// Creates offscreen640x320 (start-up and after a screen-mode change).
void createOffscreen();

// Volume 0..255 from a 0..100 setting: ((level*level*255)/100)/100, and 2
// for level 5.
int volumeFromLevel(int level);
void setMusicVolume(int level);
void setEffectVolume(int level);

// Tests: every handle back to -1.
void resetCatalogueGlobals();
