// Whole files written over every kind of thing a path can name, checked on the files
// themselves: where the bytes landed, with what permissions, what is left beside them.

#include "files/write_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/system_call_faults.h"
#include "support/pipe_reader.h"
#include "support/temporary_folder.h"
#include "support/tiny_tmpfs.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

// Bytes that differ from line to line, so a misplaced or missing piece shows.
std::string Content(std::size_t size, char seed) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) text += seed + std::to_string(i) + '\n';
  text.resize(size);
  return text;
}

// What the writer is given: longer than a pipe's buffer, shorter than the old files.
const std::string NewContent = Content(100'000, 'n');
const std::string OldContent = Content(150'000, 'o');

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeFile(const fs::path& path, const std::string& text, fs::perms mode) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

struct stat Status(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

// Everything in a folder, as far as writing could change it: each name (relative, sorted),
// its kind and permissions, a link's target and a digest of a regular file's content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path path = entry.path();
    struct stat status {};
    ::lstat(path.c_str(), &status);
    std::string description = std::to_string(status.st_mode);
    description += ' ';
    if (S_ISLNK(status.st_mode)) description += fs::read_symlink(path).string();
    if (S_ISREG(status.st_mode))
      description += std::to_string(std::hash<std::string>{}(ReadAll(path)));
    entries[path.lexically_relative(folder).string()] = description;
  }
  return entries;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& [name, description] : Snapshot(folder)) names.push_back(name);
  return names;
}

bool Root() {
  return ::geteuid() == 0;
}

// Runs `work` in a child process and gives its exit status, or -1 when it died by a signal.
int RunInChild(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The account that owns nothing, which the superuser becomes to be bound by permissions.
constexpr uid_t Nobody = 65534;

// A fresh folder per test, and a umask of 027, which no file mode below equals, so that
// a mode taken from the umask instead of the old file shows.
class WriteFile : public ::testing::Test {
 protected:
  void SetUp() override { savedMask_ = ::umask(027); }
  void TearDown() override { ::umask(savedMask_); }

  test_support::TemporaryFolder temporary_{"vireo_files"};
  const fs::path& folder_ = temporary_.path();
  mode_t savedMask_ = 0;
};

// Where the new content lands and what the names around it are afterwards.
struct LandingCase {
  std::string name;
  std::function<void(const fs::path& folder)> arrange;
  std::string written;                // the path handed to the writer
  std::vector<std::string> holders;   // every name that reads back the new content
  std::vector<std::string> links;     // names that are still symbolic links
  fs::perms mode;                     // the permissions of the file that holds it
  std::vector<std::string> contents;  // every name in the folder: no temporary is left
};

void PrintTo(const LandingCase& c, std::ostream* out) {
  *out << c.name;
}

class Landing : public WriteFile, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, ContentLandsWhereThePathPointsAndTheFileKeepsItsMode) {
  const LandingCase& c = GetParam();
  c.arrange(folder_);
  ASSERT_EQ(WriteWholeFile(folder_ / c.written, NewContent), std::nullopt);
  for (const std::string& holder : c.holders) {
    EXPECT_TRUE(ReadAll(folder_ / holder) == NewContent) << holder << " lacks the new content";
  }
  for (const std::string& link : c.links) EXPECT_TRUE(fs::is_symlink(folder_ / link)) << link;
  EXPECT_EQ(fs::status(folder_ / c.holders.front()).permissions(), c.mode);
  EXPECT_EQ(Names(folder_), c.contents);
}

using fs::perms;
const perms Private = perms::owner_read | perms::owner_write;
const perms Shared =
    Private | perms::group_read | perms::group_write | perms::others_read | perms::others_write;
const perms UmaskMode = Private | perms::group_read;  // 0666 less 027

INSTANTIATE_TEST_SUITE_P(
    WriteFile, Landing,
    ::testing::Values(
        LandingCase{"NewFileTakesTheUmasksMode",
                    [](const fs::path&) {},
                    "data.txt",
                    {"data.txt"},
                    {},
                    UmaskMode,
                    {"data.txt"}},
        LandingCase{"PrivateFileStaysPrivate",
                    [](const fs::path& f) { MakeFile(f / "data.txt", OldContent, Private); },
                    "data.txt",
                    {"data.txt"},
                    {},
                    Private,
                    {"data.txt"}},
        LandingCase{"SharedFileStaysShared",
                    [](const fs::path& f) { MakeFile(f / "data.txt", OldContent, Shared); },
                    "data.txt",
                    {"data.txt"},
                    {},
                    Shared,
                    {"data.txt"}},
        LandingCase{"LinkIsWrittenThroughAndStaysALink",
                    [](const fs::path& f) {
                      MakeFile(f / "real.txt", OldContent, Private);
                      fs::create_symlink("real.txt", f / "link.txt");
                    },
                    "link.txt",
                    {"real.txt", "link.txt"},
                    {"link.txt"},
                    Private,
                    {"link.txt", "real.txt"}},
        LandingCase{"DanglingLinkGetsItsTargetMade",
                    [](const fs::path& f) {
                      fs::create_directory(f / "sub");
                      fs::create_symlink("sub/new.txt", f / "link.txt");
                    },
                    "link.txt",
                    {"sub/new.txt"},
                    {"link.txt"},
                    UmaskMode,
                    {"link.txt", "sub", "sub/new.txt"}},
        // The inner link is read from its own folder, and the temporary file goes beside
        // the real file.
        LandingCase{"ChainOfRelativeLinksIsFollowedToTheEnd",
                    [](const fs::path& f) {
                      fs::create_directory(f / "sub");
                      MakeFile(f / "sub/real.txt", OldContent, Private);
                      fs::create_symlink("real.txt", f / "sub/inner");
                      fs::create_symlink("sub/inner", f / "outer");
                    },
                    "outer",
                    {"sub/real.txt"},
                    {"outer", "sub/inner"},
                    Private,
                    {"outer", "sub", "sub/inner", "sub/real.txt"}},
        LandingCase{"HardLinkedFileStaysOneFileWithBothNames",
                    [](const fs::path& f) {
                      MakeFile(f / "a.txt", OldContent, Shared);
                      fs::create_hard_link(f / "a.txt", f / "b.txt");
                    },
                    "b.txt",
                    {"a.txt", "b.txt"},
                    {},
                    Shared,
                    {"a.txt", "b.txt"}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

// A name as long as the system allows (255 bytes) is written like any other, new or
// existing: the temporary file beside it needs no longer name.
TEST_F(WriteFile, NamesUpToTheLongestAllowedAreWritten) {
  for (const std::size_t length : {243u, 244u, 255u}) {
    for (const bool existing : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (existing ? " bytes, existing" : " bytes, new"));
      const std::string name(length, 'x');
      if (existing) MakeFile(folder_ / name, OldContent, Private);
      ASSERT_EQ(WriteWholeFile(folder_ / name, NewContent), std::nullopt);
      EXPECT_TRUE(ReadAll(folder_ / name) == NewContent);
      EXPECT_EQ(fs::status(folder_ / name).permissions(), existing ? Private : UmaskMode);
      EXPECT_EQ(Names(folder_), std::vector<std::string>{name});
      fs::remove(folder_ / name);
    }
  }
}

// The mode of the written file under each umask: a new file gets 0666 less the umask, as
// any file the process creates would; an existing one keeps its own mode bit for bit (the
// set-user-ID, set-group-ID and sticky bits too), whatever the umask.
struct UmaskCase {
  std::string name;
  mode_t umask;
  std::optional<mode_t> existing;  // the old file's mode; none for a new file
  bool throughLink;                // written through a symbolic link to data.txt
  mode_t expected;                 // worked by hand from 0666 & ~umask, or the old mode
};

void PrintTo(const UmaskCase& c, std::ostream* out) {
  *out << c.name;
}

class ModeUnderUmask : public WriteFile, public ::testing::WithParamInterface<UmaskCase> {};

TEST_P(ModeUnderUmask, NewFilesTakeTheUmaskAndOldFilesKeepTheirMode) {
  const UmaskCase& c = GetParam();
  ::umask(c.umask);  // the fixture restores the process's own
  const fs::path data = folder_ / "data.txt";
  if (c.existing) {
    std::ofstream(data, std::ios::binary) << OldContent;
    ASSERT_EQ(::chmod(data.c_str(), *c.existing), 0);
    ASSERT_EQ(Status(data).st_mode & 07777, *c.existing);
  }
  if (c.throughLink) fs::create_symlink("data.txt", folder_ / "link.txt");
  ASSERT_EQ(WriteWholeFile(folder_ / (c.throughLink ? "link.txt" : "data.txt"), NewContent),
            std::nullopt);
  EXPECT_TRUE(ReadAll(data) == NewContent);
  EXPECT_EQ(Status(data).st_mode & 07777, c.expected)
      << std::oct << "got 0" << (Status(data).st_mode & 07777) << ", expected 0" << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    WriteFile, ModeUnderUmask,
    ::testing::Values(UmaskCase{"NewUnderNoUmask", 0, std::nullopt, false, 0666},
                      UmaskCase{"NewUnder002", 002, std::nullopt, false, 0664},
                      UmaskCase{"NewUnder022", 022, std::nullopt, false, 0644},
                      UmaskCase{"NewUnder007", 007, std::nullopt, false, 0660},
                      UmaskCase{"NewUnder027", 027, std::nullopt, false, 0640},
                      UmaskCase{"NewUnder077", 077, std::nullopt, false, 0600},
                      // The umask applies to the bits of 0666 only: 0111 takes nothing away.
                      UmaskCase{"NewUnder111", 0111, std::nullopt, false, 0666},
                      UmaskCase{"NewThroughADanglingLinkUnder077", 077, std::nullopt, true, 0600},
                      UmaskCase{"NewThroughADanglingLinkUnder002", 002, std::nullopt, true, 0664},
                      UmaskCase{"OldKeepsOthersReadUnder077", 077, 0604, false, 0604},
                      UmaskCase{"OldKeepsGroupWriteUnder022", 022, 0660, false, 0660},
                      UmaskCase{"OldPrivateStaysPrivateUnderNoUmask", 0, 0600, false, 0600},
                      UmaskCase{"OldExecutableUnder027", 027, 0755, false, 0755},
                      UmaskCase{"OldWriteOnlyUnder002", 002, 0200, false, 0200},
                      UmaskCase{"OldSetUserIdUnder022", 022, 04754, false, 04754},
                      UmaskCase{"OldSetGroupIdThroughALinkUnder077", 077, 02770, true, 02770},
                      UmaskCase{"OldStickyUnder007", 007, 01666, false, 01666}),
    [](const ::testing::TestParamInfo<UmaskCase>& info) { return info.param.name; });

// As the superuser, who may give a file away, the new file has the old one's owner and
// group too.
TEST_F(WriteFile, FileKeepsItsOwnerAndGroup) {
  if (!Root()) GTEST_SKIP() << "only the superuser can make a file of another owner";
  const fs::path path = folder_ / "data.txt";
  MakeFile(path, OldContent, Private);
  ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  ASSERT_EQ(WriteWholeFile(path, NewContent), std::nullopt);
  const struct stat status = Status(path);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_TRUE(ReadAll(path) == NewContent);
}

// A file the user may write in a folder the user may not write cannot be replaced through a
// temporary file beside it; it is written where it is, and keeps its owner and mode. The
// superuser, whom permissions do not bind, tries it as nobody.
TEST_F(WriteFile, WritableFileInAFolderTheUserMayNotWriteIsWritten) {
  const fs::path path = folder_ / "data.txt";
  MakeFile(path, OldContent, Private | perms::group_read | perms::others_read);
  if (Root()) ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
  fs::permissions(folder_, perms::owner_read | perms::owner_exec | perms::group_read |
                               perms::group_exec | perms::others_read | perms::others_exec);
  const struct stat before = Status(path);
  const int status = RunInChild([&] {
    if (Root() && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) return 1;
    return WriteWholeFile(path, NewContent) == std::nullopt ? 0 : 2;
  });
  fs::permissions(folder_, perms::owner_all);
  // 1: could not become nobody; 2: the write failed.
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(ReadAll(path) == NewContent);
  const struct stat after = Status(path);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"data.txt"});
}

// One attribute of a file, nothing when it has none of that name.
std::optional<std::string> Attribute(const fs::path& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// An access list as the system stores it: a version, then tag, permissions and id of each
// entry, little-endian, in the order of the tags.
std::string AccessList(const std::vector<std::array<std::uint32_t, 3>>& entries) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(2, 4);
  for (const auto& [tag, permissions, id] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  return bytes;
}

constexpr std::uint32_t UserObject = 1, NamedUser = 2, GroupObject = 4, Mask = 0x10, Other = 0x20;
constexpr std::uint32_t NoId = 0xffffffff;

// Sets an attribute, or skips the test where the file system keeps no such attributes.
void SetAttribute(const fs::path& path, const char* name, const std::string& value) {
  if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0) return;
  if (errno == ENOTSUP || errno == EOPNOTSUPP) {
    GTEST_SKIP() << path.parent_path() << " keeps no " << name;
  }
  FAIL() << "cannot set " << name << " on " << path;
}

// A file readable by its group, with an entry that lets nobody write it, and a user
// attribute: the system shows the entries' mask as the group bits (0660). All of it stays.
TEST_F(WriteFile, AccessListAndUserAttributesAreKept) {
  const fs::path path = folder_ / "data.txt";
  MakeFile(path, OldContent, Private | perms::group_read);
  const std::string list = AccessList({{UserObject, 6, NoId},
                                       {NamedUser, 6, Nobody},
                                       {GroupObject, 4, NoId},
                                       {Mask, 6, NoId},
                                       {Other, 0, NoId}});
  SetAttribute(path, "system.posix_acl_access", list);
  if (IsSkipped()) return;
  SetAttribute(path, "user.origin", "measured on the rig");
  if (IsSkipped()) return;
  ASSERT_EQ(Status(path).st_mode & 07777, 0660u);
  ASSERT_EQ(WriteWholeFile(path, NewContent), std::nullopt);
  EXPECT_TRUE(ReadAll(path) == NewContent);
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), list);
  EXPECT_EQ(Attribute(path, "user.origin"), "measured on the rig");
  EXPECT_EQ(Status(path).st_mode & 07777, 0660u);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"data.txt"});
}

// A folder's default access list, given after the file was made, does not reach the file
// by its rewrite: it stays without an access list, with its mode.
TEST_F(WriteFile, FileWithoutAnAccessListGetsNoneFromItsFolder) {
  const fs::path path = folder_ / "data.txt";
  MakeFile(path, OldContent, Private | perms::group_read);
  SetAttribute(folder_, "system.posix_acl_default",
               AccessList({{UserObject, 7, NoId},
                           {NamedUser, 7, Nobody},
                           {GroupObject, 5, NoId},
                           {Mask, 7, NoId},
                           {Other, 5, NoId}}));
  if (IsSkipped()) return;
  ASSERT_EQ(WriteWholeFile(path, NewContent), std::nullopt);
  EXPECT_TRUE(ReadAll(path) == NewContent);
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(Status(path).st_mode & 07777, 0640u);
}

// A named pipe is written into, a reader at its other end gets everything (more than the
// pipe holds at once), and the pipe stays a pipe.
TEST_F(WriteFile, NamedPipeIsWrittenIntoAndStaysAPipe) {
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  test_support::PipeReader reader(pipe);
  const auto failure = WriteWholeFile(pipe, NewContent);
  const std::string received = reader.Received();
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_TRUE(received == NewContent) << received.size() << " bytes came down the pipe";
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"pipe"});
}

// A device node made here, 1,3 or 1,7 (the system's null and full devices, under a name
// of the test's own); skips where device nodes cannot be made or opened.
void MakeDevice(const fs::path& path, unsigned minor) {
  if (!Root()) GTEST_SKIP() << "only the superuser can make device nodes";
  ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)), 0);
  const int descriptor = ::open(path.c_str(), O_WRONLY);
  if (descriptor < 0) GTEST_SKIP() << "device nodes cannot be opened in " << path.parent_path();
  ::close(descriptor);
}

TEST_F(WriteFile, DeviceIsWrittenIntoAndStaysADevice) {
  const fs::path device = folder_ / "sink";
  MakeDevice(device, 3);
  if (IsSkipped()) return;
  fs::create_symlink("sink", folder_ / "link");
  EXPECT_EQ(WriteWholeFile(device, NewContent), std::nullopt);
  EXPECT_EQ(WriteWholeFile(folder_ / "link", NewContent), std::nullopt);
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_EQ(Status(device).st_rdev, ::makedev(1, 3));
  EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"link", "sink"}));
}

// What a failed or refused write reports, and that it leaves everything as it was.
struct RefusalCase {
  std::string name;
  std::function<void(const fs::path& folder)> arrange;
  std::string written;
  WriteFailure failure;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class Refusal : public WriteFile, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ReportsTheStepAndLeavesEverythingAlone) {
  const RefusalCase& c = GetParam();
  c.arrange(folder_);
  if (IsSkipped()) return;
  const auto before = Snapshot(folder_);
  EXPECT_EQ(WriteWholeFile(folder_ / c.written, NewContent), c.failure);
  EXPECT_EQ(Snapshot(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(
    WriteFile, Refusal,
    ::testing::Values(
        // Also to the superuser, whom permissions do not stop.
        RefusalCase{"ReadOnlyFile",
                    [](const fs::path& f) {
                      MakeFile(f / "data.txt", OldContent, perms::owner_read | perms::group_read);
                    },
                    "data.txt",
                    {WriteStep::Open, "Permission denied"}},
        RefusalCase{"ReadOnlyFileBehindALink",
                    [](const fs::path& f) {
                      MakeFile(f / "data.txt", OldContent, perms::owner_read);
                      fs::create_symlink("data.txt", f / "link.txt");
                    },
                    "link.txt",
                    {WriteStep::Open, "Permission denied"}},
        RefusalCase{"Folder",
                    [](const fs::path& f) { fs::create_directory(f / "data.txt"); },
                    "data.txt",
                    {WriteStep::Open, "Is a directory"}},
        RefusalCase{"MissingFolder",
                    [](const fs::path&) {},
                    "missing/data.txt",
                    {WriteStep::Open, "No such file or directory"}},
        RefusalCase{"DanglingLinkIntoAMissingFolder",
                    [](const fs::path& f) { fs::create_symlink("missing/data.txt", f / "link"); },
                    "link",
                    {WriteStep::Open, "No such file or directory"}},
        RefusalCase{"FullDevice",
                    [](const fs::path& f) { MakeDevice(f / "full", 7); },
                    "full",
                    {WriteStep::Write, "No space left on device"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A full disk for real, a 64 KB tmpfs: neither a file with one name (replaced through a
// temporary file) nor one with two (rewritten in place) nor a new one is left part-written,
// and no temporary file stays.
TEST_F(WriteFile, FullDiskLeavesEveryFileAsItWas) {
  const int status = test_support::RunOnTinyTmpfs(folder_, "64k", [this] {
    const std::string small = Content(1000, 's');
    MakeFile(folder_ / "one.txt", small, Private);
    MakeFile(folder_ / "two.txt", small, Private);
    fs::create_hard_link(folder_ / "two.txt", folder_ / "second name.txt");
    const auto before = Snapshot(folder_);
    for (const char* name : {"one.txt", "two.txt", "new.txt"}) {
      const auto failure = WriteWholeFile(folder_ / name, NewContent);
      if (failure != WriteFailure{WriteStep::Write, "No space left on device"}) return 1;
      if (Snapshot(folder_) != before) return 2;
    }
    return 0;
  });
  if (status == test_support::NoTmpfsHere) GTEST_SKIP() << "no tmpfs can be mounted here";
  // 1: not the write error; 2: a file changed or a temporary was left; -1: the child died.
  EXPECT_EQ(status, 0);
}

// A file with two names, shorter than the new content, whose rewrite fails after the room
// for it was taken (the system fails every write of the whole new content): it is left as
// it was, not its old bytes followed by zeros.
TEST_F(WriteFile, FailedRewriteInPlaceLeavesTheFileAsItWas) {
  const std::string small = Content(1000, 's');
  MakeFile(folder_ / "a.txt", small, Private);
  fs::create_hard_link(folder_ / "a.txt", folder_ / "b.txt");
  const auto before = Snapshot(folder_);
  const int status = RunInChild([this] {
    if (!test_support::InjectFaults(
            {{SYS_pwrite64, 2, 0xffffffff, static_cast<std::uint32_t>(NewContent.size()), EIO}})) {
      return test_support::NoFaultsHere;
    }
    const auto failure = WriteWholeFile(folder_ / "b.txt", NewContent);
    return failure == WriteFailure{WriteStep::Write, "Input/output error"} ? 0 : 1;
  });
  if (status == test_support::NoFaultsHere) GTEST_SKIP() << "faults cannot be injected here";
  EXPECT_EQ(status, 0) << "not the write error";
  EXPECT_EQ(Snapshot(folder_), before);
}
// Whether /proc/locks shows `process` waiting for a lock.
bool WaitsForALock(pid_t process) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, arrow, kind, advisory, access;
    pid_t holder = 0;
    if (fields >> number >> arrow >> kind >> advisory >> access >> holder && arrow == "->" &&
        holder == process) {
      return true;
    }
  }
  return false;
}

// A writer of a file with several names waits while another holds the file, and writes once
// it is let go: two writers take turns instead of mixing their pictures. (The test waits for
// the writer to be either blocked or finished, whichever comes; no clock decides.)
TEST_F(WriteFile, RewriteInPlaceWaitsForAnotherWriter) {
  MakeFile(folder_ / "a.txt", OldContent, Private);
  fs::create_hard_link(folder_ / "a.txt", folder_ / "b.txt");
  const int held = ::open((folder_ / "a.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(held);  // the lock belongs to the test's own opening of the file
    ::_exit(WriteWholeFile(folder_ / "b.txt", NewContent) ? 1 : 0);
  }
  ASSERT_GT(writer, 0);
  int status = 0;
  bool finished = false;
  while (!WaitsForALock(writer)) {
    if (::waitpid(writer, &status, WNOHANG) == writer) {
      finished = true;
      break;
    }
    ::sched_yield();
  }
  EXPECT_FALSE(finished) << "the writer did not wait for the lock";
  EXPECT_TRUE(ReadAll(folder_ / "a.txt") == OldContent);
  ::close(held);
  if (!finished) ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(ReadAll(folder_ / "a.txt") == NewContent);
}

// Where the system refuses to give the new file the old one's attributes, the file is
// written in place instead, and keeps them.
TEST_F(WriteFile, AttributesThatCannotBeGivenToANewFileMakeItWrittenInPlace) {
  const fs::path path = folder_ / "data.txt";
  MakeFile(path, OldContent, Private);
  SetAttribute(path, "user.origin", "measured on the rig");
  if (IsSkipped()) return;
  const ino_t inode = Status(path).st_ino;
  const int status = RunInChild([&] {
    if (!test_support::InjectFaults({{SYS_fsetxattr, 0, 0, 0, EPERM}})) {
      return test_support::NoFaultsHere;
    }
    return WriteWholeFile(path, NewContent) == std::nullopt ? 0 : 1;
  });
  if (status == test_support::NoFaultsHere) GTEST_SKIP() << "faults cannot be injected here";
  ASSERT_EQ(status, 0) << "the write failed";
  EXPECT_TRUE(ReadAll(path) == NewContent);
  EXPECT_EQ(Status(path).st_ino, inode);
  EXPECT_EQ(Attribute(path, "user.origin"), "measured on the rig");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"data.txt"});
}

// A write ended by a signal halfway leaves no temporary file, also where the file system
// makes no nameless files (the system refuses them here) and the temporary file has a name.
// The signal comes from inside the write, deterministically: the file grows past a size
// limit, and the signal that reports it is turned into the ending one.
class EndedBySignal : public WriteFile, public ::testing::WithParamInterface<int> {};

int endingSignal = 0;

extern "C" void RaiseEndingSignal(int) {
  ::raise(endingSignal);
}

TEST_P(EndedBySignal, LeavesNoTemporaryFile) {
  endingSignal = GetParam();
  MakeFile(folder_ / "data.txt", OldContent, Private);
  const auto before = Snapshot(folder_);
  const pid_t child = ::fork();
  if (child == 0) {
    const auto tmpfile = static_cast<std::uint32_t>(O_TMPFILE & ~O_DIRECTORY);
    if (!test_support::InjectFaults({{SYS_openat, 2, tmpfile, tmpfile, EOPNOTSUPP}})) {
      ::_exit(test_support::NoFaultsHere);
    }
    const rlimit limit{50'000, 50'000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
    ::signal(SIGXFSZ, RaiseEndingSignal);
    WriteWholeFile(folder_ / "data.txt", NewContent);
    ::_exit(2);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == test_support::NoFaultsHere) {
    GTEST_SKIP() << "faults cannot be injected here";
  }
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not ended by the signal";
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_EQ(Snapshot(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(WriteFile, EndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Standard output, whatever it is, takes the content at its own position: what the program
// writes before and after goes around it, in a pipe as in a file the shell redirected it
// to, under any name that leads to it.
class StandardOutput : public WriteFile {
 protected:
  // Runs the writer in a child whose standard output is `output`, between two lines the
  // child prints itself; the child's exit status is 0 when the writer succeeded.
  static pid_t WriteInChild(int output, const fs::path& path) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::dup2(output, STDOUT_FILENO);
    const bool printed = ::write(STDOUT_FILENO, "before\n", 7) == 7;
    const auto failure = WriteWholeFile(path, NewContent);
    ::_exit(printed && !failure && ::write(STDOUT_FILENO, "after\n", 6) == 6 ? 0 : 1);
  }
  static int ExitStatus(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(StandardOutput, RedirectedIntoAFileGetsTheContentInPlace) {
  const fs::path file = folder_ / "out.txt";
  for (const fs::path& name : {fs::path("/dev/stdout"), fs::path("/proc/self/fd/1"), file}) {
    SCOPED_TRACE(name);
    const int output = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(output, 0);
    const pid_t child = WriteInChild(output, name);
    ::close(output);
    EXPECT_EQ(ExitStatus(child), 0);
    EXPECT_TRUE(ReadAll(file) == "before\n" + NewContent + "after\n");
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"out.txt"});
  }
}

TEST_F(StandardOutput, PipeGetsTheContent) {
  for (const char* name : {"/dev/stdout", "/proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The child first: a process that forks while another thread runs may inherit a lock.
    const pid_t child = WriteInChild(ends[1], name);
    ::close(ends[1]);
    test_support::PipeReader reader(ends[0]);
    const std::string received = reader.Received();
    EXPECT_EQ(ExitStatus(child), 0);
    EXPECT_TRUE(received == "before\n" + NewContent + "after\n");
  }
}

}  // namespace
}  // namespace vireo
