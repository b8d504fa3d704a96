#include "cli/rows_on_threads.h"

#include <algorithm>

#include "locus/work_threads.h"

namespace vireo::cli {

namespace {

// Fewer rows than this a thread cost more to start the thread than they take to format
// (about a microsecond a row).
constexpr std::size_t MinRowsPerThread = 2048;

// Parts a thread formats on average, so that one delayed by a busy core is not waited for
// long.
constexpr std::size_t PartsPerThread = 4;

// The rows first .. end - 1, each JSON one after ",\n  " (the first of the table drops the
// comma).
void FormatPart(const IndexedRows& rows, const std::vector<std::string>& keys, std::size_t first,
                std::size_t end, bool json, std::string& text) {
  std::vector<Cell> cells(rows.columns.size());
  text.reserve((end - first) * (json ? 128 : 64));
  for (std::size_t i = first; i < end; ++i) {
    if (!rows.row(i, cells)) continue;
    if (json) {
      text += ",\n  ";
      AppendJsonRow(text, keys, cells);
    } else {
      AppendTabRow(text, cells);
    }
  }
}

}  // namespace

void WriteRowsOnThreads(std::ostream& out, const std::string& name, const IndexedRows& rows,
                        bool json) {
  std::string head;
  if (json) {
    head = "{\n ";
    AppendJsonString(head, name);
    head += ": [";
  } else {
    for (std::size_t c = 0; c < rows.columns.size(); ++c) {
      head += (c ? "\t" : "") + rows.columns[c];
    }
    head += '\n';
  }
  out << head;

  const std::size_t threads =
      std::clamp<std::size_t>(rows.count / MinRowsPerThread, 1, AvailableThreads());
  const std::size_t parts = threads == 1 ? 1 : threads * PartsPerThread;
  const std::vector<std::string> keys = JsonKeys(rows.columns);
  std::vector<std::string> texts(parts);
  bool anyRow = false;
  MakeOnThreadsUseInOrder(
      parts, static_cast<int>(threads),
      [&](std::size_t p) {
        FormatPart(rows, keys, rows.count * p / parts, rows.count * (p + 1) / parts, json,
                   texts[p]);
      },
      [&](std::size_t p) {
        std::string& text = texts[p];
        if (text.empty()) return;
        // The table's first row follows its opening bracket without a comma.
        const std::size_t skip = json && !anyRow ? 1 : 0;
        out.write(text.data() + skip, static_cast<std::streamsize>(text.size() - skip));
        anyRow = true;
        std::string().swap(text);
      });
  if (json) out << (anyRow ? "\n ]" : "]") << "\n}\n";
}

}  // namespace vireo::cli
