// The coefficient-line grammar and the input checks on arbitrary text. The input is split
// at line feeds into the numerator line, the denominator line and the two gain limits.
//
// Invariants:
//  - no crash and no read outside the texts;
//  - a rejection carries its coded caption (ERROR 2001–2005, then 3001–3005);
//  - accepted lines give polynomials with finite coefficients and non-zero leading ones of
//    the same sign; accepted gain limits are ordered and do not cross zero;
//  - the monic form has leading coefficients 1 and finite coefficients, and its working
//    copies read back to exactly its values; reading and normalising the working copies
//    again changes nothing;
//  - text a line does not read as written is named where it lies in the line, and the
//    working copies always read as written;
//  - the default gain is a finite positive number and its text reads back to it within
//    half a unit of the eighth digit it shows.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "input/transfer_function.h"

namespace {

using vireo::Polynomial;

// The next line of the text, without its line feed.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return line;
}

bool CodeIn(const vireo::UserError& error, int first, int last) {
  return error.code >= first && error.code <= last &&
         error.caption == "ERROR " + std::to_string(error.code) && !error.text.empty();
}

bool AllFinite(const Polynomial& p) {
  for (int i = 0; i < p.count; ++i) {
    if (!std::isfinite(p.c[i])) return false;
  }
  return true;
}

bool ReadsBackAs(const std::string& line, const Polynomial& p) {
  const vireo::NumberList read = vireo::ParseNumberList(line);
  if (read.count != p.count) return false;
  for (int i = 0; i < p.count; ++i) {
    if (read.values[i] != p.c[i]) return false;
  }
  return true;
}

void CheckTextNotReadAsWritten(std::string_view line) {
  const auto found = vireo::FindTextNotReadAsWritten(line);
  if (!found) return;
  VIREO_FUZZ_CHECK(found->character >= 1 && !found->text.empty());
  VIREO_FUZZ_CHECK(line.find(found->text) != std::string_view::npos);
  VIREO_FUZZ_CHECK(found->description.find(" at character " + std::to_string(found->character)) !=
                   std::string::npos);
}

void CheckMonicForm(const vireo::MonicTransferFunction& monic,
                    const vireo::TransferFunction& typed) {
  const Polynomial& n = monic.function.numerator;
  const Polynomial& d = monic.function.denominator;
  VIREO_FUZZ_CHECK(n.count == typed.numerator.count && d.count == typed.denominator.count);
  VIREO_FUZZ_CHECK(n.c[0] == 1.0 && d.c[0] == 1.0);
  VIREO_FUZZ_CHECK(AllFinite(n) && AllFinite(d));
  VIREO_FUZZ_CHECK(ReadsBackAs(monic.numeratorLine, n));
  VIREO_FUZZ_CHECK(ReadsBackAs(monic.denominatorLine, d));
  VIREO_FUZZ_CHECK(!vireo::FindTextNotReadAsWritten(monic.numeratorLine) &&
                   !vireo::FindTextNotReadAsWritten(monic.denominatorLine));

  const double gain = monic.defaultGain;
  VIREO_FUZZ_CHECK(std::isfinite(gain) && gain > 0.0);
  const double shown = vireo::ParseDecimal(monic.defaultGainText);
  VIREO_FUZZ_CHECK(std::fabs(shown - gain) <= 5.000001e-8 * gain + 1e-320);

  // The working copies are what the user sees and may calculate again.
  const vireo::TransferFunctionRead again =
      vireo::ReadTransferFunction(monic.numeratorLine, monic.denominatorLine);
  VIREO_FUZZ_CHECK(!again.error);
  const vireo::MonicTransferFunction twice = vireo::NormaliseTransferFunction(again.function);
  VIREO_FUZZ_CHECK(twice.function.numerator == n && twice.function.denominator == d);
  VIREO_FUZZ_CHECK(twice.numeratorLine == monic.numeratorLine &&
                   twice.denominatorLine == monic.denominatorLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view numeratorLine = NextLine(text);
  const std::string_view denominatorLine = NextLine(text);
  const std::string_view minGain = NextLine(text);
  const std::string_view maxGain = NextLine(text);

  CheckTextNotReadAsWritten(numeratorLine);
  CheckTextNotReadAsWritten(denominatorLine);
  const vireo::TransferFunctionRead read =
      vireo::ReadTransferFunction(numeratorLine, denominatorLine);
  const vireo::GainRange range = vireo::ReadGainRange(minGain, maxGain);
  if (read.error) {
    VIREO_FUZZ_CHECK(CodeIn(*read.error, 2001, 2005));
    return 0;
  }
  const vireo::TransferFunction& typed = read.function;
  const double a = typed.numerator.c[0];
  const double b = typed.denominator.c[0];
  VIREO_FUZZ_CHECK(a != 0.0 && b != 0.0 && (a > 0) == (b > 0));
  VIREO_FUZZ_CHECK(typed.numerator.count >= 1 && typed.denominator.count >= 2);

  if (const auto error = vireo::CheckOrdersAndGainLimits(typed, range)) {
    VIREO_FUZZ_CHECK(CodeIn(*error, 3001, 3005));
    return 0;
  }
  VIREO_FUZZ_CHECK(typed.numerator.count <= typed.denominator.count);
  VIREO_FUZZ_CHECK(typed.denominator.count <= vireo::MaxOrder + 1);
  VIREO_FUZZ_CHECK(AllFinite(typed.numerator) && AllFinite(typed.denominator));
  VIREO_FUZZ_CHECK(range.min < range.max && (range.min >= 0.0 || range.max <= 0.0));

  CheckMonicForm(vireo::NormaliseTransferFunction(typed), typed);
  return 0;
}
