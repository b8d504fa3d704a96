// vireo-cli as a program: it starts without Qt, and loads the picture module, with Qt,
// only for --png, whose pictures are those drawn in process.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/tiny_tmpfs.h"

namespace vireo::cli {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Program : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vireo-cli-program-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  struct Run {
    int status = -1;
    std::string out;
    std::string loaded;  // the dynamic loader's account of every file it mapped
  };

  // Runs the built program with the arguments (quoted for the shell) and the loader's
  // file report on.
  Run Start(const std::vector<std::string>& arguments) const {
    std::string command = "LD_DEBUG=files LD_DEBUG_OUTPUT='" + (folder_ / "loader").string() +
                          "' '" VIREO_CLI_PROGRAM "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    command += " >'" + (folder_ / "out").string() + "'";
    Run run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Contents(folder_ / "out");
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().rfind("loader.", 0) == 0) {
        run.loaded += Contents(entry.path());
        fs::remove(entry.path());
      }
    }
    return run;
  }

  // Runs the built program through the shell with `output` as its standard output's
  // redirection (">FILE", ">&-") and `environment` in front; standard error to a file.
  Run Shell(const std::vector<std::string>& arguments, const std::string& output,
            const std::string& environment = "") const {
    std::string command = environment + " '" VIREO_CLI_PROGRAM "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    command += " " + output + " 2>'" + (folder_ / "err").string() + "'";
    Run run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Contents(folder_ / "err");  // what the program said on standard error
    return run;
  }

  fs::path folder_;
};

constexpr const char* LostOutput =
    "vireo-cli: the results could not all be written to standard output\n";

// A table that cannot be written is no success: into a full device, into a closed standard
// output (also when Qt, loaded for --png, opens files that could take its number).
TEST_F(Program, TableThatCannotBeWrittenGivesStatusOne) {
  const fs::path full = folder_ / "full";
  if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
    GTEST_SKIP() << "device nodes cannot be made here";
  }
  const std::string png = (folder_ / "locus.png").string();
  const std::vector<std::vector<std::string>> commands{
      {"locus", "1", "1 2", "--max", "1"},
      {"stability", "1", "1 3 2 0"},
      {"locus", "1", "1 2", "--max", "1", "--png", png}};
  for (const auto& arguments : commands) {
    for (const std::string& output : {">'" + full.string() + "'", std::string(">&-")}) {
      const Run run = Shell(arguments, output);
      EXPECT_EQ(run.status, ExitFileError) << arguments[0] << ' ' << output;
      EXPECT_EQ(run.out, LostOutput) << arguments[0] << ' ' << output;
    }
  }
  EXPECT_EQ(Contents(png).substr(1, 3), "PNG");
}

// The picture needs no display: a platform named in the environment that cannot start
// without one does not stop it, and the picture is the one drawn in process.
TEST_F(Program, DrawsWithoutADisplayWhateverPlatformIsNamed) {
  const std::vector<std::string> arguments{"locus", "1 20", "1 0.1 5", "--png", "-"};
  std::ostringstream expected;
  std::ostringstream err;
  ASSERT_EQ(RunCli({"locus", "1 20", "1 0.1 5", "--png", (folder_ / "expected.png").string()},
                   expected, err),
            ExitSuccess);
  for (const char* platform : {"xcb", "wayland", "eglfs"}) {
    const Run run =
        Shell(arguments, ">'" + (folder_ / "out").string() + "'",
              std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=") + platform);
    EXPECT_EQ(run.status, ExitSuccess) << platform << ": " << run.out;
    EXPECT_TRUE(Contents(folder_ / "out") == Contents(folder_ / "expected.png") + expected.str())
        << platform;
  }
}

// A batch from a standard input that was closed cannot be read: refused, not an empty
// success.
TEST_F(Program, BatchFromAClosedStandardInputIsRefused) {
  const Run run = Shell({"poles", "--gain", "2", "--batch", "-"}, "<&-");
  EXPECT_EQ(run.status, ExitBadInput);
  EXPECT_EQ(run.out, "vireo-cli: cannot read the batch file - (standard input)\n");
}

// On a full disk the table ends where the disk did: status 1, and the message.
TEST_F(Program, FullDiskGivesStatusOne) {
  const fs::path tiny = folder_ / "tiny";
  fs::create_directory(tiny);
  const int status = test_support::RunOnTinyTmpfs(tiny, "16k", [this, &tiny] {
    const Run whole =
        Shell({"locus", "1", "1 2", "--max", "1"}, ">'" + (tiny / "fits").string() + "'");
    if (whole.status != ExitSuccess || Contents(tiny / "fits").size() < 1000) return 10;
    fs::remove(tiny / "fits");
    const Run run = Shell({"locus", "1 20", "1 0.1 5", "--density", "fine"},
                          ">'" + (tiny / "table").string() + "'");
    if (Contents(tiny / "table").size() < 8192) return 11;  // not the disk that filled
    if (run.out != LostOutput) return 12;
    return run.status;
  });
  if (status == test_support::NoTmpfsHere) GTEST_SKIP() << "no tmpfs can be mounted here";
  // 10: the small table did not fit; 11: the disk did not fill; 12: not the message.
  EXPECT_EQ(status, ExitFileError);
}

// A run without a picture maps no Qt library: the program does not link one, and the
// picture module is not loaded.
TEST_F(Program, StartsWithoutQt) {
  const Run run = Start({"stability", "1", "1 3 2 0"});
  ASSERT_EQ(run.status, ExitSuccess);
  std::ostringstream inProcess;
  std::ostringstream err;
  RunCli({"stability", "1", "1 3 2 0"}, inProcess, err);
  EXPECT_EQ(run.out, inProcess.str());
  ASSERT_NE(run.loaded.find("libstdc++"), std::string::npos) << "no loader report";
  EXPECT_EQ(run.loaded.find("libQt"), std::string::npos) << run.loaded;
  EXPECT_EQ(run.loaded.find("vireo_cli_drawing"), std::string::npos) << run.loaded;
}

// --png loads the module, and with it Qt, and writes the picture drawn in process.
TEST_F(Program, DrawsPicturesThroughTheModule) {
  for (const char* command : {"locus", "step", "freq", "bode"}) {
    const std::string file = (folder_ / (std::string(command) + ".png")).string();
    const std::string expected = (folder_ / "expected.png").string();
    std::vector<std::string> arguments{command, "1 20", "1 0.1 5", "--step", "30", "--png", file};
    if (std::string(command) == "locus")
      arguments.erase(arguments.begin() + 3, arguments.begin() + 5);
    const Run run = Start(arguments);
    ASSERT_EQ(run.status, ExitSuccess) << command;
    EXPECT_NE(run.loaded.find("vireo_cli_drawing"), std::string::npos) << command;
    EXPECT_NE(run.loaded.find("libQt6Gui"), std::string::npos) << command;

    arguments.back() = expected;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli(arguments, out, err), ExitSuccess) << err.str();
    EXPECT_EQ(run.out, out.str()) << command;
    const std::string picture = Contents(file);
    EXPECT_EQ(picture.substr(1, 3), "PNG") << command;
    EXPECT_EQ(picture, Contents(expected)) << command;
  }
}

}  // namespace
}  // namespace vireo::cli
