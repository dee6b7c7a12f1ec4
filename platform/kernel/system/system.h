// What the kernel asks of the system it runs on: plain files read at a
// position, the names in a folder, pages of memory, the program's own file.
// Each system has one source that answers it (posix.cpp, win32.cpp); the
// build compiles the one of the system it builds for, and nothing else in
// the kernel calls the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::system {

// A file open for reading, or kNoFile.
using FileHandle = std::intptr_t;
constexpr FileHandle kNoFile = -1;

// Opens a plain file for reading, without waiting on it: a folder, a pipe
// or a device is refused as absent (ENOENT). kNoFile, with an errno value
// in *error, when it cannot be opened.
FileHandle OpenPlainFile(const char* path, int* error);
// Reads up to `bytes` from `offset` on; the bytes read (fewer only at the
// end of the file), or -1 when the system fails the read.
std::int64_t ReadAt(FileHandle file, void* buffer, std::uint32_t bytes, std::uint64_t offset);
// The file's size now; false when the system cannot tell it.
bool FileSize(FileHandle file, std::uint64_t* size);
void CloseFile(FileHandle file);

// The names in a folder ("." for the current one), none when it cannot be
// read.
std::vector<std::string> FolderNames(const std::string& folder);

// Zero pages of `bytes` (a power of two) at an address that is a multiple
// of it, or nullptr. They are never given back. `largePages` asks for the
// system's large pages where it gives them on request.
void* NewAlignedPages(std::size_t bytes, bool largePages);
// Asks for the pages of a range about to be written all at once; only a
// hint, where the system has no such request.
void PopulatePages(void* from, std::size_t bytes);

// The name the program was started by: its file name without the folder
// (and without the ".exe" that Windows adds).
const char* ProgramName();
// The program's own file with its folder, empty when it cannot be told.
std::string ProgramFile();

}  // namespace platform::system
