#pragma once
// Registry tests work on a store in a temporary folder of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest();
    ~RegistryTest() override;

    static HKEY CreateKey(const char* subKey);
    static LONG SetValue(HKEY key, const char* name, DWORD type, const std::vector<BYTE>& data);
    // The value's type and bytes, read through a freshly opened key.
    struct Read {
        LONG Result;
        DWORD Type;
        std::vector<BYTE> Data;
    };
    static Read ReadValue(const char* subKey, const char* name);

    std::string ReadStoreText() const;
    void WriteStoreText(const std::string& text) const;

    TempFolder Temp{"zolt-registry"};
    const std::string Folder = Temp.Path.string();
    const std::string Store = Folder + "/config/zolt/registry.reg";
};
