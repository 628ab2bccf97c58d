// The zuk tool end to end: pack, read back, list, cat, extract, verify, and its failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "archive_fixtures.h"
#include "assets/archive_reader.h"
#include "support/test_support.h"
#include "zuk_run.h"

namespace fs = std::filesystem;
using namespace archive_fixtures;
using testing_support::ReadFile;
using testing_support::TempFolder;
using zuk_run::Quoted;
using zuk_run::Result;
using zuk_run::Zuk;

namespace {

// Runs the tool on real folders and archives in a temporary folder and checks exit codes, output
// and the files left on disk. One fixed list of paths and contents is the shared truth: MakeTree
// writes it out, and the tests compare what the archive reader, list, cat and extract give back
// against it. Two further tests build archives in memory and change bytes before writing them, to
// see how extract and verify treat hostile or damaged input.
const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& TreeFiles() {
    static const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"画像/黒板.png", PatternedBytes(60000, 21)},
        {"サウンド/セリフ/1.ogg", RandomBytes(20000, 22)},
        {"empty.txt", {}},
        {"a/b/c.txt", Bytes("deep")},
    };
    return files;
}

void MakeTree(const fs::path& folder) {
    for (const auto& [path, bytes] : TreeFiles()) WriteBytes(folder / path, bytes);
    // The empty folder is not in TreeFiles, so list is expected to leave it out, and only the
    // extract test checks that it survives packing.
    fs::create_directories(folder / "空");
}

}  // namespace

TEST(Zuk, PackedTreesReadBackByteForByteInEveryVersion) {
    TempFolder temp;
    MakeTree(temp.path() / "tree");
    for (int version = 0; version <= 4; ++version) {
        for (const std::string store : {"", "--store "}) {
            // Each combination gets its own name, such as v3.zuk and v3s.zuk, so no round reads an
            // archive left by an earlier one.
            const fs::path archive = temp.path() / ("v" + std::to_string(version) + (store.empty() ? "" : "s") + ".zuk");
            ASSERT_EQ(Zuk("pack " + store + "--format-version " + std::to_string(version) + " " + Quoted(temp.path() / "tree") + " " +
                          Quoted(archive)).exitCode, 0);
            std::unique_ptr<assets::ArchiveReader> reader = archive_fixtures::OrNull(assets::OpenArchive(archive.string()));
            ASSERT_TRUE(reader) << version;
            std::set<std::string> expectedList;
            for (const auto& [path, bytes] : TreeFiles()) {
                expectedList.insert(path);
                std::unique_ptr<assets::MemberReader> member = archive_fixtures::OrNull(assets::OpenMember(*reader, path));
                ASSERT_TRUE(member) << path;
                // The buffer has one byte more than the member, so a reader that gives too much
                // returns a count above the expected size. It also keeps the buffer non-empty for
                // empty.txt.
                std::vector<std::uint8_t> back(bytes.size() + 1);
                EXPECT_EQ(assets::ReadMember(*member, back.data(), back.size()), bytes.size()) << path;
                back.resize(bytes.size());
                EXPECT_EQ(back, bytes) << version << " " << path;
            }
            const Result list = Zuk("list " + Quoted(archive));
            EXPECT_EQ(list.exitCode, 0);
            std::set<std::string> listed;
            // Cuts the output at each newline, so "a\nb\n" gives a and b; text after the last
            // newline would not be counted. Comparing sets leaves the order of the listing open.
            for (std::size_t start = 0, end; (end = list.output.find('\n', start)) != std::string::npos; start = end + 1) {
                listed.insert(list.output.substr(start, end - start));
            }
            EXPECT_EQ(listed, expectedList);
            EXPECT_EQ(Zuk("verify " + Quoted(archive)).exitCode, 0);
        }
    }
}

TEST(Zuk, CatTakesTheGamesPathsAndExtractRebuildsTheTree) {
    TempFolder temp;
    MakeTree(temp.path() / "tree");
    WriteBytes(temp.path() / "tree/file/math.asc", Bytes("0"));
    WriteBytes(temp.path() / "tree/kokubanB.ttf", Bytes("font"));
    const fs::path archive = temp.path() / "source.zuk";
    ASSERT_EQ(Zuk("pack --exclude file --exclude kokubanB.ttf " + Quoted(temp.path() / "tree") + " " + Quoted(archive)).exitCode, 0);
    // The same member is asked for with a slash, with a backslash and upper-case extension, and
    // with a leading slash. The single quotes keep the shell from eating the backslash.
    for (const char* member : {"'画像/黒板.png'", "'画像\\黒板.PNG'", "'/画像/黒板.png'"}) {
        const Result cat = Zuk("cat " + Quoted(archive) + " " + member);
        EXPECT_EQ(cat.exitCode, 0) << member;
        // Index 0 is the blackboard picture, so the order of the entries in TreeFiles matters
        // here.
        EXPECT_EQ(cat.output, Text(TreeFiles()[0].second)) << member;
    }
    // Both excluded entries, a whole folder and a single file, must be absent from the archive, so
    // cat fails on them.
    EXPECT_EQ(Zuk("cat " + Quoted(archive) + " file/math.asc").exitCode, 1);
    EXPECT_EQ(Zuk("cat " + Quoted(archive) + " kokubanB.ttf").exitCode, 1);

    ASSERT_EQ(Zuk("extract " + Quoted(archive) + " " + Quoted(temp.path() / "out")).exitCode, 0);
    for (const auto& [path, bytes] : TreeFiles()) EXPECT_EQ(ReadFile(temp.path() / "out" / path), Text(bytes)) << path;
    EXPECT_TRUE(fs::is_directory(temp.path() / "out/空"));
    EXPECT_FALSE(fs::exists(temp.path() / "out/file"));
}

TEST(Zuk, ExitCodesForBadInput) {
    TempFolder temp;
    MakeTree(temp.path() / "tree");
    const std::string archive = Quoted(temp.path() / "a.zuk");
    ASSERT_EQ(Zuk("pack " + Quoted(temp.path() / "tree") + " " + archive).exitCode, 0);
    WriteBytes(temp.path() / "garbage.zuk", Bytes("DX but nothing more"));
    WriteBytes(temp.path() / "emoji/😀.txt", Bytes("no code page 932 name"));
    WriteBytes(temp.path() / "backslash/a\\b.txt", Bytes("a name the game would split"));
    const std::string garbage = Quoted(temp.path() / "garbage.zuk");
    // The expected code is 2 when the command line itself is wrong, 1 when a well-formed command
    // fails on its input, and 0 for help.
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"", 2}, {"--help", 0}, {"frobnicate", 2}, {"list", 2}, {"pack " + archive, 2}, {"pack --format-version 5 a b", 2},
        {"pack --bogus a b", 2}, {"list " + garbage, 1}, {"list " + Quoted(temp.path() / "missing.zuk"), 1},
        {"verify " + garbage, 1}, {"cat " + archive + " nothing.txt", 1}, {"cat " + archive + " 画像", 1},
        {"cat " + archive + " 画像/", 1}, {"pack " + Quoted(temp.path() / "emoji") + " " + Quoted(temp.path() / "e.zuk"), 1},
        {"pack " + Quoted(temp.path() / "no-folder") + " " + Quoted(temp.path() / "n.zuk"), 1},
        {"pack " + Quoted(temp.path() / "backslash") + " " + Quoted(temp.path() / "b.zuk"), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Zuk(c.arguments).exitCode, c.exitCode) << c.arguments;
    // A pack that fails on a name must leave no archive behind.
    EXPECT_FALSE(fs::exists(temp.path() / "e.zuk"));
}

TEST(Zuk, ExtractNeverWritesOutsideItsFolder) {
    TempFolder temp;
    // A plain archive whose folder "xx" is renamed ".." in its written name.
    assets::ArchiveWriteOptions plain;
    plain.key = assets::SecondArchiveKey();
    // "xx" is as long as "..", so the rename moves no offset in the table. The second member goes
    // through "link", which is a symbolic link in the output folder.
    std::vector<std::uint8_t> bytes = MakeArchive({File("xx/evil.txt", "evil"), File("link/evil.txt", "evil")}, plain);
    const assets::ArchiveHeader header = assets::ParseHeader(bytes);
    bool renamed = false;
    for (std::size_t at = header.tableOffset; at + 12 <= bytes.size(); ++at) {
        // The explicit length 4 keeps the two NULs in the comparison. The match must also follow a
        // NUL, with an X four bytes back, as in XX\0\0xx\0\0: the written name comes right after
        // its upper-case form.
        if (std::string(bytes.begin() + at, bytes.begin() + at + 4) == std::string("xx\0\0", 4) && bytes[at - 1] == 0 &&
            bytes[at - 4] == 'X') {
            bytes[at] = bytes[at + 1] = '.';
            renamed = true;
        }
    }
    // Without the rename, the checks on evil.txt beside the output folder would pass without
    // testing anything.
    ASSERT_TRUE(renamed);
    WriteBytes(temp.path() / "evil.zuk", bytes);
    fs::create_directories(temp.path() / "out");
    fs::create_directories(temp.path() / "elsewhere");
    // Following this link would put link/evil.txt into "elsewhere", although its path stays inside
    // "out" when read as text.
    fs::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "out/link");

    EXPECT_EQ(Zuk("extract " + Quoted(temp.path() / "evil.zuk") + " " + Quoted(temp.path() / "out")).exitCode, 1);
    EXPECT_FALSE(fs::exists(temp.path() / "evil.txt"));
    EXPECT_FALSE(fs::exists(temp.path() / "elsewhere/evil.txt"));
}

TEST(Zuk, VerifyFindsAMalformedMember) {
    TempFolder temp;
    assets::ArchiveWriteOptions plain;
    plain.key = assets::SecondArchiveKey();
    std::vector<std::uint8_t> bytes = MakeArchive({File("p.bin", PatternedBytes(5000, 23)), File("q.txt", "fine")}, plain);
    const assets::ArchiveHeader header = assets::ParseHeader(bytes);
    bytes[header.dataRegionOffset] ^= 1;  // the first block's unpacked size no longer matches its record
    WriteBytes(temp.path() / "bad.zuk", bytes);
    EXPECT_EQ(Zuk("verify " + Quoted(temp.path() / "bad.zuk")).exitCode, 1);
    // The damage is confined to p.bin: q.txt must still come out whole from the same archive,
    // while cat on p.bin fails.
    EXPECT_EQ(Zuk("cat " + Quoted(temp.path() / "bad.zuk") + " q.txt").output, "fine");
    EXPECT_EQ(Zuk("cat " + Quoted(temp.path() / "bad.zuk") + " p.bin").exitCode, 1);
}
