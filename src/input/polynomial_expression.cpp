/*
 * Expands the text of a polynomial in s into double coefficients, rounding only at the very end.
 * ExpandPolynomialExpression hands the text to Tokenise, whose list closes with an End token, and
 * a Parser walks that list with a single index, looking one token ahead. Its grammar methods
 * return a Term, which pairs an exact value with the written order; that order decides how many
 * coefficients come out. A SyntaxFault thrown while tokenising or parsing unwinds to
 * ExpandPolynomialExpression, which returns it as the error.
 */
#include "input/polynomial_expression.h"

#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/exact_polynomial.h"
#include "input/transfer_function.h"

// A polynomial in s, as an engineer writes it, expanded exactly and rounded once per
// coefficient. The numbers are read as the decimals they are written as (0.1 is 1/10, not the
// double nearest it), so (s + 0.1)(s - 0.1) gives the double nearest -1/100 as its constant.

namespace vireo {

namespace {

// Blanks have no kind: they only advance the character count. End is a real token, so the parser
// can peek after the last written one without a bounds check.
enum class TokenKind { Number, S, Plus, Minus, Times, Power, Open, Close, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;       // the characters of a number
  std::size_t first = 0;  // the character it starts at, counted from 1
  std::size_t last = 0;   // the character it ends at
};

// A fault in the text: reading stops at the first one.
struct SyntaxFault {
  std::string description;
};

std::string At(std::size_t character) {
  return "at character " + std::to_string(character);
}

// Plain comparisons depend on no locale and accept negative char values, which the bytes of UTF-8
// text can be.
bool IsExpressionDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsExpressionBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The number at `pos`: [digits] [. digits] [e [sign] digits], with at least one digit before
// the exponent, which belongs to the number only when a digit follows it.
std::size_t NumberLength(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && IsExpressionDigit(text[end])) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && IsExpressionDigit(text[end])) ++end;
  }
  // The exponent is scanned ahead and taken only once a digit is found. In "1e-3" the scan passes
  // the sign, finds 3 and gives length 4; in "2e+s" it finds none, the length stays 1, and the e
  // is left for Tokenise to refuse.
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsExpressionDigit(text[exponent])) {
      while (exponent < text.size() && IsExpressionDigit(text[exponent])) ++exponent;
      end = exponent;
    }
  }
  return end - pos;
}

// Bytes and characters are counted apart: pos indexes the UTF-8 text, while character feeds the
// positions in messages. A typographic minus takes three bytes but one character, so an s right
// after it at the start is character 2.
std::vector<Token> Tokenise(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t character = 0;  // characters read so far
  std::size_t pos = 0;
  // Appends a token and moves past it. The positions and the text are taken before pos and
  // character advance, so that order must stay.
  auto add = [&](TokenKind kind, std::size_t bytes, std::size_t characters = 1) {
    Token token;
    token.kind = kind;
    token.first = character + 1;
    token.last = character + characters;
    if (kind == TokenKind::Number) token.text = std::string(text.substr(pos, bytes));
    tokens.push_back(std::move(token));
    pos += bytes;
    character += characters;
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsExpressionBlank(c)) {
      ++pos;
      ++character;
    } else if (const std::size_t minus = TypographicMinusLength(text.substr(pos)); minus > 0) {
      add(TokenKind::Minus, minus);
    } else if (IsExpressionDigit(c) ||
               (c == '.' && pos + 1 < text.size() && IsExpressionDigit(text[pos + 1]))) {
      const std::size_t length = NumberLength(text, pos);
      add(TokenKind::Number, length, length);
    } else if (c == 's' || c == 'S') {
      add(TokenKind::S, 1);
    } else if (c == '+') {
      add(TokenKind::Plus, 1);
    } else if (c == '-') {
      add(TokenKind::Minus, 1);
    } else if (c == '*') {
      add(TokenKind::Times, 1);
    } else if (c == '^') {
      add(TokenKind::Power, 1);
    } else if (c == '(') {
      add(TokenKind::Open, 1);
    } else if (c == ')') {
      add(TokenKind::Close, 1);
    } else {
      // A byte of 0x80 or more is only part of a UTF-8 character, so it is not quoted: alone it
      // would make the message invalid text.
      const bool ascii = static_cast<unsigned char>(c) < 0x80;
      throw SyntaxFault{
          (ascii ? "the character \"" + std::string(1, c) + "\" " : std::string("the character ")) +
          At(character + 1) + " is not part of a polynomial in s"};
    }
  }
  // End lies one past the text, but its last is the final character read, which "missing after
  // character" messages use. Empty text gives 0.
  Token end;
  end.first = character + 1;
  end.last = character;
  tokens.push_back(end);
  return tokens;
}

// A subexpression: its exact value and the order it is written with, which a cancelling
// leading term does not lower.
struct Term {
  ExactPolynomial value;
  int order = 0;
};

// The exact value of a number as written: its digits times a power of ten.
ExactPolynomial ExactDecimal(const Token& token) {
  // The double serves only to test the range; the value itself is built from the digits.
  const double nearest = ParseDecimal(token.text);
  std::string digits;
  long long exponent = 0;
  bool inFraction = false;
  std::size_t i = 0;
  for (; i < token.text.size(); ++i) {
    const char c = token.text[i];
    if (c == '.') {
      inFraction = true;
    } else if (IsExpressionDigit(c)) {
      digits += c;
      if (inFraction) --exponent;
    } else {
      break;  // the exponent
    }
  }
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  // Beyond double's range the number could not become a coefficient (and a huge exponent
  // would make a huge exact number).
  if (!std::isfinite(nearest) || (nearest == 0.0 && !zero)) {
    throw SyntaxFault{"the number " + At(token.first) + " is out of range"};
  }
  ExactPolynomial p;
  // Zero returns before its exponent is converted, so a zero with an exponent too long for stoll
  // still reads as 0.
  if (zero) return p;
  // The written exponent joins the count of fraction digits. For 12.5e-1 the digits are 125 and
  // the exponent is -1 - 1 = -2, giving 125/100, stored as 5/4.
  if (i < token.text.size()) exponent += std::stoll(token.text.substr(i + 1));

  fmpz_t numerator;
  fmpz_t scale;
  fmpz_init(numerator);
  fmpz_init(scale);
  fmpz_set_str(numerator, digits.c_str(), 10);
  fmpz_set_ui(scale, 10);
  fmpz_pow_ui(scale, scale, static_cast<ulong>(exponent < 0 ? -exponent : exponent));
  fmpq_t q;
  fmpq_init(q);
  if (exponent < 0) {
    fmpq_set_fmpz_frac(q, numerator, scale);
  } else {
    fmpz_mul(numerator, numerator, scale);
    fmpq_set_fmpz(q, numerator);
  }
  fmpq_poly_set_fmpq(p.Raw(), q);
  fmpq_clear(q);
  fmpz_clear(scale);
  fmpz_clear(numerator);
  return p;
}

// Recursive descent over
//   sum     = [sign] product { (+|-) product }
//   product = factor { [*] factor }      (a number is never the right of an implied product)
//   factor  = primary { ^ whole }
//   primary = number | s | ( sum )
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  // Sum stops at the first token it cannot use. At the top level a closing parenthesis there has
  // no partner, as Primary consumes those that do.
  Term Whole() {
    Term result = Sum();
    const Token& next = Peek();
    if (next.kind == TokenKind::Close) {
      throw SyntaxFault{"the closing parenthesis " + At(next.first) + " has no opening one"};
    }
    return result;
  }

 private:
  // The token list is not changed after construction, so references from Peek and Take stay valid
  // while the index moves on.
  const Token& Peek() const { return tokens_[index_]; }
  const Token& Take() { return tokens_[index_++]; }
  const Token& Previous() const { return tokens_[index_ - 1]; }

  static bool StartsFactor(TokenKind kind) {
    return kind == TokenKind::Number || kind == TokenKind::S || kind == TokenKind::Open;
  }

  // Call it straight after taking an operator, since the message names the previous token. It also
  // refuses a second sign, so 2*-3 and --s are faults.
  void ExpectOperand() const {
    if (!StartsFactor(Peek().kind)) {
      const Token& op = Previous();
      throw SyntaxFault{"a term is missing after the " + OperatorName(op.kind) + " " +
                        At(op.first)};
    }
  }

  static std::string OperatorName(TokenKind kind) {
    switch (kind) {
      case TokenKind::Plus:
        return "+";
      case TokenKind::Minus:
        return "-";
      case TokenKind::Times:
        return "*";
      default:
        return "(";
    }
  }

  static void CheckOrder(int order, const Token& where) {
    if (order > MaxExpressionOrder) {
      throw SyntaxFault{"the order exceeds " + std::to_string(MaxExpressionOrder) + " " +
                        At(where.first)};
    }
  }

  // A leading sign applies to the whole first product, so -s^2 is -(s^2). Signs are accepted only
  // at the start of a sum or between products.
  Term Sum() {
    bool negate = false;
    if (Peek().kind == TokenKind::Plus || Peek().kind == TokenKind::Minus) {
      negate = Take().kind == TokenKind::Minus;
      ExpectOperand();
    }
    Term result = Product();
    if (negate) result.value = ExactPolynomial() - result.value;
    while (Peek().kind == TokenKind::Plus || Peek().kind == TokenKind::Minus) {
      const bool minus = Take().kind == TokenKind::Minus;
      ExpectOperand();
      Term right = Product();
      result.value = minus ? result.value - right.value : result.value + right.value;
      // The larger written order is kept even if the values cancel: s^2 - s^2 + 1 keeps order 2.
      result.order = std::max(result.order, right.order);
    }
    return result;
  }

  // Multiplies from left to right. A number directly after a factor is refused, so "2 3" and "s2"
  // are faults while 2s and 2(s+1) are products.
  Term Product() {
    Term result = Factor();
    for (;;) {
      const Token& next = Peek();
      if (next.kind == TokenKind::Times) {
        Take();
        ExpectOperand();
      } else if (next.kind == TokenKind::Number) {
        throw SyntaxFault{"an operator is missing before the number " + At(next.first)};
      } else if (!StartsFactor(next.kind)) {
        return result;
      }
      // An order too high is placed at the * or, for an implied product, at its right factor.
      const Token& where = next;
      Term right = Factor();
      // Checked before multiplying, so an order that is too high costs no exact arithmetic.
      CheckOrder(result.order + right.order, where);
      result.value = result.value * right.value;
      result.order += right.order;
    }
  }

  // Repeated powers group from the left: 2^3^2 is (2^3)^2 = 64, and s^2^3 has order 6.
  Term Factor() {
    Term result = Primary();
    while (Peek().kind == TokenKind::Power) {
      const Token& caret = Take();
      const Token& power = Peek();
      // Only digits pass, so 2.0 and 2e1 are refused as powers although they are whole numbers.
      const bool whole = power.kind == TokenKind::Number &&
                         power.text.find_first_not_of("0123456789") == std::string::npos;
      if (!whole) {
        throw SyntaxFault{"a whole power of 0 or more must follow the ^ " + At(caret.first)};
      }
      Take();
      const std::size_t digits = power.text.find_first_not_of('0');
      // Leading zeros do not count towards the length: 0007 is 7 and 000 is 0. More than six
      // remaining digits become 201, just over the limit, so stoull cannot overflow.
      const unsigned long long n =
          digits == std::string::npos || power.text.size() - digits > 6
              ? (digits == std::string::npos ? 0 : MaxExpressionOrder + 1ULL)
              : std::stoull(power.text);
      // The power itself is limited too, even over a plain number, which bounds the loop below to
      // 200 multiplications. Testing n first also keeps order times n small.
      if (n > 0 && (n > MaxExpressionOrder ||
                    static_cast<unsigned long long>(result.order) * n > MaxExpressionOrder)) {
        CheckOrder(MaxExpressionOrder + 1, caret);
      }
      // The size is estimated before anything is multiplied: a value of 1000 bits may be raised to
      // 65 (65000) but not to 66 (66000).
      if (static_cast<double>(result.value.SizeInBits()) * static_cast<double>(n) >
          static_cast<double>(MaxExpressionBits)) {
        throw SyntaxFault{"the power " + At(caret.first) +
                          " makes its numbers too large to expand"};
      }
      // Starting from 1 makes a zero power give 1 with order 0, whatever the base, 0 included.
      ExactPolynomial raised = ExactPolynomial::Constant(1.0);
      for (unsigned long long k = 0; k < n; ++k) raised = raised * result.value;
      result.value = std::move(raised);
      result.order *= static_cast<int>(n);
    }
    return result;
  }

  // Takes its token unconditionally. Taking End moves the index past the list, which is sound only
  // because that case throws.
  Term Primary() {
    const Token& token = Take();
    switch (token.kind) {
      case TokenKind::Number:
        return {ExactDecimal(token), 0};
      case TokenKind::S:
        return {ExactPolynomial::Monomial(1), 1};
      case TokenKind::Open: {
        if (Peek().kind == TokenKind::Close) {
          throw SyntaxFault{"the parentheses " + At(token.first) + " hold nothing"};
        }
        // Each open parenthesis nests another Sum, so the recursion depth follows the text.
        // ReadTransferFunction refuses lines over MaxTextLength before they get here.
        Term inner = Sum();
        if (Peek().kind != TokenKind::Close) {
          if (Peek().kind != TokenKind::End) {
            throw SyntaxFault{"an operator is missing " + At(Peek().first)};
          }
          throw SyntaxFault{"a closing parenthesis is missing after character " +
                            std::to_string(Previous().last)};
        }
        Take();
        return inner;
      }
      case TokenKind::Close:
        throw SyntaxFault{"the closing parenthesis " + At(token.first) + " has no opening one"};
      case TokenKind::End:
        throw SyntaxFault{"a term is missing after character " + std::to_string(token.last)};
      default:
        throw SyntaxFault{"a term is missing " + At(token.first)};
    }
  }

  std::vector<Token> tokens_;
  std::size_t index_ = 0;
};

}  // namespace

// One s anywhere sends the whole line to the expression reader; without it, even (2+3) is read as
// a list of numbers.
bool IsPolynomialExpression(std::string_view line) {
  return line.find_first_of("sS") != std::string_view::npos;
}

// Only SyntaxFault becomes an error result; other exceptions pass to the caller. The coefficients
// are assigned last, so a fault leaves them empty.
ExpandedExpression ExpandPolynomialExpression(std::string_view text) {
  ExpandedExpression expanded;
  try {
    Parser parser(Tokenise(text));
    const Term whole = parser.Whole();
    // An order of n has n + 1 coefficients. Asking by the written order keeps leading zeros, which
    // ReadTransferFunction then reports as ERROR 2005.
    expanded.coefficients = whole.value.NearestCoefficients(whole.order + 1);
  } catch (const SyntaxFault& fault) {
    expanded.error = ExpressionSyntaxError{fault.description};
  }
  return expanded;
}

}  // namespace vireo
