// SPDX-License-Identifier: MIT
#include "replay_keys.h"

#include "core/input.h"

namespace {

// In the order the scripts name keys; shot, barrier and slow are the keys
// a live game records as these bits (dialogue turns and skips included).
constexpr struct {
  std::uint8_t bit;
  const char* key;
} kKeyOfBit[] = {
    {REPLAY_UP, "UP"},  {REPLAY_DOWN, "DOWN"}, {REPLAY_LEFT, "LEFT"},  {REPLAY_RIGHT, "RIGHT"},
    {REPLAY_SHOT, "Z"}, {REPLAY_BARRIER, "X"}, {REPLAY_SLOW, "SHIFT"},
};

// Consecutive frames with the same keys become one line.
class ScriptWriter {
 public:
  void hold(const std::string& keys, const char* comment = nullptr) {
    // A frame joins the pending line only when neither it nor that line carries a comment and its
    // keys are the same.
    if (comment == nullptr && keys == keys_ && comment_.empty()) {
      count_ += 1;
      return;
    }
    // The pending line is written before a new one starts.
    flush();
    keys_ = keys;
    count_ = 1;
    comment_ = comment == nullptr ? "" : comment;
    // A commented frame stands on a line of its own.
    if (comment != nullptr) flush();
  }

  std::string finish() {
    flush();
    return std::move(text_);
  }

 private:
  void flush() {
    // A count of 0 means nothing is pending, so a flush right after a commented frame writes
    // nothing.
    if (count_ == 0) return;
    // Each line is the count and the keys, for example "12 UP+Z", with "  # comment" appended when
    // the line has a comment.
    text_ += std::to_string(count_) + " " + keys_;
    if (!comment_.empty()) text_ += "  # " + comment_;
    text_ += '\n';
    count_ = 0;
    comment_.clear();
  }

  std::string text_;
  std::string keys_;
  std::string comment_;
  long count_ = 0;
};

}  // namespace

std::optional<std::string> keysOfReplayByte(std::uint8_t byte) {
  std::string keys;
  for (const auto& entry : kKeyOfBit) {
    if ((byte & entry.bit) == 0) continue;
    if (!keys.empty()) keys += '+';
    keys += entry.key;
    // Each known bit is cleared as its key is written, so any bit left over has no key and the
    // byte is refused.
    byte = static_cast<std::uint8_t>(byte & ~entry.bit);
  }
  if (byte != 0) return std::nullopt;
  // "-" is the scripts' word for a frame with nothing held.
  return keys.empty() ? "-" : keys;
}

std::optional<std::string> replayKeyScript(const std::vector<std::uint8_t>& inputs,
                                           std::optional<std::size_t> continueAt,
                                           std::string& error) {
  // The continue must name a byte that exists; for example, with 100 bytes, N can be at most 99.
  if (continueAt && *continueAt >= inputs.size()) {
    error = "the continue is past the last byte (" + std::to_string(inputs.size()) + " bytes)";
    return std::nullopt;
  }
  ScriptWriter script;
  // The title takes three frames: Z, nothing, then Z again, so the second Z is a new press.
  script.hold("Z", "the title's START");
  script.hold("-");
  script.hold("Z", "confirmed: the game's first frame is the next");
  // Writing stops at the first end marker; bytes after it are not written.
  for (std::size_t i = 0; i < inputs.size() && inputs[i] != REPLAY_END; ++i) {
    const auto keys = keysOfReplayByte(inputs[i]);
    if (!keys) {
      error = "byte " + std::to_string(i) + " (" + std::to_string(inputs[i]) +
              ") is not a player's input";
      return std::nullopt;
    }
    // The continue adds three frames: its byte with the comment, nothing, and Z. The same byte is
    // then held again below. For 100 bytes this makes 3 + 100 + 3 frames.
    if (continueAt && i == *continueAt) {
      script.hold(*keys, "the last life is lost: the continue menu opens");
      script.hold("-", "the continue menu, nothing held");
      script.hold("Z", "Continue");
    }
    script.hold(*keys);
  }
  return script.finish();
}
