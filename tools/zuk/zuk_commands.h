// The commands of `zuk`, the asset archive tool. Each returns the process exit code:
// 0 success, 1 the operation failed (bad archive, member not found, unreadable input),
// 2 wrong usage. Messages go to standard error as one line starting "zuk:"; listings and
// member bytes go to standard output.
#pragma once

#include <string>
#include <vector>

#include "assets/archive_writer.h"

namespace zuk {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct PackOptions {
    assets::ArchiveWriteOptions archive;
    std::vector<std::string> excluded;  // paths relative to the packed folder, '/' between components
};

int Pack(const std::string& folder, const std::string& archivePath, const PackOptions& options);  // one file in memory at a time
int List(const std::string& archivePath, bool longListing);             // long: size, packed size, time, path
int Cat(const std::string& archivePath, const std::string& memberPath);  // the member's bytes to standard output
int Extract(const std::string& archivePath, const std::string& folder, bool overwrite);  // overwrite: --force
int Verify(const std::string& archivePath);                             // names every bad member; 1 if any

}  // namespace zuk
