// SPDX-License-Identifier: MIT
// quillmere-soundgen: writes every sound effect, piece of music and text
// file the manifest lists into the game folder; kAbout below says how.
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "atomic_file.h"
#include "common/arguments.h"
#include "decoders.h"
#include "effects.h"
#include "encoders.h"
#include "loudness.h"
#include "manifest.h"
#include "music.h"
#include "story.h"

namespace {

// Help text handed to the argument parser; the exit code 1 it lists comes from the catch block at
// the end of main.
constexpr const char* kAbout =
    "Writes every sound effect, piece of music and story file that MANIFEST lists into "
    "GAME_DIR: the effects synthesized (Ogg Vorbis, or WAV for a .wav name), the music "
    "rendered and encoded as MP3, levelled to its loudness as a player hears the decoded "
    "file, the story in Japanese (CP932) and English. The same files on every run. "
    "Prints how many files and bytes it wrote.\n"
    "Exit codes: 0 done, 1 a file that cannot be read, made or written, 2 bad arguments.";

// Vorbis quality for every effect whose name does not end in ".wav".
constexpr float kEffectQuality = 0.4f;
// Used by both MP3 encodes of each piece. The loudness correction measured on the first encode
// only holds if the second uses the same bitrate.
constexpr int kMusicKilobits = 112;

// The size check keeps compare's start position from wrapping below zero. An empty suffix matches
// any text.
bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Backslashes in the game path become slashes before joining. The returned byte count feeds the
// run's total.
std::size_t writeAsset(const std::string& gameDir, const std::string& gamePath,
                       const soundgen::Bytes& bytes) {
  soundgen::writeFileAtomically(gameDir + "/" + soundgen::toFilesystemPath(gamePath), bytes);
  return bytes.size();
}

// A linear search on the exact file name, where the first match wins. A music entry with no
// composition throws, which ends the run with exit code 1.
const soundgen::Composition& compositionFor(const std::vector<soundgen::Composition>& pieces,
                                            const std::string& fileName) {
  for (const auto& piece : pieces) {
    if (piece.fileName == fileName) return piece;
  }
  throw std::runtime_error("no music composed for " + fileName);
}

// Reads back the file just written, so the level is measured on decoded MP3 samples rather than
// the rendered ones.
double decodedLoudness(const std::string& gameDir, const std::string& gamePath) {
  const auto audio = soundgen::decodeMp3(gameDir + "/" + soundgen::toFilesystemPath(gamePath));
  return soundgen::integratedLoudness(audio.samples, audio.channels, audio.sampleRate);
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir;
  std::string manifest;
  tools::Arguments arguments("quillmere-soundgen", {"GAME_DIR MANIFEST"}, kAbout);
  arguments.positional(
      {.name = "GAME_DIR", .needs = "game folder", .help = "the game folder to write into"},
      gameDir);
  arguments.positional({.name = "MANIFEST",
                        .needs = "manifest",
                        .help = "the list of assets (tools/assetgen/manifest.txt)"},
                       manifest);
  // A non-empty result ends the program with that code before any file is written.
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // Any std::exception from reading, synthesis, encoding or writing ends the run with code 1.
  // Files already written stay in place.
  try {
    std::size_t total = 0;
    int files = 0;
    // The manifest is read once for each kind, in the order sound, music, then text.
    for (const auto& entry : soundgen::readManifest(manifest, "sound")) {
      const std::string name = soundgen::fileNameOf(entry.gamePath);
      const std::vector<float> samples = soundgen::synthesizeEffect(name);
      const soundgen::Bytes bytes = endsWith(name, ".wav")
                                        ? soundgen::encodeWav(samples)
                                        : soundgen::encodeOggVorbis(samples, kEffectQuality);
      total += writeAsset(gameDir, entry.gamePath, bytes);
      ++files;
    }
    // Composed once and looked up by name for each music entry.
    const auto pieces = soundgen::composeAll();
    for (const auto& entry : soundgen::readManifest(manifest, "music")) {
      const auto& piece = compositionFor(pieces, soundgen::fileNameOf(entry.gamePath));
      soundgen::StereoSamples samples = soundgen::renderMusic(piece);
      // This first encode is written only to be measured. The write below replaces it, and its
      // bytes are not added to the total.
      writeAsset(gameDir, entry.gamePath,
                 soundgen::encodeMp3(samples.left, samples.right, kMusicKilobits));
      // The encoder takes a little loudness (about 0.4 LU here): measure what
      // a player will hear and level the file once more by that difference.
      const double heard = decodedLoudness(gameDir, entry.gamePath);
      // Worked example: a target of -17 LUFS and a measured -17.4 give a difference of 0.4 dB, so
      // each sample is scaled by 10^(0.4/20), about 1.047.
      const auto correction = static_cast<float>(std::pow(10.0, (piece.loudness - heard) / 20.0));
      for (auto* channel : {&samples.left, &samples.right}) {
        for (float& sample : *channel) sample *= correction;
      }
      // The overwrite of the measured file; only this write is counted.
      total += writeAsset(gameDir, entry.gamePath,
                          soundgen::encodeMp3(samples.left, samples.right, kMusicKilobits));
      ++files;
    }
    for (const auto& entry : soundgen::readManifest(manifest, "text")) {
      const std::string text = soundgen::storyFileBytes(soundgen::fileNameOf(entry.gamePath),
                                                        soundgen::storyLanguageOf(entry.gamePath));
      total += writeAsset(gameDir, entry.gamePath, soundgen::Bytes(text.begin(), text.end()));
      ++files;
    }
    std::printf("quillmere-soundgen: %d files, %zu bytes in %s\n", files, total, gameDir.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillmere-soundgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
