// File > Export Picture: what the plot area shows, as the screen's pixels (PNG) or as the
// shapes it was drawn with (SVG, PDF), written through the file writer.

#include <QAction>
#include <array>

#include "app/vireo_form.h"
#include "files/write_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/picture_view.h"
#include "platform/vector_picture.h"
#include "types/picture_format.h"

namespace vireo {

namespace {

struct ExportFilter {
  const char* text;
  const char* extension;
  PictureFormat format;
};

constexpr std::array<ExportFilter, 3> ExportFilters{{
    {"PNG Picture (*.png)", ".png", PictureFormat::Png},
    {"SVG Picture (*.svg)", ".svg", PictureFormat::Svg},
    {"PDF Document (*.pdf)", ".pdf", PictureFormat::Pdf},
}};

}  // namespace

// A plot is shown: not the start-up picture, nor the blank plot area before the first
// calculation or after a failed one.
bool TVireoForm::HasPictureToExport() const {
  const CanvasRecording* shown = LocusImage->Picture().Recording();
  return LogoImage->isHidden() && shown != nullptr && !RecordedItems(*shown).empty();
}

void TVireoForm::ExportPictureMenuClick() {
  if (!HasPictureToExport()) return;
  // No extension proposed: the chosen filter gives it.
  SaveFileDialogCall call{"Export Picture", {}, "picture"};
  for (const ExportFilter& filter : ExportFilters) call.filters.emplace_back(filter.text);
  const std::optional<SaveFileChoice> choice = AskSaveFileName(call);
  if (!choice || choice->path.empty()) return;
  // The name's own extension decides; a name without one takes the chosen filter's.
  std::string path = choice->path;
  std::optional<PictureFormat> format = PictureFormatOfName(path);
  if (!format) {
    const ExportFilter& filter = ExportFilters[std::min(choice->filter, ExportFilters.size() - 1)];
    path += filter.extension;
    format = filter.format;
  }
  const QByteArray bytes = EncodePicture(LocusImage->Picture(), *format);
  if (bytes.isEmpty()) {
    ShowMessageBox("The Picture Could Not Be Encoded for " + path, "Export Picture", MB_ERROR);
    return;
  }
  const auto failure = WriteWholeFile(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (failure) {
    const char* what = failure->step == WriteStep::Open    ? "Opened"
                       : failure->step == WriteStep::Write ? "Written"
                                                           : "Closed";
    ShowMessageBox(
        std::string("The Picture File Could Not Be ") + what + ": " + path + ": " + failure->reason,
        "Export Picture", MB_ERROR);
  }
}

}  // namespace vireo
