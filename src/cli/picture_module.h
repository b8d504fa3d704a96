#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/picture_request.h"

namespace vireo::cli {

// Draws a picture and writes it through the picture module, which is loaded the first time
// and stays loaded: only a run that asks for a picture maps Qt and the drawing code.
// Returns the failure's message, also when the module cannot be loaded; throws
// FloatingPointFault when the samples hold a value that cannot be drawn.
std::optional<std::string> WritePicture(const PictureRequest& request);

// --png FILE, --svg FILE, --pdf FILE: writes the picture at the options' size when they ask for
// one. Returns the exit status of a picture that could not be written, after telling why on `err`.
using PictureContent = decltype(PictureRequest::picture);
std::optional<int> WriteRequestedPicture(const CliOptions& options, PictureContent picture,
                                         std::ostream& err);

}  // namespace vireo::cli
