/*
 * Works out the documents folder in two layers: documentsFolder() gathers the environment
 * variables and the text of user-dirs.dirs, and documentsFolderFrom() decides from those values
 * alone, without touching the system. The file's text goes through fromUserDirs(), whose empty
 * result means that the next choice is tried. No step checks that the chosen folder exists.
 */
#include "engine/res/documents_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
constexpr std::string_view kHomePrefix = "$HOME";

// The value of the XDG_DOCUMENTS_DIR line: a quoted "$HOME/..." or absolute
// path, as xdg-user-dirs writes it; "" for anything else.
std::string fromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    // The key must be the first thing after blanks, so a line commented out with # does not match.
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string_view value = std::string_view(line).substr(start + kKey.size());
    // getline removes only the newline, so a file with CRLF line ends still has '\r' after the
    // closing quote.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.remove_suffix(1);
    // A lone quote is both front and back; the size test keeps it from passing as a quoted value.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // The name must end after $HOME: "$HOME/Docs" with home "/home/u" gives "/home/u/Docs", while
    // "$HOMEX/Docs" is skipped.
    if (value.substr(0, kHomePrefix.size()) == kHomePrefix &&
        (value.size() == kHomePrefix.size() || value[kHomePrefix.size()] == '/')) {
      if (home.empty()) continue;
      found = home + std::string(value.substr(kHomePrefix.size()));
    } else if (!value.empty() && value.front() == '/') {
      found = std::string(value);
    }
    // A later line wins, as in the shell that would source the file.
  }
  return found;
}

}  // namespace

std::string documentsFolderFrom(const char* xdgDocumentsDir, const char* home,
                                const std::string& userDirsText) {
  if (xdgDocumentsDir && xdgDocumentsDir[0] == '/') return xdgDocumentsDir;
  const std::string homeDir = home ? home : "";
  const std::string listed = fromUserDirs(userDirsText, homeDir);
  if (!listed.empty()) return listed;
  if (homeDir.empty()) return {};
  return homeDir + "/Documents";
}

std::string documentsFolder() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string configDir;
  if (config && config[0] == '/') {
    configDir = config;
  } else if (home && home[0] != '\0') {
    configDir = std::string(home) + "/.config";
  }
  std::string text;
  if (!configDir.empty()) {
    std::ifstream file(configDir + "/user-dirs.dirs");
    std::ostringstream all;
    // If the file did not open, nothing is inserted and the text stays empty, the same as a file
    // without the key.
    all << file.rdbuf();
    text = all.str();
  }
  return documentsFolderFrom(std::getenv("XDG_DOCUMENTS_DIR"), home, text);
}

}  // namespace engine
