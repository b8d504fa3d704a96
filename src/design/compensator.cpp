#include "design/compensator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/exact_polynomial.h"
#include "exact/root_location.h"
#include "format/number_format.h"

// The compensator in series with the plant: its polynomials and the compensated loop, formed
// exactly and rounded once per coefficient, and its two texts.

namespace vireo {

namespace {

// s - r, exactly.
ExactPolynomial RealFactor(double r) {
  const double coefficients[] = {1.0, -r};
  return ExactPolynomial(coefficients);
}

// (s - σ)² + ω² = (s - (σ + jω))(s - (σ - jω)), exactly: s² - 2σs + σ² + ω² without a
// rounding of σ² + ω².
ExactPolynomial PairFactor(std::complex<double> member) {
  const ExactPolynomial shifted = RealFactor(member.real());
  const ExactPolynomial imaginary = ExactPolynomial::Constant(member.imag());
  return shifted * shifted + imaginary * imaginary;
}

ExactPolynomial ProductOf(const std::vector<double>& reals,
                          const std::vector<std::complex<double>>& pairs) {
  ExactPolynomial product = ExactPolynomial::Constant(1.0);
  for (const double r : reals) product = product * RealFactor(r);
  for (const std::complex<double>& pair : pairs) product = product * PairFactor(pair);
  return product;
}

int OrderOf(const std::vector<double>& reals, const std::vector<std::complex<double>>& pairs) {
  return static_cast<int>(reals.size() + 2 * pairs.size());
}

// The exact polynomial rounded once per coefficient into the loop's form; a polynomial of
// more coefficients than are held counts them all, so that the order checks refuse it.
Polynomial Rounded(const ExactPolynomial& exact, int count) {
  Polynomial p;
  p.count = count;
  const std::vector<double> nearest = exact.NearestCoefficients(count);
  const int stored = std::min(count, PolynomialCapacity);
  std::copy_n(nearest.begin(), stored, p.c.begin());
  return p;
}

bool AllFinite(const Compensator& c) {
  const auto finite = [](double x) { return std::isfinite(x); };
  const auto finitePair = [](std::complex<double> z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
  };
  return std::isfinite(c.gain) && std::all_of(c.realZeros.begin(), c.realZeros.end(), finite) &&
         std::all_of(c.realPoles.begin(), c.realPoles.end(), finite) &&
         std::all_of(c.zeroPairs.begin(), c.zeroPairs.end(), finitePair) &&
         std::all_of(c.polePairs.begin(), c.polePairs.end(), finitePair);
}

UserError InvalidCompensator(int code, const std::string& what) {
  return UserError::Coded(code, "Invalid Compensator: " + what);
}

}  // namespace

CompensatorPolynomials PolynomialsOf(const Compensator& compensator) {
  const Compensator& c = compensator;
  const int zeros = OrderOf(c.realZeros, c.zeroPairs);
  const int poles = OrderOf(c.realPoles, c.polePairs);
  return {Rounded(ProductOf(c.realZeros, c.zeroPairs).Times(c.gain), zeros + 1),
          Rounded(ProductOf(c.realPoles, c.polePairs), poles + 1)};
}

std::variant<TransferFunction, UserError> CompensatedLoop(const TransferFunction& plant,
                                                          const Compensator& compensator) {
  // A plant of more coefficients than are held is refused (by its order) before they are
  // multiplied; the orders of one that is held are the loop's to pass, so that the poles of
  // C may make a plant of more zeros than poles proper.
  if (plant.numerator.count > PolynomialCapacity || plant.denominator.count > PolynomialCapacity) {
    return *CheckOrders(plant);
  }
  const Compensator& c = compensator;
  if (!AllFinite(c)) return InvalidCompensator(2001, "a value is not a finite number");
  if (c.gain == 0.0) return InvalidCompensator(2001, "a gain of 0 makes C(s) = 0");
  // A negative gain is a loop whose leading coefficients have opposite signs, which the
  // gain limits choose instead, as for the plant typed that way.
  if (c.gain < 0.0) return OppositeLeadingSigns();
  const int zeros = OrderOf(c.realZeros, c.zeroPairs);
  const int poles = OrderOf(c.realPoles, c.polePairs);
  TransferFunction loop;
  loop.numerator = Rounded(
      ExactPolynomialOf(plant.numerator) * ProductOf(c.realZeros, c.zeroPairs).Times(c.gain),
      plant.numerator.count + zeros);
  loop.denominator =
      Rounded(ExactPolynomialOf(plant.denominator) * ProductOf(c.realPoles, c.polePairs),
              plant.denominator.count + poles);
  if (auto error = CheckOrders(loop)) return *error;
  if (auto error = CheckCoefficientRatios(loop)) return *error;
  return loop;
}

// ---- The text form ----

namespace {

// A fault of the text: reading stops at the first one.
struct TextFault {
  int code = 0;
  std::string description;
};

// A word of the text and where it starts, counted in characters from 1.
struct Word {
  std::string_view text;
  std::size_t character = 0;
};

// Characters before byte `offset` of `whole`, plus one: a character of several bytes (UTF-8)
// counts once.
std::size_t CharacterAt(std::string_view whole, std::size_t offset) {
  std::size_t characters = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

std::string At(const Word& word) {
  return "\"" + std::string(word.text) + "\" at character " + std::to_string(word.character);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The blank-separated words of field [first, last) of `whole`.
std::vector<Word> WordsOf(std::string_view whole, std::size_t first, std::size_t last) {
  std::vector<Word> words;
  std::size_t i = first;
  while (i < last) {
    if (IsBlank(whole[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < last && !IsBlank(whole[end])) ++end;
    words.push_back({whole.substr(i, end - i), CharacterAt(whole, i)});
    i = end;
  }
  return words;
}

// A number of the command line's grammar; a fault for what is none or lies beyond the
// doubles.
double NumberOf(std::string_view text, const Word& word, const std::string& what, int code) {
  const std::optional<double> value = ParseWholeNumber(text);
  if (!value || std::isnan(*value))
    throw TextFault{code, what + " " + At(word) + " is not a number"};
  if (!std::isfinite(*value) || IsBelowTheSmallestDouble(text)) {
    throw TextFault{code, what + " " + At(word) + " is out of range"};
  }
  return *value;
}

// Where the imaginary part of "σ±ωj" starts: the last sign that is neither the first
// character nor an exponent's; npos for a purely imaginary "ωj".
std::size_t ImaginaryPartStart(std::string_view body) {
  for (std::size_t k = body.size(); k-- > 1;) {
    const bool sign = body[k] == '+' || body[k] == '-';
    if (sign && body[k - 1] != 'e' && body[k - 1] != 'E') return k;
  }
  return std::string_view::npos;
}

// "σ+ωj", "σ-ωj", "ωj", "-j": a complex value; "j" alone stands for 1j.
std::complex<double> ComplexOf(const Word& word, const std::string& what, int code) {
  const std::string_view body = word.text.substr(0, word.text.size() - 1);
  const std::size_t split = ImaginaryPartStart(body);
  const std::string_view realText =
      split == std::string_view::npos ? std::string_view() : body.substr(0, split);
  std::string imaginaryText(split == std::string_view::npos ? body : body.substr(split));
  if (imaginaryText.empty() || imaginaryText == "+" || imaginaryText == "-") imaginaryText += "1";
  const double re = realText.empty() ? 0.0 : NumberOf(realText, word, what, code);
  const double im = NumberOf(imaginaryText, word, what, code);
  if (im == 0.0) {
    throw TextFault{code, what + " " + At(word) +
                              " has no imaginary part: a real value is written as a number"};
  }
  return {re, im};
}

// One list of zeros or poles: the real values, and the complex ones matched with their
// conjugates into pairs, in the order of each pair's first member.
struct ValueList {
  std::vector<double> reals;
  std::vector<std::complex<double>> pairs;
};

std::string ConjugateText(std::complex<double> z) {
  const double im = -z.imag();
  return FormatRoundTrip(z.real()) + (im < 0 ? "-" : "+") + FormatRoundTrip(std::fabs(im)) + "j";
}

ValueList ListOf(const std::vector<Word>& words, const std::string& what, int code) {
  ValueList list;
  std::vector<std::pair<std::complex<double>, const Word*>> complexValues;
  for (const Word& word : words) {
    if (word.text.ends_with('j')) {
      complexValues.emplace_back(ComplexOf(word, what, code), &word);
    } else {
      list.reals.push_back(NumberOf(word.text, word, what, code));
    }
  }
  std::vector<bool> matched(complexValues.size(), false);
  for (std::size_t i = 0; i < complexValues.size(); ++i) {
    if (matched[i]) continue;
    const auto [value, word] = complexValues[i];
    std::size_t j = i + 1;
    while (j < complexValues.size() && (matched[j] || complexValues[j].first != std::conj(value))) {
      ++j;
    }
    if (j == complexValues.size()) {
      throw TextFault{code, what + " " + At(*word) + " has no conjugate " + ConjugateText(value) +
                                " beside it: a complex value comes with its conjugate"};
    }
    matched[j] = true;
    list.pairs.push_back(value.imag() > 0 ? value : std::conj(value));
  }
  return list;
}

double GainOf(const std::vector<Word>& words) {
  if (words.empty()) return 1.0;
  if (words.size() > 1) {
    throw TextFault{2001, "the gain is one number, and " + At(words[1]) + " is a second"};
  }
  const Word& word = words.front();
  const double gain = NumberOf(word.text, word, "the gain", 2001);
  if (gain == 0.0) throw TextFault{2001, "the gain " + At(word) + " makes C(s) = 0"};
  if (gain < 0.0) {
    throw TextFault{2001, "the gain " + At(word) +
                              " is negative: the sign of the loop's gain is chosen with the "
                              "gain limits"};
  }
  return gain;
}

Compensator CompensatorOf(std::string_view text) {
  std::vector<std::size_t> separators;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ';') separators.push_back(i);
  }
  if (separators.empty()) {
    throw TextFault{2001,
                    "a compensator is written ZEROS; POLES; GAIN, and the ; after the zeros is "
                    "missing"};
  }
  if (separators.size() > 2) {
    throw TextFault{2001,
                    "a compensator has three fields, ZEROS; POLES; GAIN, and the ; at "
                    "character " +
                        std::to_string(CharacterAt(text, separators[2])) + " starts a fourth"};
  }
  const std::size_t polesEnd = separators.size() == 2 ? separators[1] : text.size();
  const ValueList zeros = ListOf(WordsOf(text, 0, separators[0]), "the zero", 2001);
  const ValueList poles = ListOf(WordsOf(text, separators[0] + 1, polesEnd), "the pole", 2002);
  Compensator c;
  c.realZeros = zeros.reals;
  c.zeroPairs = zeros.pairs;
  c.realPoles = poles.reals;
  c.polePairs = poles.pairs;
  if (separators.size() == 2) c.gain = GainOf(WordsOf(text, separators[1] + 1, text.size()));
  return c;
}

}  // namespace

std::variant<Compensator, UserError> ParseCompensator(std::string_view text) {
  try {
    return CompensatorOf(text);
  } catch (const TextFault& fault) {
    return InvalidCompensator(fault.code, fault.description);
  }
}

namespace {

std::string PairText(std::complex<double> member) {
  return FormatRoundTrip(member.real()) + "+" + FormatRoundTrip(member.imag()) + "j " +
         ConjugateText(member);
}

std::string ListText(const std::vector<double>& reals,
                     const std::vector<std::complex<double>>& pairs) {
  std::vector<std::string> words;
  for (const double r : reals) words.push_back(FormatRoundTrip(r));
  for (const std::complex<double>& pair : pairs) words.push_back(PairText(pair));
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::string CompensatorText(const Compensator& compensator) {
  const Compensator& c = compensator;
  return ListText(c.realZeros, c.zeroPairs) + "; " + ListText(c.realPoles, c.polePairs) + "; " +
         FormatRoundTrip(c.gain);
}

namespace {

// "2s", "0.5s", but "1e-07 s": a number in exponent form is kept apart from the s.
std::string TimesS(double coefficient) {
  if (coefficient == 1.0) return "s";
  const std::string text = FormatRoundTrip(coefficient);
  return text.find_first_of("eE") == std::string::npos ? text + "s" : text + " s";
}

// s - r as an engineer writes it: "s", "s + 2", "s - 0.5".
std::string RealFactorText(double r) {
  if (r == 0.0) return "s";
  return std::string("s ") + (r < 0 ? "+ " : "- ") + FormatRoundTrip(std::fabs(r));
}

// s² - 2σs + σ² + ω², each coefficient rounded once: "s^2 + 2s + 5", "s^2 + 25".
std::string PairFactorText(std::complex<double> member) {
  const double linear = -2.0 * member.real();
  const double constant = std::norm(member);
  std::string text = "s^2";
  if (linear != 0.0) text += std::string(linear < 0 ? " - " : " + ") + TimesS(std::fabs(linear));
  return text + " + " + FormatRoundTrip(constant);
}

// One factor, and how many times it occurs: "(s + 2)", "s", "(s + 1)^2", "s^3".
std::string FactorText(const std::string& factor, int times) {
  const bool bare = factor == "s";
  const std::string base = bare ? factor : "(" + factor + ")";
  if (times == 1) return base;
  return (bare ? factor : base) + "^" + std::to_string(times);
}

// The factors of a list, equal ones gathered as a power, in the order each first occurs.
std::vector<std::string> FactorsOf(const std::vector<double>& reals,
                                   const std::vector<std::complex<double>>& pairs) {
  std::vector<std::pair<std::string, int>> counted;
  auto add = [&counted](std::string factor) {
    for (auto& [text, times] : counted) {
      if (text == factor) {
        ++times;
        return;
      }
    }
    counted.emplace_back(std::move(factor), 1);
  };
  for (const double r : reals) add(RealFactorText(r));
  for (const std::complex<double>& pair : pairs) add(PairFactorText(pair));
  std::vector<std::string> factors;
  for (const auto& [text, times] : counted) factors.push_back(FactorText(text, times));
  return factors;
}

std::string Joined(const std::vector<std::string>& factors) {
  std::string text;
  for (const std::string& factor : factors) text += (text.empty() ? "" : " ") + factor;
  return text;
}

}  // namespace

std::string FactoredCompensatorText(const Compensator& compensator) {
  const Compensator& c = compensator;
  const std::vector<std::string> zeros = FactorsOf(c.realZeros, c.zeroPairs);
  const std::vector<std::string> poles = FactorsOf(c.realPoles, c.polePairs);
  std::string numerator = Joined(zeros);
  if (zeros.empty()) {
    numerator = FormatRoundTrip(c.gain);
  } else if (c.gain != 1.0) {
    numerator = FormatRoundTrip(c.gain) + " " + numerator;
  }
  if (poles.empty()) return numerator;
  const std::string denominator = poles.size() == 1 ? poles.front() : "(" + Joined(poles) + ")";
  return numerator + " / " + denominator;
}

PresetElement PresetOf(CompensatorPreset preset) {
  Compensator c;
  switch (preset) {
    case CompensatorPreset::Lead:
      c.realZeros = {-1.0};
      c.realPoles = {-10.0};
      return {c,
              "Lead: a zero nearer the origin than its pole adds phase near crossover and pulls "
              "the branches left"};
    case CompensatorPreset::Lag:
      c.realZeros = {-0.1};
      c.realPoles = {-0.01};
      return {c,
              "Lag: a pole nearer the origin than its zero raises the low-frequency gain tenfold, "
              "cutting the steady-state error, and bends the branches little"};
    case CompensatorPreset::PI:
      c.realZeros = {-1.0};
      c.realPoles = {0.0};
      return {c,
              "PI: a pole at the origin removes the steady-state error to a step; the zero at -1 "
              "keeps the branches from bending right"};
    case CompensatorPreset::PD:
      c.realZeros = {-1.0};
      return {c,
              "PD: a zero at -1 (C = s + 1) adds phase lead and pulls the branches left, and "
              "amplifies high-frequency noise"};
    case CompensatorPreset::PID:
      c.realZeros = {-1.0, -2.0};
      c.realPoles = {0.0};
      return {c,
              "PID: a pole at the origin removes the steady-state error and two zeros at -1 and "
              "-2 add lead (C = s + 3 + 2/s)"};
    case CompensatorPreset::Notch:
      c.zeroPairs = {{-0.1, 5.0}};
      c.realPoles = {-5.0, -5.0};
      return {c,
              "Notch: a lightly damped zero pair at -0.1 ± 5j cancels a resonance near 5 rad/s; "
              "two poles at -5 keep C proper, its gain near 1 away from the notch"};
  }
  return {c, ""};
}

Compensator Combined(const Compensator& a, const Compensator& b) {
  Compensator c = a;
  c.realZeros.insert(c.realZeros.end(), b.realZeros.begin(), b.realZeros.end());
  c.realPoles.insert(c.realPoles.end(), b.realPoles.begin(), b.realPoles.end());
  c.zeroPairs.insert(c.zeroPairs.end(), b.zeroPairs.begin(), b.zeroPairs.end());
  c.polePairs.insert(c.polePairs.end(), b.polePairs.begin(), b.polePairs.end());
  c.gain = a.gain * b.gain;
  return c;
}

}  // namespace vireo
