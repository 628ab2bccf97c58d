// Where the four best-score files really live.
//
// The game names them "source/file/<name>.asc" relative to the data folder. Once main has
// called SetScoreFolder, StoredScorePath moves those names into that folder (a portable run
// folder's own source/file, or the per-user folder), so installed data is never written.
// Without a call, paths stay as given, as tests and the headless runs expect.
#pragma once

#include <string>

void SetScoreFolder(const std::string& folder);  // absolute folder; empty: paths stay as given
std::string StoredScorePath(const char* path);    // where a score file is read and written
