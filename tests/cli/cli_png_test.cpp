// vireo-cli run as a program of its own, for what only a separate process shows: a picture
// sent to its standard output, whether that is a pipe or a file, and into a named pipe; the
// vector pictures of --svg and --pdf, read back by Qt's SVG renderer and by poppler.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/picture_match.h"
#include "support/pipe_reader.h"
#include "support/svg_text.h"
#include "support/temporary_folder.h"
#include "support/tiny_tmpfs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace test_support = vireo::test_support;
using test_support::PipeReader;

enum class Output { Pipe, File };

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The frequency response at step 30 of the window's default function.
const std::vector<std::string> Command{"freq", "1 20", "1 0.1 5", "--step", "30"};

class CliPicture : public ::testing::Test {
 protected:
  // Runs vireo-cli with the command and `extra` arguments, its standard output a pipe read
  // here or a file in the test's folder, its standard error a file there.
  CliRun Cli(const std::vector<std::string>& extra, Output output) const {
    std::vector<std::string> arguments = Command;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return Run(arguments, output);
  }

  // Runs vireo-cli with these arguments alone.
  CliRun Run(const std::vector<std::string>& commandLine, Output output) const {
    std::vector<std::string> arguments{VIREO_CLI};
    arguments.insert(arguments.end(), commandLine.begin(), commandLine.end());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    const fs::path file = folder_ / "stdout.txt";
    int ends[2] = {-1, -1};
    if (output == Output::Pipe) {
      if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    } else {
      ends[1] = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const fs::path errors = folder_ / "stderr.txt";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, VIREO_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);

    CliRun run;
    std::optional<PipeReader> reader;
    if (output == Output::Pipe) reader.emplace(ends[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      run.status = WEXITSTATUS(status);
    }
    run.out = reader ? reader->Received() : ReadAll(file);
    run.err = ReadAll(errors);
    fs::remove(errors);
    return run;
  }

  test_support::TemporaryFolder temporary_{"vireo_cli_png"};
  const fs::path& folder_ = temporary_.path();
};

// Where the picture is sent: standard output under either of its names, as a pipe or
// redirected into a file, or a named pipe.
struct PictureCase {
  std::string name;
  std::string target;  // "fifo": a named pipe in the test's folder
  Output output;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.name;
}

class PictureTarget : public CliPicture, public ::testing::WithParamInterface<PictureCase> {};

// The picture arrives whole, byte for byte the PNG a regular file gets, and the table
// printed after it follows it on standard output; a named pipe stays a pipe.
TEST_P(PictureTarget, GetsTheWholePicture) {
  const PictureCase& c = GetParam();
  const CliRun plain = Cli({"--png", (folder_ / "picture.png").string()}, Output::Pipe);
  ASSERT_EQ(plain.status, 0);
  const std::string png = ReadAll(folder_ / "picture.png");
  const QImage picture = QImage::fromData(QByteArray::fromStdString(png), "PNG");
  ASSERT_EQ(picture.size(), QSize(574, 422));

  const fs::path fifo = folder_ / "fifo";
  const bool named = c.target == "fifo";
  std::optional<PipeReader> fromFifo;
  if (named) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fromFifo.emplace(fifo);
  }
  const CliRun run = Cli({"--png", named ? fifo.string() : c.target}, c.output);
  EXPECT_EQ(run.status, 0);
  if (named) {
    EXPECT_TRUE(fromFifo->Received() == png);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(run.out == plain.out);
  } else {
    EXPECT_EQ(run.out.size(), png.size() + plain.out.size());
    EXPECT_TRUE(run.out == png + plain.out);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CliPicture, PictureTarget,
    ::testing::Values(PictureCase{"DevStdoutAsAPipe", "/dev/stdout", Output::Pipe},
                      PictureCase{"ProcSelfFd1AsAPipe", "/proc/self/fd/1", Output::Pipe},
                      PictureCase{"DevStdoutIntoAFile", "/dev/stdout", Output::File},
                      PictureCase{"DashAsAPipe", "-", Output::Pipe},
                      PictureCase{"DashIntoAFile", "-", Output::File},
                      PictureCase{"NamedPipe", "fifo", Output::Pipe}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// A picture that cannot be written gives exit status 1 and a message naming the file and
// the reason; a folder of the picture's name is left alone.
TEST_F(CliPicture, PictureThatCannotBeWrittenGivesStatusOne) {
  fs::create_directory(folder_ / "picture.png");
  const CliRun run = Cli({"--png", (folder_ / "picture.png").string()}, Output::Pipe);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vireo-cli: cannot open " + (folder_ / "picture.png").string() + ": Is a directory\n");
  EXPECT_TRUE(fs::is_directory(folder_ / "picture.png"));
  EXPECT_TRUE(fs::is_empty(folder_ / "picture.png"));
}

// --size: every kind of picture is drawn at the size asked for, which the PNG's own header
// says, and fills it: its drawing reaches near each edge, the right and bottom ones too.
struct SizeCase {
  std::string name;
  std::vector<std::string> command;
  int width;
  int height;
  // The locus picture's real axis, a solid line across the plot area (7 .. W - 67), on the
  // middle row of the area's rows 7 .. H - 20 (made even): (H - 20 + 7) / 2, rounded down.
  std::optional<int> axisRow = std::nullopt;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class PictureSize : public CliPicture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PictureSize, IsThePngsSizeAndTheDrawingFillsIt) {
  const SizeCase& c = GetParam();
  const fs::path file = folder_ / "picture.png";
  std::vector<std::string> arguments = c.command;
  arguments.insert(arguments.end(), {"--png", file.string(), "--size",
                                     std::to_string(c.width) + "x" + std::to_string(c.height)});
  const CliRun run = Run(arguments, Output::File);
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage picture = QImage::fromData(QByteArray::fromStdString(ReadAll(file)), "PNG");
  ASSERT_EQ(picture.width(), c.width);
  ASSERT_EQ(picture.height(), c.height);
  // The box around everything that is not the white background.
  int left = c.width, top = c.height, right = -1, bottom = -1;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (picture.pixel(x, y) == qRgb(255, 255, 255)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The plot areas leave at most 67 pixels at a side for the labels, which reach nearer.
  EXPECT_LE(left, 67);
  EXPECT_LE(top, 10);
  EXPECT_GE(right, c.width - 12);
  EXPECT_GE(bottom, c.height - 12);
  if (!c.axisRow) return;
  const auto drawnAcross = [&](int y) {
    int drawn = 0;
    for (int x = 7; x < c.width - 67; ++x) drawn += picture.pixel(x, y) != qRgb(255, 255, 255);
    return drawn;
  };
  const int plotWidth = c.width - 74;
  // (A locus that ends short of the area's right edge ends the axis with it.)
  EXPECT_GE(drawnAcross(*c.axisRow), plotWidth - 10);
  EXPECT_LT(drawnAcross(*c.axisRow - 3), plotWidth / 2);
  EXPECT_LT(drawnAcross(*c.axisRow + 3), plotWidth / 2);
}

// The pictures of the window's default function, (s + 20)/(s² + 0.1s + 5).
const std::vector<std::string> Loop{"1 20", "1 0.1 5"};
std::vector<std::string> Of(const char* command, std::vector<std::string> options) {
  std::vector<std::string> arguments{command, Loop[0], Loop[1]};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    CliPicture, PictureSize,
    ::testing::Values(
        // Rows 7 .. 480: the axis on row 243.
        SizeCase{"LocusWide", Of("locus", {}), 900, 500, 243},
        // Rows 7 .. 980: row 493.
        SizeCase{"LocusTall", Of("locus", {}), 574, 1000, 493},
        // Rows 7 .. 402 (403 made even): row 204.
        SizeCase{"LocusNegativeRange", Of("locus", {"--min", "-40", "--max", "0"}), 1280, 423, 204},
        SizeCase{"StepWide", Of("step", {"--step", "30"}), 1600, 422},
        SizeCase{"StepTall", Of("step", {"--gain", "2"}), 575, 900},
        SizeCase{"FreqLarge", Of("freq", {"--step", "30"}), 1200, 800},
        SizeCase{"BodeWide", Of("bode", {"--step", "30"}), 900, 500},
        SizeCase{"BodeTallAtANegativeGain", Of("bode", {"--gain", "-0.01"}), 600, 1100}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// What a command prints on standard output, and whether it ran at all.
struct ToolRun {
  int status = -1;
  std::string out;
};

ToolRun RunTool(const std::string& commandLine) {
  ToolRun run;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// --png, --svg and --pdf of one run: the SVG page rendered at the picture's size matches the
// PNG within a pixel (support/picture_match.h), its axis labels are text elements, and the
// PDF is one page of the picture's size whose text holds them too.
struct VectorCase {
  std::string name;
  std::vector<std::string> command;
  int width;
  int height;
  std::vector<std::string> labels;  // axis labels the picture shows
};

void PrintTo(const VectorCase& c, std::ostream* out) {
  *out << c.name;
}

class VectorPicture : public CliPicture, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(VectorPicture, MatchesThePngAndHoldsItsLabelsAsText) {
  const VectorCase& c = GetParam();
  const fs::path png = folder_ / "picture.png";
  const fs::path svg = folder_ / "picture.svg";
  const fs::path pdf = folder_ / "picture.pdf";
  std::vector<std::string> arguments = c.command;
  arguments.insert(arguments.end(),
                   {"--png", png.string(), "--svg", svg.string(), "--pdf", pdf.string(), "--size",
                    std::to_string(c.width) + "x" + std::to_string(c.height)});
  const CliRun run = Run(arguments, Output::File);
  ASSERT_EQ(run.status, 0) << run.err;

  const QImage picture = QImage::fromData(QByteArray::fromStdString(ReadAll(png)), "PNG");
  ASSERT_EQ(picture.size(), QSize(c.width, c.height));
  const std::string page = ReadAll(svg);
  QSvgRenderer renderer(QByteArray::fromStdString(page));
  ASSERT_TRUE(renderer.isValid());
  QImage rendering(c.width, c.height, QImage::Format_RGB32);
  rendering.fill(Qt::white);
  {
    // Shapes antialiased, text in whole pixels as the picture's is.
    QPainter painter(&rendering);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    renderer.render(&painter, QRectF(0, 0, c.width, c.height));
  }
  const QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
  const std::vector<test_support::SvgText> texts = test_support::SvgTexts(page);
  std::vector<QRect> boxes;
  for (const auto& text : texts) boxes.push_back(text.box);
  EXPECT_EQ(test_support::PictureMismatch(drawn, rendering, boxes), "");
  for (const auto& text : texts) {
    EXPECT_EQ(test_support::TextInkMismatch(drawn, rendering, text.cell, text.color, 3), "")
        << text.text;
  }
  for (const std::string& label : c.labels) {
    EXPECT_NE(page.find(label + "</text>"), std::string::npos) << label;
  }

  const ToolRun info = RunTool("pdfinfo '" + pdf.string() + "'");
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  std::ostringstream size;
  // 96 pixels to the inch, 72 points: the page's size in whole points (as PDF pages go).
  size << "Page size:       " << std::lround(c.width * 0.75) << " x "
       << std::lround(c.height * 0.75) << " pts";
  EXPECT_NE(info.out.find(size.str()), std::string::npos) << info.out;
  const ToolRun text = RunTool("pdftotext '" + pdf.string() + "' -");
  ASSERT_EQ(text.status, 0);
  for (const std::string& label : c.labels) {
    EXPECT_NE(text.out.find(label), std::string::npos) << label << " in " << text.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CliPicture, VectorPicture,
    ::testing::Values(
        // Every overlay: the grid's dotted rays, the shaded region (a recolouring), the rules'
        // lines, marks and labels.
        VectorCase{"LocusWithOverlays",
                   Of("locus", {"--grid", "--rules", "--overshoot", "10", "--settling-time", "4"}),
                   574,
                   422,
                   {"+j2.4E+01", "-6.0E+01", "K=80"}},
        VectorCase{"LocusLarge", Of("locus", {"--min", "-40", "--max", "0"}), 900, 700, {}},
        VectorCase{"Step", Of("step", {"--step", "30"}), 640, 480, {"1.84E+00 s", "1.19E+00"}},
        VectorCase{"Frequency", Of("freq", {"--step", "30"}), 574, 422, {}},
        VectorCase{"Bode",
                   {"bode", "1", "1 3 2 0", "--gain", "2"},
                   700,
                   600,
                   {"+20 dB", "0.1 Hz", "-45 deg"}}),
    [](const ::testing::TestParamInfo<VectorCase>& info) { return info.param.name; });

// Through a symbolic link the vector pictures land in the link's target, which keeps its
// permissions, and the link stays a link.
TEST_F(CliPicture, VectorPicturesGoThroughLinks) {
  for (const char* name : {"target.svg", "target.pdf"}) {
    std::ofstream(folder_ / name) << "old";
    fs::permissions(folder_ / name, fs::perms(0640));
  }
  fs::create_symlink(folder_ / "target.svg", folder_ / "link.svg");
  fs::create_symlink(folder_ / "target.pdf", folder_ / "link.pdf");
  const CliRun run =
      Cli({"--svg", (folder_ / "link.svg").string(), "--pdf", (folder_ / "link.pdf").string()},
          Output::Pipe);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"link.svg", "link.pdf"}) EXPECT_TRUE(fs::is_symlink(folder_ / name));
  EXPECT_EQ(fs::status(folder_ / "target.svg").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(folder_ / "target.pdf").permissions(), fs::perms(0640));
  EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(ReadAll(folder_ / "target.svg"))).isValid());
  EXPECT_EQ(ReadAll(folder_ / "target.pdf").rfind("%PDF-", 0), 0u);
}

// A vector picture that does not fit on the disk gives status 1 and leaves no file.
TEST_F(CliPicture, VectorPictureThatDoesNotFitLeavesNoFile) {
  const fs::path tiny = folder_ / "tiny";
  fs::create_directory(tiny);
  const int status = test_support::RunOnTinyTmpfs(tiny, "16k", [this, &tiny] {
    const CliRun run =
        Cli({"--svg", (tiny / "picture.svg").string(), "--size", "1600x1200"}, Output::Pipe);
    const bool refused =
        run.status == 1 && run.err.find("No space left on device") != std::string::npos;
    return refused && fs::is_empty(tiny) ? 0 : 1;
  });
  if (status == test_support::NoTmpfsHere) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(status, 0);
}

}  // namespace
