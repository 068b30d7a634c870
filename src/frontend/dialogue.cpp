// SPDX-License-Identifier: MIT
// The story dialogues: at the mid-boss, at the boss and after her defeat.
// Each line of a dialogue file is two portrait codes (speaker, partner) and
// a message; SHOT shows the next line, BARRIER skips the rest, and a line
// left alone moves on by itself after 420 frames. The play stands still
// meanwhile, and the advances and skips go into the replay like play input.
#include <cstring>
#include <string>

#include "assets/graphic_map.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "frontend/language.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace {

struct DialogueScene {
  GamePhase phase;
  const char* file;  // under data (English: data/en)
  int lines;
  GamePhase after;
};

constexpr DialogueScene kDialogues[] = {
    {GamePhase::DialogueFirst, "1-1.dat", 3, GamePhase::Play},
    {GamePhase::DialogueSecond, "1-2.dat", 10, GamePhase::Play},
    {GamePhase::DialogueFinal, "3-2.dat", 7, GamePhase::Clear},
};

const DialogueScene& dialogueOf(GamePhase phase) {
  for (const DialogueScene& scene : kDialogues) {
    if (scene.phase == phase) return scene;
  }
  return kDialogues[0];
}

constexpr int kTimeOutFrames = 420;
// The message is cut into two rows at this byte (a character boundary in
// every dialogue file).
constexpr int kRowBytes = 32;
constexpr int kPortraitY = 171;

struct Character {
  const char* picture;  // nullptr: no portrait
  int x;
  Words label;  // the name plate, as the story in that language calls her
};

// By the tens digit of a portrait code.
constexpr Character kCharacters[10] = {
    {"yurika", 336, {"ユリカ", "Yurika"}},
    {"chill", 82, {"チル", "Chill"}},
    {"rose", 82, {"ロゼッタ", "Rosetta"}},
    {nullptr, 0, {"???", "???"}},
    {nullptr, 0, {"", ""}},
    {nullptr, 0, {"", ""}},
    {nullptr, 0, {"", ""}},
    {nullptr, 0, {"", ""}},
    {nullptr, 0, {"", ""}},
    {nullptr, 0, {"", ""}},
};

// The character of a code, or nullptr for a code outside 00-99 (a line
// missing from its file).
const Character* characterOf(int code) {
  if (code < 0 || code > 99) return nullptr;
  return &kCharacters[code / 10];
}

void drawPortrait(int code) {
  const Character* character = characterOf(code);
  if (character == nullptr || character->picture == nullptr) return;
  const std::string path = std::string("charastand\\stand_") + character->picture + "0" +
                           static_cast<char>('0' + code % 10) + ".png";
  platform::graphics().drawImage(character->x, kPortraitY, graphicHandle(path), true);
}

// Two ASCII digits; bytes past the end of the file (-1) give a negative
// code, which draws no portrait.
int readCode(platform::Files& files, platform::FileHandle file) {
  const auto first = static_cast<signed char>(files.readByte(file));
  const auto second = static_cast<signed char>(files.readByte(file));
  return first * 10 + second - ('0' * 10 + '0');
}

bool yurikaSpeaks(int code) { return code >= 0 && code / 10 == 0; }

}  // namespace

// The first frame of a dialogue is drawn before any update has seen its
// phase (the session asked for it during the step): the game scene opens
// the file and reads the first line at the end of that frame's step, and
// the input is looked at from the next frame on, in live play and playback
// alike.
void EventControl::beginDialogue() { openDialogue(); }

bool EventControl::openDialogue() {
  const DialogueScene& scene = dialogueOf(sessionState.gamePhase);
  lineCount = scene.lines;
  linesRead = 0;
  lineIndex = 0;
  dialogueFile = platform::files().openRead(storyFilePath(scene.file));
  if (dialogueFile == platform::kNoHandle) {
    requestPhase(scene.after);
    dialogueOpen = 0;
    return false;
  }
  dialogueOpen = 1;
  readDialogueLine();
  return true;
}

void EventControl::readDialogueLine() {
  platform::Files& files = platform::files();
  speakerCode = readCode(files, dialogueFile);
  partnerCode = readCode(files, dialogueFile);
  std::string text;
  // Past the end nothing is stored: the previous text stays.
  if (files.readLine(dialogueFile, text, sizeof lineText)) {
    std::strncpy(lineText, text.c_str(), sizeof lineText - 1);
    lineText[sizeof lineText - 1] = '\0';
  }
  linesRead += 1;
  // A message longer than a row is cut into two; past the end of the file
  // the text left from before shows its first row alone.
  if (std::strlen(lineText) > kRowBytes) {
    std::strcpy(secondRow, lineText + kRowBytes);
    lineText[kRowBytes] = '\0';
  } else {
    secondRow[0] = '\0';
  }
  secondRowShown = secondRow[0] != '\0' ? 1 : 0;
}

void EventControl::endDialogue() {
  platform::files().close(dialogueFile);
  dialogueFile = platform::kNoHandle;
  requestPhase(dialogueOf(sessionState.gamePhase).after);
  dialogueOpen = 0;
}

void EventControl::advanceLine() {
  lineIndex += 1;
  lineTimer = 0;
  if (lineIndex == lineCount) endDialogue();
}

void EventControl::dialogueStep() {
  if (!dialogueOpen && !openDialogue()) return;
  if (lineIndex == linesRead) readDialogueLine();

  if (frameCommand.has(REPLAY_SHOT)) advanceLine();
  if (dialogueOpen && frameCommand.has(REPLAY_BARRIER)) {
    lineTimer = 0;
    endDialogue();
  }
  if (lineTimer > kTimeOutFrames) advanceLine();
  lineTimer += 1;
}

void EventControl::drawDialogue() const {
  if (!dialogueOpen) return;
  platform::Graphics& graphics = platform::graphics();
  platform::Fonts& fonts = platform::fonts();

  drawPortrait(speakerCode);
  graphics.setBlendMode(platform::BlendMode::Alpha, 128);
  drawPortrait(partnerCode);
  graphics.setBlendMode(platform::BlendMode::None, 255);

  // The window points toward Yurika's portrait when she speaks.
  const platform::ImageHandle window = graphicHandle("sys\\msgwin.png");
  if (yurikaSpeaks(speakerCode)) {
    graphics.drawImageMirrored(130, 350, window, true);
  } else {
    graphics.drawImage(130, 350, window, true);
  }
  const Character* speaker = characterOf(speakerCode);
  fonts.drawDefaultText(yurikaSpeaks(speakerCode) ? 396 : 142, 357,
                        speaker != nullptr ? inLanguage(speaker->label) : "", platform::kWhite);

  fonts.drawDefaultText(140, 388, platform::cp932ToUtf8(lineText), platform::kWhite);
  if (secondRowShown) {
    fonts.drawDefaultText(140, 403, platform::cp932ToUtf8(secondRow), platform::kWhite);
  }
}
