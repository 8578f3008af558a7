// ShellExecuteEx: opens web addresses through the host, refuses the rest.

#include <strings.h>
#include <cstring>

#include "platform/ui/window.h"

namespace {

// Passes an "open" request on to the current host if its address satisfies IsWebAddress, and
// answers FALSE for a record of another size, another verb or no host.
constexpr DWORD HANDHELD_RECORD_SIZE = 60;

}  // namespace

bool IsWebAddress(const char* address) {
    if (address == nullptr) return false;
    size_t scheme = strncasecmp(address, "https://", 8) == 0  ? 8
                    : strncasecmp(address, "http://", 7) == 0 ? 7
                                                              : 0;
    if (scheme == 0 || address[scheme] == '\0') return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    for (const char* p = address; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) <= ' ' || *p == 0x7F) return false;
    return true;
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
    if (info == nullptr || (info->cbSize != HANDHELD_RECORD_SIZE && info->cbSize != sizeof *info))
        return FALSE;
    if (info->lpVerb == nullptr || std::strcmp(info->lpVerb, "open") != 0) return FALSE;
    if (!IsWebAddress(info->lpFile) || CurrentUiHost() == nullptr) return FALSE;
    return CurrentUiHost()->OpenAddress(info->lpFile) ? TRUE : FALSE;
}
