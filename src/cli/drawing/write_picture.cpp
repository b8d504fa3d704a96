// The picture module's entry point: the only part of vireo-cli that links Qt, loaded when
// --png, --svg or --pdf asks for a picture.

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "bode/bode_columns.h"
#include "bode/drawing/bode_plot.h"
#include "cli/drawing/picture_file.h"
#include "cli/picture_request.h"
#include "design/drawing/locus_overlay_layers.h"
#include "platform/canvas.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"
#include "response/drawing/frequency_plot.h"
#include "response/drawing/step_plot.h"
#include "response/floating_point_fault.h"

namespace vireo::cli {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Pictures are drawn with the window's fonts, which need a Qt application; a program that
// has one already (a test) lends it. It is always the display-less one, whatever platform
// the environment names: a desktop's platform fails to start without its display (in a cron
// job, over ssh), and Qt then aborts the program.
std::unique_ptr<QGuiApplication> StartGuiApplicationIfNeeded() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's notes about the display-less platform are not the program's output.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
  });
  static int argc = 1;
  static char name[] = "vireo-cli";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  // The platform plugin is loaded by now, and the PNG writer is built into Qt: with no
  // plugin folders left to search, the first save no longer loads every image-format
  // plugin (GIF, ICO, JPEG, ...) to ask it first.
  QCoreApplication::setLibraryPaths({});
  return app;
}

// The application VireoCliPreparePictures started, which the next picture takes over.
std::unique_ptr<QGuiApplication>& PreparedApplication() {
  static std::unique_ptr<QGuiApplication> app;
  return app;
}

void Draw(Canvas& canvas, const PictureRequest& request) {
  std::visit(
      Overloaded{[&](const LocusPicture& p) {
                   LocusExtents extents = p.store->extents;
                   const PlotWindow window = FitPlotWindow(extents, request.width, request.height);
                   const LocusOverlays none;
                   const LocusOverlays& overlays = p.overlays ? *p.overlays : none;
                   DrawLocusPicture(canvas, window, ZoomState{}, *p.store, p.zeros, p.poles, true,
                                    LocusOverlayLayers(overlays, window, ZoomState{}, *p.store,
                                                       p.zeros, p.poles, true));
                 },
                 [&](const StepPicture& p) { PlotStepResponse(canvas, p.dt, p.samples, true); },
                 [&](const FrequencyPicture& p) {
                   PlotFrequencyResponse(canvas, p.hertz, p.decibels, true);
                 },
                 [&](const BodePicture& p) {
                   BodeColumns columns;
                   PlotBode(canvas, *p.response, true, columns);
                 }},
      request.picture);
}

}  // namespace

}  // namespace vireo::cli

extern "C" void VireoCliPreparePictures() {
  using namespace vireo::cli;
  try {
    PreparedApplication() = StartGuiApplicationIfNeeded();
    // The plot font found and its first glyphs made, as the first label of a plot would.
    vireo::Canvas scratch(16, 16);
    scratch.SetFontPointSize(vireo::PlotFontPointSize());
    scratch.TextOut(0, 0, "0");
  } catch (const std::exception&) {
    // Tried again, and told, when the picture is written.
  }
}

extern "C" int VireoCliWritePicture(const vireo::cli::PictureRequest* request, std::string* error) {
  using namespace vireo::cli;
  // Nothing is thrown across the module's edge: the program has its own copies of the
  // exception types.
  try {
    // Ends with the picture, whether this call started it or the preparation did.
    const auto app =
        PreparedApplication() ? std::move(PreparedApplication()) : StartGuiApplicationIfNeeded();
    vireo::Canvas picture(request->width, request->height);
    // A vector page is the recording of what is drawn; the pixels alone need none.
    for (const PictureOutput& output : request->outputs) {
      if (output.format != vireo::PictureFormat::Png) {
        picture.StartRecording();
        break;
      }
    }
    Draw(picture, *request);
    for (const PictureOutput& output : request->outputs) {
      if (auto failure = WritePictureFile(picture, output.format, output.path)) {
        *error = std::move(*failure);
        return PictureNotWritten;
      }
    }
    return PictureWritten;
  } catch (const vireo::FloatingPointFault& fault) {
    *error = fault.description();
    return PictureFloatingPointFault;
  } catch (const std::exception& e) {
    *error = std::string("cannot draw the picture: ") + e.what();
    return PictureNotWritten;
  }
}
