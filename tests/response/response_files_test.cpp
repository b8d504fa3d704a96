/*
 * Writes response files into a real folder and compares what is then on disk: the exact
 * tab-separated text, the names present and the error that comes back. The fixture gives each test
 * an empty folder, and the writers return nullopt on success or a UserError. Failures are provoked
 * with a missing folder, a file-size limit, a tiny tmpfs, a read-only file and a folder in the
 * file's place. The last test checks the wording of the confirmation prompt and touches no file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "response/response_files.h"
#include "support/tiny_tmpfs.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each CR LF as it is on disk. A file that cannot be opened reads as an empty
// string, so it shows up as zero lines.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass cuts at the next CR LF and steps over both characters. A lone LF is no separator and
  // stays inside its line, where the text comparisons catch it.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // For "a\r\nb" the loop ends with start at 3 and size 4, so an unfinished last line fails here
  // instead of being dropped silently. Empty text passes with no lines.
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// A fresh folder per test, removed afterwards.
class ResponseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("vireo_response_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of this name; removing a path that
    // does not exist is no error.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Only the named files: no temporary is left beside them.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // A ramp from 0 to scale in 2000 equal steps, which makes expected lines easy to work out:
  // Samples(100.0)[1000] is 100 · 1000 / 2000 = 50.
  static std::vector<double> Samples(double scale) {
    std::vector<double> y(2001);
    for (int k = 0; k < 2001; ++k) y[k] = scale * k / 2000.0;
    return y;
  }

  fs::path folder_;
};

TEST_F(ResponseFiles, StepFileHasOneCrLfLinePerSample) {
  std::vector<double> y = Samples(1.0);
  // Nine decimals in, six significant digits out: the first line must read 0.123457.
  y[0] = 0.123456789;
  ASSERT_EQ(WriteStepResponseFile(folder_, 0.0025, y), std::nullopt);
  const std::vector<std::string> lines = Lines(ReadAll(folder_ / "STEP_RESPONSE.TXT"));
  ASSERT_EQ(lines.size(), 2001u);
  EXPECT_EQ(lines[0], "0\t0.123457\t0");
  // The time column is the index times the step, 1 · 0.0025 here and 2000 · 0.0025 = 5 on the last
  // line.
  EXPECT_EQ(lines[1], "0.0025\t0.0005\t1");
  EXPECT_EQ(lines[2000], "5\t1\t2000");
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"STEP_RESPONSE.TXT"});
}

TEST_F(ResponseFiles, FrequencyAndBodeFilesHaveTheirOwnColumns) {
  const std::vector<double> f = Samples(100.0);
  const std::vector<double> m = Samples(-60.0);
  const std::vector<double> phase = Samples(-180.0);
  ASSERT_EQ(WriteFreqResponseFile(folder_, f, m), std::nullopt);
  ASSERT_EQ(WriteBodeResponseFile(folder_, f, m, phase), std::nullopt);
  const auto freq = Lines(ReadAll(folder_ / "FREQ_RESPONSE.TXT"));
  const auto bode = Lines(ReadAll(folder_ / "BODE_RESPONSE.TXT"));
  ASSERT_EQ(freq.size(), 2001u);
  ASSERT_EQ(bode.size(), 2001u);
  EXPECT_EQ(freq[1000], "50\t-30\t1000");
  EXPECT_EQ(bode[1000], "50\t-30\t-90\t1000");
}

TEST_F(ResponseFiles, AnEarlierFileIsReplacedNotAppendedTo) {
  ASSERT_EQ(WriteStepResponseFile(folder_, 1.0, Samples(7.0)), std::nullopt);
  ASSERT_EQ(WriteStepResponseFile(folder_, 1.0, Samples(3.0)), std::nullopt);
  const auto lines = Lines(ReadAll(folder_ / "STEP_RESPONSE.TXT"));
  ASSERT_EQ(lines.size(), 2001u);
  // Appending would have given 4002 lines, and an old last line would show 7 instead of 3.
  EXPECT_EQ(lines[2000], "2000\t3\t2000");
}

TEST_F(ResponseFiles, AFolderThatCannotBeWrittenGivesTheOpenErrorAndNoFile) {
  const fs::path missing = folder_ / "no such folder";
  EXPECT_EQ(WriteStepResponseFile(missing, 1.0, Samples(1.0)),
            (UserError::Coded(6001, "Cannot Open File \"STEP_RESPONSE.TXT\"")));
  EXPECT_EQ(WriteFreqResponseFile(missing, Samples(1.0), Samples(1.0))->caption, "ERROR 7001");
  EXPECT_EQ(WriteBodeResponseFile(missing, Samples(1.0), Samples(1.0), Samples(1.0))->text,
            "Cannot Open File \"BODE_RESPONSE.TXT\"");
  EXPECT_TRUE(FolderContents().empty());
}

// A data file the user has linked elsewhere and made private is written where the link
// points and stays private; the link stays a link.
TEST_F(ResponseFiles, ALinkedPrivateFileIsWrittenThroughAndKeepsItsMode) {
  fs::create_directory(folder_ / "kept");
  std::ofstream(folder_ / "kept" / "step.txt") << "old";
  fs::permissions(folder_ / "kept" / "step.txt", fs::perms::owner_read | fs::perms::owner_write);
  // A relative target is resolved from the link's own folder, not from the working directory, so
  // this points at the file just made.
  fs::create_symlink("kept/step.txt", folder_ / "STEP_RESPONSE.TXT");
  ASSERT_EQ(WriteStepResponseFile(folder_, 1.0, Samples(1.0)), std::nullopt);
  // Renaming a finished temporary over the link itself would leave a regular file here and fail
  // this check.
  EXPECT_TRUE(fs::is_symlink(folder_ / "STEP_RESPONSE.TXT"));
  EXPECT_EQ(Lines(ReadAll(folder_ / "kept" / "step.txt")).size(), 2001u);
  EXPECT_EQ(fs::status(folder_ / "kept" / "step.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// A file-size limit makes the write fail part way, as a full disk would.
TEST_F(ResponseFiles, AFailedWriteLeavesTheOldFileIntactAndNoTemporary) {
  ASSERT_EQ(WriteFreqResponseFile(folder_, Samples(1.0), Samples(2.0)), std::nullopt);
  const std::string before = ReadAll(folder_ / "FREQ_RESPONSE.TXT");

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write call fail with an error that the writer can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered, so the saved one can be put back without privileges. A line
  // has at least 7 bytes, so 2001 lines need over 14,000.
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked only after limit and handler are restored, because both apply
  // to the whole process, the test's own output included.
  const auto error = WriteFreqResponseFile(folder_, Samples(5.0), Samples(6.0));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(error, (UserError::Coded(7002, "Error Writing to File FREQ_RESPONSE.TXT")));
  EXPECT_EQ(ReadAll(folder_ / "FREQ_RESPONSE.TXT"), before);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"FREQ_RESPONSE.TXT"});
}

// A full disk for real, a 16 KB tmpfs over the test's folder: the first, small file fits;
// the next runs out of room part way.
TEST_F(ResponseFiles, AFullDiskLeavesTheOldFileIntactAndNoTemporary) {
  const int status = test_support::RunOnTinyTmpfs(folder_, "16k", [this] {
    // Ten lines of 7 bytes fit easily, while the 2001 lines written next take more than 23,000
    // bytes, beyond the 16 KB available.
    const std::vector<double> few(10, 1.0);
    if (WriteStepResponseFile(folder_, 1.0, few)) return 1;
    const std::string before = ReadAll(folder_ / "STEP_RESPONSE.TXT");
    const auto error = WriteStepResponseFile(folder_, 1.0, Samples(3.0));
    if (error != UserError::Coded(6002, "Error Writing to File STEP_RESPONSE.TXT")) return 2;
    if (ReadAll(folder_ / "STEP_RESPONSE.TXT") != before) return 3;
    if (FolderContents() != std::vector<std::string>{"STEP_RESPONSE.TXT"}) return 4;
    return 0;
  });
  if (status == test_support::NoTmpfsHere) GTEST_SKIP() << "no tmpfs can be mounted here";
  // 1: the small file failed; 2: not the write error; 3: the old file changed; 4: a
  // temporary file was left; -1: the child died.
  EXPECT_EQ(status, 0);
}

// A read-only file, or a folder, of the file's name is left as it is and reported as a file
// that cannot be created, also to the superuser, whom permissions do not stop.
TEST_F(ResponseFiles, AReadOnlyFileOrAFolderOfTheSameNameIsLeftAlone) {
  ASSERT_EQ(WriteStepResponseFile(folder_, 1.0, Samples(1.0)), std::nullopt);
  const std::string before = ReadAll(folder_ / "STEP_RESPONSE.TXT");
  // Replacing a file by rename needs write permission on the folder only, so the old file's own
  // mode has to be looked at to refuse this.
  fs::permissions(folder_ / "STEP_RESPONSE.TXT", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(WriteStepResponseFile(folder_, 1.0, Samples(2.0)),
            (UserError::Coded(6001, "Cannot Open File \"STEP_RESPONSE.TXT\"")));
  EXPECT_EQ(ReadAll(folder_ / "STEP_RESPONSE.TXT"), before);

  fs::create_directory(folder_ / "BODE_RESPONSE.TXT");
  EXPECT_EQ(WriteBodeResponseFile(folder_, Samples(1.0), Samples(1.0), Samples(1.0)),
            (UserError::Coded(9001, "Cannot Open File \"BODE_RESPONSE.TXT\"")));
  EXPECT_TRUE(fs::is_directory(folder_ / "BODE_RESPONSE.TXT"));
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"BODE_RESPONSE.TXT", "STEP_RESPONSE.TXT"}));
}

// The prompt names the folder the file is written into, in full, and the menu item that
// turns the saving off as the menu bar shows it.
TEST(ResponseSaveConfirmation, NamesTheFileTheFolderAndTheMenuItem) {
  const UserError step = ResponseSaveConfirmation(ResponseKind::Step, "/home/ada/loci");
  EXPECT_EQ(step.text,
            "The Step Response data will be saved as tab-separated data in a file named "
            "STEP_RESPONSE.TXT. The data in the file can be copied and loaded into an Excel "
            "spreadsheet.\n\nThe file will be placed in the current working folder:\n"
            "/home/ada/loci\n\nYou may turn off this feature by de-selecting \nFile > Save "
            "Step, Frequency, and Bode Response Data\nor by clicking Cancel.");
  EXPECT_EQ(step.caption, "SAVING DATA TO FILE STEP_RESPONSE.TXT");
  const UserError freq = ResponseSaveConfirmation(ResponseKind::Frequency, "/tmp/a b");
  EXPECT_EQ(freq.caption, "SAVING DATA TO FILE FREQ_RESPONSE.TXT");
  // The first 70 characters end inside the word "named"; they show that the text says "Freq" where
  // the enumerator is Frequency.
  EXPECT_EQ(freq.text.substr(0, 70),
            "The Freq Response data will be saved as tab-separated data in a file n");
  EXPECT_NE(freq.text.find("current working folder:\n/tmp/a b\n\n"), std::string::npos);
  const UserError bode = ResponseSaveConfirmation(ResponseKind::Bode, "/srv");
  EXPECT_EQ(bode.caption, "SAVING DATA TO FILE BODE_RESPONSE.TXT");
  EXPECT_NE(bode.text.find("The Bode Response data will be saved as tab-separated data in a "
                           "file named BODE_RESPONSE.TXT."),
            std::string::npos);
}

}  // namespace
}  // namespace vireo
