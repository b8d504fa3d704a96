#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Every file the program writes goes through here, and is written the way careful tools
// (cp, dd, editors) write: the bytes land where the path points, through symbolic links; an
// existing file keeps its permissions, owner and group (as far as the process may set them),
// its access list and extended attributes and every name it has; a device, a named pipe or
// the process's standard output is written into, never replaced. A failed write, or one
// that a signal ends, leaves the old file as it was and no temporary file behind; writers
// of the same file take turns.

namespace vireo {

enum class WriteStep { Open, Write, Close };

struct WriteFailure {
  WriteStep step;
  std::string reason;  // the system's text for the error, such as "No space left on device"

  bool operator==(const WriteFailure&) const = default;
};

// Makes `bytes` the whole content of the file at `path`. Nothing on success; otherwise the
// step that failed and why. A folder, or a regular file without write permission, of that
// name is left alone and counts as a file that cannot be opened, also for the superuser.
std::optional<WriteFailure> WriteWholeFile(const std::filesystem::path& path,
                                           std::string_view bytes);

}  // namespace vireo
