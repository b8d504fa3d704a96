#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/requirements.h"
#include "locus/plot_density.h"

namespace vireo::cli {

// What one run of vireo-cli was asked to do, as read from its arguments.
struct CliOptions {
  std::string command;  // locus, step, freq, bode, stability, poles, design; empty for help
  bool help = false;
  bool version = false;   // --version: the program's name and version
  std::string numerator;  // the coefficient lines, as typed in the window
  std::string denominator;
  std::string minGain = "0";  // the gain-limit texts, read as the window reads them
  std::string maxGain = "100";
  PlotDensity density = PlotDensity::Normal;
  std::optional<double> gain;                   // --gain K: any gain, poles found directly
  std::optional<int> step;                      // --step N: a step of the sweep
  std::optional<std::pair<double, double>> at;  // --at RE,IM: the gain with a pole there
  std::optional<double> zeta;                   // --zeta Z: where branches cross ζ = Z
  std::optional<double> wn;                     // --wn W: where they cross |s| = W
  std::optional<double> sigma;                  // --sigma S: where they cross Re s = -S
  bool json = false;
  std::optional<std::string> png;  // --png FILE, --svg FILE, --pdf FILE: the picture's files
  std::optional<std::string> svg;
  std::optional<std::string> pdf;
  int width = 574;
  int height = 422;
  bool metrics = false;
  double settlingPercent = 2.0;     // --settling P: the settling band, per cent of the change
  std::optional<double> finalTime;  // --tfinal T: the samples span 0 .. T seconds
  bool margins = false;
  bool offset180 = false;
  std::optional<std::string> table;  // --table NAME: only this one of the command's tables
  std::optional<std::string> batch;  // --batch FILE: one loop a line ("-" standard input)
  bool asWindow = false;             // the window's gains, of the monic function
  // --compensator "ZEROS; POLES; GAIN": C(s) in series, the loop C·N/D (read with the loop)
  std::optional<std::string> compensator;
  // design, and the pictures of locus: what the closed loop must do (--overshoot P,
  // --settling-time T with --band P, --min-zeta Z, --min-wn W)
  Requirements requirements;
  bool grid = false;      // --grid: the damping grid on the locus picture
  bool rules = false;     // --rules: the root-locus rules on the locus picture
  bool branches = false;  // locus --branches: a branch column, rows by branch and gain
  bool refine = false;    // locus --refine (with --branches): the curves' added gains too
};

// Reads the arguments (without the program name). A usage error is returned as its
// message; --help anywhere asks for the help of the command given (or of the program).
struct ParsedOptions {
  CliOptions options;
  std::optional<std::string> error;
};
ParsedOptions ParseCliOptions(const std::vector<std::string>& arguments);

// Whether a picture is to be written (--png, --svg or --pdf).
bool AsksForPicture(const CliOptions& options);

// The density of a --density name: ultra-fine, very-fine, fine, normal, coarse,
// very-coarse, ultra-coarse.
std::optional<PlotDensity> DensityNamed(const std::string& name);

// The help texts.
std::string ProgramHelp();
std::string CommandHelp(const std::string& command);
bool IsCommand(const std::string& name);

}  // namespace vireo::cli
