#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/result_table.h"

namespace vireo::cli {

// The rows of one table made one at a time by their index, 0 .. count - 1, instead of
// being held as cells: row(index, cells) fills the cells of one row, or returns false for an
// index that makes no row.
struct IndexedRows {
  std::vector<std::string> columns;
  std::size_t count = 0;
  std::function<bool(std::size_t index, std::vector<Cell>& cells)> row;
};

// Writes the rows as one table named `name`, byte for byte as WriteTabSeparated or WriteJson
// write it, formatted in parts on as many threads as a table that long gains from (the rows
// are independent) and written in order.
void WriteRowsOnThreads(std::ostream& out, const std::string& name, const IndexedRows& rows,
                        bool json);

}  // namespace vireo::cli
