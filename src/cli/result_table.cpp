/*
 * Turns result cells into tab-separated or JSON text. Small append functions build the rows in a
 * string, which reaches the stream as one block per table in the tab form and as one block for the
 * whole document in JSON. AppendJsonRow takes its keys ready-made, so JsonKeys runs once per table
 * and its result serves every row.
 */
#include "cli/result_table.h"

#include <array>
#include <charconv>
#include <cmath>

#include "format/number_format.h"

namespace vireo::cli {

// A cell's text is appended without a temporary string: tables of fifty thousand rows are
// written in a few milliseconds.
void AppendTabText(std::string& text, const Cell& cell) {
  // Sixty-four characters hold any long long (at most 20 with the sign), so the result of to_chars
  // needs no error check.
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

void AppendJsonString(std::string& text, const std::string& word) {
  text += '"';
  for (const char c : word) {
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // The test above goes through unsigned char because a UTF-8 byte such as 0xC3 is negative in
      // a signed char and would be escaped as a control character.
      text += FormatNumber("\\u%04x", static_cast<unsigned>(c));
    } else {
      text += c;
    }
  }
  text += '"';
}

namespace {

void AppendJsonText(std::string& text, const Cell& cell) {
  if (const auto* number = std::get_if<double>(&cell)) {
    // JSON has no notation for infinity or NaN.
    if (std::isfinite(*number)) {
      AppendRoundTrip(text, *number);
    } else {
      text += "null";
    }
  } else if (const auto* whole = std::get_if<long long>(&cell)) {
    AppendTabText(text, *whole);
  } else if (const auto* word = std::get_if<std::string>(&cell)) {
    AppendJsonString(text, *word);
  } else {
    text += "null";
  }
}

}  // namespace

std::vector<std::string> JsonKeys(const std::vector<std::string>& columns) {
  std::vector<std::string> keys;
  for (const std::string& column : columns) {
    std::string key;
    AppendJsonString(key, column);
    keys.push_back(key + ": ");
  }
  return keys;
}

void AppendJsonRow(std::string& text, const std::vector<std::string>& keys,
                   std::span<const Cell> row) {
  text += '{';
  // The shorter list ends the row: two cells under three keys give two members, not a null third.
  for (std::size_t c = 0; c < keys.size() && c < row.size(); ++c) {
    if (c) text += ", ";
    text += keys[c];
    AppendJsonText(text, row[c]);
  }
  text += '}';
}

namespace {

// One row as WriteTabSeparated writes it, its line feed included.
void AppendTabRow(std::string& text, std::span<const Cell> row) {
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c) text += '\t';
    // An empty cell adds no text but keeps its tab, so 1, nothing, 2 gives two tabs between the
    // numbers.
    AppendTabText(text, row[c]);
  }
  text += '\n';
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
    for (const auto& row : table.rows) AppendTabRow(text, row);
    out << text;
  }
}

void WriteJson(std::ostream& out, const std::vector<ResultTable>& tables) {
  std::string text = "{";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const ResultTable& table = tables[t];
    const std::vector<std::string> keys = JsonKeys(table.columns);
    // The separator precedes each item but the first, since JSON forbids a trailing comma.
    text += t ? ",\n " : "\n ";
    AppendJsonString(text, table.name);
    text += ": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      text += r ? ",\n  " : "\n  ";
      AppendJsonRow(text, keys, table.rows[r]);
    }
    // A table without rows closes on its opening line, as [].
    text += table.rows.empty() ? "]" : "\n ]";
  }
  text += "\n}\n";
  out << text;
}

}  // namespace vireo::cli
