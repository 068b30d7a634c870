// The dialogue and ending files: line counts, CR LF, valid CP932, portrait
// codes the message window knows, and rows that split where the game cuts.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string readGameFile(const std::string& relative) {
  std::ifstream in(std::string(QM_GAME_DIR) + "/" + relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whole lines between CR LF pairs; a lone CR or LF is a fault.
std::vector<std::string> splitCrLf(const std::string& bytes, bool& onlyCrLf) {
  std::vector<std::string> lines;
  onlyCrLf = true;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      onlyCrLf = false;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// True when the bytes are complete, valid CP932 (no character cut short).
bool isWholeCp932(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  std::string input = bytes;
  std::string output(bytes.size() * 3 + 4, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size(), outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

struct DialogueFile {
  const char* path;
  std::size_t lines;
};

TEST(DialogueFiles, HoldTheirLinesInTheMessageFormat) {
  const DialogueFile files[] = {{"data/1-1.dat", 3}, {"data/1-2.dat", 10}, {"data/3-2.dat", 7}};
  for (const DialogueFile& file : files) {
    SCOPED_TRACE(file.path);
    const std::string bytes = readGameFile(file.path);
    bool onlyCrLf = false;
    const auto lines = splitCrLf(bytes, onlyCrLf);
    EXPECT_TRUE(onlyCrLf);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    ASSERT_EQ(lines.size(), file.lines);
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      ASSERT_GT(line.size(), 4u);
      for (int i = 0; i < 4; ++i) ASSERT_TRUE(line[i] >= '0' && line[i] <= '9');
      for (int code :
           {(line[0] - '0') * 10 + (line[1] - '0'), (line[2] - '0') * 10 + (line[3] - '0')}) {
        // 0x Yurika, 1x Chill, 2x Rose (their portraits are checked with the
        // pictures), 3x an unseen voice.
        EXPECT_LT(code, 40);
      }
      const std::string text = line.substr(4);
      EXPECT_LE(text.size(), 64u);
      EXPECT_TRUE(isWholeCp932(text));
      // The game cuts a long message into rows at byte 32.
      if (text.size() > 32) {
        EXPECT_TRUE(isWholeCp932(text.substr(0, 32)));
      }
    }
  }
}

TEST(EndingPages, HoldFourShortLinesWithoutAFinalLineEnd) {
  for (const char* ending : {"ENDA", "ENDB"}) {
    for (int page = 1; page <= 4; ++page) {
      const std::string path = std::string("data/") + ending + "-" + std::to_string(page) + ".dat";
      SCOPED_TRACE(path);
      const std::string bytes = readGameFile(path);
      bool onlyCrLf = false;
      const auto lines = splitCrLf(bytes, onlyCrLf);
      EXPECT_TRUE(onlyCrLf);
      // A final line end would make the page reader show an empty page
      // before moving on.
      ASSERT_FALSE(bytes.empty());
      EXPECT_NE(bytes.back(), '\n');
      ASSERT_EQ(lines.size(), 4u);
      for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_TRUE(isWholeCp932(line)) << line;
        // Drawn from x 20 with a 16-pixel font: 36 full-width characters fit.
        EXPECT_LE(line.size(), 72u) << line;
      }
    }
  }
}

}  // namespace
