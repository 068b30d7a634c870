// SPDX-License-Identifier: MIT
// quillmere-soundcheck: prints what can be checked without listening;
// kAbout below says what.
#include <cstdio>
#include <exception>
#include <string>

#include "common/arguments.h"
#include "decoders.h"
#include "loudness.h"
#include "manifest.h"
#include "music.h"
#include "synth.h"

namespace {

// This text is handed to tools::Arguments with the usage line. The exit codes it lists are the
// ones main returns.
constexpr const char* kAbout =
    "Prints what can be checked without listening to the sounds in GAME_DIR that MANIFEST "
    "lists: every effect's length, peak, loudest 50 ms and integrated loudness (LUFS, EBU "
    "R128, as heard once), and every piece of music's length against the plan, peak, RMS, "
    "loudness and loop seam (the step from the last frame back to the loop's first, against "
    "the 99th percentile of the steps between neighbours and the largest step anywhere).\n"
    "Exit codes: 0 done, 1 a file that cannot be read, 2 bad arguments.";

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir;
  std::string manifest;
  tools::Arguments arguments("quillmere-soundcheck", {"GAME_DIR MANIFEST"}, kAbout);
  // Each value is bound to its string here and filled in by parse, in the order GAME_DIR then
  // MANIFEST.
  arguments.positional(
      {.name = "GAME_DIR", .needs = "game folder", .help = "the game folder the sounds are in"},
      gameDir);
  arguments.positional({.name = "MANIFEST",
                        .needs = "manifest",
                        .help = "the list of assets (tools/assetgen/manifest.txt)"},
                       manifest);
  // When parse yields an exit code, for example for bad arguments, main returns it before reading
  // any file.
  if (const auto code = arguments.parse(argc, argv)) return *code;
  try {
    // These column widths match the row format below, so the headings line up over the numbers.
    std::printf("%-20s %8s %8s %10s %8s\n", "effect", "ms", "peak dB", "loudest dB", "LUFS");
    for (const auto& entry : soundgen::readManifest(manifest, "sound")) {
      // The manifest's game path is converted to a filesystem path and joined to the game folder
      // with "/".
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
      // Music is read from sound/BGM under the game folder, by the plan's file name rather than
      // the manifest.
      const auto audio = soundgen::decodeMp3(gameDir + "/sound/BGM/" + plan.fileName);
      const auto seam = soundgen::measureSeam(audio, plan.loopSample);
      // Decoded frames are printed beside the plan's total, so a length difference is visible side
      // by side. The three step columns come from the seam measured at the plan's loop sample.
      std::printf("%-16s %10zu %10zu %8.1f %8.1f %8.2f %10.4f %10.4f %10.4f\n",
                  plan.fileName.c_str(), audio.frames(), plan.totalSamples,
                  soundgen::decibels(soundgen::peakOf(audio.samples)),
                  soundgen::decibels(soundgen::rmsOf(audio.samples)),
                  soundgen::integratedLoudness(audio.samples, audio.channels, audio.sampleRate),
                  seam.seamStep, seam.typicalStep, seam.largestStep);
    }
  } catch (const std::exception& error) {
    // The first failing file ends the whole run with exit code 1. Rows already printed stay on
    // stdout.
    std::fprintf(stderr, "quillmere-soundcheck: %s\n", error.what());
    return 1;
  }
  return 0;
}
