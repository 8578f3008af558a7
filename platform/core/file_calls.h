#pragma once
// The system's file calls under the store file and the bounded text reader,
// behind standard types only: file_calls_posix.cpp makes them on POSIX
// systems, win32/file_calls_native.cpp over the Windows API (it sees the
// system's headers and none of the platform's). Paths are UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>

namespace file_calls {

// Why a call failed, in the words of the C library ("Permission denied").
struct Failure {
    bool Missing = false;  // no such file or folder
    std::string Reason;
};

enum class Kind { Regular, Directory, Pipe, Other };

// Reading. A file is -1 when it could not be opened. Unless pipes are
// wanted, opening never waits for a named pipe's writer.
intptr_t OpenToRead(const std::string& path, bool pipes, Failure* failure);
bool Describe(intptr_t file, Kind* kind, uint64_t* size, Failure* failure);
// How many bytes were read into buffer, 0 at the end, -1 on a failure.
long long Read(intptr_t file, char* buffer, size_t size, Failure* failure);
bool Close(intptr_t file);  // false when what was written may be lost
// The process's standard input, which Close leaves open.
intptr_t StandardInput();
// Where reading is in a file that can be read again from there (a regular
// file); -1 for one that cannot (a pipe, a terminal).
long long Position(intptr_t file);
bool Seek(intptr_t file, uint64_t position, Failure* failure);

// Writing a file of the player's naming (a shot): made, or emptied if it is
// there. Opening never waits for a named pipe's reader.
intptr_t OpenToWrite(const std::string& path, Failure* failure);

// A file of the process's own for bytes it keeps a while, in the folder for
// temporary files; it goes when it is closed or the process ends.
intptr_t OpenScratch(Failure* failure);
bool Write(intptr_t file, const char* bytes, size_t size, Failure* failure);
// What path names, links followed, without opening it; false when there is
// nothing there or it cannot be looked at.
bool DescribePath(const std::string& path, Kind* kind, uint64_t* size);

// The file a store path names: symbolic links followed to the file they end
// at. On POSIX systems a link that leads nowhere leads to the file it would
// create; on Windows it is the target itself, and the store replaces it.
// False on a loop.
bool ResolveLinks(const std::string& path, std::string* target);
std::string FolderOf(const std::string& path);  // "." for a bare name
bool CreateFolders(const std::string& folder);
bool Exists(const std::string& path);  // a link that leads nowhere too

// The lock file beside a store's target (target.lock), locked shared or
// exclusive while this lives. Another program's lock is waited for at most
// waitMs milliseconds (0: tried once). A lock file made here takes the
// store's owner, group and mode, so that whoever may use the store may lock
// it. None is made beside what cannot be a store file, a device or a
// directory.
enum class LockState {
    Held,
    Busy,      // another program held it for the whole wait
    Unopened,  // no lock file can be made or opened, or the system cannot lock it
};

class Lock {
public:
    Lock(const std::string& target, bool exclusive, int waitMs);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    LockState State() const { return m_State; }
    const std::string& Reason() const { return m_Reason; }  // of Unopened

private:
    intptr_t m_File;
    LockState m_State = LockState::Unopened;
    std::string m_Reason;
};

// False for a file that may not be written (a read-only one, for root too),
// though its folder would allow replacing it; true when there is none yet.
bool MayWrite(const std::string& target);

// Writes text beside target (target.new; one a copy that died left there is
// replaced), flushes it to the disk, then moves it over target atomically:
// a crash leaves the old file or the new. The new file keeps the old one's
// access: its mode, owner and group (each as far as this user may give it;
// a group it cannot keep gets no rights), its access list and extended
// attributes, or on Windows its attributes and security.
bool Replace(const std::string& target, const std::string& text);

// Gives target a second name, backup (a hard link), or where the file
// system has none, writes bytes (target's) there. target stays as it is.
bool KeepCopy(const std::string& target, const std::string& backup, const std::string& bytes);

// True when path can only name a folder: it ends in a separator, ".", or
// "..".
bool NamesFolder(const std::string& path);
bool IsAbsolute(const std::string& path);
// The user's home folder: $HOME, else the password database's entry; empty
// when there is neither.
std::string HomeFolder();

}  // namespace file_calls
