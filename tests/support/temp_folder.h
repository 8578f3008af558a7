#pragma once
// A folder of one test's own under the system's temporary folder: made fresh
// (mode 0700, a name no other run has), removed with all it holds at the end.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    // tag starts the folder's name, so that a leftover says whose it was.
    explicit TempFolder(const std::string& tag = "zolt") : Path(Make(tag)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of name inside the folder, as text.
    std::string operator/(const std::string& name) const { return (Path / name).string(); }

    const std::filesystem::path Path;

private:
    static std::filesystem::path Make(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        return pattern;
    }
};
