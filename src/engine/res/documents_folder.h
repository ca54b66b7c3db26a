// The user's documents folder by the XDG user-dirs rules, where a file
// written for the user (an export) belongs.
#pragma once

#include <string>

namespace engine {

/// The folder, in this order: $XDG_DOCUMENTS_DIR when it is an absolute
/// path; the XDG_DOCUMENTS_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (or
/// ~/.config/user-dirs.dirs), "$HOME/..." or absolute; else $HOME/Documents.
/// "" when none can be told (no HOME). The folder may not exist yet.
std::string documentsFolder();

/// The same from given values (null for an unset variable) and the text of
/// user-dirs.dirs ("" when there is none), for tests.
std::string documentsFolderFrom(const char* xdgDocumentsDir, const char* home,
                                const std::string& userDirsText);

}  // namespace engine
