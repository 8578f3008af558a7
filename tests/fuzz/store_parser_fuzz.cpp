// Feeds arbitrary bytes to the store parser. Whatever store it reads, what it
// writes of it reads back as the same store and writes the same text; so
// does the store after a value is set in it, which then reads back exactly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/reg_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckRoundTrip(const RegStore& store) {
    std::string text = FormatRegStore(store);
    std::optional<RegStore> again = ParseRegStore(text);
    Check(again.has_value() && *again == store);
    Check(FormatRegStore(*again) == text);
}

// A value made from the input: a name from its first bytes (no line break,
// which the registry refuses), a type and data from its last.
RegValue ValueFrom(const std::string& text) {
    RegValue value{text.substr(0, std::min<size_t>(text.size(), 6)), 0, {}};
    std::erase_if(value.Name, [](char c) { return c == '\r' || c == '\n'; });
    size_t tail = std::min<size_t>(text.size(), 9);
    for (size_t i = text.size() - tail; i < text.size(); ++i)
        value.Data.push_back(static_cast<BYTE>(text[i]));
    if (!value.Data.empty()) value.Type = value.Data.back() % 5;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<RegStore> store = ParseRegStore(text);
    if (!store) return 0;
    CheckRoundTrip(*store);
    std::string path = store->Keys.empty() ? "HKEY_CURRENT_USER\\Fuzz"
                                           : store->Keys[size % store->Keys.size()].Path;
    RegValue value = ValueFrom(text);
    store->SetValue(path, value);
    CheckRoundTrip(*store);
    std::optional<RegStore> again = ParseRegStore(FormatRegStore(*store));
    const RegValue* read = again->FindValue(path, value.Name);
    Check(read != nullptr && *read == value);
    return 0;
}
