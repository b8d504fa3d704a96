#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "types/user_error.h"

// The response data files: every sample of a response as one line of tab-separated text,
// CR LF line ends, for a spreadsheet. Written as a whole (files/write_file.h): through a
// link, keeping the old file's permissions and names, into a device or a pipe; a failed
// write leaves neither a truncated file nor a temporary one behind.

namespace vireo {

enum class ResponseKind { Step, Frequency, Bode };

// STEP_RESPONSE.TXT, FREQ_RESPONSE.TXT or BODE_RESPONSE.TXT.
const char* ResponseFileName(ResponseKind kind);

// The question (OK and Cancel, information icon) asked before a file of this kind is written
// into `folder`, the current working folder, which it names in full.
UserError ResponseSaveConfirmation(ResponseKind kind, const std::filesystem::path& folder);

// Each writer writes one line per sample, index 0 first, into `folder`, replacing a file of
// the same name. Nothing on success; otherwise the message for the user (ERROR 6001–6003,
// 7001–7003, 9001–9003: the file could not be created, written or closed), and the old
// file, if any, is left as it was. A read-only file, or a folder, of the same name counts
// as a file that cannot be created.

// "%g\t%g\t%d": time k·dt in seconds, y[k], k.
std::optional<UserError> WriteStepResponseFile(const std::filesystem::path& folder, double dt,
                                               std::span<const double> y);

// "%g\t%g\t%d": frequency in Hz, closed-loop magnitude in dB, k.
std::optional<UserError> WriteFreqResponseFile(const std::filesystem::path& folder,
                                               std::span<const double> hertz,
                                               std::span<const double> decibels);

// "%g\t%g\t%g\t%d": frequency in Hz, open-loop magnitude in dB, phase in degrees, k.
std::optional<UserError> WriteBodeResponseFile(const std::filesystem::path& folder,
                                               std::span<const double> hertz,
                                               std::span<const double> magnitude,
                                               std::span<const double> phase);

}  // namespace vireo
