// The kernel's system calls on Windows, straight to Win32 (no POSIX layer).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/kernel/system/system.h"

namespace platform::system {

namespace {

int ErrnoFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EIO;
    }
}

}  // namespace

FileHandle OpenPlainFile(const char* path, int* error)
{
    // A folder cannot be opened as a file; it is absent as a file.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = ENOENT;
        return kNoFile;
    }
    // Others may go on writing, renaming or deleting the file while it is read.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = ErrnoFor(GetLastError());
        return kNoFile;
    }
    // Only a file on a disk: a pipe or a device could block every read.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        *error = ENOENT;
        return kNoFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

std::int64_t ReadAt(FileHandle file, void* buffer, std::uint32_t bytes, std::uint64_t offset)
{
    std::uint32_t done = 0;
    while (done < bytes) {
        OVERLAPPED at = {};
        std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(file), static_cast<char*>(buffer) + done, bytes - done, &got,
                      &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool FileSize(FileHandle file, std::uint64_t* size)
{
    LARGE_INTEGER bytes;
    if (!GetFileSizeEx(reinterpret_cast<HANDLE>(file), &bytes) || bytes.QuadPart < 0)
        return false;
    *size = static_cast<std::uint64_t>(bytes.QuadPart);
    return true;
}

void CloseFile(FileHandle file)
{
    CloseHandle(reinterpret_cast<HANDLE>(file));
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/')
        pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void* NewAlignedPages(std::size_t bytes, bool /*largePages*/)
{
    // Windows gives large pages only to a user holding a privilege for
    // them; the pages come a fault at a time. An aligned address is found by
    // reserving twice the size and taking the aligned part of that range,
    // which another thread could take in between: tried a few times.
    for (int attempt = 0; attempt < 8; ++attempt) {
        void* probe = VirtualAlloc(nullptr, 2 * bytes, MEM_RESERVE, PAGE_NOACCESS);
        if (probe == nullptr)
            return nullptr;
        std::uintptr_t start = reinterpret_cast<std::uintptr_t>(probe);
        std::uintptr_t aligned = (start + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
        VirtualFree(probe, 0, MEM_RELEASE);
        void* pages =
            VirtualAlloc(reinterpret_cast<void*>(aligned), bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (pages != nullptr)
            return pages;
    }
    return nullptr;
}

void PopulatePages(void* from, std::size_t bytes)
{
    // Windows has no request that faults in a range for writing; the pages
    // come as they are touched.
    (void)from;
    (void)bytes;
}

std::string ProgramFile()
{
    char path[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return std::string();
    return std::string(path, length);
}

const char* ProgramName()
{
    static const std::string name = [] {
        std::string file = ProgramFile();
        size_t slash = file.find_last_of("\\/");
        std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        if (base.size() > 4 && lstrcmpiA(base.c_str() + base.size() - 4, ".exe") == 0)
            base.resize(base.size() - 4);
        return base;
    }();
    return name.c_str();
}

}  // namespace platform::system
