#pragma once

namespace ls {
// The whole command-line program: parses options, picks a backend, runs the game loop.
int runLongshot(int argc, char** argv);
} // namespace ls
