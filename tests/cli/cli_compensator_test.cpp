// vireo-cli --compensator: every command given C(s) and the plant writes what it writes for the
// same loop typed out as a polynomial in s, and a batch line carries its compensator as a
// third field.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_capture.h"
#include "cli/cli_run.h"
#include "design/compensator.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliReading;
using capture::CliRun;

// The exact decimal of a double (glibc writes every digit): the expression reader, which
// reads decimals exactly, then multiplies the value the compensator holds.
std::string Exact(double x) {
  char buffer[800];
  std::snprintf(buffer, sizeof buffer, "%.700g", x);
  return buffer;
}

std::string PresetText(CompensatorPreset preset) {
  return CompensatorText(PresetOf(preset).element);
}

// The plant K/(s(s+1)(s+5)) with a compensator, and the loop C·N/D typed out by hand.
struct CompensatedCase {
  const char* name;
  std::string compensator;
  std::string numerator;  // C·N written out
  std::string denominator;
};

const char* const Plant = "s(s+1)(s+5)";

std::vector<CompensatedCase> Cases() {
  const std::string tenth = Exact(0.1);
  return {
      {"lead", PresetText(CompensatorPreset::Lead), "s+1", "s(s+1)(s+5)(s+10)"},
      {"lag", PresetText(CompensatorPreset::Lag), "s+" + tenth,
       "s(s+1)(s+5)(s+" + Exact(0.01) + ")"},
      {"PI", PresetText(CompensatorPreset::PI), "s+1", "s(s+1)(s+5)s"},
      {"PD", PresetText(CompensatorPreset::PD), "s+1", "s(s+1)(s+5)"},
      {"PID", PresetText(CompensatorPreset::PID), "(s+1)(s+2)", "s^2(s+1)(s+5)"},
      {"notch", PresetText(CompensatorPreset::Notch), "(s+" + tenth + ")^2+25",
       "s(s+1)(s+5)(s+5)^2"},
      {"zero pair and a gain", "-1+2j -1-2j; 0 -20; 3", "3(s^2+2s+5)", "s^2(s+1)(s+5)(s+20)"},
      {"pole pair", "-3; -2-1j -2+1j; 0.5", "0.5(s+3)", "s(s+1)(s+5)(s^2+4s+5)"},
  };
}

// Each command with options that give it something to say about these loops.
const std::vector<std::vector<std::string>> Commands = {
    {"locus", "--max", "200"},
    {"locus", "--as-window", "--density", "coarse"},
    {"step", "--gain", "2", "--metrics"},
    {"bode", "--gain", "2", "--margins", "--json"},
    {"freq", "--gain", "0.5", "--json"},
    {"stability", "--max", "1000", "--json"},
    {"poles", "--gain", "3"},
    {"poles", "--zeta", "0.5", "--max", "500"},
    {"design", "--overshoot", "25", "--max", "60", "--json"},
};

CliRun RunCommand(const std::vector<std::string>& command, const std::string& numerator,
                  const std::string& denominator, const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments{command.front(), numerator, denominator};
  arguments.insert(arguments.end(), command.begin() + 1, command.end());
  arguments.insert(arguments.end(), more.begin(), more.end());
  return Cli(arguments);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + " ";
  return text;
}

TEST(CompensatorOption, EveryCommandSeesTheLoopTypedOut) {
  for (const CompensatedCase& c : Cases()) {
    for (const auto& command : Commands) {
      SCOPED_TRACE(std::string(c.name) + ": " + Joined(command));
      const CliRun compensated = RunCommand(command, "1", Plant, {"--compensator", c.compensator});
      const CliRun typed = RunCommand(command, c.numerator, c.denominator);
      EXPECT_EQ(typed.status, ExitSuccess) << typed.err;
      EXPECT_EQ(compensated.status, typed.status) << compensated.err;
      EXPECT_EQ(compensated.out, typed.out);
      EXPECT_EQ(compensated.err, typed.err);
    }
  }
}

TEST(CompensatorOption, FaultsAreTheLoopsErrors) {
  struct Case {
    std::string numerator, denominator, compensator, err;
  };
  const std::vector<Case> cases = {
      {"1", Plant, "-1; -10 x; 1",
       "ERROR 2002: Invalid Compensator: the pole \"x\" at character 9 is not a number\n"},
      {"1", Plant, "-1+2j; -10; 1",
       "ERROR 2001: Invalid Compensator: the zero \"-1+2j\" at character 1 has no conjugate "
       "-1-2j beside it: a complex value comes with its conjugate\n"},
      {"1", "s^19+1", "; -1 -2; 1", "ERROR 3003: Order of Denominator Exceeds 20\n"},
      {"1", "s+1", "-1 -2; ; 1",
       "ERROR 3001: Number of Numerator Coefficients Cannot \nExceed Number of Denominator "
       "Coefficients\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compensator);
    const CliRun run =
        RunCommand({"locus"}, c.numerator, c.denominator, {"--compensator", c.compensator});
    EXPECT_EQ(run.status, ExitBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // A plant of more zeros than poles is a loop once C has poles enough.
  const CliRun proper =
      RunCommand({"poles", "--gain", "1"}, "(s+1)(s+2)", "s", {"--compensator", "; -10 -20"});
  EXPECT_EQ(proper.status, ExitSuccess) << proper.err;
  EXPECT_EQ(proper.out, RunCommand({"poles", "--gain", "1"}, "(s+1)(s+2)", "s(s+10)(s+20)").out);
}

CliRun BatchOf(const std::vector<std::string>& arguments, const std::string& lines) {
  return CliReading(arguments, lines);
}

// A line's compensator is the rest of the line after its second separator; --compensator is
// the one of the lines without their own.
TEST(CompensatorOption, BatchLinesCarryTheirOwn) {
  const std::vector<std::string> step{"step", "--batch", "-", "--gain", "2", "--metrics"};
  const CliRun compensated = BatchOf(step,
                                     "1; s(s+1)(s+5); -1; -10; 1\n"
                                     "1\ts(s+1)(s+5)\t-1+2j -1-2j; 0 -20; 3  # pairs\n"
                                     "1; s(s+1)(s+5); -1; -10 x\n"
                                     "1; s(s+1)(s+5)\n");
  const CliRun typed = BatchOf(step,
                               "s+1; s(s+1)(s+5)(s+10)\n"
                               "3(s^2+2s+5); s^2(s+1)(s+5)(s+20)\n"
                               "1; 1 x\n"
                               "1; s(s+1)(s+5)\n");
  EXPECT_EQ(compensated.status, ExitBadInput);
  EXPECT_EQ(compensated.out, typed.out);
  // The character is counted in the field, the blank after the separator included, as for
  // the coefficient lines.
  EXPECT_EQ(compensated.err,
            "loop 3: ERROR 2002: Invalid Compensator: the pole \"x\" at character 10 is not a "
            "number\n");

  std::vector<std::string> withOption = step;
  withOption.insert(withOption.end(), {"--compensator", "-2; -20; 4"});
  const CliRun defaulted = BatchOf(withOption,
                                   "1; s(s+1)(s+5)\n"
                                   "1; s(s+1)(s+5); -1; -10; 1\n");
  const CliRun defaultedTyped = BatchOf(step,
                                        "4(s+2); s(s+1)(s+5)(s+20)\n"
                                        "s+1; s(s+1)(s+5)(s+10)\n");
  EXPECT_EQ(defaulted.status, ExitSuccess) << defaulted.err;
  EXPECT_EQ(defaulted.out, defaultedTyped.out);
}

TEST(CompensatorOption, IsInEveryCommandsHelp) {
  for (const char* command : {"locus", "step", "freq", "bode", "stability", "poles", "design"}) {
    SCOPED_TRACE(command);
    const CliRun help = Cli({command, "--help"});
    EXPECT_NE(help.out.find("--compensator"), std::string::npos);
  }
  EXPECT_NE(Cli({"--help"}).out.find("--compensator \"ZEROS; POLES; GAIN\""), std::string::npos);
}

}  // namespace
}  // namespace vireo::cli
