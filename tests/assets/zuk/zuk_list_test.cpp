// zuk list: the stated order, and names that must never print as paths or raw control bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "archive_fixtures.h"
#include "support/test_support.h"
#include "zuk_run.h"

using namespace archive_fixtures;
using testing_support::TempFolder;
using zuk_run::Quoted;
using zuk_run::Zuk;

namespace {

// Renames, in an unscrambled archive, every name written as `from` to `to` (same length, or
// shorter with zero bytes after it).
void RenameWritten(std::vector<std::uint8_t>& archive, const std::string& from, const std::string& to) {
    const assets::ArchiveHeader header = assets::ParseHeader(archive);
    bool renamed = false;
    for (std::size_t at = header.tableOffset + 4; at + from.size() < archive.size(); ++at) {
        // The written copy follows the upper-cased one, so it is the second match in its entry.
        if (std::equal(from.begin(), from.end(), archive.begin() + static_cast<std::ptrdiff_t>(at)) && archive[at - 1] == 0 &&
            archive[at + from.size()] == 0) {
            std::fill_n(archive.begin() + static_cast<std::ptrdiff_t>(at), from.size(), 0);
            std::copy(to.begin(), to.end(), archive.begin() + static_cast<std::ptrdiff_t>(at));
            renamed = true;
        }
    }
    ASSERT_TRUE(renamed) << from;
}

}  // namespace

TEST(ZukList, PathsComeInFolderByFolderByteOrder) {
    TempFolder temp;
    WriteBytes(temp.path() / "a.zuk", MakeArchive({File("b/z.txt", "1"), File("a-c.txt", "2"), File("a/b/c.txt", "3"),
                                                   File("a/a.txt", "4"), File("B.txt", "5"), File("画像/黒板.png", "6"),
                                                   File("a/b.txt", "7")}));
    const zuk_run::Result list = Zuk("list " + Quoted(temp.path() / "a.zuk"));
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.output, "B.txt\na/a.txt\na/b/c.txt\na/b.txt\na-c.txt\nb/z.txt\n画像/黒板.png\n");
}

TEST(ZukList, NamesThatCouldMisleadAreEscaped) {
    TempFolder temp;
    assets::ArchiveWriteOptions plain;
    plain.key = assets::SecondArchiveKey();
    // Stand-ins of the same length, renamed in the table after writing.
    std::vector<std::uint8_t> archive = MakeArchive({File("QQ/QQ/x.txt", "up two"), File("QZ/file", "dot"), File("ctl", "c"),
                                                     File("bs", "b"), File("ZZZZ", "empty name")}, plain);
    RenameWritten(archive, "QQ", "..");
    RenameWritten(archive, "QZ", ".");
    RenameWritten(archive, "ctl", "a\x01\n");
    RenameWritten(archive, "bs", "a\\");
    RenameWritten(archive, "ZZZZ", "");
    WriteBytes(temp.path() / "odd.zuk", archive);
    const std::string path = Quoted(temp.path() / "odd.zuk");
    const zuk_run::Result list = Zuk("list " + path);
    EXPECT_EQ(list.exitCode, 0);
    const char* expected[] = {"\\x00\n", "\\x2E/file\n", "\\x2E\\x2E/\\x2E\\x2E/x.txt\n", "a\\x01\\x0A\n", "a\\x5C\n"};
    for (const char* line : expected) EXPECT_NE(list.output.find(line), std::string::npos) << line << " in\n" << list.output;
    EXPECT_EQ(list.output.find("../"), std::string::npos);
    EXPECT_EQ(list.output.find('\x01'), std::string::npos);
    EXPECT_EQ(list.output.find("\n\n"), std::string::npos);  // no blank line for the empty name
    EXPECT_NE(Zuk("list -l " + path).output.find("  \\x2E\\x2E/\\x2E\\x2E/\n"), std::string::npos);
}
