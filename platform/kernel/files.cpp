// Files opened by name for reading, behind small handles of their own so that
// a stray handle never reaches a descriptor the program did not open.

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/file_hooks.h"

namespace {

struct Files {
    std::vector<int> descriptors;  // -1 for a free slot
    int open = 0;
    DWORD failCountdown = 0;
};

Files& TheFiles()
{
    static Files files;
    return files;
}

int Descriptor(HFILE file)
{
    Files& files = TheFiles();
    if (file < 1 || static_cast<size_t>(file) > files.descriptors.size())
        return -1;
    return files.descriptors[file - 1];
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

}  // namespace

HFILE OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode)
{
    if (!name || mode != OF_READ) {
        Describe(info, name ? name : "", EINVAL);
        return HFILE_ERROR;
    }
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Describe(info, name, static_cast<WORD>(errno));
        return HFILE_ERROR;
    }
    // Only plain files: a directory cannot be read and a pipe could block.
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        Describe(info, name, ENOENT);
        return HFILE_ERROR;
    }
    Describe(info, name, 0);

    Files& files = TheFiles();
    files.open++;
    for (size_t i = 0; i < files.descriptors.size(); i++) {
        if (files.descriptors[i] < 0) {
            files.descriptors[i] = fd;
            return static_cast<HFILE>(i + 1);
        }
    }
    files.descriptors.push_back(fd);
    return static_cast<HFILE>(files.descriptors.size());
}

int _lread(HFILE file, void* buffer, UINT bytes)
{
    Files& files = TheFiles();
    if (files.failCountdown > 0 && --files.failCountdown == 0)
        return -1;
    int fd = Descriptor(file);
    if (fd < 0 || !buffer)
        return -1;
    if (bytes > 0x7FFFFFFF)
        bytes = 0x7FFFFFFF;
    UINT done = 0;
    while (done < bytes) {
        ssize_t got = read(fd, static_cast<char*>(buffer) + done, bytes - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return static_cast<int>(done);
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    int fd = Descriptor(file);
    if (fd < 0)
        return -1;
    int whence;
    switch (origin) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default: return -1;
    }
    off_t position = lseek(fd, offset, whence);
    if (position < 0 || position > 0x7FFFFFFF)
        return -1;
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file)
{
    int fd = Descriptor(file);
    if (fd < 0)
        return HFILE_ERROR;
    Files& files = TheFiles();
    files.descriptors[file - 1] = -1;
    files.open--;
    close(fd);
    return 0;
}

namespace platform {

int OpenFileCount() { return TheFiles().open; }

void FailRead(DWORD n) { TheFiles().failCountdown = n; }

}  // namespace platform
