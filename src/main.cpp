// kickdrive: opens the main menu in a window, or runs a match from flags.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  if (!cl) {
    std::fprintf(stderr, "kickdrive: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (cl->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  // The game lives as long as the process: in a browser its frames run
  // after main has returned.
  static GameApp* const game = new GameApp(std::move(*cl));
  return game->Run();
}
