#include "files/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

namespace vireo {

namespace {

// A hidden name of a few bytes, so that a file whose own name is as long as names may be
// can still be written beside.
std::filesystem::path ShortHiddenName(const std::filesystem::path& folder) {
  thread_local std::minstd_rand draws{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdef";
  std::string name = ".vireo-";
  for (int i = 0; i < 8; ++i) name += Digits[draws() % 16];
  return folder / name;
}

// The errors by which a file system says it cannot make a file without a name.
bool NamelessFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A temporary file's name while it has one, so that a signal that ends the program removes
// the file first: the handler reads only these, and calls only what a handler may call.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
char pendingName[PATH_MAX];
volatile std::sig_atomic_t pendingNamed = 0;
bool pendingFits = false;
struct sigaction previousActions[std::size(EndingSignals)];
bool installed[std::size(EndingSignals)];
// One named temporary file at a time has the handler's protection; others wait for it.
std::mutex pendingMutex;

extern "C" void RemovePendingAndEnd(int signal) {
  if (pendingNamed != 0) ::unlink(pendingName);
  pendingNamed = 0;
  // Then the signal does what it did before: it ends the program (it is raised again, and
  // arrives as soon as this handler returns).
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    if (EndingSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
  }
  ::raise(signal);
}

// Has the signals that would end the program remove `name` first, once NameMade says it
// is there (until then it may be another's). Only signals that would
// end it at once are taken over: a handler of the program's own is left to decide.
void ProtectName(const std::filesystem::path& name) {
  pendingMutex.lock();
  for (bool& taken : installed) taken = false;
  const std::string& text = name.native();
  pendingFits = text.size() < sizeof pendingName;
  if (!pendingFits) return;
  std::memcpy(pendingName, text.c_str(), text.size() + 1);
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    struct sigaction current {};
    if (::sigaction(EndingSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
        (current.sa_flags & SA_SIGINFO) != 0) {
      continue;
    }
    struct sigaction removal {};
    removal.sa_handler = RemovePendingAndEnd;
    sigemptyset(&removal.sa_mask);
    for (const int other : EndingSignals) sigaddset(&removal.sa_mask, other);
    installed[i] = ::sigaction(EndingSignals[i], &removal, &previousActions[i]) == 0;
  }
}

void NameMade() {
  if (pendingFits) pendingNamed = 1;
}

// The name is about to be given up (renamed or removed): signals end the program as before.
void ReleaseName() {
  pendingNamed = 0;
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    if (installed[i]) ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
    installed[i] = false;
  }
  pendingMutex.unlock();
}

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& folder, mode_t mode)
    : folder_(folder.empty() ? std::filesystem::path(".") : folder) {
  descriptor_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (descriptor_ >= 0) return;
  if (!NamelessFilesUnsupported(errno)) {
    error_ = errno;
    return;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    name_ = ShortHiddenName(folder_);
    ProtectName(name_);
    descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (descriptor_ >= 0) {
      NameMade();
      return;
    }
    error_ = errno;
    ReleaseName();
    if (error_ != EEXIST) break;
  }
  name_.clear();
}

TemporaryFile::~TemporaryFile() {
  Discard();
}

void TemporaryFile::Discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!name_.empty()) {
    ::unlink(name_.c_str());
    ReleaseName();
  }
  name_.clear();
}

int TemporaryFile::LinkUnderShortName() {
  // The descriptor's entry in /proc names the file; a descriptor of its own serves where
  // /proc is missing (and the process may link by descriptor).
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = ShortHiddenName(folder_);
    ProtectName(name);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT &&
         ::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
      NameMade();
      name_ = name;
      return 0;
    }
    const int error = errno;
    ReleaseName();
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

std::optional<WriteFailure> TemporaryFile::Commit(const std::filesystem::path& target) {
  const auto failed = [this](WriteStep step, int error) {
    Discard();
    return WriteFailure{step, std::error_code(error, std::generic_category()).message()};
  };
  if (name_.empty()) {
    if (const int error = LinkUnderShortName()) return failed(WriteStep::Write, error);
  }
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) return failed(WriteStep::Close, errno);
  // Given up just before the rename, after which the name is the target's.
  ReleaseName();
  if (::rename(name_.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(name_.c_str());
    name_.clear();
    return failed(WriteStep::Write, error);
  }
  name_.clear();
  return std::nullopt;
}

}  // namespace vireo
