#include "cli/cli_options.h"

#include <charconv>
#include <cstdlib>
#include <utility>

namespace vireo::cli {

namespace {

const char* const Commands[] = {"locus", "step", "freq", "bode", "stability"};

// A number option's value, read whole in the C locale's form ("1e3", "-0.5").
std::optional<double> NumberValue(const std::string& text) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<int> IntegerValue(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool IsCommand(const std::string& name) {
  for (const char* command : Commands) {
    if (name == command) return true;
  }
  return false;
}

std::optional<PlotDensity> DensityNamed(const std::string& name) {
  const std::pair<const char*, PlotDensity> names[] = {{"ultra-fine", PlotDensity::UltraFine},
                                                       {"very-fine", PlotDensity::VeryFine},
                                                       {"fine", PlotDensity::Fine},
                                                       {"normal", PlotDensity::Normal},
                                                       {"coarse", PlotDensity::Coarse},
                                                       {"very-coarse", PlotDensity::VeryCoarse},
                                                       {"ultra-coarse", PlotDensity::UltraCoarse}};
  for (const auto& [text, density] : names) {
    if (name == text) return density;
  }
  return std::nullopt;
}

ParsedOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  CliOptions& o = parsed.options;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // A coefficient line or a gain may start with a minus sign: an argument is an option
    // only when it starts with two of them, or is one of the single-letter forms.
    const bool isOption = a.rfind("--", 0) == 0 || a == "-h";
    if (!isOption) {
      positional.push_back(a);
      continue;
    }
    std::string name = a;
    std::optional<std::string> inlineValue;
    if (const auto equals = a.find('='); equals != std::string::npos) {
      name = a.substr(0, equals);
      inlineValue = a.substr(equals + 1);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };

    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--json") {
      o.json = true;
    } else if (name == "--metrics") {
      o.metrics = true;
    } else if (name == "--margins") {
      o.margins = true;
    } else if (name == "--offset-180") {
      o.offset180 = true;
    } else if (name == "--min" || name == "--max") {
      const auto text = value();
      if (!text) return fail(name + " needs a gain");
      (name == "--min" ? o.minGain : o.maxGain) = *text;
    } else if (name == "--density") {
      const auto text = value();
      const auto density = text ? DensityNamed(*text) : std::nullopt;
      if (!density) {
        return fail(
            "--density needs one of ultra-fine, very-fine, fine, normal, coarse, very-coarse, "
            "ultra-coarse");
      }
      o.density = *density;
    } else if (name == "--gain") {
      const auto text = value();
      const auto gain = text ? NumberValue(*text) : std::nullopt;
      if (!gain) return fail("--gain needs a number");
      o.gain = gain;
    } else if (name == "--step") {
      const auto text = value();
      const auto step = text ? IntegerValue(*text) : std::nullopt;
      if (!step || *step < 0) return fail("--step needs a step number (0 or more)");
      o.step = step;
    } else if (name == "--png") {
      const auto text = value();
      if (!text || text->empty()) return fail("--png needs a file name");
      o.png = text;
    } else if (name == "--size") {
      const auto text = value();
      const auto x = text ? text->find('x') : std::string::npos;
      const auto w = x != std::string::npos ? IntegerValue(text->substr(0, x)) : std::nullopt;
      const auto h = x != std::string::npos ? IntegerValue(text->substr(x + 1)) : std::nullopt;
      if (!w || !h || *w < 574 || *h < 422 || *w > 8000 || *h > 8000) {
        return fail("--size needs WxH, at least 574x422 and at most 8000x8000");
      }
      o.width = *w;
      o.height = *h;
    } else {
      return fail("unknown option " + name);
    }
  }

  if (positional.empty()) {
    if (!o.help) return fail("a command is needed");
    return parsed;
  }
  o.command = positional[0];
  if (!IsCommand(o.command)) return fail("unknown command " + o.command);
  if (o.help) return parsed;
  if (positional.size() != 3) {
    return fail(o.command + " needs the numerator and the denominator coefficients");
  }
  o.numerator = positional[1];
  o.denominator = positional[2];
  if (o.gain && o.step) return fail("give either --gain or --step, not both");
  const bool needsGain = o.command == "step" || o.command == "freq" || o.command == "bode";
  if (needsGain && !o.gain && !o.step) return fail(o.command + " needs --gain K or --step N");
  if (o.png && o.command == "stability") return fail("stability draws no picture");
  return parsed;
}

std::string ProgramHelp() {
  return "Usage: vireo-cli COMMAND NUM DEN [OPTIONS]\n"
         "\n"
         "The root locus of the loop N(s)/D(s) and its responses, computed as the Vireo "
         "window\ncomputes them. NUM and DEN are the coefficient lines, highest power first, "
         "each as one\nargument: vireo-cli locus \"1 20\" \"1 0.1 5\".\n"
         "\n"
         "Commands:\n"
         "  locus      the closed-loop poles of every gain step of the sweep\n"
         "  step       the closed-loop step response at one gain\n"
         "  freq       the closed-loop frequency response at one gain\n"
         "  bode       the open-loop Bode magnitude and phase at one gain\n"
         "  stability  the gains where a pole crosses the imaginary axis, the stable gain\n"
         "             intervals, and the breakaway and break-in points\n"
         "\n"
         "Tab-separated text with a header line by default; --json for machines. Numbers\n"
         "always have a decimal point, whatever the locale.\n"
         "Exit status: 0 success, 1 a file could not be written, 2 bad input or usage.\n"
         "\n"
         "vireo-cli COMMAND --help shows a command's options.\n";
}

std::string CommandHelp(const std::string& command) {
  const std::string sweep =
      "  --min G, --max G  the gain limits (default 0 and 100), as in the window\n"
      "  --density NAME    ultra-fine, very-fine, fine, normal (default), coarse,\n"
      "                    very-coarse, ultra-coarse\n";
  const std::string gain =
      "  --gain K          the loop gain (poles found directly), or\n"
      "  --step N          step N of the sweep given by --min, --max and --density, as the\n"
      "                    window's gain scrollbar selects it (0 is the first gain)\n";
  const std::string picture =
      "  --png FILE        also write the picture the window draws\n"
      "  --size WxH        its size, at least 574x422 (the window's)\n";
  const std::string common = "  --json            JSON instead of tab-separated text\n";
  if (command == "locus") {
    return "Usage: vireo-cli locus NUM DEN [--min G] [--max G] [--density NAME]\n\n"
           "One row per root: kind (zero, pole or locus), step, gain, real and imaginary "
           "part.\nZeros and open-loop poles come first and have no step or gain.\n\n" +
           sweep + picture + common;
  }
  if (command == "step") {
    return "Usage: vireo-cli step NUM DEN (--gain K | --step N) [--metrics]\n\n"
           "Time and output of the closed-loop unit-step response, 2,001 rows.\n\n" +
           gain + sweep +
           "  --metrics         rise time (10-90 %), peak, overshoot, settling time (2 %)\n"
           "                    and final value instead of the samples, measured on the\n"
           "                    continuous response, followed past the samples until it\n"
           "                    has settled\n" +
           picture + common;
  }
  if (command == "freq") {
    return "Usage: vireo-cli freq NUM DEN (--gain K | --step N)\n\n"
           "Frequency in Hz and closed-loop magnitude in dB, 2,001 rows.\n\n" +
           gain + sweep + picture + common;
  }
  if (command == "bode") {
    return "Usage: vireo-cli bode NUM DEN (--gain K | --step N) [--offset-180] [--margins]\n\n"
           "Frequency in Hz, open-loop magnitude in dB and phase in degrees, 2,001 rows.\n\n" +
           gain + sweep +
           "  --offset-180      subtract 180 degrees from the phase\n"
           "  --margins         gain margin and phase margin with their frequencies instead\n" +
           picture + common;
  }
  return "Usage: vireo-cli stability NUM DEN [--min G] [--max G]\n\n"
         "The gains in the range where a closed-loop pole lies on the imaginary axis, with the\n"
         "frequency there (0 for a real pole at the origin), the open intervals of gains in\n"
         "which the loop is stable, and "
         "the breakaway and break-in points on the real axis with\ntheir gains.\n\n"
         "  --min G, --max G  the gain range (default 0 and 100)\n" +
         common;
}

}  // namespace vireo::cli
