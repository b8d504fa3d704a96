#include "files/write_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "files/extended_attributes.h"
#include "files/link_target.h"
#include "files/temporary_file.h"

namespace vireo {

namespace {

WriteFailure Failed(WriteStep step, int error) {
  return {step, std::error_code(error, std::generic_category()).message()};
}

// Writes every byte, from `offset` on when it is given and at the descriptor's position
// otherwise; a pipe or a signal may take fewer bytes at a time. 0 or the error number.
int WriteAll(int descriptor, std::string_view bytes, off_t* offset = nullptr) {
  while (!bytes.empty()) {
    const ssize_t written = offset != nullptr
                                ? ::pwrite(descriptor, bytes.data(), bytes.size(), *offset)
                                : ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (offset != nullptr) *offset += written;
  }
  return 0;
}

// Closes the descriptor after a failure that is the one to report.
WriteFailure Abandon(int descriptor, WriteStep step, int error) {
  ::close(descriptor);
  return Failed(step, error);
}

bool IsStandardOutput(const struct stat& target) {
  struct stat output {};
  return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == target.st_dev &&
         output.st_ino == target.st_ino;
}

// A file its owner made read-only stays as it is: the superuser could write it, but the
// owner's intent counts. 0 when the file may be written, else the error number.
int WritePermission(const std::filesystem::path& path, const struct stat& target) {
  if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// Standard output, whatever it is (a terminal, a pipe, a file the shell redirected it to),
// takes the bytes at its own position, so that whatever the program prints after them
// follows them there. It stays open for that.
std::optional<WriteFailure> WriteToStandardOutput(std::string_view bytes) {
  if (const int error = WriteAll(STDOUT_FILENO, bytes)) return Failed(WriteStep::Write, error);
  return std::nullopt;
}

// A device or a named pipe is written into as it is; there is nothing to replace.
std::optional<WriteFailure> WriteIntoNode(const std::filesystem::path& path,
                                          std::string_view bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return Failed(WriteStep::Open, errno);
  if (const int error = WriteAll(descriptor, bytes)) {
    return Abandon(descriptor, WriteStep::Write, error);
  }
  if (::close(descriptor) != 0) return Failed(WriteStep::Close, errno);
  return std::nullopt;
}

// Everything an open file holds, read from its start. Nothing when it cannot be read.
std::optional<std::string> ReadWhole(int descriptor) {
  std::string content;
  char buffer[65536];
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(descriptor, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
}

// Waits until no other writer holds the file. 0 or the error number.
int LockExclusively(int descriptor) {
  while (::flock(descriptor, LOCK_EX) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// A file that cannot be replaced (it has several names, which would keep the old data; its
// folder may not be written; its attributes cannot be given to a new file) is rewritten in
// place. Writers of the same file take turns by its lock. The room for the new content is
// taken first, so that a full disk stops the write while the file is still as it was, and
// the old content is kept so that a write failing later puts it back: a failed write leaves
// the file as it was. (A file that may be written but not read cannot be kept so; it gets
// its old length back.)
std::optional<WriteFailure> RewriteInPlace(const std::filesystem::path& path,
                                           std::string_view bytes) {
  bool readable = true;
  int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0 && errno == EACCES) {
    readable = false;
    descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  }
  if (descriptor < 0) return Failed(WriteStep::Open, errno);
  if (const int error = LockExclusively(descriptor)) {
    return Abandon(descriptor, WriteStep::Open, error);
  }
  struct stat before {};
  if (::fstat(descriptor, &before) != 0) return Abandon(descriptor, WriteStep::Open, errno);
  std::optional<std::string> old;
  if (readable && !(old = ReadWhole(descriptor))) {
    return Abandon(descriptor, WriteStep::Open, errno);
  }
  const auto restore = [&](int error) {
    off_t offset = 0;
    if (old) WriteAll(descriptor, *old, &offset);
    if (::ftruncate(descriptor, before.st_size) == 0) ::fsync(descriptor);
    return Abandon(descriptor, WriteStep::Write, error);
  };
  const auto size = static_cast<off_t>(bytes.size());
  if (size > 0) {
    if (const int error = ::posix_fallocate(descriptor, 0, size)) return restore(error);
  }
  off_t offset = 0;
  if (const int error = WriteAll(descriptor, bytes, &offset)) return restore(error);
  if (::ftruncate(descriptor, size) != 0 || ::fsync(descriptor) != 0) return restore(errno);
  if (::close(descriptor) != 0) return Failed(WriteStep::Close, errno);
  return std::nullopt;
}

// Gives the new file the old one's owner and group, or at least its group, as far as the
// process may; otherwise the new file is the process's own, as any file it creates would be.
// Whether both were kept.
bool KeepOwner(int descriptor, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return true;
  if (::fchown(descriptor, old.st_uid, old.st_gid) == 0) return true;
  // Not the superuser: the group at least, when the process belongs to it.
  const bool groupKept = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
  return groupKept && old.st_uid == ::geteuid();
}

// A regular file with one name, or a new one: the content goes to a temporary file beside
// the target, which takes the old file's permissions, owner and extended attributes, reaches the
// disk, and is renamed over the target only once it is complete.
std::optional<WriteFailure> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                        const struct stat* old) {
  // An existing file's content stays private until the file has the old one's mode.
  TemporaryFile temporary(target.parent_path(), old != nullptr ? 0600 : 0666);
  const int descriptor = temporary.descriptor();
  if (descriptor < 0) {
    // A file the user may write in a folder the user may not: written where it is.
    const int error = temporary.error();
    if (old != nullptr && (error == EACCES || error == EPERM)) return RewriteInPlace(target, bytes);
    return Failed(WriteStep::Open, error);
  }
  if (old != nullptr) {
    // Owner first: changing it clears the set-user-ID and set-group-ID bits.
    KeepOwner(descriptor, *old);
    // Then the access list and the other attributes, which the mode's group bits must not
    // overrule; a file whose attributes cannot all be kept is written where it is.
    if (!CopyExtendedAttributes(target, descriptor)) return RewriteInPlace(target, bytes);
    if (::fchmod(descriptor, old->st_mode & 07777) != 0) return Failed(WriteStep::Open, errno);
  }
  if (const int error = WriteAll(descriptor, bytes)) return Failed(WriteStep::Write, error);
  if (::fsync(descriptor) != 0) return Failed(WriteStep::Write, errno);
  return temporary.Commit(target);
}

}  // namespace

std::optional<WriteFailure> WriteWholeFile(const std::filesystem::path& path,
                                           std::string_view bytes) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) {
    if (errno != ENOENT) return Failed(WriteStep::Open, errno);
    // Nothing there yet: a new file, where a dangling link points if the name is one.
    return ReplaceFile(LinkTarget(path), bytes, nullptr);
  }
  if (IsStandardOutput(target)) return WriteToStandardOutput(bytes);
  if (S_ISDIR(target.st_mode)) return Failed(WriteStep::Open, EISDIR);
  if (!S_ISREG(target.st_mode)) return WriteIntoNode(path, bytes);
  if (const int error = WritePermission(path, target)) return Failed(WriteStep::Open, error);
  if (target.st_nlink > 1) return RewriteInPlace(path, bytes);
  return ReplaceFile(LinkTarget(path), bytes, &target);
}

}  // namespace vireo
