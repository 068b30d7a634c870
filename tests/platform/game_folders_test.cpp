// SPDX-License-Identifier: MIT
#include "platform/game_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/headless_fixture.h"

namespace platform {
namespace {

using std::nullopt;
using Text = std::optional<std::string>;

// Which folders hold the game's data in a case: the install's share folder,
// the working folder, the program's folder (a build's game folder).
enum Holds { kNone = 0, kInstall = 1, kWorking = 2, kProgram = 4 };

constexpr const char* kInstalledFolder = "/usr/share/games/quillmere";
constexpr const char* kProgramFolder = "/home/ann/quillmere/build/game";

// Builds the facts that chooseGameFolders reads, without touching the disk. The bits of holds pick
// which of the three folders report data, so kInstall | kWorking makes the installed folder and
// "." hold data while the program folder does not. The working folder is always ".", which is why
// the cases expect it literally, and both overrides default to unset.
FolderFacts facts(int holds, Text xdg, Text home, Text dataOverride = nullopt,
                  Text saveOverride = nullopt) {
  FolderFacts f;
  f.dataOverride = std::move(dataOverride);
  f.saveOverride = std::move(saveOverride);
  f.workingFolder = ".";
  f.programFolder = kProgramFolder;
  f.installedData = kInstalledFolder;
  f.xdgDataHome = std::move(xdg);
  f.home = std::move(home);
  std::set<std::string> holding;
  if (holds & kInstall) holding.insert(kInstalledFolder);
  if (holds & kWorking) holding.insert(".");
  if (holds & kProgram) holding.insert(kProgramFolder);
  // The set is captured by copy, so the predicate stays valid after this function returns and its
  // local set is gone.
  f.holdsData = [holding](const std::string& folder) { return holding.contains(folder); };
  return f;
}

TEST(GameFoldersTest, InstalledOrGameFolderXdgAndOverrides) {
  struct Case {
    const char* what;
    FolderFacts facts;
    std::string data;
    std::string save;
    bool installed;
  };
  // The table fixes the order of choice. Installed data wins over data in the working folder,
  // which wins over the program's folder, and with no data anywhere the working folder is used.
  // Installed saves go to XDG_DATA_HOME plus the game's name only when that is absolute and
  // non-empty, otherwise below HOME in .local/share. A game folder keeps its saves beside its
  // data, and each override replaces just its own folder.
  const Case cases[] = {
      {"installed: the XDG data folder", facts(kInstall, "/x/data", "/home/ann"), kInstalledFolder,
       "/x/data/quillmere", true},
      {"installed, XDG_DATA_HOME unset", facts(kInstall, nullopt, "/home/ann"), kInstalledFolder,
       "/home/ann/.local/share/quillmere", true},
      {"installed, XDG_DATA_HOME empty", facts(kInstall, "", "/home/ann"), kInstalledFolder,
       "/home/ann/.local/share/quillmere", true},
      {"installed, a relative XDG_DATA_HOME is ignored", facts(kInstall, "data", "/home/ann"),
       kInstalledFolder, "/home/ann/.local/share/quillmere", true},
      {"installed wins over a working folder with data",
       facts(kInstall | kWorking, nullopt, "/home/ann"), kInstalledFolder,
       "/home/ann/.local/share/quillmere", true},
      {"a game folder keeps everything beside the data", facts(kWorking, "/x/data", "/home/ann"),
       ".", ".", false},
      {"a game folder needs no HOME", facts(kWorking, nullopt, nullopt), ".", ".", false},
      {"the program's game folder when the working folder has no data",
       facts(kProgram, nullopt, "/home/ann"), kProgramFolder, kProgramFolder, false},
      {"the working folder first", facts(kWorking | kProgram, nullopt, "/home/ann"), ".", ".",
       false},
      {"no data anywhere: the working folder, as always", facts(kNone, nullopt, "/home/ann"), ".",
       ".", false},
      {"--data-dir and --save-dir win, installed",
       facts(kInstall, "/x/data", "/home/ann", "/opt/q", "/tmp/s"), "/opt/q", "/tmp/s", true},
      {"--data-dir installed: the files stay in XDG",
       facts(kInstall, "/x/data", "/home/ann", "/opt/q"), "/opt/q", "/x/data/quillmere", true},
      {"--data-dir from a game folder: the files beside it",
       facts(kWorking, nullopt, "/home/ann", "/opt/q"), "/opt/q", "/opt/q", false},
      {"--save-dir from a game folder", facts(kWorking, nullopt, nullopt, nullopt, "/tmp/s"), ".",
       "/tmp/s", false},
      {"--save-dir needs no HOME when installed",
       facts(kInstall, nullopt, nullopt, nullopt, "/tmp/s"), kInstalledFolder, "/tmp/s", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto folders = chooseGameFolders(c.facts, error);
    // ASSERT rather than EXPECT, since the next lines dereference the result; the error text is
    // printed under the case name from SCOPED_TRACE.
    ASSERT_TRUE(folders) << error;
    EXPECT_EQ(folders->data, c.data);
    EXPECT_EQ(folders->save, c.save);
    EXPECT_EQ(folders->installed, c.installed);
  }
}

TEST(GameFoldersTest, InstalledWithoutAnyHomeAsksForSaveDir) {
  // An installed game with no usable absolute save location gets no folders and an error that
  // points at --save-dir. That happens with HOME unset, empty or relative, together with a
  // relative XDG_DATA_HOME.
  for (const Text& home : {Text(), Text(""), Text("relative/home")}) {
    std::string error;
    EXPECT_FALSE(chooseGameFolders(facts(kInstall, "also/relative", home), error));
    EXPECT_NE(error.find("--save-dir"), std::string::npos) << error;
  }
}

TEST(GameFoldersTest, TheInstalledDataIsFoundFromTheProgramsFolder) {
  // The installed data path is the second argument resolved against the parent of the program's
  // folder, so a program folder /p/bin gives /p/share/games/... An empty second argument leaves
  // installedData empty, and the overrides pass through unchanged.
  const FolderFacts found = gatherFolderFacts("quillmere", "../share/games/quillmere", "/d", "/s");
  const std::filesystem::path program(found.programFolder);
  EXPECT_EQ(found.installedData,
            (program.parent_path() / "share" / "games" / "quillmere").string());
  EXPECT_EQ(found.dataOverride, "/d");
  EXPECT_EQ(found.saveOverride, "/s");
  EXPECT_TRUE(gatherFolderFacts("quillmere", "", nullopt, nullopt).installedData.empty());

  const qmtest::TempFolder folder;
  // holdsData checks the real disk here: a folder counts only when it has both a graphic and a
  // sound subfolder, so either one alone is not enough.
  EXPECT_FALSE(found.holdsData(folder.path()));
  std::filesystem::create_directory(folder.path() + "/graphic");
  EXPECT_FALSE(found.holdsData(folder.path()));
  std::filesystem::create_directory(folder.path() + "/sound");
  EXPECT_TRUE(found.holdsData(folder.path()));
}

}  // namespace
}  // namespace platform
