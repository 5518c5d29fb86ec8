/*
 * Checks replace_file_atomically and write_new_file, each test in its own temporary directory that
 * is removed afterwards. A replacement puts a new file in place with the old mode bits and leaves
 * no extra entries, even when it throws. write_new_file applies the given mode and throws rather
 * than write over an existing file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/update_files.hpp"

namespace tevra {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class UpdateFiles : public ::testing::Test {
 protected:
  UpdateFiles() {
    std::string pattern = (fs::temp_directory_path() / "tevra-files-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the pattern buffer and creates the directory.
    directory = mkdtemp(pattern.data());
  }
  ~UpdateFiles() override { fs::remove_all(directory); }

  // Sorted names of every entry, so any leftover temporary file changes the listing.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path directory;
};

TEST_F(UpdateFiles, ReplacesAnExecutableInPlaceAndKeepsItExecutable) {
  const auto executable = directory / "tevra";
  std::ofstream(executable) << "old build";
  fs::permissions(executable, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  struct stat before {};
  ASSERT_EQ(stat(executable.c_str(), &before), 0);

  replace_file_atomically(executable, "new build");

  EXPECT_EQ(read(executable), "new build");
  struct stat after {};
  ASSERT_EQ(stat(executable.c_str(), &after), 0);
  // Masking with 07777 keeps only the permission and special bits; 0755 is the mode set above.
  EXPECT_EQ(after.st_mode & 07777, 0755u);
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file was renamed into place";
  EXPECT_EQ(entries(), std::vector<std::string>{"tevra"});
}

TEST_F(UpdateFiles, AFailedReplacementLeavesNothingBehind) {
  // A directory where the file should be: everything works until the rename.
  const auto target = directory / "tevra";
  fs::create_directory(target);
  EXPECT_THROW(replace_file_atomically(target, "new build"), std::system_error);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(entries(), std::vector<std::string>{"tevra"});

  // A target that does not exist also throws and leaves nothing behind.
  EXPECT_THROW(replace_file_atomically(directory / "missing", "new build"), std::system_error);
  EXPECT_EQ(entries(), std::vector<std::string>{"tevra"});
}

TEST_F(UpdateFiles, WritesANewFileWithItsPermissionsButNeverOverAnother) {
  const auto path = directory / "tevra-update.deb";
  write_new_file(path, "package", 0644);
  EXPECT_EQ(read(path), "package");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // A second write to the same path throws, and the first content stays.
  EXPECT_THROW(write_new_file(path, "other", 0644), std::system_error);
  EXPECT_EQ(read(path), "package");
}

}  // namespace
}  // namespace tevra
