// Files opened by name for reading, behind small handles of their own so that
// a stray handle never reaches a descriptor the program did not open.
//
// Each open file keeps its position here rather than in the descriptor: reads
// go through pread at that position and a seek from the start or from the
// current position is arithmetic, so that a reader that reads a chunk and
// moves back makes one system call per chunk instead of two.
//
// A name is looked for as it is given first; when no file has it, the file
// of that folder whose name equals it without regard to letter case is
// opened instead, since catalogues copied from other systems often come in
// capitals.

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/file_hooks.h"

namespace {

struct OpenedFile {
    int descriptor;  // -1 for a free slot
    off_t position;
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
    return slot.descriptor < 0 ? nullptr : &slot;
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

// Opened without waiting, since opening a named pipe would wait for a
// writer; only plain files are kept: a directory cannot be read and a pipe
// or device could block every read. The descriptor, or -1 with the error.
int OpenPlainFile(const char* path, int* error)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *error = ENOENT;
        return -1;
    }
    return fd;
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
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return std::string();
    std::string best;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, base.c_str()) == 0 && (best.empty() || best > entry->d_name))
            best = entry->d_name;
    }
    closedir(dir);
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
    int fd = OpenPlainFile(name, &error);
    if (fd < 0 && error == ENOENT) {
        std::string other = SameNameInOtherCase(name);
        if (!other.empty()) {
            opened = other;
            fd = OpenPlainFile(other.c_str(), &error);
        }
    }
    if (fd < 0) {
        Describe(info, name, static_cast<WORD>(error));
        return HFILE_ERROR;
    }
    Describe(info, opened.c_str(), 0);

    Files& files = TheFiles();
    files.open++;
    for (size_t i = 0; i < files.slots.size(); i++) {
        if (files.slots[i].descriptor < 0) {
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
    UINT done = 0;
    while (done < bytes) {
        ssize_t got =
            pread(slot->descriptor, static_cast<char*>(buffer) + done, bytes - done, slot->position);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
        slot->position += got;
    }
    return static_cast<int>(done);
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    OpenedFile* slot = Slot(file);
    if (!slot)
        return -1;
    off_t base;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = slot->position;
        break;
    case 2: {
        struct stat st;
        if (fstat(slot->descriptor, &st) != 0)
            return -1;
        base = st.st_size;
        break;
    }
    default:
        return -1;
    }
    // A position before the start is refused and leaves the file where it
    // was; one beyond what a LONG holds is taken but cannot be told.
    off_t position = base + offset;
    if (position < 0)
        return -1;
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
    int fd = slot->descriptor;
    slot->descriptor = -1;
    TheFiles().open--;
    close(fd);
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
