// SPDX-License-Identifier: MIT
// The sound effects: every file of the manifest decodes, none clips, and
// their loudness keeps the balance the game needs, among themselves and
// against the music.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "decoders.h"
#include "effects.h"
#include "encoders.h"
#include "loudness.h"
#include "manifest.h"
#include "synth.h"

namespace {

std::map<std::string, soundgen::DecodedAudio> decodeAllEffects() {
  std::map<std::string, soundgen::DecodedAudio> effects;
  for (const auto& entry : soundgen::readManifest(QM_SOUND_MANIFEST, "sound")) {
    effects[soundgen::fileNameOf(entry.gamePath)] = soundgen::decodeAudioFile(
        std::string(QM_GAME_DIR) + "/" + soundgen::toFilesystemPath(entry.gamePath));
  }
  return effects;
}

TEST(SoundEffects, AreShortMonoUnclippedAndWithinTheLoudnessBand) {
  const auto effects = decodeAllEffects();
  ASSERT_EQ(effects.size(), 23u);
  for (const auto& [name, audio] : effects) {
    SCOPED_TRACE(name);
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.sampleRate, 44100);
    const double seconds = double(audio.frames()) / 44100.0;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 2.0);
    EXPECT_LT(soundgen::peakOf(audio.samples), 0.95);
    const double loudness = soundgen::decibels(soundgen::loudestWindowRms(audio.samples));
    EXPECT_GE(loudness, -33.0);
    EXPECT_LE(loudness, -9.0);
    EXPECT_NEAR(loudness, soundgen::effectLoudnessTarget(name), 1.5);
  }
}

TEST(SoundEffects, RepeatedShotSoundsStaySofterThanEventSounds) {
  const auto effects = decodeAllEffects();
  auto loudness = [&](const std::string& name) {
    return soundgen::decibels(soundgen::loudestWindowRms(effects.at(name).samples));
  };
  // The shot plays every third frame and its hit on every hit.
  for (const char* frequent : {"shot.ogg", "tm2_shoot001.wav"}) {
    for (const char* event : {"crash.ogg", "mycrash.ogg", "power_item.ogg", "extend_item.ogg"}) {
      EXPECT_LE(loudness(frequent) + 8.0, loudness(event)) << frequent << " against " << event;
    }
  }
  EXPECT_LE(double(effects.at("shot.ogg").frames()), 0.08 * 44100) << "a shot ends before the next";
  EXPECT_LE(loudness("crash.ogg") + 3.0, loudness("mycrash.ogg"))
      << "the player's death is the bigger burst";
}

TEST(SoundEffects, SitUnderOrAtTheMusicAsHeardAtTheDefaultVolumes) {
  // At the default level of 50 the game gives the music and the .ogg effects
  // the kit volume (50 * 50 * 255 / 100) / 100 = 63 of 255; the .wav effects
  // always play at full volume, so they are heard that much louder.
  const double wavLift = -20.0 * std::log10(((50 * 50 * 255) / 100 / 100) / 255.0);
  constexpr double kMusic = -17.0;  // LUFS every piece of music is levelled to
  const auto effects = decodeAllEffects();
  auto heard = [&](const std::string& name) {
    const auto& audio = effects.at(name);
    const double lift = name.ends_with(".wav") ? wavLift : 0.0;
    return soundgen::shortSoundLoudness(audio.samples, audio.sampleRate) + lift;
  };
  // The big moments stand level with the music, never far over it.
  for (const char* event :
       {"mycrash.ogg", "crash_boss.ogg", "extend_item.ogg", "power_item.ogg", "bomb.ogg"}) {
    EXPECT_NEAR(heard(event), kMusic - 1.0, 3.0) << event;
  }
  // What sounds many times a second stays well under it, and a shot's hit
  // under a kill's crash.
  for (const char* frequent : {"shot.ogg", "tm2_shoot001.wav"}) {
    EXPECT_LE(heard(frequent), kMusic - 8.0) << frequent;
  }
  EXPECT_LE(heard("tm2_shoot001.wav"), heard("crash.ogg"));
}

TEST(SoundEffects, SynthesisAndEncodingGiveTheSameBytesEveryRun) {
  for (const char* name : {"crash.ogg", "tm2_shoot003.wav"}) {
    const auto first = soundgen::synthesizeEffect(name);
    EXPECT_EQ(first, soundgen::synthesizeEffect(name)) << name;
    EXPECT_EQ(soundgen::encodeOggVorbis(first, 0.4f), soundgen::encodeOggVorbis(first, 0.4f))
        << name;
  }
  const std::vector<float> tone(44100, 0.25f);
  EXPECT_EQ(soundgen::encodeMp3(tone, tone, 112), soundgen::encodeMp3(tone, tone, 112));
}

TEST(SoundEffects, UnknownEffectIsRefused) {
  EXPECT_THROW(soundgen::synthesizeEffect("no_such_sound.ogg"), std::runtime_error);
}

}  // namespace
