#include "cli/rows_on_threads.h"

#include <algorithm>

#include "locus/work_threads.h"

namespace vireo::cli {

void WriteJsonRowsOnThreads(std::ostream& out, const std::string& name, const IndexedRows& rows) {
  std::string head = "{\n ";
  AppendJsonString(head, name);
  head += ": [";
  out << head;
  const std::vector<std::string> keys = JsonKeys(rows.columns);
  bool anyRow = false;
  FormatRowsInOrder(
      rows.count,
      [&rows, &keys](std::size_t first, std::size_t end, std::string& text) {
        std::vector<Cell> cells(rows.columns.size());
        text.reserve((end - first) * 128);
        // Each row after ",\n  "; the table's first drops the comma below.
        for (std::size_t i = first; i < end; ++i) {
          rows.row(i, cells);
          text += ",\n  ";
          AppendJsonRow(text, keys, cells);
        }
      },
      [&out, &anyRow](std::string& text) {
        if (text.empty()) return;
        // The table's first row follows its opening bracket without a comma.
        const std::size_t skip = anyRow ? 0 : 1;
        out.write(text.data() + skip, static_cast<std::streamsize>(text.size() - skip));
        anyRow = true;
      });
  out << (anyRow ? "\n ]" : "]") << "\n}\n";
}

}  // namespace vireo::cli
