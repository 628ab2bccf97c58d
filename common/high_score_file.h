// The best score of each drill, one small text file per mode under source/file.
//
// A file holds the score as "%d" and nothing else. ReadHighScore scans it like "%d" does
// (white space skipped, optional sign, digits, the rest ignored); a file missing or
// unreadable, holding no number, or one too large for an int is a failure with its reason,
// logged, and the caller keeps the score it had:
//
//   best = ReadHighScore("source/file/math.asc").ValueOr(best);
//
// WriteHighScore replaces the file atomically (saved_file.h), so a crash, kill or power cut
// leaves the old number or the new one, never an empty or half-written file. It creates a
// missing folder, does nothing when the file already holds exactly that number (cheap enough
// to call on every frame), and refuses when the folder or the file is write-protected; a
// refused write is logged with its reason and the game goes on. Both first move the path
// with StoredScorePath (saved_folders.h); a read falls back to the path as given while the
// moved file is missing.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.h"

std::optional<int> ScanScore(std::string_view text);           // "%d" scanning; empty: no number fits
base::Result<int> ReadHighScore(const char* path);             // "%d" scanning; a failure is logged too
base::Result<> WriteHighScore(const char* path, int score);    // atomic replace; a failure is logged too
