/*
 * Fills a fresh folder with what a run reads, either packed into one archive or as one link per
 * file. Both layouts take their files from the same sorted list, and both copy the score templates
 * instead of linking them, so scores written in a run stay in its own folder.
 */
#include "e2e/run_folders.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "assets/archive_writer.h"
#include "support/test_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

fs::path SourceFolder() { return testing_support::SourceTree() / "source"; }

// copy_file throws when its target exists, so the folder must not hold score files yet.
void CopyScoreTemplates(const fs::path& folder) {
    fs::create_directories(folder / "source" / "file");
    for (const auto& entry : fs::directory_iterator(SourceFolder() / "file"))
        fs::copy_file(entry.path(), folder / "source" / "file" / entry.path().filename());
}

}  // namespace

std::vector<std::string> AssetFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceFolder())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), SourceFolder());
        const std::string extension = relative.extension().string();
        // Only a first path component named "file" is skipped; a deeper folder of that name would
        // still be listed.
        if (*relative.begin() == "file" || extension == ".txt") continue;
        files.push_back(relative.generic_string());
    }
    // Directory iteration has no fixed order; sorting gives the archive the same entry order each
    // time.
    std::sort(files.begin(), files.end());
    return files;
}

bool LayOutPackedRunFolder(const fs::path& folder, std::string* error) {
    std::vector<assets::ArchiveInputEntry> entries;
    for (const std::string& file : AssetFiles()) {
        if (file == "kokubanB.ttf") continue;
        const std::string bytes = testing_support::ReadFile(SourceFolder() / file);
        entries.push_back({file, false, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
    const base::Result<std::vector<std::uint8_t>> archive = assets::WriteArchive(entries, {});
    if (!archive) {
        *error = archive.Reason();
        return false;
    }
    testing_support::WriteFile(folder / "source.zuk",
                               std::string(archive->begin(), archive->end()));
    CopyScoreTemplates(folder);
    // Needs the source/ folder that CopyScoreTemplates has just created.
    fs::copy_file(SourceFolder() / "kokubanB.ttf", folder / "source" / "kokubanB.ttf");
    return true;
}

void LayOutRunFolderOfFiles(const fs::path& folder) {
    for (const std::string& file : AssetFiles()) {
        const fs::path link = folder / "source" / file;
        fs::create_directories(link.parent_path());
        // Deleting a link leaves the repository's file alone, but writing through one would change
        // it.
        fs::create_symlink(SourceFolder() / file, link);
    }
    CopyScoreTemplates(folder);
}

}  // namespace e2e
