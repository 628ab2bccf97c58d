// The best score of each drill, one small text file per mode under source/file.
//
// ReadHighScore leaves target unchanged when the file yields no number; WriteHighScore
// replaces the file so that a crash can never leave it empty or half-written.
#pragma once

void ReadHighScore(const char* path, int& target);   // "%d" scanning; no number: unchanged
void WriteHighScore(const char* path, int score);    // atomic replace; skipped when read-only
