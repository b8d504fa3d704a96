#include "cli/picture_module.h"

#include <dlfcn.h>

#include <utility>
#include <vector>

#include "cli/cli_run.h"
#include "response/floating_point_fault.h"

namespace vireo::cli {

namespace {

struct LoadedModule {
  WritePictureEntry entry = nullptr;
  std::string error;  // why there is no entry
};

// The module's file name comes from the build, and the program's run path names its
// folder. The handle is never closed: Qt cannot be unloaded.
LoadedModule Load() {
  LoadedModule loaded;
  if (void* module = dlopen(VIREO_CLI_PICTURE_MODULE, RTLD_NOW | RTLD_LOCAL)) {
    loaded.entry = reinterpret_cast<WritePictureEntry>(dlsym(module, WritePictureEntryName));
  }
  if (loaded.entry == nullptr) {
    const char* error = dlerror();
    loaded.error = error != nullptr ? error : "no entry point";
  }
  return loaded;
}

}  // namespace

std::optional<std::string> WritePicture(const PictureRequest& request) {
  static const LoadedModule module = Load();
  if (module.entry == nullptr) return "cannot load the picture module: " + module.error;
  std::string error;
  switch (module.entry(&request, &error)) {
    case PictureWritten:
      return std::nullopt;
    case PictureFloatingPointFault:
      throw FloatingPointFault(error);
    default:
      return error;
  }
}

std::optional<int> WriteRequestedPicture(const CliOptions& options, PictureContent picture,
                                         std::ostream& err) {
  if (!AsksForPicture(options)) return std::nullopt;
  std::vector<PictureOutput> outputs;
  for (const auto& [format, path] :
       {std::pair(PictureFormat::Png, options.png), std::pair(PictureFormat::Svg, options.svg),
        std::pair(PictureFormat::Pdf, options.pdf)}) {
    // "-" is standard output, as for --batch; the writer finds it under its system name.
    if (path) outputs.push_back({format, *path == "-" ? "/dev/stdout" : *path});
  }
  if (auto error =
          WritePicture({std::move(picture), options.width, options.height, std::move(outputs)})) {
    err << "vireo-cli: " << *error << '\n';
    return ExitFileError;
  }
  return std::nullopt;
}

}  // namespace vireo::cli
