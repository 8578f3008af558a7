/*
 * Gives each registry test a store path of its own and short wrappers around the registry calls.
 * Tests write through CreateKey and SetValue, read through ReadValue, and use the two store-text
 * methods to see or replace the file behind the registry's back.
 */
#include "tests/platform/core/registry_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

RegistryTest::RegistryTest() { SetRegistryStorePath(Store); }

RegistryTest::~RegistryTest() { SetRegistryStorePath(""); }

HKEY RegistryTest::CreateKey(const char* subKey) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

LONG RegistryTest::SetValue(HKEY key, const char* name, DWORD type, const std::vector<BYTE>& data) {
    return RegSetValueEx(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

RegistryTest::Read RegistryTest::ReadValue(const char* subKey, const char* name) {
    Read read{ERROR_SUCCESS, REG_NONE, std::vector<BYTE>(256)};
    HKEY key;
    read.Result = RegOpenKeyEx(HKEY_CURRENT_USER, subKey, 0, 0, &key);
    if (read.Result != ERROR_SUCCESS) return read;
    DWORD size = static_cast<DWORD>(read.Data.size());
    read.Result = RegQueryValueEx(key, name, nullptr, &read.Type, read.Data.data(), &size);
    // A failed query leaves Data empty, also when the value is longer than the 256 bytes offered.
    read.Data.resize(read.Result == ERROR_SUCCESS ? size : 0);
    RegCloseKey(key);
    return read;
}

std::string RegistryTest::ReadStoreText() const {
    std::ifstream in(Store);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void RegistryTest::WriteStoreText(const std::string& text) const {
    // The stream below creates the file but not its folders.
    std::filesystem::create_directories(std::filesystem::path(Store).parent_path());
    std::ofstream(Store) << text;
}
