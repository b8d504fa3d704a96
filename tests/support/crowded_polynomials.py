#!/usr/bin/env python3
"""Writes crowded_polynomials.h: polynomials with tight clusters of roots, double roots and
near-multiple roots, each with the doubles nearest its exact roots.

The coefficients are doubles, so each polynomial is exactly the rational polynomial they
spell. Where they hold the product of the defining roots exactly (dyadic roots with short
mantissas), the exact roots are those; elsewhere mpmath finds them at 120 digits, checked
by its own error estimate, and each part is rounded to the nearest double.

    python3 tests/support/crowded_polynomials.py > tests/support/crowded_polynomials.h
    clang-format -i tests/support/crowded_polynomials.h
"""
from fractions import Fraction
import mpmath

mpmath.mp.dps = 120


def product(roots):
    """Coefficients of the monic polynomial with these roots, exactly, highest power first."""
    c = [Fraction(1)]
    for r in roots:
        c.append(Fraction(0))
        for i in range(len(c) - 1, 0, -1):
            c[i] -= r * c[i - 1]
    return c


def real_coefficients(roots):
    """roots: reals as Fraction, pairs as (re, im) tuples of Fraction (both members meant)."""
    c = [Fraction(1)]
    for r in roots:
        if isinstance(r, tuple):
            x, y = r
            quadratic = [Fraction(1), -2 * x, x * x + y * y]
            out = [Fraction(0)] * (len(c) + 2)
            for i, a in enumerate(c):
                for j, b in enumerate(quadratic):
                    out[i + j] += a * b
            c = out
        else:
            c.append(Fraction(0))
            for i in range(len(c) - 1, 0, -1):
                c[i] -= r * c[i - 1]
    return c


def nearest_roots(coefficients):
    """The exact roots of the polynomial the doubles spell, each part rounded to double, in
    the root finder's form: real roots, then pairs with the positive imaginary part first."""
    exact = [mpmath.mpf(Fraction(x).numerator) / Fraction(x).denominator for x in coefficients]
    roots, error = mpmath.polyroots(exact, maxsteps=4000, extraprec=4000, error=True)
    assert error < mpmath.mpf(10) ** -60, error
    real = sorted(float(r.real) for r in roots if abs(r.imag) < mpmath.mpf(10) ** -50)
    pairs = sorted((float(r.real), float(r.imag)) for r in roots if r.imag > mpmath.mpf(10) ** -50)
    out = [(x, 0.0) for x in real]
    for x, y in pairs:
        out += [(x, y), (x, -y)]
    assert len(out) == len(coefficients) - 1
    return out


def dyadic_exact(roots):
    """Rows whose coefficients hold the product exactly: the roots are the exact ones."""
    c = real_coefficients(roots)
    assert all(float(x) == x for x in c), "coefficients not exact in double"
    out = []
    for r in roots:
        if isinstance(r, tuple):
            out += [(float(r[0]), float(r[1])), (float(r[0]), -float(r[1]))]
        else:
            out.append((float(r), 0.0))
    return [float(x) for x in c], out


def rounded(roots):
    c = real_coefficients(roots)
    doubles = [float(x) for x in c]
    return doubles, nearest_roots(doubles)


F = Fraction
rows = []
# The published iteration puts two roots of this cluster (spacing 1e-4 near -0.0873) on one.
example = [1.0, 0.7542025769669639, -0.411213795157375, -0.3378226628952714,
           -0.07862224775023159, -0.008429883329752972, -0.00043404233851792706,
           -8.713995023906234e-06]
rows.append(("cluster of four at -0.0873, spacing 1e-4", example, nearest_roots(example)))
rows.append(("five real roots 1e-3 apart near -1, with -3 and -0.2",
             *rounded([F(-1), F(-1001, 1000), F(-1002, 1000), F(-1003, 1000), F(-1004, 1000),
                       F(-3), F(-1, 5)])))
rows.append(("three pairs 1e-3 apart near -2 + 0.05j, a real root at 1",
             *rounded([(F(-2), F(1, 20)), (F(-2001, 1000), F(51, 1000)),
                       (F(-2002, 1000), F(49, 1000)), F(1)])))
rows.append(("exact fourfold -1/2, triple 1, double 1/4, and the origin",
             *dyadic_exact([F(-1, 2)] * 4 + [F(1)] * 3 + [F(1, 4)] * 2 + [F(0)])))
rows.append(("a double pair -1 +- 1j and a double root 3 (right half-plane)",
             *dyadic_exact([(F(-1), F(1)), (F(-1), F(1)), F(3), F(3)])))
rows.append(("cluster of four near 1e5, spacing 10, and -2e5",
             *rounded([F(100000), F(100010), F(100020), F(100030), F(-200000)])))
rows.append(("order 16: -k/4 for k = 1 .. 16",
             *rounded([F(-k, 4) for k in range(1, 17)])))
rows.append(("six real roots 1e-5 apart near 0.3 (right half-plane), with -7",
             *rounded([F(3, 10) + F(k, 100000) for k in range(6)] + [F(-7)])))
# Ten pairs within 0.16 of the real axis; the imaginary part of the pair near -1.722 lies
# 1.5e-4 units in the last place from the midpoint of two doubles.
tie = [1, 53.490931847128522, 1337.0904061847389, 20739.648619133699, 223534.61536840847,
       1776366.3233676995, 10776282.691659546, 50974043.106226459, 190357791.27139792,
       564626757.33043432, 1331263021.147027, 2484802721.5956068, 3637820375.1689477,
       4114970641.8646359, 3517298413.1801462, 2201760358.6440487, 967386231.56372583,
       282547333.40256119, 51449159.903500773, 5305853.9157903166, 244679.90389320991]
rows.append(("order 20: ten pairs near the axis, a part just off a tie", tie, nearest_roots(tie)))


def hexfloat(x):
    return "0.0" if x == 0.0 else float.hex(float(x))


print("#pragma once")
print()
print("// Generated by crowded_polynomials.py (in this folder); do not edit.")
print()
print("#include <complex>")
print("#include <vector>")
print()
print("namespace vireo::test_support {")
print()
print("// A polynomial (coefficients highest power first, exact as written) and the doubles")
print("// nearest its exact roots: real roots ascending, then conjugate pairs, the positive")
print("// imaginary part first.")
print("struct CrowdedPolynomial {")
print("  const char* name;")
print("  std::vector<double> coefficients;")
print("  std::vector<std::complex<double>> roots;")
print("};")
print()
print("inline const std::vector<CrowdedPolynomial>& CrowdedPolynomials() {")
print("  static const std::vector<CrowdedPolynomial> table = {")
for name, coefficients, roots in rows:
    print("      {\"%s\"," % name)
    print("       {%s}," % ", ".join(hexfloat(x) for x in coefficients))
    print("       {%s}}," % ", ".join("{%s, %s}" % (hexfloat(x), hexfloat(y)) for x, y in roots))
print("  };")
print("  return table;")
print("}")
print()
print("}  // namespace vireo::test_support")
