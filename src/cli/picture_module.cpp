#include "cli/picture_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/cli_run.h"
#include "response/floating_point_fault.h"

namespace vireo::cli {

namespace {

struct LoadedModule {
  WritePictureEntry entry = nullptr;
  PreparePicturesEntry prepare = nullptr;
  std::string error;  // why there is no entry
};

// The folders the module is looked for in, in order: beside the program (the build tree),
// the installed module folder relative to the program (so an installed copy works wherever
// its prefix is), then the run path alone (the tests, which run the command line in process).
std::vector<std::string> ModuleCandidates() {
  std::vector<std::string> candidates;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path folder = program.parent_path();
    candidates.push_back((folder / VIREO_CLI_PICTURE_MODULE).string());
    candidates.push_back(
        (folder / VIREO_CLI_PICTURE_MODULE_FOLDER / VIREO_CLI_PICTURE_MODULE).string());
  }
  candidates.emplace_back(VIREO_CLI_PICTURE_MODULE);
  return candidates;
}

// The handle is never closed: Qt cannot be unloaded. The error told is that of the last
// place looked in, or that of a module found without its entry point.
LoadedModule Load() {
  LoadedModule loaded;
  for (const std::string& candidate : ModuleCandidates()) {
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* error = dlerror();
      loaded.error = error != nullptr ? error : "cannot open " + candidate;
      continue;
    }
    loaded.entry = reinterpret_cast<WritePictureEntry>(dlsym(module, WritePictureEntryName));
    loaded.prepare =
        reinterpret_cast<PreparePicturesEntry>(dlsym(module, PreparePicturesEntryName));
    if (loaded.entry == nullptr) loaded.error = candidate + " has no entry point";
    return loaded;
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

void PreparePictures() {
  const LoadedModule& module = StartLoad(std::launch::deferred).get();
  if (module.entry != nullptr && module.prepare != nullptr) module.prepare();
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
