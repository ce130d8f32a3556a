// Replacing a file safely: the target changes only on a complete commit, and no temporary file is
// left behind on any path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/ReplacingFile.h"
#include "file_size_limit.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

using Bytes = std::vector<unsigned char>;

// Each test starts with a target that already holds 3124 known bytes, so "unchanged" can be
// checked byte for byte against old. The folder is declared first because the target's path is
// built from it.
class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(target, old); }

    TempFolder folder;
    std::string target = folder.File("table.bin");
    Bytes old = Bytes(3124, 0xAB);
};

TEST_F(ReplacingFileTest, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    {
        // The inner block destroys the file object before the folder is listed, so anything its
        // destructor left behind would show.
        ReplacingFile file(target);
        ASSERT_TRUE(file.Opened());
        EXPECT_TRUE(file.Write("new", 3));
        EXPECT_EQ(ReadBytes(target), old);  // nothing visible before the commit
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadBytes(target), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"table.bin"});
}

// Names up to the file system's 255 bytes, some cut inside a two-byte character by a naive shortening.
TEST_F(ReplacingFileTest, TargetsWithLongNamesAreWrittenAndLeaveNothingElse) {
    std::string cyrillic;
    for (int i = 0; i < 125; ++i)
        cyrillic += "я";
    // The letter takes two bytes in UTF-8, so 125 of them make 250. The names are 251 + 4 = 255, 1
    // + 250 + 4 = 255, 250 + 4 = 254 and 65 bytes long. The leading "b" moves the letters to odd
    // offsets, so a cut at any one place among them splits a letter in either the second or the
    // third name.
    const std::string names[] = {std::string(251, 'a') + ".pzq", std::string(1, 'b') + cyrillic + ".pzq",
                                 cyrillic + ".pzq", std::string(65, 'c')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const TempFolder own;
        const std::string path = own.File(name);
        {
            ReplacingFile file(path);
            ASSERT_TRUE(file.Opened());
            EXPECT_TRUE(file.Write("new", 3));
            EXPECT_TRUE(file.Commit());
        }
        EXPECT_EQ(ReadBytes(path), (Bytes{'n', 'e', 'w'}));
        EXPECT_EQ(own.Names(), std::vector<std::string>{name});
    }
}

TEST_F(ReplacingFileTest, AbandonedWriteKeepsTheOldFile) {
    {
        ReplacingFile file(target);
        // There is no commit, so the end of the block has to discard what was written.
        EXPECT_TRUE(file.Write("partial", 7));
    }
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"table.bin"});
}

TEST_F(ReplacingFileTest, WriteFailingOnAFullDiskKeepsTheOldFile) {
    // Set after SetUp has written the old file. The limit falls inside the 3124-byte write below,
    // which therefore cannot complete.
    ASSERT_TRUE(LimitFileSize(1000));
    ReplacingFile file(target);
    ASSERT_TRUE(file.Opened());
    const Bytes fresh(3124, 0x11);
    EXPECT_FALSE(file.Write(fresh.data(), fresh.size()));
    EXPECT_FALSE(file.Write("x", 1));  // the failure sticks
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadBytes(target), old);
    // The file object still exists here, so the failed attempt must already have removed its
    // temporary file, without waiting for the destructor.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"table.bin"});
}

TEST_F(ReplacingFileTest, CreatesAMissingTarget) {
    const std::string fresh = folder.File("fresh.bin");
    ReplacingFile file(fresh);
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes(fresh), (Bytes{'a', 'b', 'c'}));
}

TEST_F(ReplacingFileTest, KeepsThePermissionsOfTheFileItReplaces) {
    // The new file must take over this mode instead of the one it was created with.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ReplacingFile file(target);
    EXPECT_TRUE(file.Commit());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ReplacingFileTest, MissingFolderFailsWithoutCreatingAnything) {
    // The temporary file cannot be made either, and the later calls must report failure without an
    // open file.
    ReplacingFile file(folder.File("no/such/folder/table.bin"));
    EXPECT_FALSE(file.Opened());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"table.bin"});
}

}  // namespace
