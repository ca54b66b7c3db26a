// Where an export goes: the XDG user-dirs rules, from the variable, the
// user-dirs file and the fallback.
#include "engine/res/documents_folder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

// One row of the rules. A null `variable` or `home` stands for one that is not set, `userDirs` is
// the text of the file and not its path, and an empty `folder` means that no folder was found.
struct FolderCase {
  const char* name;
  const char* variable;
  const char* home;
  std::string userDirs;
  std::string folder;
};

// GoogleTest finds this by argument type and prints the case name when a row fails.
void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

class DocumentsFolder : public ::testing::TestWithParam<FolderCase> {};

// All inputs are passed as arguments, so the test neither reads nor changes the environment of the
// process.
TEST_P(DocumentsFolder, FollowsTheXdgUserDirsRules) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(documentsFolderFrom(c.variable, c.home, c.userDirs), c.folder);
}

const std::string kUserDirs =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";

// The rows follow the order of precedence: variable, then file, then the fallback under home. A
// value that breaks a rule is passed over, so the relative "docs" ends at /home/p/Documents. The
// names must be unique and valid as test names, since the last argument turns them into these.
INSTANTIATE_TEST_SUITE_P(
    Rules, DocumentsFolder,
    ::testing::Values(
        FolderCase{"VariableWins", "/srv/docs", "/home/p", kUserDirs, "/srv/docs"},
        FolderCase{"RelativeVariableIgnored", "docs", "/home/p", "", "/home/p/Documents"},
        FolderCase{"UserDirsUnderHome", nullptr, "/home/p", kUserDirs, "/home/p/Dokumente"},
        FolderCase{"UserDirsAbsolute", nullptr, "/home/p", "XDG_DOCUMENTS_DIR=\"/data/papers\"\r\n",
                   "/data/papers"},
        FolderCase{"LaterLineWins", nullptr, "/home/p",
                   kUserDirs + "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/p/Docs"},
        FolderCase{"UnquotedOrRelativeIgnored", nullptr, "/home/p",
                   "XDG_DOCUMENTS_DIR=$HOME/x\nXDG_DOCUMENTS_DIR=\"rel\"\n", "/home/p/Documents"},
        FolderCase{"HomeLikePrefixIsNotHome", nullptr, "/home/p",
                   "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", "/home/p/Documents"},
        FolderCase{"Fallback", nullptr, "/home/p", "", "/home/p/Documents"},
        FolderCase{"NoHome", nullptr, nullptr, kUserDirs, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
