// SPDX-License-Identifier: MIT
#include "ui/platform/file_range_table_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/ranges/range_table_file.h"
#include "tests/support/golden_files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_outputs.h"
#include "ui/platform/atomic_file_output.h"

namespace zandrel {

// GoogleTest finds this overload by argument-dependent lookup, so it belongs in the namespace of
// SavedRange and not in the unnamed one below. Failed comparisons of range lists then show fields.
// Labels are printed without escaping.
void PrintTo(const SavedRange& range, std::ostream* out) {
  *out << '{' << range.from << ", " << range.to << ", \"" << range.label << "\"}";
}

namespace {

namespace fs = std::filesystem;

// The second label holds quotes, a tab and a trailing space, to show that each survives saving and
// loading. The ranges join at 127 and 128 and reach 255, where a table has to end to load.
const SavedRangeTable kTwoRanges = {{0, 127, "open"}, {128, 255, "star \"5\"\t "}};
const SavedRangeTable kOneRange = {{0, 255, "all"}};

// Each test gets its own temporary folder and a store on it. Tests act through the store, then
// check the disk directly, or plant files directly and check what the store makes of them.
class FileRangeTableStoreTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temporary.isValid()); }

  // Sorted so that expectations don't depend on the order in which List returns names. A failed
  // listing is reported, but the test goes on.
  std::vector<std::string> Names() {
    StoredNames listed = store.List();
    EXPECT_TRUE(listed.status.Ok()) << listed.status.reason;
    std::sort(listed.names.begin(), listed.names.end());
    return listed.names;
  }

  // Bypasses the store, so a test can create names and contents that saving would not produce. The
  // unnamed stream closes at the end of its statement, so the bytes are on disk on return.
  void Plant(const std::string& fileName, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder + "/" + fileName, std::ios::binary) << bytes;
  }

  QTemporaryDir temporary;
  // Members are initialised in declaration order: this path needs the temporary folder above, and
  // the store needs both this path and the output. The folder itself is not created here.
  std::string folder = temporary.filePath(QStringLiteral("data/range-tables")).toStdString();
  AtomicFileOutput files;
  FileRangeTableStore store{files, folder};
};

TEST_F(FileRangeTableStoreTest, KeepsEachTableInItsOwnTextFile) {
  EXPECT_TRUE(Names().empty()) << "no folder yet: nothing saved";
  ASSERT_TRUE(store.SaveNew("gobo 50%", kTwoRanges).Ok());
  ASSERT_TRUE(store.SaveNew(".colour: 1?", kOneRange).Ok());
  // The percent sign is the escape character in file names, so it is escaped too: "50%" becomes
  // "50%25". Inside the file, quotes and the tab in a label take backslashes, while bare tabs
  // separate the fields.
  EXPECT_EQ(ReadFileBytes(folder + "/gobo 50%25.txt"),
            "Zandrel range table 1\n0\t127\t\"open\"\n128\t255\t\"star \\\"5\\\"\\t \"\n");
  // A leading dot becomes %2E, the colon %3A and the question mark %3F; the space stays.
  EXPECT_TRUE(fs::exists(folder + "/%2Ecolour%3A 1%3F.txt"));
  EXPECT_EQ(Names(), (std::vector<std::string>{".colour: 1?", "gobo 50%"}));
  EXPECT_EQ(store.Load("gobo 50%").ranges, kTwoRanges);

  const StoreStatus taken = store.SaveNew("gobo 50%", kOneRange);
  EXPECT_EQ(taken.failure, StoreFailure::AlreadyExists);
  EXPECT_EQ(store.Load("gobo 50%").ranges, kTwoRanges);

  ASSERT_TRUE(store.Overwrite("gobo 50%", kOneRange).Ok());
  EXPECT_EQ(store.Load("gobo 50%").ranges, kOneRange);

  ASSERT_TRUE(store.Delete("gobo 50%").Ok());
  EXPECT_EQ(Names(), std::vector<std::string>{".colour: 1?"});
  EXPECT_EQ(store.Delete("gobo 50%").failure, StoreFailure::NotFound);
  const StoredTable gone = store.Load("gobo 50%");
  EXPECT_EQ(gone.status.failure, StoreFailure::NotFound);
  EXPECT_EQ(gone.status.where, folder + "/gobo 50%25.txt");
}

TEST_F(FileRangeTableStoreTest, ListsOnlyFilesItWouldHaveWritten) {
  ASSERT_TRUE(store.SaveNew("gobo", kOneRange).Ok());
  Plant("README.md", "about these files");
  Plant(".zandrel-1-0.tmp", "half written");
  // %41 stands for "A", which needs no escape. Listing this file would show a name that saving
  // stores under a different file name.
  Plant("gobo%41.txt", "another spelling");
  Plant("caf\xE9.txt", "not UTF-8");
  fs::create_directories(folder + "/folder.txt");
  EXPECT_EQ(Names(), std::vector<std::string>{"gobo"});
  EXPECT_TRUE(fs::exists(folder + "/README.md")) << "left alone";
  fs::remove(folder + "/caf\xE9.txt");  // a name the temporary folder's clean-up cannot spell
}

// Whatever a caller passes as a name, the file stays inside the folder.
TEST_F(FileRangeTableStoreTest, ANameThatLooksLikeAPathWritesInsideTheFolder) {
  ASSERT_TRUE(store.Overwrite("../../escaped", kOneRange).Ok());
  EXPECT_TRUE(fs::exists(folder + "/%2E.%2F..%2Fescaped.txt"));
  // The folder lies two levels below the temporary one, so an unescaped "../../escaped" would land
  // exactly here. With both slashes escaped, the remaining dots are only part of a file name.
  EXPECT_FALSE(fs::exists(temporary.filePath(QStringLiteral("escaped.txt")).toStdString()));
  EXPECT_TRUE(Names().empty()) << "not a name the library shows";
}

TEST_F(FileRangeTableStoreTest, RefusesDamagedAndOversizedFilesNamingThem) {
  Plant("broken.txt", "Zandrel range table 1\n0\t99\t\"a\"\n");
  // The newlines alone fill the size limit, so the 22-byte header puts the file over it.
  Plant("huge.txt", std::string("Zandrel range table 1\n") + std::string(kMaxRangeTableFileBytes, '\n'));
  const StoredTable broken = store.Load("broken");
  EXPECT_EQ(broken.status.failure, StoreFailure::Damaged);
  EXPECT_EQ(broken.status.where, folder + "/broken.txt");
  EXPECT_EQ(broken.status.reason, "line 2: the last range ends at 99, not at 255");
  EXPECT_TRUE(broken.ranges.empty());
  EXPECT_EQ(store.Load("huge").status.reason, "it is larger than any range table");
}

TEST_F(FileRangeTableStoreTest, AFailedWriteKeepsTheSavedTableAndSaysWhy) {
  ASSERT_TRUE(store.SaveNew("gobo", kTwoRanges).Ok());
  const std::string path = folder + "/gobo.txt";
  // Only the file becomes read-only. Its folder stays writable, so replacing the file by a rename
  // would still be permitted; the expected refusal follows the file's own mode.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const StoreStatus status = store.Overwrite("gobo", kOneRange);
  EXPECT_EQ(status.failure, StoreFailure::Failed);
  EXPECT_EQ(status.where, path);
  EXPECT_EQ(status.reason, std::generic_category().message(EACCES));
  EXPECT_EQ(store.Load("gobo").ranges, kTwoRanges);

  // A full disk after half the file: the old table stays whole.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  FailAfterBytesOutput full(files, 10);
  FileRangeTableStore onFullDisk(full, folder);
  EXPECT_EQ(onFullDisk.Overwrite("gobo", kOneRange).reason, FailAfterBytesOutput::kReason);
  EXPECT_EQ(store.Load("gobo").ranges, kTwoRanges);
  EXPECT_EQ(Names(), std::vector<std::string>{"gobo"});

  // A regular file as a parent makes it impossible to create the folder.
  Plant("blocked", "a file where the folder should be");
  FileRangeTableStore blocked(files, folder + "/blocked/range-tables");
  EXPECT_EQ(blocked.SaveNew("gobo", kOneRange).failure, StoreFailure::Failed);
}

// A link is no table, so nothing is read or written through it; a name that
// something else holds is refused with what holds it.
TEST_F(FileRangeTableStoreTest, NamesHeldByLinksFoldersAndFifosAreNoTables) {
  ASSERT_TRUE(store.SaveNew("gobo", kOneRange).Ok());
  const std::string outside = temporary.filePath(QStringLiteral("outside.txt")).toStdString();
  // These bytes form a valid table, so a refusal to load the link can't come from its contents.
  const std::string outsideBytes = "Zandrel range table 1\n0\t255\t\"outside\"\n";
  std::ofstream(outside, std::ios::binary) << outsideBytes;
  fs::create_symlink(outside, folder + "/linked.txt");
  fs::create_directory(folder + "/folder.txt");
  // Opening a FIFO in the ordinary way waits for the other end, so a store that opened it before
  // checking its type could hang this test.
  ASSERT_EQ(::mkfifo((folder + "/fifo.txt").c_str(), 0600), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"gobo"});

  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"linked", "a symbolic link has that name"},
      {"folder", "a folder has that name"},
      {"fifo", "a FIFO has that name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name + ".txt";
    // All three calls run, in this order, before the first check. SaveNew must report Failed here,
    // not AlreadyExists, because what holds the name is no table.
    for (const StoreStatus& status :
         {store.SaveNew(c.name, kTwoRanges), store.Overwrite(c.name, kTwoRanges), store.Load(c.name).status}) {
      EXPECT_EQ(status.failure, StoreFailure::Failed);
      EXPECT_EQ(status.where, path);
      EXPECT_EQ(status.reason, c.reason);
    }
  }
  EXPECT_EQ(ReadFileBytes(outside), outsideBytes);
  // The link must also survive: an overwrite by rename would leave the outside file intact but put
  // a regular file in the link's place.
  EXPECT_TRUE(fs::is_symlink(folder + "/linked.txt"));
}

// Another instance saves a table of the same name while this one writes.
TEST_F(FileRangeTableStoreTest, NewTableNeverReplacesOneSavedMeanwhile) {
  FileRangeTableStore other(files, folder);
  // The callback saves through a store on the plain output, so it doesn't trigger itself. No
  // "gobo" exists when SaveNew starts, so a check made only at the start would miss the rival
  // table.
  WatchedOutput racing(files, [&] { ASSERT_TRUE(other.SaveNew("gobo", kTwoRanges).Ok()); });
  FileRangeTableStore racingStore(racing, folder);

  const StoreStatus status = racingStore.SaveNew("gobo", kOneRange);

  EXPECT_EQ(status.failure, StoreFailure::AlreadyExists);
  EXPECT_EQ(store.Load("gobo").ranges, kTwoRanges);
  EXPECT_EQ(Names(), std::vector<std::string>{"gobo"});
}

TEST_F(FileRangeTableStoreTest, WithoutADataFolderEveryChangeFails) {
  FileRangeTableStore nowhere(files, "");
  // Unlike a folder that doesn't exist yet, which lists as empty and Ok, having no folder at all
  // is an error.
  EXPECT_EQ(nowhere.List().status.failure, StoreFailure::Failed);
  EXPECT_EQ(nowhere.SaveNew("gobo", kOneRange).failure, StoreFailure::Failed);
  EXPECT_EQ(nowhere.Delete("gobo").failure, StoreFailure::Failed);
  EXPECT_FALSE(fs::exists("/range-tables"));
}

TEST(FileRangeTableStoreFolder, LiesInTheDataFolderThatXdgDataHomeNames) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  const std::string folder = FileRangeTableStore::DefaultFolder();
  // The environment is shared by the whole process, so the earlier value returns before anything
  // is checked.
  qputenv("XDG_DATA_HOME", before);
  // The added slash makes the match end at a folder boundary, so a sibling whose name merely
  // begins the same way would not pass.
  EXPECT_TRUE(folder.starts_with(data.path().toStdString() + "/")) << folder;
  EXPECT_TRUE(folder.ends_with("/range-tables")) << folder;
}

}  // namespace
}  // namespace zandrel
