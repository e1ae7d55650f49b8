// Files of folders someone else may write: a pipe, a device, a link or a folder in a
// file's place is refused at once and left as it is; a write replaces the file whole.
#include "engine/core/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SafeFile;

// Gives each test a new folder holding one file, target.txt. Its 14 bytes stand for somebody
// else's data, which refused reads and writes must leave alone.
class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in the string itself, so the pattern has to be modifiable
    // and afterwards holds the name of the folder created.
    std::string pattern = (fs::temp_directory_path() / "safe-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    target = folder / "target.txt";
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the test begins.
    std::ofstream(target) << "someone else's";
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // What stands in the folder besides the files the test made.
  std::size_t EntriesIn(const fs::path& where) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(where), fs::directory_iterator()));
  }

  fs::path folder;
  fs::path target;
};

// One thing that can stand where a file is expected: how to make it at a given path, and the words
// the error must use for it. `make` is a plain function pointer, so the lambdas capture nothing
// and receive the link target as an argument.
struct Hostile {
  const char* name;
  void (*make)(const fs::path& at, const fs::path& target);
  const char* kind;
};

// The dangling link points to target.txt.none, which nothing creates. A write that followed the
// link would bring that file into being.
const Hostile kHostiles[] = {
    {"named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a named pipe"},
    {"link to a file", [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); },
     "a symbolic link"},
    {"dangling link", [](const fs::path& at, const fs::path& target) { fs::create_symlink(target.string() + ".none", at); },
     "a symbolic link"},
    {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, "a folder"},
};

// Neither a read nor a write blocks on a pipe, follows a link or touches what it points at.
TEST_F(SafeFileTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  for (const Hostile& hostile : kHostiles) {
    SCOPED_TRACE(hostile.name);
    fs::path at = folder / hostile.name;
    hostile.make(at, target);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a read
    // that did so would hang the test.
    SafeFile::ReadResult read = SafeFile::Read(at, 1024);
    EXPECT_FALSE(read.bytes);
    // Something does stand at the path, so it is not missing. This matters most for the dangling
    // link, which looks absent to code that follows links.
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error.find(std::string(hostile.kind) + ", not a regular file"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(at.string()), std::string::npos) << read.error;

    std::string error;
    EXPECT_FALSE(SafeFile::Write(at, "{\"granted\": true}", 0600, error));
    EXPECT_NE(error.find(hostile.kind), std::string::npos) << error;
    // Checked after each kind, because writing through the file link would have changed exactly
    // this text.
    EXPECT_EQ(ReadAll(target), "someone else's");
  }
  // symlink_status looks at the entry itself and not at what a link leads to, so these checks show
  // that the pipe and the link were not replaced.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder / "named pipe")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link to a file")));
  // Four hostile entries and target.txt make five. A leftover temporary file, or a file created
  // through the dangling link, would make it six.
  EXPECT_EQ(EntriesIn(folder), 1u + std::size(kHostiles)) << "no temporary file is left behind";
}

TEST_F(SafeFileTest, ADeviceWithoutEndAndAFileAboveTheLimitAreRefused) {
  // This device delivers zeros without end, so it has to be turned away for what it is and not
  // after reading to its end.
  SafeFile::ReadResult device = SafeFile::Read("/dev/zero", 1024);
  EXPECT_FALSE(device.bytes);
  EXPECT_NE(device.error.find("a device"), std::string::npos) << device.error;

  SafeFile::ReadResult large = SafeFile::Read(target, 5);
  EXPECT_FALSE(large.bytes);
  EXPECT_TRUE(large.tooLarge);
  // The file is exactly 14 bytes long, so the limit is inclusive: 14 is accepted, while 5 above is
  // too large.
  EXPECT_EQ(SafeFile::Read(target, 14).bytes, "someone else's");

  // An absent file has its own flag and no error text, so a caller can treat it as the normal
  // first run.
  SafeFile::ReadResult missing = SafeFile::Read(folder / "absent", 5);
  EXPECT_TRUE(missing.missing);
  EXPECT_TRUE(missing.error.empty());
}

TEST_F(SafeFileTest, AWriteReplacesTheFileWholeWithItsModeAndLeavesNoTemporaryFile) {
  fs::path file = folder / "answers.json";
  std::string error;
  ASSERT_TRUE(SafeFile::Write(file, "first", 0600, error)) << error;
  ASSERT_TRUE(SafeFile::Write(file, "second, longer", 0600, error)) << error;
  EXPECT_EQ(ReadAll(file), "second, longer");
  struct stat status{};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask keeps only the permission bits, since st_mode also holds the file type.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // Just target.txt and answers.json, although the file was written twice.
  EXPECT_EQ(EntriesIn(folder), 2u);

  // Write does not create parent folders; that is left to CreateFolders.
  EXPECT_FALSE(SafeFile::Write(folder / "no such folder" / "file", "x", 0600, error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

TEST_F(SafeFileTest, FoldersAreCreatedWithTheModeAskedForAndAFileInTheWayIsNamed) {
  fs::path nested = folder / "a" / "b";
  std::string error;
  ASSERT_TRUE(SafeFile::CreateFolders(nested, 0700, error)) << error;
  // The mode has to hold for the intermediate folder as well as for the last one.
  for (const fs::path& made : {folder / "a", nested}) {
    struct stat status{};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
  }
  EXPECT_TRUE(SafeFile::CreateFolders(nested, 0700, error)) << "a folder that exists is fine";
  // target.txt is a regular file, so no folder can be made below it. The error must name the file
  // that stands in the way.
  EXPECT_FALSE(SafeFile::CreateFolders(target / "below", 0700, error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
}

}  // namespace
