// The bounded read and the whole-file replacement on a real disk, where the
// limits and the scratch file matter.
#include <gtest/gtest.h>

#include <filesystem>

#include "file_store.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using kiv::files::BoundedRead;
using kiv::files::DiskFiles;
using Bytes = std::vector<std::uint8_t>;

TEST(DiskFiles, BoundedReadStopsAtTheLimit) {
  test_support::TempDir dir;
  const std::string path = (dir.path() / "f").string();
  test_support::write_file(path, "abcd");
  DiskFiles disk;
  Bytes bytes;
  BoundedRead read = disk.read_bounded(path, 4, bytes);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(bytes, (Bytes{'a', 'b', 'c', 'd'}));
  read = disk.read_bounded(path, 3, bytes);
  EXPECT_TRUE(read.too_large);
  EXPECT_EQ(read.size, 4u);
  EXPECT_TRUE(bytes.empty());

  // A size of 0 is only what the system says: the read itself still stops.
  read = disk.read_bounded("/proc/self/maps", 16, bytes);
  EXPECT_TRUE(read.too_large);
  EXPECT_EQ(read.size, 17u);
  EXPECT_TRUE(bytes.empty());

  read = disk.read_bounded((dir.path() / "missing").string(), 4, bytes);
  EXPECT_TRUE(read.status.at_open);
  EXPECT_EQ(read.status.error, ENOENT);
}

TEST(DiskFiles, ReplaceLeavesOnlyTheNewFile) {
  test_support::TempDir dir;
  const fs::path target = dir.path() / "target";
  const fs::path link = dir.path() / "out";
  test_support::write_file(target, "kept");
  fs::create_symlink(target, link);
  DiskFiles disk;
  const Bytes bytes = {'n', 'e', 'w'};
  ASSERT_TRUE(disk.replace(link.string(), bytes).ok());
  // The link is replaced by the file; what it pointed to is left alone.
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(test_support::read_file(link), "new");
  EXPECT_EQ(test_support::read_file(target), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);

  // A scratch file that cannot be created is reported as not opened.
  const kiv::files::IoStatus status = disk.replace((dir.path() / "no/such").string(), bytes);
  EXPECT_TRUE(status.at_open);
  EXPECT_EQ(status.error, ENOENT);
}

}  // namespace
