/*
 * Saves the samples of a response as a text file and words the messages that go with it. The three
 * public writers differ only in their line format and sample count; each passes a line-making
 * function to one shared routine, which joins the lines, writes them in a single call and turns a
 * failed step into a numbered error. The response kind selects the file name, the error family and
 * the title. Asking for confirmation is left to the caller, as the writers do not do it
 * themselves.
 */
#include "response/response_files.h"

#include <algorithm>
#include <functional>
#include <string>

#include "files/write_file.h"
#include "format/response_format.h"

namespace vireo {

namespace {

UserError FileError(ResponseKind kind, WriteStep failure) {
  const std::string name = ResponseFileName(kind);
  // The thousands tell the kind and the last digit the step that failed: a frequency file that
  // fails while being written gives 7000 + 2 = 7002.
  const int family = kind == ResponseKind::Step        ? 6000
                     : kind == ResponseKind::Frequency ? 7000
                                                       : 9000;
  switch (failure) {
    case WriteStep::Open:
      return UserError::Coded(family + 1, "Cannot Open File \"" + name + "\"");
    case WriteStep::Write:
      return UserError::Coded(family + 2, "Error Writing to File " + name);
    case WriteStep::Close:
      // Close shares the return after the switch, so that every path returns a value.
      break;
  }
  return UserError::Coded(family + 3, "Error Closing File " + name);
}

// Lines 0 .. count-1, each followed by CR LF, gathered first (2,001 lines are a few tens of
// kilobytes) and then written as one whole file.
std::optional<UserError> WriteResponseFile(const std::filesystem::path& folder, ResponseKind kind,
                                           std::size_t count,
                                           const std::function<std::string(int)>& line) {
  std::string text;
  // With no samples the text stays empty, and the file is still written, with no lines.
  for (std::size_t i = 0; i < count; ++i) {
    text += line(static_cast<int>(i));
    text += "\r\n";
  }
  if (const auto failure = WriteWholeFile(folder / ResponseFileName(kind), text)) {
    return FileError(kind, failure->step);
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
  // Bode is handled here, after the switch, so a new kind added without its own case would
  // silently share this name and overwrite the Bode file.
  return "BODE_RESPONSE.TXT";
}

UserError ResponseSaveConfirmation(ResponseKind kind, const std::filesystem::path& folder) {
  const char* title = kind == ResponseKind::Step        ? "Step"
                      : kind == ResponseKind::Frequency ? "Freq"
                                                        : "Bode";
  const std::string name = ResponseFileName(kind);
  // The text comes first and the caption second, the order in which the message is initialised.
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
  // The count comes from hertz alone, so decibels must hold at least as many values.
  return WriteResponseFile(folder, ResponseKind::Frequency, hertz.size(),
                           [&](int k) { return FormatResponseDataLine(hertz[k], decibels[k], k); });
}

std::optional<UserError> WriteBodeResponseFile(const std::filesystem::path& folder,
                                               std::span<const double> hertz,
                                               std::span<const double> magnitude,
                                               std::span<const double> phase) {
  // The shortest of the three spans sets the number of lines, so lengths 5, 5 and 4 give 4 lines
  // and no index runs past an end.
  const std::size_t count = std::min({hertz.size(), magnitude.size(), phase.size()});
  return WriteResponseFile(folder, ResponseKind::Bode, count, [&](int k) {
    return FormatBodeDataLine(hertz[k], magnitude[k], phase[k], k);
  });
}

}  // namespace vireo
