// Files opened by name for reading, behind small handles of their own so that
// a stray handle never reaches a file the program did not open.
//
// Each open file keeps its position here rather than in the system: reads
// are made at that position and a seek from the start or from the current
// position is arithmetic, so that a reader that reads a chunk and moves back
// makes one system call per chunk instead of two. The system itself is
// reached through platform/kernel/system/system.h.
//
// A name is looked for as it is given first; when no file has it, the file
// of that folder whose name equals it without regard to letter case is
// opened instead, since catalogues copied from other systems often come in
// capitals.

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/ascii_case.h"
#include "platform/kernel/file_hooks.h"
#include "platform/kernel/system/system.h"

namespace {

namespace system = platform::system;

struct OpenedFile {
    system::FileHandle file;  // kNoFile for a free slot
    std::uint64_t position;
};

struct Files {
    std::vector<OpenedFile> slots;
    int open = 0;
    DWORD reads = 0;
    DWORD failCountdown = 0;
};

Files& TheFiles()
{
    static Files files;
    return files;
}

// The open file behind a handle, or nullptr.
OpenedFile* Slot(HFILE file)
{
    Files& files = TheFiles();
    if (file < 1 || static_cast<size_t>(file) > files.slots.size())
        return nullptr;
    OpenedFile& slot = files.slots[file - 1];
    return slot.file == system::kNoFile ? nullptr : &slot;
}

void Describe(LPOFSTRUCT info, LPCSTR name, WORD error)
{
    if (!info)
        return;
    info->cBytes = sizeof(OFSTRUCT);
    info->fFixedDisk = 1;
    info->nErrCode = error;
    lstrcpyn(info->szPathName, name, OFS_MAXPATHNAME);
}

// The path of the entry of the name's folder whose name equals the name's
// last part without regard to (ASCII) letter case; of several, the first in
// byte order. Empty when there is none.
std::string SameNameInOtherCase(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty())
        return std::string();
    std::string best;
    for (const std::string& entry : system::FolderNames(folder)) {
        if (platform::SameIgnoringAsciiCase(entry.c_str(), base.c_str()) && (best.empty() || best > entry))
            best = entry;
    }
    if (best.empty())
        return best;
    return slash == std::string::npos ? best : folder + best;
}

}  // namespace

HFILE OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode)
{
    if (!name || mode != OF_READ) {
        Describe(info, name ? name : "", EINVAL);
        return HFILE_ERROR;
    }
    int error = 0;
    std::string opened = name;
    system::FileHandle fd = system::OpenPlainFile(name, &error);
    if (fd == system::kNoFile && error == ENOENT) {
        std::string other = SameNameInOtherCase(name);
        if (!other.empty()) {
            opened = other;
            fd = system::OpenPlainFile(other.c_str(), &error);
        }
    }
    if (fd == system::kNoFile) {
        Describe(info, name, static_cast<WORD>(error));
        return HFILE_ERROR;
    }
    Describe(info, opened.c_str(), 0);

    Files& files = TheFiles();
    files.open++;
    for (size_t i = 0; i < files.slots.size(); i++) {
        if (files.slots[i].file == system::kNoFile) {
            files.slots[i] = {fd, 0};
            return static_cast<HFILE>(i + 1);
        }
    }
    files.slots.push_back({fd, 0});
    return static_cast<HFILE>(files.slots.size());
}

int _lread(HFILE file, void* buffer, UINT bytes)
{
    Files& files = TheFiles();
    files.reads++;
    if (files.failCountdown > 0 && --files.failCountdown == 0)
        return -1;
    OpenedFile* slot = Slot(file);
    if (!slot || !buffer)
        return -1;
    if (bytes > 0x7FFFFFFF)
        bytes = 0x7FFFFFFF;
    std::int64_t done = system::ReadAt(slot->file, buffer, bytes, slot->position);
    if (done < 0)
        return -1;
    slot->position += static_cast<std::uint64_t>(done);
    return static_cast<int>(done);
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    OpenedFile* slot = Slot(file);
    if (!slot)
        return -1;
    std::uint64_t base;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = slot->position;
        break;
    case 2:
        if (!system::FileSize(slot->file, &base))
            return -1;
        break;
    default:
        return -1;
    }
    // A position before the start is refused and leaves the file where it
    // was; one beyond what a LONG holds is taken but cannot be told.
    if (offset < 0 && base < static_cast<std::uint64_t>(-static_cast<std::int64_t>(offset)))
        return -1;
    std::uint64_t position = base + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
    slot->position = position;
    if (position > 0x7FFFFFFF)
        return -1;
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file)
{
    OpenedFile* slot = Slot(file);
    if (!slot)
        return HFILE_ERROR;
    system::FileHandle fd = slot->file;
    slot->file = system::kNoFile;
    TheFiles().open--;
    system::CloseFile(fd);
    return 0;
}

namespace platform {

int OpenFileCount()
{
    return TheFiles().open;
}

DWORD ReadCount()
{
    return TheFiles().reads;
}

void FailRead(DWORD n)
{
    TheFiles().failCountdown = n;
}

}  // namespace platform
