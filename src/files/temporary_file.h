#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "files/write_file.h"

namespace vireo {

// A new file in a folder that becomes a named file only once it is complete. Where the
// file system allows it the file has no name at all until then; elsewhere it has a short
// hidden one, whatever the length of the name it will take. Whatever is left of it goes
// with the object.
class TemporaryFile {
 public:
  // Made with `mode` less the umask (and the folder's default access list, which the
  // system applies to a file it creates). descriptor() is negative and error() says why
  // when it could not be made.
  TemporaryFile(const std::filesystem::path& folder, mode_t mode);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  int descriptor() const { return descriptor_; }
  int error() const { return error_; }

  // Closes the complete file and gives it the name `target`, over whatever has it.
  std::optional<WriteFailure> Commit(const std::filesystem::path& target);

 private:
  // Links the nameless file under a fresh short name. 0 or the error number.
  int LinkUnderShortName();
  void Discard();

  std::filesystem::path folder_;
  std::filesystem::path name_;  // empty while the file has no name
  int descriptor_ = -1;
  int error_ = 0;
};

}  // namespace vireo
