// vireo-cli as a program: it starts without Qt, and loads the picture module, with Qt,
// only for --png, whose pictures are those drawn in process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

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

  fs::path folder_;
};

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
