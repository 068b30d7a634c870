// SPDX-License-Identifier: MIT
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
  // Both codes are written with twoDigits, so they must stay within 0..99.
  int speaker, partner;
  // Rows are converted with toCp932 before their length is checked, so the 32-byte limit applies
  // to the converted bytes, not to the source text.
  const char* firstRow;
  const char* secondRow;
};

// The file name is compared for equality with the name storyFileBytes is asked for.
struct Dialogue {
  const char* fileName;
  std::vector<Message> messages;
};

// The table is a function-local static, built once on first call. Callers get a reference to it,
// not a copy.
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

// The same story in English, line for line with the same portraits. A
// message has at most 64 bytes and the game cuts it at byte 32, so a first
// row of at most 31 bytes is padded with spaces to 32 and the second row
// starts with a word.
const std::vector<Dialogue>& englishDialogues() {
  // The rows here are not checked when the table is built. englishMessageBytes enforces ASCII and
  // the row rules each time a file is produced.
  static const std::vector<Dialogue> all = {
      {"1-1.dat",
       {
           {10, 0, "This dark hall is Chill's turf.", "Sneak past and you'll be ice!"},
           {1, 10, "The clock has stopped. No dawn!", "I'm going up to wind it again."},
           {12, 1, "Hmm. Then let's have a duel!", "Beat Chill, and you may pass!"},
       }},
      {"1-2.dat",
       {
           {1, 11, "Thanks for leading me, Chill.", "So this is the lamp room."},
           {11, 1, "Yes. But be careful in here.", "The queen lives in this room."},
           {30, 0, "My, what a little visitor.", ""},
           {2, 30, "Who's there?! Where are you?", ""},
           {20, 2, "I am Rosetta, the queen", "of this house of toys."},
           {22, 0, "It was I who stopped the clock.", "If night lasts, we play forever."},
           {2, 22, "But if morning never comes,", "nobody can ever go to sleep!"},
           {12, 20, "Lady Rosetta, let's stop now...", "Chill is sleepy already."},
           {21, 2, "Oh ho. Then come and take", "the clock key from me by force."},
           {0, 21, "All right. Here I come, Rosetta!", ""},
       }},
      {"3-2.dat",
       {
           {22, 0, "...Very well. I have lost.", "The clock key is yours again."},
           {1, 22, "Thank you. You know, Rosetta,", "night comes again tomorrow."},
           {20, 1, "...Yes, it does.", "Let's play again tomorrow night."},
           {11, 1, "You did it, Yurika!", "Now let's all wind the clock!"},
           {1, 11, "Ready... heave!", ""},
           {30, 0, "Tick, tock, tick...", "(The clock is ticking again.)"},
           {1, 20, "Good night, everyone.", "Morning is almost here."},
       }},
  };
  return all;
}

// Exactly four lines per page, which is the count storyFileBytes loops over.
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

const std::vector<EndingPage>& englishEndingPages() {
  static const std::vector<EndingPage> all = {
      {"ENDA-1.dat",
       {"The clock's hands began to keep time once more.",
        "Tick, tock. A quiet sound filled the toy house.",
        "Yurika gently put the clock key back on its shelf.",
        "The long night was finally coming to an end."}},
      {"ENDA-2.dat",
       {"In the lamp room, Rosetta gazed out of the window.",
        "\"I never knew morning light was so warm.\"",
        "The queen smiled a little and smoothed her dress.",
        "At her feet, Chill gave a great big yawn."}},
      {"ENDA-3.dat",
       {"One by one, the toys went back to their shelves.", "Bears and bats, robots and teapots.",
        "\"See you tonight,\" someone whispered.", "Yurika waved as she saw them all home."}},
      {"ENDA-4.dat",
       {"And then, morning.", "The child of the house woke up knowing nothing.",
        "Yet the dolls on the shelf looked quietly content.", "Good night, little house of toys."}},
      {"ENDB-1.dat",
       {"At long last, the clock's hands began to move.",
        "However often she stumbled, Yurika never gave up.",
        "The hand that held the key still trembled a little.",
        "Outside the window, the sky was growing pale."}},
      {"ENDB-2.dat",
       {"\"You certainly gave me a great deal of trouble.\"",
        "Rosetta said so, and turned her face away.",
        "\"Be stronger by the next night, do you hear?\"",
        "Yet somehow, her voice sounded pleased."}},
      {"ENDB-3.dat",
       {"Chill was gathering up the scattered toys.", "\"Help me tidy up, Yurika!\"",
        "Everything had to be back in place by dawn.",
        "The two of them rushed all over the shelves."}},
      {"ENDB-4.dat",
       {"And then, morning.", "In a corner of the shelf, a little doll slept,",
        "looking as if she had not played nearly enough.",
        "Next night, she would not lose even once."}},
  };
  return all;
}

// For codes 0..99 this gives two decimal digits: 1 gives "01" and 21 gives "21".
std::string twoDigits(int code) {
  return std::string{static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
}

// The first row is padded with full-width spaces to exactly 32 bytes, so
// the game's cut at byte 32 falls where the sentence breaks.
std::string japaneseMessageBytes(const Message& message) {
  // In CP932 a full-width character takes two bytes, so sixteen of them fill a row.
  std::string first = toCp932(message.firstRow);
  const std::string second = toCp932(message.secondRow);
  // The full-width space pads in two-byte steps. An even first row such as 26 bytes reaches
  // exactly 32, while an odd one such as 31 would reach 33 and throw below.
  const std::string space = toCp932("　");
  if (first.size() > kRowBytes || second.size() > kRowBytes) {
    throw std::runtime_error(std::string("message row too long: ") + message.firstRow);
  }
  // A one-row message is not padded, so its line is shorter than 36 bytes.
  if (!second.empty()) {
    while (first.size() < kRowBytes) first += space;
    if (first.size() != kRowBytes) {
      throw std::runtime_error(std::string("second row would not start at byte 32: ") +
                               message.firstRow);
    }
  }
  // The line is four digit characters followed by at most 64 message bytes.
  return twoDigits(message.speaker) + twoDigits(message.partner) + first + second;
}

// Printable ASCII that every CP932 font shows as itself: no backslash and
// no tilde (a Japanese font draws them as yen and overline).
void checkPlainAscii(const std::string& text) {
  for (char c : text) {
    // Control characters, '~' and DEL fall outside the range. Bytes above 0x7F fail one test or
    // the other, whether char is signed or not.
    if (c < ' ' || c > '}' || c == '\\') {
      throw std::runtime_error("not plain ASCII: " + text);
    }
  }
}

// Any language other than English selects the Japanese tables.
const std::vector<Dialogue>& dialoguesIn(StoryLanguage language) {
  return language == StoryLanguage::English ? englishDialogues() : dialogues();
}

const std::vector<EndingPage>& endingPagesIn(StoryLanguage language) {
  return language == StoryLanguage::English ? englishEndingPages() : endingPages();
}

}  // namespace

std::string englishMessageBytes(int speaker, int partner, const std::string& firstRow,
                                const std::string& secondRow) {
  checkPlainAscii(firstRow);
  checkPlainAscii(secondRow);
  std::string text = firstRow;
  if (secondRow.empty()) {
    // A one-row message may fill all 32 bytes because nothing follows the cut.
    if (firstRow.size() > kRowBytes) throw std::runtime_error("message too long: " + firstRow);
  } else {
    // A first row of at most 31 bytes means byte 31 is always a padding space. Requiring its last
    // byte to be a letter then keeps a word from being split across the cut.
    if (firstRow.size() >= kRowBytes || firstRow.empty() || firstRow.back() == ' ') {
      throw std::runtime_error("first row must be 1 to 31 bytes, ending in a word: " + firstRow);
    }
    // front() is safe here because this branch runs only when the second row is not empty.
    if (secondRow.size() > kRowBytes || secondRow.front() == ' ') {
      throw std::runtime_error("second row must be at most 32 bytes, starting with a word: " +
                               secondRow);
    }
    // For example, "Thanks for leading me, Chill." is 29 bytes and gets three spaces, so the
    // second row starts at byte 32.
    text.resize(kRowBytes, ' ');
    text += secondRow;
  }
  return twoDigits(speaker) + twoDigits(partner) + text;
}

StoryLanguage storyLanguageOf(const std::string& gamePath) {
  // Game paths use backslashes. Only the exact "data\en\" prefix selects English; any other path,
  // even an English file under another folder, is read as Japanese.
  return gamePath.starts_with("data\\en\\") ? StoryLanguage::English : StoryLanguage::Japanese;
}

std::string storyFileBytes(const std::string& fileName, StoryLanguage language) {
  // Dialogues are searched before ending pages, and the first matching file name wins.
  for (const Dialogue& dialogue : dialoguesIn(language)) {
    if (fileName != dialogue.fileName) continue;
    std::string bytes;
    for (const Message& message : dialogue.messages) {
      bytes += language == StoryLanguage::English
                   ? englishMessageBytes(message.speaker, message.partner, message.firstRow,
                                         message.secondRow)
                   : japaneseMessageBytes(message);
      // Every message line, the last included, ends with CR LF.
      bytes += "\r\n";
    }
    return bytes;
  }
  for (const EndingPage& page : endingPagesIn(language)) {
    if (fileName != page.fileName) continue;
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
      // English lines are checked for plain ASCII before conversion, so the byte count below
      // equals the character count.
      if (language == StoryLanguage::English) checkPlainAscii(page.lines[i]);
      const std::string line = toCp932(page.lines[i]);
      // Drawn from x 20 on a 640-wide screen with a 16-pixel font.
      if (line.size() > 60)
        throw std::runtime_error(std::string("ending line too long: ") + page.lines[i]);
      bytes += line;
      // Only the first three lines get CR LF, which leaves the page with no final line end.
      if (i < 3) bytes += "\r\n";
    }
    return bytes;
  }
  // A name found in neither table throws, so an asset missing from the tables fails loudly instead
  // of producing an empty file.
  throw std::runtime_error("no text for " + fileName);
}

}  // namespace soundgen
