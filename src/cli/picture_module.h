#pragma once

#include <cfenv>
#include <future>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/picture_request.h"

namespace vireo::cli {

// Loading the module maps Qt and its libraries, which takes longer than most pictures take
// to draw. A run that will draw starts the load on a thread of its own as soon as it knows,
// so that it goes on while the run computes what to draw; the load ends, at the latest,
// when the preload does (no thread is left loading libraries while the program exits).
class PictureModulePreload {
 public:
  explicit PictureModulePreload(bool pictureAsked);
  ~PictureModulePreload();
  PictureModulePreload(const PictureModulePreload&) = delete;
  PictureModulePreload& operator=(const PictureModulePreload&) = delete;
};

// Loads the picture module and starts, on this thread, what every picture needs first (the
// Qt application, the fonts).
void PreparePictures();

// A run that will draw computes what it draws on a thread of its own (in this thread's
// floating-point environment) while this thread prepares the pictures: the picture then
// waits for the larger of the two, not for their sum. Qt stays on this thread. Without a
// picture, `compute` runs here. Its exceptions reach the caller.
template <typename Compute>
auto ComputeWhilePicturesPrepare(bool pictureAsked, Compute compute) -> decltype(compute()) {
  if (!pictureAsked) return compute();
  std::fenv_t environment;
  std::fegetenv(&environment);
  auto computed = std::async(std::launch::async, [&compute, &environment] {
    std::fesetenv(&environment);
    return compute();
  });
  PreparePictures();
  return computed.get();
}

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
