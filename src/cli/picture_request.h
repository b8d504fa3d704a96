#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "analysis/locus_overlays.h"
#include "bode/bode_response.h"
#include "locus/locus_store.h"
#include "types/complex.h"
#include "types/picture_format.h"

namespace vireo::cli {

// The pictures of --png, as values: the drawing itself lives in the picture module
// (src/cli/drawing), which alone links Qt and is loaded only when a picture is asked for.

// The locus of a sweep with its zeros and open-loop poles, fitted as the window fits it,
// with the overlays asked for (none: the plain picture).
struct LocusPicture {
  const LocusStore* store = nullptr;
  std::span<const Complex> zeros;
  std::span<const Complex> poles;
  const LocusOverlays* overlays = nullptr;
};

struct StepPicture {
  double dt = 0.0;
  std::span<const double> samples;
};

struct FrequencyPicture {
  std::span<const double> hertz;
  std::span<const double> decibels;
};

struct BodePicture {
  const BodeResponse* response = nullptr;
};

// A file the picture is written to, and as what.
struct PictureOutput {
  PictureFormat format = PictureFormat::Png;
  std::string path;
};

// One picture: what is drawn, its size in pixels and the files it is written to, in order.
struct PictureRequest {
  std::variant<LocusPicture, StepPicture, FrequencyPicture, BodePicture> picture;
  int width = 0;
  int height = 0;
  std::vector<PictureOutput> outputs;
};

// How the module's entry point ends. A fault of the samples (a NaN or an infinity met while
// drawing) is handed back as its description, so that the command reports it as its own
// arithmetic's.
enum PictureStatus : int {
  PictureWritten = 0,
  PictureNotWritten = 1,
  PictureFloatingPointFault = 2
};

// The module's entry point, found under this name: draws the request and writes it, and
// leaves the failure's message or the fault's description in *error. The module and the
// program are built together, so the request crosses between them as it is.
inline constexpr char WritePictureEntryName[] = "VireoCliWritePicture";
using WritePictureEntry = int (*)(const PictureRequest* request, std::string* error);

// Its second entry point: starts what every picture needs before one can be drawn (the Qt
// application, the fonts), so that the run can compute its figures meanwhile. It never
// fails: what goes wrong here goes wrong again when the picture is written, and is told
// then.
inline constexpr char PreparePicturesEntryName[] = "VireoCliPreparePictures";
using PreparePicturesEntry = void (*)();

}  // namespace vireo::cli
