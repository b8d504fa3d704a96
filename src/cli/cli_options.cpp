/*
 * Turns the command line into a CliOptions or a single error message, and holds the help texts.
 * ParseCliOptions works in two passes: the first reads the arguments in order, storing values and
 * the names given, and the second checks what depends on the whole line, such as whether each
 * option belongs to the command and which options need one another. The option names therefore
 * appear in several places that have to agree: TakesValue, OptionBelongsTo, the chain of branches
 * in ParseCliOptions and the help. No loop is computed here; coefficient lines, the compensator
 * and the gain limits stay text.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "input/transfer_function.h"

namespace vireo::cli {

namespace {

// A new command also needs its options in OptionBelongsTo and a branch in CommandHelp, which
// otherwise answers with the text of stability.
const char* const Commands[] = {"locus", "step", "freq", "bode", "stability", "poles", "design"};

// Whether an option takes a value (the next argument, or the text after its '=').
bool TakesValue(const std::string& name) {
  // Has to name every option whose branch in ParseCliOptions calls value(). One left out would
  // still read its value, but without the checks for a swallowed option and for being given twice.
  for (const char* option :
       {"--min",           "--max",  "--density",  "--gain",   "--step",       "--settling",
        "--tfinal",        "--at",   "--zeta",     "--wn",     "--sigma",      "--batch",
        "--table",         "--png",  "--svg",      "--pdf",    "--size",       "--overshoot",
        "--settling-time", "--band", "--min-zeta", "--min-wn", "--compensator"}) {
    if (name == option) return true;
  }
  return false;
}

// Single-dash arguments other than these two are not options, so -5 or "-1 2" can stand as a gain
// or a coefficient line. Searching backwards from position 0 tests the start of the text only.
bool LooksLikeAnOption(const std::string& argument) {
  return argument.rfind("--", 0) == 0 || argument == "-h" || argument == "-V";
}

// The number must fill the whole text: 12 passes, while an empty text, 12x, 1.5, +3 and a value
// too large for int give none.
std::optional<int> IntegerValue(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Which commands take an option; the ones for every command are not listed.
bool OptionBelongsTo(const std::string& option, const std::string& command) {
  // The commands that work at one chosen gain; ParseCliOptions lists the same four again when it
  // demands that choice.
  const bool atOneGain =
      command == "step" || command == "freq" || command == "bode" || command == "poles";
  if (option == "--min" || option == "--max") {
    return command == "locus" || command == "stability" || command == "design" || atOneGain;
  }
  // The requirements: analysed by design, shown on the picture of locus.
  if (option == "--overshoot" || option == "--settling-time" || option == "--band" ||
      option == "--min-zeta" || option == "--min-wn") {
    return command == "design" || command == "locus";
  }
  // Stability and design are absent because they take a range of gains without stepping through
  // it, so a density or a step number has no meaning for them.
  if (option == "--density") return command == "locus" || atOneGain;
  if (option == "--gain" || option == "--step") return atOneGain;
  if (option == "--at" || option == "--zeta" || option == "--wn" || option == "--sigma") {
    return command == "poles";
  }
  if (option == "--png" || option == "--svg" || option == "--pdf" || option == "--size") {
    // Written as exclusions, so a command added to the list would accept pictures unless it is
    // named here.
    return command != "stability" && command != "poles" && command != "design";
  }
  // Only the locus has a picture for them to be drawn on.
  if (option == "--grid" || option == "--rules") return command == "locus";
  if (option == "--branches" || option == "--refine") return command == "locus";
  if (option == "--metrics" || option == "--settling" || option == "--tfinal") {
    return command == "step";
  }
  if (option == "--margins" || option == "--offset-180") return command == "bode";
  // Only these commands have several tables to choose from (bode with --margins).
  if (option == "--table") {
    return command == "stability" || command == "bode" || command == "design";
  }
  // What remains are the options of every command. Anything else is false, but an unknown name
  // does not get this far, since the first pass of ParseCliOptions has refused it.
  return option == "--help" || option == "-h" || option == "--version" || option == "-V" ||
         option == "--json" || option == "--as-window" || option == "--batch" ||
         option == "--compensator";
}

}  // namespace

// Any one of the three formats is enough; the check of --grid and --rules relies on this.
bool AsksForPicture(const CliOptions& options) {
  return options.png || options.svg || options.pdf;
}

bool IsCommand(const std::string& name) {
  for (const char* command : Commands) {
    if (name == command) return true;
  }
  return false;
}

// The comparison is exact, so Fine or ultrafine gives none. The names are repeated in the error
// message of --density and in the help.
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

namespace {

// A number of the option's value that `accepts`, or none.
std::optional<double> NumberWhere(const std::optional<std::string>& text, bool (*accepts)(double)) {
  // A missing value, text that is no number, an infinite or NaN value and one outside the range
  // all give none, so the caller needs a single message. The finite test comes before the range
  // test because IsPositive and IsAny would let infinity through.
  const auto number = text ? ParseWholeNumber(*text) : std::nullopt;
  if (!number || !std::isfinite(*number) || !accepts(*number)) return std::nullopt;
  return number;
}

// Both ends are excluded: at 0 per cent the logarithm in the overshoot and settling formulas has
// no finite value, and at 100 it is 0 and demands nothing.
bool IsPercent(double x) {
  return x > 0.0 && x < 100.0;
}
bool IsPositive(double x) {
  return x > 0.0;
}
// A ratio of 0 is the imaginary axis and is allowed. At 1 the two poles of a pair meet on the real
// axis, so 1 is left out.
bool IsDampingRatio(double x) {
  return x >= 0.0 && x < 1.0;
}
bool IsAny(double) {
  return true;
}

}  // namespace

// The first error ends the parse. Within the first pass that is the leftmost bad argument;
// conditions between options are looked at only once all arguments have been read, so the order in
// which options are typed does not matter to them.
ParsedOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  CliOptions& o = parsed.options;
  // Returns a copy of the result with the message set. The options read so far travel along with
  // it, so a caller has to look at the error before using them.
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  std::vector<std::string> positional;
  std::vector<std::string> given;  // the options' names, checked against the command's
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // A coefficient line or a gain may start with a minus sign: an argument is an option
    // only when it starts with two of them, or is one of the single-letter forms.
    const bool isOption = LooksLikeAnOption(a);
    if (!isOption) {
      // A minus sign followed by a letter starts no number: an unknown short option.
      if (a.size() > 1 && a[0] == '-' && std::isalpha(static_cast<unsigned char>(a[1]))) {
        // This catches a slip such as -g, which would otherwise be counted as a coefficient line
        // and lead to a misleading message about the numerator and denominator.
        return fail("unknown short option " + a + " (the short ones are -h and -V)");
      }
      positional.push_back(a);
      continue;
    }
    std::string name = a;
    std::optional<std::string> inlineValue;
    // Only the first equals sign separates, so --png=a=b.png names the file a=b.png. The text
    // after it may be empty, which still counts as a value given.
    if (const auto equals = a.find('='); equals != std::string::npos) {
      name = a.substr(0, equals);
      inlineValue = a.substr(equals + 1);
    }
    // Steps the loop index past the argument it takes, so a branch must call it exactly once: a
    // second call would swallow the argument after the value. The value after an equals sign has
    // precedence and moves nothing.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };

    // Checked before the value is read. --gain -5 passes, as -5 does not look like an option,
    // while --gain --json is stopped. Flags without a value may be repeated, since setting them
    // twice changes nothing.
    if (TakesValue(name)) {
      // A forgotten value would take the next option as the value.
      if (!inlineValue && i + 1 < arguments.size() && LooksLikeAnOption(arguments[i + 1])) {
        return fail(name + " needs a value, and " + arguments[i + 1] + " is an option (write " +
                    name + "=VALUE for a value that starts with --)");
      }
      // Given twice, one of the two would be dropped without a word.
      if (std::find(given.begin(), given.end(), name) != given.end()) {
        return fail(name + " is given twice");
      }
    }
    // Stores the name without its value, which is the form OptionBelongsTo and the later search
    // for --band compare with.
    given.push_back(name);
    // Help and version only set a flag here and reading goes on, so a bad argument later in the
    // line is still reported.
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--version" || name == "-V") {
      o.version = true;
    } else if (name == "--json") {
      o.json = true;
    } else if (name == "--metrics") {
      o.metrics = true;
    } else if (name == "--margins") {
      o.margins = true;
    } else if (name == "--offset-180") {
      o.offset180 = true;
    } else if (name == "--as-window") {
      o.asWindow = true;
    } else if (name == "--grid") {
      o.grid = true;
    } else if (name == "--rules") {
      o.rules = true;
    } else if (name == "--branches") {
      o.branches = true;
    } else if (name == "--refine") {
      o.refine = true;
    } else if (name == "--min" || name == "--max") {
      // Kept as text because the way it is read depends on --as-window, which may still follow.
      const auto text = value();
      if (!text) return fail(name + " needs a gain");
      (name == "--min" ? o.minGain : o.maxGain) = *text;
    } else if (name == "--density") {
      const auto text = value();
      // A missing value and an unknown name both end as no density and share the message below.
      const auto density = text ? DensityNamed(*text) : std::nullopt;
      if (!density) {
        return fail(
            "--density needs one of ultra-fine, very-fine, fine, normal, coarse, very-coarse, "
            "ultra-coarse");
      }
      o.density = *density;
    } else if (name == "--gain") {
      const auto text = value();
      const auto gain = text ? ParseWholeNumber(*text) : std::nullopt;
      if (!gain) return fail("--gain needs a number");
      // Text such as 1e-400 would become 0 as a double and quietly select another gain, so it is
      // refused with a message of its own.
      if (IsBelowTheSmallestDouble(*text)) {
        return fail("--gain " + *text + " is nearer 0 than any double other than 0");
      }
      if (!std::isfinite(*gain)) return fail("--gain needs a finite number, not " + *text);
      o.gain = gain;
    } else if (name == "--step") {
      const auto text = value();
      const auto step = text ? IntegerValue(*text) : std::nullopt;
      // Only the lower end can be checked here: how many steps there are is known once the sweep
      // has run.
      if (!step || *step < 0) return fail("--step needs a step number (0 or more)");
      o.step = step;
    } else if (name == "--settling") {
      const auto text = value();
      const auto percent = text ? ParseWholeNumber(*text) : std::nullopt;
      // Asking for the range and negating it also refuses NaN, for which every comparison is
      // false; infinity fails the upper end.
      if (!percent || !(*percent > 0.0 && *percent < 100.0)) {
        return fail("--settling needs a per cent between 0 and 100");
      }
      o.settlingPercent = *percent;
    } else if (name == "--tfinal") {
      const auto text = value();
      const auto seconds = text ? ParseWholeNumber(*text) : std::nullopt;
      // There is no upper end to stop infinity here, so finiteness is tested separately.
      if (!seconds || !std::isfinite(*seconds) || !(*seconds > 0.0)) {
        return fail("--tfinal needs a time in seconds greater than 0");
      }
      o.finalTime = *seconds;
    } else if (name == "--at") {
      const auto text = value();
      // The first comma separates the parts: -1,2 is the point -1 + 2j. Without a comma both parts
      // stay empty and the check below refuses the text.
      const auto comma = text ? text->find(',') : std::string::npos;
      const auto re =
          comma != std::string::npos ? ParseWholeNumber(text->substr(0, comma)) : std::nullopt;
      const auto im =
          comma != std::string::npos ? ParseWholeNumber(text->substr(comma + 1)) : std::nullopt;
      if (!re || !im || !std::isfinite(*re) || !std::isfinite(*im)) {
        return fail("--at needs a point RE,IM of finite numbers");
      }
      o.at = std::pair(*re, *im);
    } else if (name == "--zeta") {
      const auto text = value();
      const auto zeta = text ? ParseWholeNumber(*text) : std::nullopt;
      // The same range as IsDampingRatio, with the limits excluding NaN and infinity on their own.
      if (!zeta || !(*zeta >= 0.0 && *zeta < 1.0)) {
        return fail("--zeta needs a damping ratio from 0 up to (not including) 1");
      }
      o.zeta = zeta;
    } else if (name == "--wn") {
      o.wn = NumberWhere(value(), IsPositive);
      if (!o.wn) return fail("--wn needs a natural frequency in rad/s greater than 0");
    } else if (name == "--sigma") {
      // Either sign is meaningful: -2 asks for the line Re s = 2 in the right half-plane.
      o.sigma = NumberWhere(value(), IsAny);
      if (!o.sigma) return fail("--sigma needs a finite number (the line Re s = -S)");
    } else if (name == "--overshoot") {
      o.requirements.maxOvershootPercent = NumberWhere(value(), IsPercent);
      if (!o.requirements.maxOvershootPercent) {
        return fail("--overshoot needs a per cent between 0 and 100");
      }
    } else if (name == "--settling-time") {
      o.requirements.maxSettlingSeconds = NumberWhere(value(), IsPositive);
      if (!o.requirements.maxSettlingSeconds) {
        return fail("--settling-time needs a time in seconds greater than 0");
      }
    } else if (name == "--band") {
      const auto band = NumberWhere(value(), IsPercent);
      if (!band) return fail("--band needs a per cent between 0 and 100");
      // Overwrites a default rather than filling an optional, so the field alone cannot tell
      // whether --band was typed; the list of given names answers that further down.
      o.requirements.settlingBandPercent = *band;
    } else if (name == "--min-zeta") {
      o.requirements.minDampingRatio = NumberWhere(value(), IsDampingRatio);
      if (!o.requirements.minDampingRatio) {
        return fail("--min-zeta needs a damping ratio from 0 up to (not including) 1");
      }
    } else if (name == "--min-wn") {
      o.requirements.minNaturalFrequency = NumberWhere(value(), IsPositive);
      if (!o.requirements.minNaturalFrequency) {
        return fail("--min-wn needs a natural frequency in rad/s greater than 0");
      }
    } else if (name == "--compensator") {
      // Only its presence is checked here, and the text is passed on as typed. Unlike a file name
      // it may be empty at this point.
      const auto text = value();
      if (!text) return fail("--compensator needs a compensator \"ZEROS; POLES; GAIN\"");
      o.compensator = text;
    } else if (name == "--batch") {
      const auto text = value();
      // A single minus sign is neither an option nor followed by a letter, so it arrives here as
      // an ordinary value.
      if (!text || text->empty()) return fail("--batch needs a file name, or - for standard input");
      o.batch = text;
    } else if (name == "--table") {
      const auto text = value();
      if (!text || text->empty()) return fail("--table needs a table name");
      o.table = text;
    } else if (name == "--png" || name == "--svg" || name == "--pdf") {
      const auto text = value();
      // One branch serves the three formats, each with a field of its own, which lets them be
      // combined in one call.
      if (!text || text->empty()) return fail(name + " needs a file name");
      (name == "--png" ? o.png : name == "--svg" ? o.svg : o.pdf) = text;
    } else if (name == "--size") {
      const auto text = value();
      // Splits at the first lower-case x: 800x600 gives 800 and 600. A capital X is not found and
      // leads to the message below.
      const auto x = text ? text->find('x') : std::string::npos;
      const auto w = x != std::string::npos ? IntegerValue(text->substr(0, x)) : std::nullopt;
      const auto h = x != std::string::npos ? IntegerValue(text->substr(x + 1)) : std::nullopt;
      // Both sides must parse before they are compared, which the order of the tests guarantees.
      // The limits hold for each side alone, so 8000x422 is accepted.
      if (!w || !h || *w < 574 || *h < 422 || *w > 8000 || *h > 8000) {
        return fail("--size needs WxH, at least 574x422 and at most 8000x8000");
      }
      o.width = *w;
      o.height = *h;
    } else {
      return fail("unknown option " + name);
    }
  }

  // Without a command only help or version makes sense; the caller then finds an empty command
  // name next to the flag.
  if (positional.empty()) {
    if (!o.help && !o.version) return fail("a command is needed");
    return parsed;
  }
  o.command = positional[0];
  // Checked ahead of the help flag, so an unknown command with --help is an error and not a help
  // page.
  if (!IsCommand(o.command)) return fail("unknown command " + o.command);
  // Leaves before the checks of coefficients, gains and options, so that a bare "bode --help" is a
  // complete call.
  if (o.help || o.version) return parsed;
  // Goes through the names in the order typed, so the message is about the first that does not
  // fit.
  for (const std::string& option : given) {
    if (!OptionBelongsTo(option, o.command)) {
      return fail(option + " is not an option of " + o.command);
    }
  }
  // Scripts get a refusal where the window's reading would take "1,5" for 1 and "inf" for 0.
  if (!o.asWindow) {
    // The limits are tested even when neither was typed, so their default texts have to pass as
    // well. The two are handled alike, and the name in the pair serves the message only.
    for (const auto& [option, text] :
         {std::pair("--min", o.minGain), std::pair("--max", o.maxGain)}) {
      const auto gain = ParseWholeNumber(text);
      if (!gain || !std::isfinite(*gain) || IsBelowTheSmallestDouble(text)) {
        return fail(std::string(option) + " needs a finite number, not " + text +
                    " (--as-window reads it as the window does)");
      }
    }
  }
  // OptionBelongsTo knows only the command and has to let --table through for bode; the condition
  // on --margins can be tested only now, since either may come first.
  if (o.table && o.command == "bode" && !o.margins) {
    return fail("--table is not an option of bode without --margins");
  }
  // Without branches there are no curves between whose steps gains could be added, and the rows
  // would stay those of the sweep.
  if (o.refine && !o.branches) {
    return fail("--refine adds the steps of the branches' curves: it needs --branches");
  }
  // When both are given without a picture the message names --grid, as one refusal is enough.
  if ((o.grid || o.rules) && !AsksForPicture(o)) {
    return fail(std::string(o.grid ? "--grid" : "--rules") +
                " is drawn on the picture: it needs --png, --svg or --pdf");
  }
  if (o.batch) {
    // The one positional argument allowed is the command itself. Pictures are refused next because
    // every loop would write to the same file.
    if (positional.size() != 1) return fail("with --batch the loops come from its file alone");
    if (o.png) return fail("--png draws one loop, not a batch");
    if (o.svg) return fail("--svg draws one loop, not a batch");
    if (o.pdf) return fail("--pdf draws one loop, not a batch");
  } else if (positional.size() != 3) {
    // Three means the command and two coefficient lines. A line typed without quotes, such as 1
    // 20, counts as two arguments and is caught by this test.
    return fail(o.command + " needs the numerator and the denominator coefficients");
  } else {
    o.numerator = positional[1];
    o.denominator = positional[2];
  }
  const bool needsGain =
      o.command == "step" || o.command == "freq" || o.command == "bode" || o.command == "poles";
  // Counts which options were given, not their values, so --gain 0 and --step 0 are choices like
  // any other.
  const int choices = (o.gain ? 1 : 0) + (o.step ? 1 : 0) + (o.at ? 1 : 0) + (o.zeta ? 1 : 0) +
                      (o.wn ? 1 : 0) + (o.sigma ? 1 : 0);
  // The last four can be present only for poles, because OptionBelongsTo has already refused them
  // elsewhere. For the other commands at one gain this is therefore a choice between --gain and
  // --step.
  if (choices > 1) return fail("give only one of --gain, --step, --at, --zeta, --wn and --sigma");
  if (needsGain && choices == 0) {
    return fail(o.command +
                (o.command == "poles"
                     ? " needs --gain K, --step N, --at RE,IM, --zeta Z, --wn W or --sigma S"
                     : " needs --gain K or --step N"));
  }
  // Searched by name because the band always holds a number. Giving it alone would have no effect
  // on any requirement.
  const bool bandGiven = std::find(given.begin(), given.end(), "--band") != given.end();
  if (bandGiven && !o.requirements.maxSettlingSeconds) {
    return fail("--band is the band of --settling-time, which is not given");
  }
  // For locus the requirements are optional shading, but for design they are the whole question. A
  // band alone never reaches this test, having been refused above.
  if (o.command == "design" && !o.requirements.Any()) {
    return fail(
        "design needs at least one requirement: --overshoot P, --settling-time T, --min-zeta Z "
        "or --min-wn W");
  }
  return parsed;
}

// The literals join into one text in which only the written \n end a line; some source lines break
// in the middle of an output line, so an edit has to follow the \n. The stated rules on repeated
// options and on values after = are those ParseCliOptions enforces.
std::string ProgramHelp() {
  return "Usage: vireo-cli COMMAND NUM DEN [OPTIONS]\n"
         "\n"
         "The root locus of the loop N(s)/D(s) and its responses, computed as the Vireo "
         "window\ncomputes them. NUM and DEN are the coefficient lines, highest power first, "
         "each as one\nargument: vireo-cli locus \"1 20\" \"1 0.1 5\" (499 characters at most).\n"
         "A line is numbers separated by blanks (2 -0.5 1e-3) or a polynomial in s, such as\n"
         "\"(s+2)\" or \"s(s+1)(s+5)\". Text the window would drop or read otherwise (a comma:\n"
         "1,5 would be 15; nan, inf, other letters, 1.5.3, a lone sign) is refused with its\n"
         "position; with --as-window the lines are read as the window reads them.\n"
         "\n"
         "The coefficients are used at full double precision, and every gain (limits, --gain,\n"
         "the gains of the rows) multiplies N(s)/D(s) as typed.\n"
         "With --as-window the window's convention holds instead: the gains multiply the\n"
         "function divided by its leading coefficients, so every row equals the window's.\n"
         "\n"
         "Commands:\n"
         "  locus      the closed-loop poles of every gain step of the sweep (with\n"
         "             --branches by branch, each branch's rows in order of gain)\n"
         "  step       the closed-loop step response at one gain\n"
         "  freq       the closed-loop frequency response at one gain\n"
         "  bode       the open-loop Bode magnitude and phase at one gain\n"
         "  stability  the gains where a pole crosses the imaginary axis, the stable gain\n"
         "             intervals, and the breakaway and break-in points\n"
         "  poles      the closed-loop poles at one gain with their damping ratio, natural\n"
         "             frequency and time constant\n"
         "  design     the gains at which every closed-loop pole meets design requirements\n"
         "             (overshoot, settling time, damping ratio, natural frequency)\n"
         "\n"
         "Tab-separated text with a header line by default; --json for machines. Every\n"
         "number is written in the shortest form that reads back to the same double, with a\n"
         "point whatever the locale: whole numbers without one (6, -20), very large or small\n"
         "ones with an exponent (1e+22). Every frequency is given in Hz and in rad/s.\n"
         "Exit status: 0 success, 1 a file or standard output could not be written (all of\n"
         "the table), 2 bad input or usage, or a result that cannot be computed (roots the\n"
         "root finder cannot all find): no partial result is written.\n"
         "Each option is given once; a value that starts with -- is written after =, as in\n"
         "--png=--name.png.\n"
         "vireo-cli --version (-V) shows the version.\n"
         "\n"
         "--compensator \"ZEROS; POLES; GAIN\" puts a compensator C(s) = GAIN·Π(s - zero) /\n"
         "Π(s - pole) in series with N(s)/D(s), for every command: the loop is C(s)·N(s)/D(s),\n"
         "multiplied exactly and rounded once per coefficient, and its orders are checked as\n"
         "typed lines are. Zeros and poles are numbers or complex pairs a+bj a-bj separated\n"
         "by blanks (\"-2; -10; 5\", \"-1+2j -1-2j; 0 -20; 1\"); a list may be empty, the gain\n"
         "(greater than 0) may be left out for 1. A complex value comes with its conjugate.\n"
         "\n"
         "\n"
         "vireo-cli COMMAND --batch FILE [OPTIONS] runs the command on many loops, one a line\n"
         "of FILE (- for standard input): the numerator and the denominator separated by a\n"
         "semicolon or a tab, as in  1 20; 1 0.1 5  (empty lines and lines from # on are\n"
         "skipped; lines end in LF, CR LF or CR). A third field, the rest of the line after\n"
         "the second separator, is the line's compensator, as in\n"
         "1; s(s+1)(s+5); -1; -10; 1  (it replaces --compensator for that line); a third\n"
         "field without a semicolon is no compensator, and such a line is refused.\nThe results "
         "are one table with a first column loop, the loop's line\n"
         "number (a command with several tables needs --table), or with --json one JSON\n"
         "object a line, its member loop first. A loop refused is reported on standard\n"
         "error with its line number; the others go on, and the exit status is 2.\n"
         "\n"
         "vireo-cli COMMAND --help shows a command's options.\n";
}

// Builds the shared blocks first and then joins those the command accepts, so that one wording
// serves several commands. Which blocks a command gets must agree with OptionBelongsTo, or the
// help would promise an option that is refused.
std::string CommandHelp(const std::string& command) {
  // For locus and the commands at one gain. Design and stability describe --min and --max in words
  // of their own, because they take no density and their range may run through zero.
  const std::string sweep =
      "  --min G, --max G  the gain limits (default 0 and 100), finite numbers (with\n"
      "                    --as-window read as the window reads them)\n"
      "  --density NAME    ultra-fine, very-fine, fine, normal (default), coarse,\n"
      "                    very-coarse, ultra-coarse\n";
  // The first line ends in "or" and leads into the second, so the two options have to stay
  // together in this order.
  const std::string gain =
      "  --gain K          the loop gain (poles found directly), or\n"
      "  --step N          step N of the sweep given by --min, --max and --density, as the\n"
      "                    window's gain scrollbar selects it (0 is the first gain)\n";
  // The texts of --svg and --pdf form one sentence running over both lines; moving or removing
  // either breaks it.
  const std::string picture =
      "  --png FILE        also write the picture the window draws (- standard output,\n"
      "                    before the table)\n"
      "  --svg FILE        the same picture as a vector page, SVG (lines as paths, text\n"
      "  --pdf FILE        as text), or PDF; any of --png, --svg and --pdf together\n"
      "  --size WxH        its size, at least 574x422 (the window's); pictures need no\n"
      "                    display, whatever QT_QPA_PLATFORM says\n";
  // Closes the help of every command, matching the options OptionBelongsTo allows everywhere.
  const std::string common =
      "  --compensator \"ZEROS; POLES; GAIN\"\n"
      "                    a compensator C(s) in series: the loop is C(s)·N(s)/D(s); see\n"
      "                    vireo-cli --help\n"
      "  --as-window       the window's gains, which multiply the monic function, instead\n"
      "                    of gains of N/D as typed, and the window's reading of the\n"
      "                    coefficient lines, which drops what it does not know\n"
      "  --json            JSON instead of tab-separated text\n"
      "  --batch FILE      the loops of FILE (- standard input), one a line; see\n"
      "                    vireo-cli --help\n";
  // Used by design and locus. For P = 10 the formula gives 2.303/sqrt(9.870 + 5.302) = 0.591 as
  // the damping ratio; for B = 2 and T = 4 the settling bound is Re s <= -3.912/4 = -0.978.
  const std::string requirements =
      "  --overshoot P     the step overshoots by at most P per cent (0 < P < 100): every\n"
      "                    pole has the damping ratio of a second-order pair that does,\n"
      "                    zeta >= -ln(P/100)/sqrt(pi^2 + ln^2(P/100))\n"
      "  --settling-time T the step settles within T seconds: every pole has\n"
      "                    Re s <= -ln(100/B)/T, the decay of its envelope e^(-sigma t)\n"
      "                    into the band (3.912/T at 2 %, not the rounded 4/T)\n"
      "  --band B          the settling band of --settling-time, per cent (default 2)\n"
      "  --min-zeta Z      every pole has a damping ratio of at least Z (0 <= Z < 1)\n"
      "  --min-wn W        every pole has |s| >= W rad/s (W > 0)\n";
  // Joins literals and strings with +, which needs a std::string on one side of each +; two
  // neighbouring literals are therefore joined without one.
  if (command == "design") {
    return "Usage: vireo-cli design NUM DEN [--min G] [--max G] REQUIREMENTS\n\n"
           "Three tables. requirements: each requirement given (name, value, band_percent for\n"
           "the settling time) and the region of the s-plane it becomes, as text and as its\n"
           "bound (the damping ratio, the real part or |s|). gains: the intervals of the\n"
           "range in which every closed-loop pole meets all of them, each end with whether\n"
           "it belongs to the interval and what ends it (a requirement's name, range_limit,\n"
           "or pole_at_infinity where equal orders send a pole through infinity). boundaries:\n"
           "every gain of the range at which a pole lies on a requirement's boundary (the\n"
           "damping ray, its apex the origin included, the line Re s = -sigma, the circle\n"
           "|s| = W), with the point in the upper half-plane, by gain. A pole on a boundary\n"
           "meets it; a pole at the origin meets a damping requirement (the apex of its\n"
           "sector) and fails the others. Every gain is the double nearest its exact value;\n"
           "where that cannot be decided, or a boundary lies on the locus, ERROR 3009.\n"
           "At least one requirement is needed.\n\n" +
           requirements +
           "  --min G, --max G  the gain range (default 0 and 100); it may run through zero\n"
           "  --table NAME      only that table: requirements, gains or boundaries\n" +
           common;
  }
  // Has the most blocks of all, since the picture of the locus can also show the requirements. The
  // text on --refine depends on --branches and --size, as the parser's check and the picture's
  // size do.
  if (command == "locus") {
    return "Usage: vireo-cli locus NUM DEN [--min G] [--max G] [--density NAME]\n\n"
           "One row per root: kind (zero, pole or locus), step, gain, real and imaginary "
           "part.\nZeros and open-loop poles come first and have no step or gain. Where the\n"
           "orders are equal and a step's gain takes the leading term of D + K·N away, the\n"
           "poles gone to infinity have no row; standard error says how many.\n\n" +
           sweep +
           "  --branches        a last column branch: the roots matched into branches step\n"
           "                    by step as the window's Draw Branches as Curves matches them\n"
           "                    (the least total distance), numbered from 0, and the locus\n"
           "                    rows ordered by branch and, within one, by gain in the\n"
           "                    sweep's order (growing |K|), one line per branch for a plot;\n"
           "                    zeros and open-loop poles come first with the column empty\n"
           "  --refine          with --branches, also the gains the curves add between the\n"
           "                    steps until neighbours lie less than a pixel apart on the\n"
           "                    picture of --size (default 574x422), unzoomed; their rows\n"
           "                    have no step\n" +
           picture +
           "  --grid            on the picture, the damping grid: lines of constant damping\n"
           "                    ratio 0.1 to 0.9 and arcs of constant natural frequency\n"
           "  --rules           on the picture, the root-locus rules: the asymptotes, the\n"
           "                    breakaway and break-in points and the imaginary-axis\n"
           "                    crossings with their gains, the angles of departure and\n"
           "                    arrival, and arrows along the branches as |K| grows\n"
           "The requirements of design may be given too: the picture shades the part of\n"
           "the plane that fails them and draws its boundaries.\n" +
           requirements + common;
  }
  // The only command with --metrics, --settling and --tfinal. The default of 2 per cent shown here
  // is separate from the default of --band, which belongs to the requirements.
  if (command == "step") {
    return "Usage: vireo-cli step NUM DEN (--gain K | --step N) [--metrics]\n\n"
           "Time and output of the closed-loop unit-step response, 2,001 rows.\n\n" +
           gain + sweep +
           "  --metrics         initial and final value, rise time (10-90 %), peak,\n"
           "                    overshoot, undershoot, settling time, and the smallest and\n"
           "                    largest value once risen (settling_min, settling_max),\n"
           "                    instead of the samples, measured on the continuous response\n"
           "                    until it has settled, whatever the samples' span. Levels and\n"
           "                    per cents are of the change from y(0) to the final value.\n"
           "                    The column stable is yes, no, or marginal for poles on the\n"
           "                    imaginary axis and none right of it (no final value then)\n"
           "  --settling P      the settling band, P per cent of that change (default 2)\n"
           "  --tfinal T        the samples span 0 to T seconds (default: ten time constants\n"
           "                    or periods of the dominant pole)\n" +
           picture + common;
  }
  // Has no options of its own, so its help is the shared blocks after a short description.
  if (command == "freq") {
    return "Usage: vireo-cli freq NUM DEN (--gain K | --step N)\n\n"
           "Frequency in Hz and in rad/s and closed-loop magnitude in dB, 2,001 rows. At gain\n"
           "0 the response is 0, with no magnitude in dB: refused.\n\n" +
           gain + sweep + picture + common;
  }
  // The three names under --table belong to --margins; ParseCliOptions refuses --table for bode
  // without it.
  if (command == "bode") {
    return "Usage: vireo-cli bode NUM DEN (--gain K | --step N) [--offset-180] [--margins]\n\n"
           "Frequency in Hz and in rad/s, open-loop magnitude in dB and phase in degrees,\n"
           "2,001 rows. At gain 0 the open loop is 0, with no magnitude in dB or phase:\n"
           "refused.\n\n" +
           gain + sweep +
           "  --offset-180      subtract 180 degrees from the phase\n"
           "  --margins         the stability margins instead, in three tables: margins (the\n"
           "                    gain margin, the phase margin within (-180, 180] degrees, each\n"
           "                    the one of smallest size, with its frequency, and the delay\n"
           "                    margin, the smallest of the gain crossovers'), then every\n"
           "                    phase_crossovers and gain_crossovers row with its frequency\n"
           "                    and margin, in_summary saying which one the first table took\n"
           "  --table NAME      only that table: margins, phase_crossovers, gain_crossovers\n" +
           picture + common;
  }
  // Takes no picture block, as the parser refuses pictures for poles. The sweep block is needed
  // for --step and for the range in which the other choices look. For the pole -1 + 2j the columns
  // described are a ratio of 1/2.236 = 0.447, a natural frequency of 2.236 rad/s and a time
  // constant of 1 s.
  if (command == "poles") {
    return "Usage: vireo-cli poles NUM DEN (--gain K | --step N | --at RE,IM | --zeta Z |\n"
           "                               --wn W | --sigma S)\n\n"
           "One row per closed-loop pole p = s + jw: gain, real and imaginary part, damping\n"
           "ratio -s/|p|, natural frequency |p| in rad/s and in Hz, and time constant -1/s\n"
           "(negative for a pole in the right half-plane, empty on the imaginary axis).\n"
           "Poles gone to infinity (equal orders, at the gain that takes the leading term of\n"
           "D + K·N away) have no row; standard error says how many.\n\n" +
           gain +
           "  --at RE,IM        the gain K = -D(s)/N(s) that puts a pole at s = RE + IM j,\n"
           "                    and every pole at that gain, with its distance from s and\n"
           "                    which one is nearest; where that K is not real (s is not on\n"
           "                    the locus), the gain of the range (--min, --max) whose pole\n"
           "                    lies nearest s, said so on standard error\n"
           "  --zeta Z          instead, the points where a branch crosses the damping ratio\n"
           "                    Z (0 <= Z < 1) in the upper half-plane, with their gains in\n"
           "                    the range (--min, --max)\n"
           "  --wn W            instead, the points where a branch crosses the circle |s| = W\n"
           "                    (W > 0) in the upper half-plane, from the positive real axis\n"
           "                    round to the negative one, with their gains in the range\n"
           "  --sigma S         instead, the points where a branch crosses the line\n"
           "                    Re s = -S in the upper half-plane, from the real axis up\n" +
           sweep + common;
  }
  // Reached without a test of the name, so any name not handled above also gets this text; callers
  // that need to tell the difference have IsCommand.
  return "Usage: vireo-cli stability NUM DEN [--min G] [--max G]\n\n"
         "The gains in the range where a closed-loop pole lies on the imaginary axis, with the\n"
         "frequency there (0 for a real pole at the origin), the open intervals of gains in\n"
         "which the loop is stable, and "
         "the breakaway and break-in points on the real axis with\ntheir gains.\n\n"
         "  --min G, --max G  the gain range (default 0 and 100); unlike the sweep's, it may\n"
         "                    run through zero, negative gains being D + K·N with K < 0\n"
         "  --table NAME      only that table: crossings, stable or branch_points, each a\n"
         "                    plain tab-separated table\n" +
         common;
}

}  // namespace vireo::cli
