#include "cli/result_table.h"

#include <array>
#include <charconv>
#include <cmath>

#include "format/number_format.h"

namespace vireo::cli {

namespace {}  // namespace

// A cell's text is appended without a temporary string: tables of fifty thousand rows are
// written in a few milliseconds.
void AppendTabText(std::string& text, const Cell& cell) {
  std::array<char, 64> buffer{};
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  if (const auto* number = std::get_if<double>(&cell)) {
    AppendRoundTrip(text, *number);
  } else if (const auto* whole = std::get_if<long long>(&cell)) {
    text.append(first, std::to_chars(first, last, *whole).ptr);
  } else if (const auto* word = std::get_if<std::string>(&cell)) {
    text += *word;
  }
}

namespace {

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
    std::string text;
    text.reserve(table.rows.size() * 64);
    for (const auto& row : table.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (c) text += '\t';
        AppendTabText(text, row[c]);
      }
      text += '\n';
    }
    out << text;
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
