#pragma once
// Writes the whole artwork tree: lo/ and hi/ picture sets, zolt.ico,
// desktop/ (launcher entry and its icons) and web/ (the web app's icons).

#include <string>

// Returns false, with a message in error, when the font cannot be read or a
// file cannot be written.
bool GenerateArt(const std::string& outDir, const std::string& fontPath, std::string& error);
