// The best score of each drill, one small text file per mode under source/file.
//
// A file holds the score as "%d" and nothing else. ReadHighScore scans it like "%d" does
// (white space skipped, optional sign, digits, the rest ignored) and leaves target unchanged
// when the file is missing, holds no number, or holds one too large for an int.
// WriteHighScore replaces the file through a synced temp file and a rename, so a crash, kill
// or power cut leaves the old number or the new one, never an empty or half-written file.
// It creates a missing folder, does nothing when the file already holds exactly that
// number (cheap enough to call on every frame), and skips the write when the folder or
// the file is write-protected. Both first move the path with StoredScorePath
// (score_folder.h); a read falls back to the path as given while the moved file is missing.
#pragma once

void ReadHighScore(const char* path, int& target);   // "%d" scanning; no number: unchanged
void WriteHighScore(const char* path, int score);    // atomic replace; skipped when read-only
