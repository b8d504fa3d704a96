#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

namespace vireo::test_support {

// Everything that comes through a descriptor until its writer closes it, read on a thread
// of its own so that the writer may send more than a pipe holds at once. Gives up after ten
// silent seconds rather than hanging a test whose writer never comes.
class PipeReader {
 public:
  // Takes over `descriptor` (a pipe's reading end).
  explicit PipeReader(int descriptor) : descriptor_(descriptor), thread_([this] { Read(); }) {}

  // A named pipe, opened at once without waiting for a writer; the writer then need not
  // wait for a reader either. Until a writer has come and gone, the system reports no
  // hang-up on it, so the reading goes on until the writer is done.
  explicit PipeReader(const std::filesystem::path& pipe)
      : PipeReader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}

  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  ~PipeReader() {
    if (thread_.joinable()) Received();
  }

  // Waits for the end and returns what came.
  std::string Received() {
    thread_.join();
    ::close(descriptor_);
    return received_;
  }

 private:
  void Read() {
    pollfd ready{descriptor_, POLLIN, 0};
    while (::poll(&ready, 1, 10'000) > 0) {
      char chunk[4096];
      const ssize_t n = ::read(descriptor_, chunk, sizeof chunk);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return;
      if (n > 0) received_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  int descriptor_;
  std::string received_;
  std::thread thread_;
};

}  // namespace vireo::test_support
