// locus --branches and --refine on loops of known geometry: every row a root of
// D + K·N by an evaluation of the test's own, the rows by branch and then by gain, one root
// per step on each branch, each step's roots those of the plain table, and no branch
// jumping to the other half-plane.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <optional>

#include "cli_capture.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliReading;
using capture::Fields;
using capture::Lines;
using Coefficients = std::vector<double>;  // highest power first

struct Row {
  std::string kind;
  std::optional<int> step;
  double gain = 0.0;
  std::complex<double> root;
  std::optional<int> branch;
};

std::optional<int> Whole(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return std::stoi(text);
}

std::vector<Row> Rows(const std::string& out, bool branchColumn) {
  const std::vector<std::string> lines = Lines(out);
  EXPECT_EQ(lines.at(0),
            branchColumn ? "kind\tstep\tgain\treal\timag\tbranch" : "kind\tstep\tgain\treal\timag");
  std::vector<Row> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    EXPECT_EQ(f.size(), branchColumn ? 6u : 5u) << lines[i];
    rows.push_back({f[0],
                    Whole(f[1]),
                    f[2].empty() ? 0.0 : std::stod(f[2]),
                    {std::stod(f[3]), std::stod(f[4])},
                    branchColumn ? Whole(f[5]) : std::nullopt});
  }
  return rows;
}

// |D(r) + K·N(r)| over the size of its terms, by Horner's rule in complex arithmetic.
double RelativeResidual(const Coefficients& n, const Coefficients& d, double k,
                        std::complex<double> r) {
  std::complex<double> value = 0.0;
  double size = 0.0;
  const std::size_t order = std::max(n.size(), d.size());
  for (std::size_t i = 0; i < order; ++i) {
    const std::size_t power = order - 1 - i;
    const double dc = power < d.size() ? d[d.size() - 1 - power] : 0.0;
    const double nc = power < n.size() ? n[n.size() - 1 - power] : 0.0;
    value = value * r + (dc + k * nc);
    size = size * std::abs(r) + std::abs(dc) + std::abs(k * nc);
  }
  return std::abs(value) / std::max(size, 1e-300);
}

struct Case {
  const char* name;
  std::vector<std::string> loop;        // the command's arguments after "locus"
  Coefficients numerator, denominator;  // the loop as the test works it out
  // The known geometry of every closed-loop root: how far it lies from it.
  double (*offGeometry)(double gain, std::complex<double> root);
};

double NoGeometry(double, std::complex<double>) {
  return 0.0;
}

// K/(s(s + 4)): -2 ± sqrt(4 - K), on [-4, 0] for K ≤ 4 and on Re s = -2 beyond.
double TwoPoles(double gain, std::complex<double> root) {
  const std::complex<double> w = std::sqrt(std::complex<double>(4.0 - gain, 0.0));
  return std::min(std::abs(root - (-2.0 + w)), std::abs(root - (-2.0 - w))) /
         std::max(1.0, std::abs(root));
}

// (s + 2)/(s(s + 1)): off the real axis on the circle about -2 of radius sqrt(2).
double Circle(double, std::complex<double> root) {
  if (std::abs(root.imag()) < 1e-9) return 0.0;
  return std::abs(std::abs(root + 2.0) - std::sqrt(2.0));
}

const Case Cases[] = {
    {"K/(s(s+4)), coarse", {"1", "1 4 0", "--density", "coarse"}, {1}, {1, 4, 0}, TwoPoles},
    {"K/(s(s+4)), negative gains",
     {"1", "1 4 0", "--min=-30", "--max=-0.1", "--density", "fine"},
     {1},
     {1, 4, 0},
     TwoPoles},
    {"circle (s+2)/(s(s+1))", {"1 2", "1 1 0", "--max", "50"}, {1, 2}, {1, 1, 0}, Circle},
    {"pair crossing the axis at K = 6, very coarse",
     {"1", "1 3 2 0", "--max", "40", "--density", "very-coarse"},
     {1},
     {1, 3, 2, 0},
     NoGeometry},
    {"lead compensator on K/(s(s+1)(s+5))",
     {"1", "s(s+1)(s+5)", "--max", "300", "--compensator", "-2; -10; 1", "--density", "fine"},
     {1, 2},
     {1, 16, 65, 50, 0},
     NoGeometry},
};

std::vector<std::string> With(std::vector<std::string> arguments,
                              std::initializer_list<const char*> more) {
  arguments.insert(arguments.begin(), "locus");
  for (const char* m : more) arguments.emplace_back(m);
  return arguments;
}

std::vector<std::pair<double, double>> Sorted(std::vector<std::complex<double>> roots) {
  std::vector<std::pair<double, double>> points;
  for (const auto& r : roots) points.emplace_back(r.real(), r.imag());
  std::sort(points.begin(), points.end());
  return points;
}

// The checks every table by branch passes, refined or not.
void CheckBranchTable(const Case& c, const std::vector<Row>& rows, const std::vector<Row>& plain,
                      bool refined) {
  // Zeros and open-loop poles first, as in the plain table, without a branch.
  std::size_t first = 0;
  while (first < rows.size() && rows[first].kind != "locus") {
    EXPECT_EQ(rows[first].kind, plain[first].kind);
    EXPECT_EQ(rows[first].root, plain[first].root);
    EXPECT_FALSE(rows[first].branch);
    ++first;
  }
  std::map<int, std::vector<std::complex<double>>> rootsOfStep;
  std::size_t added = 0;
  for (std::size_t i = first; i < rows.size(); ++i) {
    const Row& row = rows[i];
    ASSERT_EQ(row.kind, "locus");
    ASSERT_TRUE(row.branch);
    EXPECT_LT(RelativeResidual(c.numerator, c.denominator, row.gain, row.root), 1e-12)
        << "gain " << row.gain << " root " << row.root;
    EXPECT_LT(c.offGeometry(row.gain, row.root), 1e-6) << "gain " << row.gain;
    if (row.step) {
      rootsOfStep[*row.step].push_back(row.root);
    } else {
      ++added;
    }
    if (i == first) continue;
    const Row& before = rows[i - 1];
    // By branch, then by growing |K| with one root per gain on each branch.
    ASSERT_LE(*before.branch, *row.branch);
    if (*before.branch != *row.branch) continue;
    EXPECT_LT(std::abs(before.gain), std::abs(row.gain)) << "branch " << *row.branch;
    // A branch never jumps from one half-plane to the other.
    EXPECT_GE(before.root.imag() * row.root.imag(), 0.0)
        << "branch " << *row.branch << " gains " << before.gain << ", " << row.gain;
  }
  EXPECT_EQ(added > 0, refined);
  // Across the branches, each step has exactly the roots of the plain table.
  std::map<int, std::vector<std::complex<double>>> plainOfStep;
  for (const Row& row : plain) {
    if (row.kind == "locus") plainOfStep[*row.step].push_back(row.root);
  }
  ASSERT_EQ(rootsOfStep.size(), plainOfStep.size());
  for (const auto& [step, roots] : plainOfStep) {
    EXPECT_EQ(Sorted(rootsOfStep[step]), Sorted(roots)) << "step " << step;
  }
}

// The larger side of the rectangle that holds every row: the picture is fitted around it,
// so that one of its pixels is less than a 200th of it (574 by 422 pixels, with margins).
double LargerSide(const std::vector<Row>& rows) {
  double minRe = 0.0, maxRe = 0.0, minIm = 0.0, maxIm = 0.0;
  for (const Row& row : rows) {
    minRe = std::min(minRe, row.root.real());
    maxRe = std::max(maxRe, row.root.real());
    minIm = std::min(minIm, row.root.imag());
    maxIm = std::max(maxIm, row.root.imag());
  }
  return std::max(maxRe - minRe, maxIm - minIm);
}

// The largest distance between neighbouring rows of one branch.
double LargestGap(const std::vector<Row>& rows) {
  double gap = 0.0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].branch && rows[i - 1].branch == rows[i].branch) {
      gap = std::max(gap, std::abs(rows[i].root - rows[i - 1].root));
    }
  }
  return gap;
}

TEST(CliBranches, RowsFollowEachBranchOfKnownLoops) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    const auto plainRun = Cli(With(c.loop, {}));
    ASSERT_EQ(plainRun.status, 0) << plainRun.err;
    const std::vector<Row> plain = Rows(plainRun.out, false);
    const auto run = Cli(With(c.loop, {"--branches"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Row> rows = Rows(run.out, true);
    EXPECT_EQ(rows.size(), plain.size());
    CheckBranchTable(c, rows, plain, false);
    const auto refinedRun = Cli(With(c.loop, {"--branches", "--refine"}));
    ASSERT_EQ(refinedRun.status, 0) << refinedRun.err;
    const std::vector<Row> refined = Rows(refinedRun.out, true);
    CheckBranchTable(c, refined, plain, true);
    EXPECT_LT(LargestGap(refined), LargestGap(rows));
    EXPECT_LT(LargestGap(refined), LargerSide(plain) / 200.0);
  }
}

// K/(s(s + 4)): the branch from the pole at 0 runs right of -2 until K = 4, then on
// Re s = -2 in one half-plane; the other one's mirror image.
TEST(CliBranches, BranchesOfTwoPolesAreTheClosedFormsBranches) {
  const auto run = Cli({"locus", "1", "1 4 0", "--density", "very-coarse", "--branches"});
  ASSERT_EQ(run.status, 0);
  std::map<int, double> imagSign;
  for (const Row& row : Rows(run.out, true)) {
    if (row.kind != "locus") continue;
    const bool fromOrigin = *row.branch == Rows(run.out, true)[2].branch;
    if (row.gain <= 4.0) {
      EXPECT_EQ(row.root.real() >= -2.0, fromOrigin) << row.gain;
    } else {
      EXPECT_NEAR(row.root.real(), -2.0, 1e-12);
      double& sign = imagSign[*row.branch];
      if (sign == 0.0) sign = row.root.imag();
      EXPECT_GT(sign * row.root.imag(), 0.0) << row.gain;
    }
  }
  EXPECT_EQ(imagSign.size(), 2u);
}

TEST(CliBranches, JsonAndBatchCarryTheBranches) {
  const auto json =
      Cli({"locus", "1", "1 4 0", "--density", "ultra-coarse", "--branches", "--json"});
  ASSERT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("{\"kind\": \"pole\", \"step\": null, \"gain\": null, \"real\": -4, "
                          "\"imag\": 0, \"branch\": null}"),
            std::string::npos);
  EXPECT_NE(json.out.find("{\"kind\": \"locus\", \"step\": 0, \"gain\": 0, \"real\": -4, "
                          "\"imag\": 0, \"branch\": 1}"),
            std::string::npos);
  const auto single = Cli({"locus", "1", "1 4 0", "--density", "coarse", "--branches"});
  const auto batch =
      CliReading({"locus", "--batch", "-", "--density", "coarse", "--branches"}, "1; 1 4 0\n");
  ASSERT_EQ(batch.status, 0);
  std::string expected;
  const std::vector<std::string> lines = Lines(single.out);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    expected += (i == 0 ? "loop\t" : "1\t") + lines[i] + "\n";
  }
  EXPECT_EQ(batch.out, expected);
}

TEST(CliBranches, RefusalsExitWithStatusTwo) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
      {{"locus", "1", "1 4 0", "--refine"}, "--refine"},
      {{"step", "1", "1 4 0", "--gain", "1", "--branches"}, "--branches is not an option of step"},
      {{"stability", "1", "1 4 0", "--refine"}, "--refine is not an option of stability"},
  };
  for (const auto& [arguments, message] : refused) {
    const auto run = Cli(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace vireo::cli
