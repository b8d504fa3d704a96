#include "files/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (descriptor_ >= 0) return;
    if (errno != EEXIST) break;
  }
  error_ = errno;
  name_.clear();
}

TemporaryFile::~TemporaryFile() {
  Discard();
}

void TemporaryFile::Discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!name_.empty()) ::unlink(name_.c_str());
  name_.clear();
}

int TemporaryFile::LinkUnderShortName() {
  // The descriptor's entry in /proc names the file; a descriptor of its own serves where
  // /proc is missing (and the process may link by descriptor).
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = ShortHiddenName(folder_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT &&
         ::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
      name_ = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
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
  if (::rename(name_.c_str(), target.c_str()) != 0) return failed(WriteStep::Write, errno);
  name_.clear();
  return std::nullopt;
}

}  // namespace vireo
