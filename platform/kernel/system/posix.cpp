// The kernel's system calls on POSIX systems (Linux, and the browser's
// emulation of them).
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/system/system.h"

namespace platform::system {

FileHandle OpenPlainFile(const char* path, int* error)
{
    // Without waiting, since opening a named pipe would wait for a writer.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = errno;
        return kNoFile;
    }
    // The check is made on the open descriptor, so the file judged is the one that will be read,
    // even when the path is renamed in between.
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *error = ENOENT;
        return kNoFile;
    }
    return fd;
}

std::int64_t ReadAt(FileHandle file, void* buffer, std::uint32_t bytes, std::uint64_t offset)
{
    std::uint32_t done = 0;
    while (done < bytes) {
        // One read may bring fewer bytes than asked, so each turn asks for the rest: of 100 bytes
        // with 60 done, 40 more from offset + 60.
        ssize_t got = pread(static_cast<int>(file), static_cast<char*>(buffer) + done, bytes - done,
                            static_cast<off_t>(offset + done));
        // A signal came before any byte did; the same range is asked for again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::uint32_t>(got);
    }
    return done;
}

bool FileSize(FileHandle file, std::uint64_t* size)
{
    struct stat st;
    if (fstat(static_cast<int>(file), &st) != 0)
        return false;
    *size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void CloseFile(FileHandle file)
{
    close(static_cast<int>(file));
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    // The entries "." and ".." come with the others, in no set order.
    while (dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

void* NewAlignedPages(std::size_t bytes, bool largePages)
{
    // Twice the size, so that an aligned range lies inside; the rest goes back.
    std::size_t mapped = 2 * bytes;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(base);
    // Rounds up to a multiple of `bytes`, which must be a power of two for the mask to work. With
    // 2 MB and a start of 0x123000 the range begins at 0x200000; 0xDD000 bytes are unmapped before
    // it and 0x123000 after it.
    std::uintptr_t aligned = (start + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
    if (aligned > start)
        munmap(base, aligned - start);
    std::uintptr_t end = start + mapped, alignedEnd = aligned + bytes;
    if (end > alignedEnd)
        munmap(reinterpret_cast<void*>(alignedEnd), end - alignedEnd);
#if defined(MADV_HUGEPAGE)
    if (largePages)
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#else
    (void)largePages;
#endif
    return reinterpret_cast<void*>(aligned);
}

void PopulatePages(void* from, std::size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, so only pages wholly inside are asked for: with pages
    // of 0x1000, 0x3000 bytes from 0x1100 give 0x2000 to 0x4000.
    std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
    std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(from) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)bytes;
#endif
}

const char* ProgramName()
{
    // The C library keeps it.
    return program_invocation_short_name;
}

std::string ProgramFile()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink writes no ending zero, so the length is passed on; a length that fills the buffer
    // may be a path cut short and counts as unknown.
    return length > 0 && static_cast<size_t>(length) < sizeof path ? std::string(path, length)
                                                                   : std::string();
}

}  // namespace platform::system
