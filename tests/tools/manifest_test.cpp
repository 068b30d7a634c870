// SPDX-License-Identifier: MIT
// The asset manifest against the game folder and the game's code: every
// listed file is generated (pictures at their declared size), every asset
// path the code names is listed, every portrait a dialogue shows exists,
// and the pictures come out byte for byte the same on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One manifest entry: the asset's kind, its game path with backslashes, and for images the
// declared width and height, which stay 0 for every other kind.
struct Listed {
  std::string kind;
  std::string path;
  int width = 0;
  int height = 0;
};

// A manifest that cannot be opened gives an empty list rather than an error, which the first test
// catches with its count check.
std::vector<Listed> readManifest() {
  std::ifstream in(QM_SOURCE_DIR "/tools/assetgen/manifest.txt");
  std::vector<Listed> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Listed entry;
    fields >> entry.kind >> entry.path;
    // Only image lines carry the two size fields; for "image graphic\sys\title.png 640 480" the
    // entry gets width 640 and height 480.
    if (entry.kind == "image") fields >> entry.width >> entry.height;
    entries.push_back(entry);
  }
  return entries;
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127, such as those in
// multibyte file names.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Turns a manifest path such as "graphic\sys\title.png" into QM_GAME_DIR +
// "/graphic/sys/title.png".
std::string onDisk(const std::string& gamePath) {
  std::string path = gamePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::string(QM_GAME_DIR) + "/" + path;
}

// A missing file gives an empty string; callers catch that through pictureSize returning nullopt
// or an emptiness check.
std::string readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads count bytes at `at` as an unsigned big-endian number, e.g. 00 00 02 80 gives 640. The
// caller keeps at + count within the string.
int bigEndian(const std::string& bytes, size_t at, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Width and height from a PNG's IHDR or a JPEG's start-of-frame segment.
std::optional<std::pair<int, int>> pictureSize(const std::string& bytes) {
  // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and its type
  // "IHDR" at offset 12. Width follows at 16 and height at 20, so 24 bytes are the least that hold
  // both.
  if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
      bytes.compare(12, 4, "IHDR") == 0) {
    return std::pair{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
  }
  // Anything that does not start with the JPEG start-of-image marker FF D8 is neither format.
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    return std::nullopt;
  }
  // Walks the JPEG segments after the start-of-image marker. at + 9 < size keeps the frame
  // header's height and width bytes (at + 5 to at + 8) readable. The walk stops at the first byte
  // that is not FF.
  size_t at = 2;
  while (at + 9 < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
    const int marker = static_cast<unsigned char>(bytes[at + 1]);
    // C4 (Huffman tables), C8 and CC (arithmetic-coding conditioning) share the C0 to CF range but
    // are not frame headers.
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // A frame header holds the sample precision at at + 4, then height at at + 5 and width at at +
    // 7, so the pair is swapped into (width, height).
    if (startOfFrame) return std::pair{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
    // Each segment length counts its own two bytes but not the marker, hence the step of 2 +
    // length.
    at += 2 + bigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

// The contents of the string literals of a C++ source, comments left out.
std::vector<std::string> stringLiterals(const std::string& source) {
  std::vector<std::string> literals;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "//") == 0) {
      // The loop's ++i then steps past the newline.
      i = source.find('\n', i);
      if (i == std::string::npos) break;
    } else if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (source[i] == '\'') {
      // Character literals are skipped so that '"' does not open a string; a backslash skips the
      // escaped character, as in '\''.
      for (++i; i < source.size() && source[i] != '\''; ++i) {
        if (source[i] == '\\') ++i;
      }
    } else if (source[i] == '"') {
      std::string text;
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        // An escape keeps only the escaped character, so the source text "data\\1-1.dat" yields
        // data\1-1.dat. Adjacent literals come out as separate strings.
        if (source[i] == '\\' && i + 1 < source.size()) ++i;
        text += source[i];
      }
      literals.push_back(text);
    }
  }
  return literals;
}

bool namesAnAsset(const std::string& literal) {
  // The literal must end in one of these extensions, in any case, with some character after the
  // last separator that is not a dot. So "knife_.png" counts, but ".png" and "dir/.png" do not.
  static const std::regex asset(R"(.*[^\\/.][^\\/]*\.(png|jpg|ogg|wav|mp3|dat))",
                                std::regex::icase);
  return std::regex_match(literal, asset);
}

// A literal as a pattern over manifest paths: printf conversions stand for
// what they print, and the literal may be the tail of the path after a folder.
std::regex pathPattern(const std::string& literal) {
  // An optional folder prefix ending in a backslash lets "stand_rose02.png" match
  // "graphic\charastand\stand_rose02.png".
  std::string pattern = "(.*\\\\)?";
  for (size_t i = 0; i < literal.size(); ++i) {
    const char c = literal[i];
    // Width digits after '%' are skipped. %d and %i become digits, %c one character, and any other
    // conversion anything, so "stage%02d.dat" becomes stage[0-9]+\.dat.
    if (c == '%') {
      size_t j = i + 1;
      while (j < literal.size() && std::isdigit(static_cast<unsigned char>(literal[j]))) ++j;
      if (j < literal.size()) {
        const char conversion = literal[j];
        pattern += conversion == 'd' || conversion == 'i' ? "[0-9]+"
                   : conversion == 'c'                    ? "."
                                                          : ".*";
        i = j;
        continue;
      }
    }
    // Regex metacharacters are escaped so that a '.' or '\' in the literal matches only itself.
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  // Matching ignores case, as the game does when it looks up files.
  return std::regex(pattern, std::regex::icase);
}

}  // namespace

TEST(Manifest, EveryListedFileIsGeneratedWithItsSize) {
  const std::vector<Listed> entries = readManifest();
  // Guards against an unreadable or truncated manifest, since readManifest returns an empty list
  // when the file is missing.
  ASSERT_GT(entries.size(), 200u);
  for (const Listed& entry : entries) {
    const std::string file = onDisk(entry.path);
    ASSERT_TRUE(fs::is_regular_file(file)) << entry.kind << " not generated: " << entry.path;
    // Non-image kinds only need to exist and be non-empty.
    if (entry.kind != "image") {
      EXPECT_GT(fs::file_size(file), 0u) << entry.path;
      continue;
    }
    const auto size = pictureSize(readBytes(file));
    ASSERT_TRUE(size.has_value()) << "not a PNG or JPEG: " << entry.path;
    EXPECT_EQ(*size, std::pair(entry.width, entry.height)) << entry.path;
  }
}

TEST(Manifest, NoFileIsListedTwiceInAnySpelling) {
  // The game finds its files ignoring letter case, so two spellings are one file.
  std::set<std::string> seen;
  for (const Listed& entry : readManifest()) {
    // insert().second is false when the same lowercased spelling was already seen.
    EXPECT_TRUE(seen.insert(lower(entry.path)).second) << entry.path;
  }
}

TEST(Manifest, EveryAssetPathInTheGameCodeIsListed) {
  // Files the game writes itself rather than reads from its folder.
  const std::set<std::string> writtenByTheGame = {"score.dat"};
  std::vector<std::string> listed;
  for (const Listed& entry : readManifest()) listed.push_back(entry.path);
  // Compiles one pattern per literal and tries it against every listed path.
  auto isListed = [&](const std::string& literal) {
    const std::regex pattern = pathPattern(literal);
    return std::any_of(listed.begin(), listed.end(),
                       [&](const std::string& path) { return std::regex_match(path, pattern); });
  };
  int literalsChecked = 0;
  for (const auto& file : fs::recursive_directory_iterator(QM_SOURCE_DIR "/src")) {
    const std::string extension = file.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    for (const std::string& literal : stringLiterals(readBytes(file.path().string()))) {
      // A literal that matches the asset pattern but appears in writtenByTheGame is not checked.
      if (!namesAnAsset(literal) || writtenByTheGame.contains(literal)) continue;
      ++literalsChecked;
      // An animation's stem ("knife_.png") names its numbered files from 00 on.
      const std::string firstFrame =
          literal.substr(0, literal.rfind('.')) + "00" + literal.substr(literal.rfind('.'));
      EXPECT_TRUE(isListed(literal) || isListed(firstFrame))
          << "\"" << literal << "\" in " << file.path().string() << " has no asset";
    }
  }
  // Prints the count so that a run which finds no literals at all is visible.
  std::cout << literalsChecked << " asset paths in the code\n";
}

TEST(Manifest, EveryPortraitADialogueShowsIsListed) {
  // Indexed by the speaker digit of a dialogue line: 0, 1 and 2.
  const char* const characters[] = {"yurika", "chill", "rose"};
  std::set<std::string> listed;
  for (const Listed& entry : readManifest()) listed.insert(entry.path);
  for (const char* dialogue : {"data\\1-1.dat", "data\\1-2.dat", "data\\3-2.dat",
                               "data\\en\\1-1.dat", "data\\en\\1-2.dat", "data\\en\\3-2.dat"}) {
    std::istringstream lines(readBytes(onDisk(dialogue)));
    std::string line;
    while (std::getline(lines, line)) {
      // A line may carry a two-digit code at column 0 and another at column 2: speaker, then
      // expression. A line of "21..." asks for stand_rose01.png.
      for (int at : {0, 2}) {
        if (line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[at])) ||
            !std::isdigit(static_cast<unsigned char>(line[at + 1]))) {
          continue;
        }
        const int character = line[at] - '0';
        if (character > 2) continue;  // the anonymous speaker and nobody have no portrait
        const std::string portrait = std::string("graphic\\charastand\\stand_") +
                                     characters[character] + "0" + line[at + 1] + ".png";
        EXPECT_TRUE(listed.contains(portrait)) << dialogue << " shows " << portrait;
      }
    }
  }
}

TEST(Manifest, PicturesAreTheSameOnEveryRun) {
  // A handful that exercise text, gradients, randomness, JPEG and a big canvas.
  const std::vector<std::string> sample = {
      "graphic\\sprite\\char_08x15.png", "graphic\\sys\\sys_frame.png",
      "graphic\\bomb_laser\\0007.jpg", "graphic\\charastand\\stand_rose02.png",
      "graphic\\bkg\\1_1\\bg0101_aisle_re.png"};
  // The process id in the folder name keeps concurrent runs from sharing output.
  const fs::path scratch =
      fs::temp_directory_path() / ("qm_pictures_" + std::to_string(::getpid()));
  // Runs the generator for the sample paths only, writing into the scratch folder. Every path is
  // quoted so that spaces survive the shell.
  std::string command = std::string("\"") + QM_ASSETGEN +
                        "\" --manifest \"" QM_SOURCE_DIR "/tools/assetgen/manifest.txt\" --out \"" +
                        scratch.string() + "\"";
  for (const std::string& path : sample) command += " --only \"" + path + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const std::string& path : sample) {
    std::string relative = path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::string fresh = readBytes((scratch / relative).string());
    EXPECT_FALSE(fresh.empty()) << path;
    // Compares the bytes of the fresh file with the copy in the game folder.
    EXPECT_TRUE(fresh == readBytes(onDisk(path))) << path << " differs from the build's copy";
  }
  // Reached only when no assertion above ended the test.
  fs::remove_all(scratch);
}
