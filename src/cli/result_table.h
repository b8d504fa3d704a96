#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vireo::cli {

// One value of a result: a number, a whole number, a word, or nothing (an empty field).
using Cell = std::variant<std::monostate, double, long long, std::string>;

// A named table of results: column names and rows of cells.
struct ResultTable {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// Tab-separated text: a header line of column names, then one line per row. Several
// tables are each introduced by a line "# name" and separated by an empty line. Numbers are
// written in their shortest exact form, always with a decimal point (never a comma).
void WriteTabSeparated(std::ostream& out, const std::vector<ResultTable>& tables);

// Appends a cell as WriteTabSeparated writes it: for writers that stream their rows
// instead of building a table first.
void AppendTabText(std::string& text, const Cell& cell);

// JSON: an object with one member per table, each an array of row objects keyed by the
// column names; empty fields and non-finite numbers are null.
void WriteJson(std::ostream& out, const std::vector<ResultTable>& tables);

// A row object as WriteJson writes it, {"column": value, ...}, given the columns' keys
// ("column": ) as JsonKeys makes them, and a word as a JSON string.
std::vector<std::string> JsonKeys(const std::vector<std::string>& columns);
void AppendJsonRow(std::string& text, const std::vector<std::string>& keys,
                   std::span<const Cell> row);
void AppendJsonString(std::string& text, const std::string& word);

}  // namespace vireo::cli
