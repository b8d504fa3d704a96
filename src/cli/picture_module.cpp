#include "cli/picture_module.h"

#include <dlfcn.h>

#include <future>
#include <mutex>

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

struct ModuleLoad {
  std::mutex mutex;
  std::shared_future<LoadedModule> module;  // valid once the load has started
};

ModuleLoad& TheModuleLoad() {
  static ModuleLoad load;
  return load;
}

std::shared_future<LoadedModule> StartLoad(std::launch how) {
  ModuleLoad& load = TheModuleLoad();
  const std::lock_guard lock(load.mutex);
  if (!load.module.valid()) load.module = std::async(how, Load).share();
  return load.module;
}

}  // namespace

PictureModulePreload::PictureModulePreload(bool pictureAsked) {
  if (pictureAsked) StartLoad(std::launch::async);
}

PictureModulePreload::~PictureModulePreload() {
  ModuleLoad& load = TheModuleLoad();
  const std::lock_guard lock(load.mutex);
  if (load.module.valid()) load.module.wait();
}

std::optional<std::string> WritePicture(const PictureRequest& request) {
  const LoadedModule& module = StartLoad(std::launch::deferred).get();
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
  if (!options.png) return std::nullopt;
  // "-" is standard output, as for --batch; the writer finds it under its system name.
  const std::string path = *options.png == "-" ? "/dev/stdout" : *options.png;
  if (auto error = WritePicture({std::move(picture), options.width, options.height, path})) {
    err << "vireo-cli: " << *error << '\n';
    return ExitFileError;
  }
  return std::nullopt;
}

}  // namespace vireo::cli
