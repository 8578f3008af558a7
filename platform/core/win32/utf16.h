#pragma once
// The Windows API's wide strings from and to the program's UTF-8.

#include <string>

std::wstring Utf16(const std::string& text);
std::string Utf8(const std::wstring& text);
