// vireo-cli: the window's engine from the command line. It links no Qt: the pictures of
// --png are drawn by a module that is loaded only then.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

namespace {

// A standard stream the caller closed is held by /dev/null opened the other way round, so
// that no file opened later (Qt's, for --png) takes its number: reading or writing it fails,
// and the failure is reported instead of going into that file or nowhere.
void HoldClosedStandardStreams() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != descriptor) {
      ::dup2(held, descriptor);
      ::close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::ios::sync_with_stdio(false);
  return vireo::cli::RunCli(arguments, std::cout, std::cerr);
}
