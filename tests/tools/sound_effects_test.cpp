// The sound effects: every file of the manifest decodes, none clips, and
// their loudness keeps the balance the game needs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "decoders.h"
#include "effects.h"
#include "encoders.h"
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
    EXPECT_GE(loudness, -30.0);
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
