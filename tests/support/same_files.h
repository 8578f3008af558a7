#pragma once
// Files a tool makes held to the copies committed in the tree, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// Every regular file under root, by its path inside root ('/' between parts).
using FileTree = std::map<std::string, std::vector<char>>;

inline std::vector<char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

inline FileTree ReadTree(const std::filesystem::path& root) {
    FileTree files;
    for (auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), root).generic_string()] = ReadBytes(e.path());
    return files;
}

// Every file made is committed as made, and nothing else is there. maker
// names what makes them, remake how to bring the committed ones up to date.
inline void ExpectSameFiles(const FileTree& made, const FileTree& committed,
                            const std::string& maker, const std::string& remake) {
    std::string hint = "out of date: " + remake + " and commit the result";
    for (auto& [name, bytes] : made) {
        auto it = committed.find(name);
        ASSERT_NE(it, committed.end()) << name << " is missing; " << hint;
        EXPECT_TRUE(it->second == bytes) << name << " differs; " << hint;
    }
    for (auto& entry : committed)
        EXPECT_TRUE(made.count(entry.first))
            << entry.first << " is not made by " << maker << "; remove it";
}
