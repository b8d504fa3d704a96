#include "cli/result_table.h"

#include <cmath>

#include "format/number_format.h"

namespace vireo::cli {

namespace {

std::string TabText(const Cell& cell) {
  if (const auto* number = std::get_if<double>(&cell)) return FormatRoundTrip(*number);
  if (const auto* whole = std::get_if<long long>(&cell)) return std::to_string(*whole);
  if (const auto* word = std::get_if<std::string>(&cell)) return *word;
  return {};
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      quoted += FormatNumber("\\u%04x", static_cast<unsigned>(c));
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string JsonText(const Cell& cell) {
  if (const auto* number = std::get_if<double>(&cell)) {
    return std::isfinite(*number) ? FormatRoundTrip(*number) : "null";
  }
  if (const auto* whole = std::get_if<long long>(&cell)) return std::to_string(*whole);
  if (const auto* word = std::get_if<std::string>(&cell)) return JsonString(*word);
  return "null";
}

}  // namespace

void WriteTabSeparated(std::ostream& out, const std::vector<ResultTable>& tables) {
  const bool several = tables.size() > 1;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const ResultTable& table = tables[t];
    if (t > 0) out << '\n';
    if (several) out << "# " << table.name << '\n';
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      out << (c ? "\t" : "") << table.columns[c];
    }
    out << '\n';
    for (const auto& row : table.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) out << (c ? "\t" : "") << TabText(row[c]);
      out << '\n';
    }
  }
}

void WriteJson(std::ostream& out, const std::vector<ResultTable>& tables) {
  out << "{";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const ResultTable& table = tables[t];
    out << (t ? ",\n " : "\n ") << JsonString(table.name) << ": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      out << (r ? ",\n  {" : "\n  {");
      for (std::size_t c = 0; c < table.columns.size() && c < table.rows[r].size(); ++c) {
        out << (c ? ", " : "") << JsonString(table.columns[c]) << ": "
            << JsonText(table.rows[r][c]);
      }
      out << "}";
    }
    out << (table.rows.empty() ? "]" : "\n ]");
  }
  out << "\n}\n";
}

}  // namespace vireo::cli
