#include "response/response_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "format/response_format.h"

namespace vireo {

namespace {

enum class Failure { Open, Write, Close };

UserError FileError(ResponseKind kind, Failure failure) {
  const std::string name = ResponseFileName(kind);
  const int family = kind == ResponseKind::Step        ? 6000
                     : kind == ResponseKind::Frequency ? 7000
                                                       : 9000;
  switch (failure) {
    case Failure::Open:
      return UserError::Coded(family + 1, "Cannot Open File \"" + name + "\"");
    case Failure::Write:
      return UserError::Coded(family + 2, "Error Writing to File " + name);
    case Failure::Close:
      break;
  }
  return UserError::Coded(family + 3, "Error Closing File " + name);
}

// The permissions a newly created file gets (mkstemp makes its file private).
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Whether the file of the target's name may be replaced. A folder or anything else that is
// not a plain file stays, and so does a read-only file: the superuser could write it, but
// its owner made it read-only to keep it as it is. When there is nothing to look at, the
// creation of the temporary file decides.
bool TargetCanBeReplaced(const std::filesystem::path& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) return true;
  if (!S_ISREG(status.st_mode)) return false;
  const bool writable = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return writable && ::access(target.c_str(), W_OK) == 0;
}

// Writes lines 0 .. count-1, each followed by CR LF, to a temporary file beside the target
// and renames it over the target once it is complete and on disk.
std::optional<UserError> WriteResponseFile(const std::filesystem::path& folder, ResponseKind kind,
                                           std::size_t count,
                                           const std::function<std::string(int)>& line) {
  const std::filesystem::path target = folder / ResponseFileName(kind);
  if (!TargetCanBeReplaced(target)) return FileError(kind, Failure::Open);
  std::string pattern = (folder / ("." + std::string(ResponseFileName(kind)) + ".XXXXXX")).string();
  std::vector<char> temporaryName(pattern.begin(), pattern.end());
  temporaryName.push_back('\0');

  const int descriptor = ::mkstemp(temporaryName.data());
  if (descriptor < 0) return FileError(kind, Failure::Open);
  const auto discard = [&] { ::unlink(temporaryName.data()); };
  ::fchmod(descriptor, NewFileMode());
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    ::close(descriptor);
    discard();
    return FileError(kind, Failure::Open);
  }

  for (std::size_t i = 0; i < count && std::ferror(file) == 0; ++i) {
    const std::string text = line(static_cast<int>(i)) + "\r\n";
    std::fputs(text.c_str(), file);
  }
  const bool written =
      std::ferror(file) == 0 && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written) {
    discard();
    return FileError(kind, Failure::Write);
  }
  if (!closed) {
    discard();
    return FileError(kind, Failure::Close);
  }
  // Putting the complete file in place of the old one is the last step of writing it.
  if (std::rename(temporaryName.data(), target.c_str()) != 0) {
    discard();
    return FileError(kind, Failure::Write);
  }
  return std::nullopt;
}

}  // namespace

const char* ResponseFileName(ResponseKind kind) {
  switch (kind) {
    case ResponseKind::Step:
      return "STEP_RESPONSE.TXT";
    case ResponseKind::Frequency:
      return "FREQ_RESPONSE.TXT";
    case ResponseKind::Bode:
      break;
  }
  return "BODE_RESPONSE.TXT";
}

UserError ResponseSaveConfirmation(ResponseKind kind, const std::filesystem::path& folder) {
  const char* title = kind == ResponseKind::Step        ? "Step"
                      : kind == ResponseKind::Frequency ? "Freq"
                                                        : "Bode";
  const std::string name = ResponseFileName(kind);
  return {std::string("The ") + title +
              " Response data will be saved as tab-separated data in a file named " + name +
              ". The data in the file can be copied and loaded into an Excel spreadsheet.\n\n"
              "The file will be placed in the current working folder:\n" +
              folder.string() +
              "\n\n"
              "You may turn off this feature by de-selecting \n"
              "File > Save Step, Frequency, and Bode Response Data\n"
              "or by clicking Cancel.",
          "SAVING DATA TO FILE " + name};
}

std::optional<UserError> WriteStepResponseFile(const std::filesystem::path& folder, double dt,
                                               std::span<const double> y) {
  return WriteResponseFile(folder, ResponseKind::Step, y.size(),
                           [&](int k) { return FormatResponseDataLine(k * dt, y[k], k); });
}

std::optional<UserError> WriteFreqResponseFile(const std::filesystem::path& folder,
                                               std::span<const double> hertz,
                                               std::span<const double> decibels) {
  return WriteResponseFile(folder, ResponseKind::Frequency, hertz.size(),
                           [&](int k) { return FormatResponseDataLine(hertz[k], decibels[k], k); });
}

std::optional<UserError> WriteBodeResponseFile(const std::filesystem::path& folder,
                                               std::span<const double> hertz,
                                               std::span<const double> magnitude,
                                               std::span<const double> phase) {
  const std::size_t count = std::min({hertz.size(), magnitude.size(), phase.size()});
  return WriteResponseFile(folder, ResponseKind::Bode, count, [&](int k) {
    return FormatBodeDataLine(hertz[k], magnitude[k], phase[k], k);
  });
}

}  // namespace vireo
