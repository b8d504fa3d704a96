// File > Export Locus Data: the last calculation's zeros, open-loop poles and every step's
// roots as the tab-separated table `vireo-cli locus` writes, of the loop drawn (with the
// compensator, when one is set).

#include <QAction>

#include "app/vireo_form.h"
#include "calculation/locus_table.h"
#include "files/write_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace vireo {

void TVireoForm::ExportLocusDataMenuClick() {
  if (!Calculation) return;
  const std::optional<SaveFileChoice> choice = AskSaveFileName(
      {"Export Locus Data", {"Tab-separated text (*.tsv *.txt)", "All files (*)"}, "locus.tsv"});
  if (!choice || choice->path.empty()) return;
  const std::string& path = choice->path;
  const std::string text = LocusTableText(LocusTableOf(*Calculation, LocusRowOrder::BySweep));
  if (const auto failure = WriteWholeFile(path, text)) {
    ShowMessageBox("The locus data could not be written to " + path + ":\n" + failure->reason,
                   "Export Locus Data", MB_ERROR);
  }
}

}  // namespace vireo
