// The desktop game: an SDL2 window "Korvadel" around the game library.
#pragma once

/// Runs the desktop game with the program's command line (see --help).
/// Returns the process exit code: 0 after a normal end, 2 for a bad command
/// line, 1 when the game or its window could not start.
int runDesktop(int argc, char** argv);
