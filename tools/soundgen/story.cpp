#include "story.h"

#include <stdexcept>
#include <vector>

#include "cp932.h"

namespace soundgen {
namespace {

// The message window shows 32 bytes per row, two rows.
constexpr std::size_t kRowBytes = 32;

// Portrait codes: tens digit the character (0 Yurika, 1 Chill, 2 Rose,
// 3 an unseen voice), units digit the expression (0 calm, 1 smiling,
// 2 surprised or cross).
struct Message {
  int speaker, partner;
  const char* firstRow;
  const char* secondRow;
};

struct Dialogue {
  const char* fileName;
  std::vector<Message> messages;
};

const std::vector<Dialogue>& dialogues() {
  static const std::vector<Dialogue> all = {
      // Chill blocks the dark aisle.
      {"1-1.dat",
       {
           {10, 0, "夜の廊下はチルのなわばり。", "勝手に通るなら、凍らせちゃうよ！"},
           {1, 10, "時計が止まって、朝が来ないの。", "ネジを巻きに上の部屋へ行くの！"},
           {12, 1, "ふーん、じゃあ勝負しよっか。", "チルに勝てたら、通してあげる！"},
       }},
      // The lamplit room and its queen.
      {"1-2.dat",
       {
           {1, 11, "チル、案内してくれてありがとう。", "ここがランプの部屋なのね。"},
           {11, 1, "うん。でも気をつけてね。", "ここには女王さまがいるから。"},
           {30, 0, "あら、小さなお客さまね。", ""},
           {2, 30, "だれ！？　どこにいるの？", ""},
           {20, 2, "わたくしはロゼッタ。", "このおもちゃの家の女王よ。"},
           {22, 0, "時計を止めたのはわたくし。", "夜が続けば、ずっと遊べるもの。"},
           {2, 22, "でも、朝が来ないと", "みんな眠れないよ！"},
           {12, 20, "ロゼッタさま、もうやめようよ……", "チル、もう眠いよ。"},
           {21, 2, "ふふ、ならば力ずくで", "時計の鍵を奪ってごらんなさい。"},
           {0, 21, "わかった。行くよ、ロゼッタ！", ""},
       }},
      // After the boss: the clock ticks again.
      {"3-2.dat",
       {
           {22, 0, "……わたくしの負けね。", "時計の鍵は、あなたに返すわ。"},
           {1, 22, "ありがとう。ねえ、ロゼッタ。", "夜は明日もまた来るから。"},
           {20, 1, "……そうね。", "また明日の夜に、遊びましょう。"},
           {11, 1, "やったね、ユリカ！", "さあ、みんなで時計を巻こう！"},
           {1, 11, "せーのっ！", ""},
           {30, 0, "カチ、コチ、カチ……", "（時計がふたたび動きだした）"},
           {1, 20, "おやすみ、みんな。", "もうすぐ、朝だね。"},
       }},
  };
  return all;
}

struct EndingPage {
  const char* fileName;
  const char* lines[4];
};

const std::vector<EndingPage>& endingPages() {
  static const std::vector<EndingPage> all = {
      // Ending A: cleared without a continue.
      {"ENDA-1.dat",
       {"時計の針が、ふたたび時を刻みはじめた。", "カチ、コチ。おもちゃの家に静かな音が響く。",
        "ユリカは時計の鍵を、そっと棚に戻した。", "長い夜が、ようやく終わろうとしていた。"}},
      {"ENDA-2.dat",
       {"ランプの部屋で、ロゼッタは窓の外を見ていた。", "「朝の光って、こんなに暖かいのね。」",
        "女王は少しだけ笑って、ドレスの裾を整えた。", "チルはその足もとで、大きなあくびをした。"}},
      {"ENDA-3.dat",
       {"おもちゃたちは一つ、また一つと棚に帰っていく。",
        "クマも、コウモリも、ロボットも、ポットも。", "「また今夜ね。」と、だれかがささやいた。",
        "ユリカは手を振って、みんなを見送った。"}},
      {"ENDA-4.dat",
       {"そして、朝。", "目を覚ました家の子どもは、何も知らない。",
        "けれど棚の人形たちは、どこか満足げだった。", "おやすみなさい、おもちゃの家。"}},
      // Ending B: cleared after a continue.
      {"ENDB-1.dat",
       {"時計の針が、ようやく動きだした。", "何度つまずいても、ユリカはあきらめなかった。",
        "鍵を握る手は、まだ少しふるえている。", "窓の外が、うっすらと白みはじめていた。"}},
      {"ENDB-2.dat",
       {"「ずいぶん手こずらせてくれたわね。」", "ロゼッタはそう言って、ぷいと横を向いた。",
        "「次の夜は、もっと強くなっておきなさい。」", "その声は、どこかうれしそうだった。"}},
      {"ENDB-3.dat",
       {"チルは散らばったおもちゃを拾い集めている。", "「片づけ、手伝ってよ、ユリカ！」",
        "夜明けまでに元どおりにしないと大変だ。", "二人は大あわてで棚を駆け回った。"}},
      {"ENDB-4.dat",
       {"そして、朝。", "棚のすみで、小さな人形がひとつ眠っていた。",
        "まだ遊び足りない、という顔をして。", "次の夜こそ、一度も負けずに。"}},
  };
  return all;
}

std::string twoDigits(int code) {
  return std::string{static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
}

// The first row is padded with full-width spaces to exactly 32 bytes, so
// the game's cut at byte 32 falls where the sentence breaks.
std::string messageBytes(const Message& message) {
  std::string first = toCp932(message.firstRow);
  const std::string second = toCp932(message.secondRow);
  const std::string space = toCp932("　");
  if (first.size() > kRowBytes || second.size() > kRowBytes) {
    throw std::runtime_error(std::string("message row too long: ") + message.firstRow);
  }
  if (!second.empty()) {
    while (first.size() < kRowBytes) first += space;
    if (first.size() != kRowBytes) {
      throw std::runtime_error(std::string("second row would not start at byte 32: ") +
                               message.firstRow);
    }
  }
  return twoDigits(message.speaker) + twoDigits(message.partner) + first + second;
}

}  // namespace

std::string storyFileBytes(const std::string& fileName) {
  for (const Dialogue& dialogue : dialogues()) {
    if (fileName != dialogue.fileName) continue;
    std::string bytes;
    for (const Message& message : dialogue.messages) bytes += messageBytes(message) + "\r\n";
    return bytes;
  }
  for (const EndingPage& page : endingPages()) {
    if (fileName != page.fileName) continue;
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
      const std::string line = toCp932(page.lines[i]);
      // Drawn from x 20 on a 640-wide screen with a 16-pixel font.
      if (line.size() > 60)
        throw std::runtime_error(std::string("ending line too long: ") + page.lines[i]);
      bytes += line;
      if (i < 3) bytes += "\r\n";
    }
    return bytes;
  }
  throw std::runtime_error("no text for " + fileName);
}

}  // namespace soundgen
