// Prints what can be checked without listening: length, peak and loudness
// of every effect, and length and loop seam of every piece of music.
//
//   qm_soundcheck GAME_DIR MANIFEST
#include <cstdio>
#include <exception>
#include <string>

#include "decoders.h"
#include "loudness.h"
#include "manifest.h"
#include "music.h"
#include "synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qm_soundcheck GAME_DIR MANIFEST\n");
    return 2;
  }
  const std::string gameDir = argv[1];
  try {
    std::printf("%-20s %8s %8s %10s %8s\n", "effect", "ms", "peak dB", "loudest dB", "LUFS");
    for (const auto& entry : soundgen::readManifest(argv[2], "sound")) {
      const auto audio =
          soundgen::decodeAudioFile(gameDir + "/" + soundgen::toFilesystemPath(entry.gamePath));
      std::printf("%-20s %8.0f %8.1f %10.1f %8.1f\n", soundgen::fileNameOf(entry.gamePath).c_str(),
                  1000.0 * double(audio.frames()) / audio.sampleRate,
                  soundgen::decibels(soundgen::peakOf(audio.samples)),
                  soundgen::decibels(soundgen::loudestWindowRms(audio.samples)),
                  soundgen::shortSoundLoudness(audio.samples, audio.sampleRate));
    }
    std::printf("\n%-16s %10s %10s %8s %8s %8s %10s %10s %10s\n", "music", "frames", "expected",
                "peak dB", "rms dB", "LUFS", "seam step", "99% step", "max step");
    for (const auto& plan : soundgen::musicPlans()) {
      const auto audio = soundgen::decodeMp3(gameDir + "/sound/BGM/" + plan.fileName);
      const auto seam = soundgen::measureSeam(audio, plan.loopSample);
      std::printf("%-16s %10zu %10zu %8.1f %8.1f %8.2f %10.4f %10.4f %10.4f\n",
                  plan.fileName.c_str(), audio.frames(), plan.totalSamples,
                  soundgen::decibels(soundgen::peakOf(audio.samples)),
                  soundgen::decibels(soundgen::rmsOf(audio.samples)),
                  soundgen::integratedLoudness(audio.samples, audio.channels, audio.sampleRate),
                  seam.seamStep, seam.typicalStep, seam.largestStep);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soundcheck: %s\n", error.what());
    return 1;
  }
  return 0;
}
