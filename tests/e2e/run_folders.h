// Run folders for whole-game runs beyond the plain one of testing_support::LayOutRunFolder.
//
// LayOutPackedRunFolder packs the game's pictures and sounds into source.zuk the way
// scripts/lay-out-packed-run-folder does. LayOutRunFolderOfFiles links every asset file one
// by one, so that a test can take one away or replace it without touching the repository.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Every file the game reads from source/, relative to it ("画像/黒板.png"); not the score
// files, nor the font's licence and notes.
std::vector<std::string> AssetFiles();

// source.zuk with every asset but the font, the font loose, and source/file/ with the score
// templates. Returns false with a reason in *error.
bool LayOutPackedRunFolder(const std::filesystem::path& folder, std::string* error);

// source/ as real folders holding one link per asset file, and source/file/ with the score
// templates.
void LayOutRunFolderOfFiles(const std::filesystem::path& folder);

}  // namespace e2e
