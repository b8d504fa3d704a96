// vireo-cli: the window's engine from the command line. It links no Qt: the pictures of
// --png are drawn by a module that is loaded only then.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::ios::sync_with_stdio(false);
  return vireo::cli::RunCli(arguments, std::cout, std::cerr);
}
