#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/result_table.h"

namespace vireo::cli {

// The rows of one table made one at a time by their index, 0 .. count - 1, instead of
// being held as cells: row(index, cells) fills the cells of one row.
struct IndexedRows {
  std::vector<std::string> columns;
  std::size_t count = 0;
  std::function<void(std::size_t index, std::vector<Cell>& cells)> row;
};

// Writes the rows as one JSON table named `name`, byte for byte as WriteJson writes it,
// formatted in parts on the cores (FormatRowsInOrder) and written in order.
void WriteJsonRowsOnThreads(std::ostream& out, const std::string& name, const IndexedRows& rows);

}  // namespace vireo::cli
