// SPDX-License-Identifier: MIT
#include "frontend/how_to_play.h"

#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "core/input.h"
#include "platform/platform.h"

// Each hint keeps its keys as placeholders, so a screen draws it through drawHint and the player
// sees the keys bound at that moment in either language.
const Words kStartConfirmationHint{"{shot}：開始　　{barrier}：戻る　　{up}/{down}：練習の選択",
                                   "{shot}: begin    {barrier}: back    {up}/{down}: practise"};
const Words kNameEntryHint{"「@」で名前を決定　{barrier}：一文字戻る",
                           "Choose @ to finish    {barrier}: erase"};
const Words kGameOverBannerHint{"{shot}：名前の入力へ", "{shot}: on to the name entry"};
const Words kPracticeGameOverHint{"{shot}：リプレイの保存へ", "{shot}: on to saving the replay"};

namespace {

constexpr platform::Color kHintColor{255, 230, 150};
constexpr platform::Color kHeadingColor{255, 200, 90};

struct Placeholder {
  const char* name;
  int entry;  // in the binding table
};

// Each entry is a slot of the binding table, so {slow} reads slot 8 and {start} slot 10, the same
// slots that kKeyboardActionList gives to "slow" and "start". Replacement follows this array's
// order.
constexpr Placeholder kPlaceholders[] = {{"{up}", 0},    {"{down}", 1},  {"{left}", 2},
                                         {"{right}", 3}, {"{shot}", 4},  {"{barrier}", 5},
                                         {"{slow}", 8},  {"{start}", 10}};

// The page's lines; a heading starts with '*', which is not drawn.
constexpr Words kPage[] = {
    {"*操作", "*Controls"},
    {"　移動：{up} {down} {left} {right}", "  Move: {up} {down} {left} {right}"},
    {"　ショット：{shot}（押し続ける）　{slow}と一緒でレーザー",
     "  Shot: {shot} (hold it)    with {slow} held: laser"},
    {"　低速移動：{slow}", "  Slow: {slow}"},
    {"　バリア：{barrier}", "  Barrier: {barrier}"},
    {"　ポーズ：{start}", "  Pause: {start}"},
    {"*ゲージ（右の黄色い帯、最大500）", "*The gauge (the yellow bar on the right, up to 500)"},
    {"　{barrier}を押すたびに100を使い、次へ進む：",
     "  Each press of {barrier} spends 100 and goes one step on:"},
    {"　1回目　バリア：8秒間。被弾するとボムが出る（さらに100）",
     "  1st  Barrier: 8 s; a hit sets off a bomb (100 more)"},
    {"　2回目　ブースト：ショットとレーザーが強い。被弾で倒れる",
     "  2nd  Boost: stronger shot and laser, but a hit kills"},
    {"　3回目　ボム：弾を全部消し、敵すべてにダメージ",
     "  3rd  Bomb: clears every bullet, hurts every enemy"},
    {"　　　　ボムで得点倍率は3分の2になる", "       and cuts the score multiplier to two thirds"},
    {"　バリアもブーストもない間、少しずつ溜まる",
     "  It fills slowly while neither barrier nor boost is on."},
    {"*会話", "*Dialogues"},
    {"　{shot}：次の行　　{barrier}：会話を飛ばす",
     "  {shot}: the next line    {barrier}: skip the talk"},
};
constexpr Words kLeave{"何かキーを押すと戻ります", "Press any key to go back"};

constexpr int kPageX = 40;
constexpr int kFirstLineY = 64;
constexpr int kLineStep = 22;

}  // namespace

// Works on the text of the current language and replaces every occurrence of each placeholder with
// the current key name, read fresh on each call, so rebinding shows up on the next frame.
std::string withKeyNames(const Words& words) {
  std::string text = inLanguage(words);
  for (const Placeholder& placeholder : kPlaceholders) {
    const std::string name = placeholder.name;
    const std::string key =
        platform::input().keyName(keyboardKeys[static_cast<std::size_t>(placeholder.entry)]);
    // The search resumes after the inserted key name, so a name that itself contained the
    // placeholder could not be matched again and loop forever.
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + key.size())) {
      text.replace(at, name.size(), key);
    }
  }
  return text;
}

void drawHint(int x, int y, const Words& words) {
  platform::fonts().drawDefaultText(x, y, withKeyNames(words), kHintColor);
}

void drawHowToPlay() {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  // The title picture is laid down at alpha 80 as a dimmed backdrop; the blend mode and brightness
  // are then reset so the sprite heading and the font lines are drawn at full strength.
  graphics.setBlendMode(platform::BlendMode::Alpha, 80);
  graphics.drawImage(0, 0, imgPictTitle, true);
  graphics.setBlendMode(platform::BlendMode::None, 255);
  graphics.setBrightness(255, 255, 255);
  drawSpriteText(30, 20, "How to play", true);
  int y = kFirstLineY;
  for (const Words& line : kPage) {
    std::string text = withKeyNames(line);
    // The test comes after key names are put in; an English heading starts with the ASCII '*',
    // while body lines start with blanks.
    const bool heading = text.front() == '*';
    if (heading) text.erase(0, 1);
    // Headings stand 10 pixels left of the body lines, at x 30 against 40, and take the heading
    // colour.
    platform::fonts().drawDefaultText(heading ? kPageX - 10 : kPageX, y, text,
                                      heading ? kHeadingColor : platform::kWhite);
    y += kLineStep;
  }
  drawHint(kPageX - 10, 440, kLeave);
}
