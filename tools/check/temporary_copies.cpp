/*
 * Writes files under temporary names in a locked folder and renames them when they are complete.
 * Open takes the lock and the signals, RemoveLeftovers clears old copies, then each copy goes
 * through Make, Close and PutInPlace. The handler cannot reach the object, so the folder and the
 * names of pending copies are kept in globals, which allows for one open object at a time.
 */
#include "tools/check/temporary_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

namespace {

// What the signal handler removes: the folder and the names of the copies
// made and not yet put in place. Set before a copy counts as made, cleared
// before it is renamed.
int folderOfCopies = -1;
// Fixed arrays, so that the handler can use a name without allocating memory.
char madeNames[TemporaryCopies::kMost][256];
volatile sig_atomic_t made[TemporaryCopies::kMost];

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
struct sigaction previousFileSize;

// Shared by the handler and the destructor, so it keeps to calls that are allowed inside a signal
// handler.
void RemoveMade()
{
    for (int i = 0; i < TemporaryCopies::kMost; i++)
        if (made[i]) {
            made[i] = 0;
            unlinkat(folderOfCopies, madeNames[i], 0);
        }
}

// Removes the copies, then ends the run as the signal would have.
void OnSignal(int signal)
{
    // The signal is blocked while its handler runs, so the raised one arrives on return and meets
    // the default action. The parent process then sees a run ended by that signal.
    RemoveMade();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    raise(signal);
}

// ".NAME." followed by one digit or more.
bool IsTemporaryOf(const std::string& entry, const std::string& name)
{
    // For "serv.txt", ".serv.txt.42" matches; ".serv.txt." has no digit and ".serv.txt.4a" has a
    // letter, so neither does.
    std::string head = "." + name + ".";
    if (entry.size() <= head.size() || entry.compare(0, head.size(), head) != 0)
        return false;
    for (size_t i = head.size(); i < entry.size(); i++)
        if (entry[i] < '0' || entry[i] > '9')
            return false;
    return true;
}

}  // namespace

bool TemporaryCopies::Open(const std::string& folder)
{
    folder_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return false;
    if (flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, and the caller needs the reason the lock failed.
        int why = errno;
        close(folder_);
        folder_ = -1;
        errno = why;
        return false;
    }
    // Set before the handlers are installed, since they remove files relative to it.
    folderOfCopies = folder_;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // A signal ignored when the run started (nohup, a background job) stays
    // ignored.
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; i++)
        if (sigaction(kSignals[i], nullptr, &previous[i]) == 0 && previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousFileSize);
    return true;
}

TemporaryCopies::~TemporaryCopies()
{
    if (folder_ < 0)
        return;
    // The copies go first, while the folder is open and the handlers are in place. Closing the
    // folder last also gives up the lock.
    RemoveMade();
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; i++)
        sigaction(kSignals[i], &previous[i], nullptr);
    sigaction(SIGXFSZ, &previousFileSize, nullptr);
    folderOfCopies = -1;
    close(folder_);
}

// Must run before Make, whose own new copies fit the pattern and would be removed too.
std::vector<std::string> TemporaryCopies::RemoveLeftovers(const std::vector<std::string>& names)
{
    std::vector<std::string> removed;
    // closedir closes the descriptor it was given, so the listing uses a second one and folder_
    // keeps its lock.
    int fd = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return removed;
    }
    std::vector<std::string> entries;
    while (struct dirent* e = readdir(dir))
        entries.push_back(e->d_name);
    closedir(dir);
    for (const std::string& entry : entries)
        for (const std::string& name : names) {
            struct stat st;
            if (IsTemporaryOf(entry, name) &&
                fstatat(folder_, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                unlinkat(folder_, entry.c_str(), 0) == 0)
                removed.push_back(entry);
        }
    return removed;
}

int TemporaryCopies::Make(int slot, const std::string& name)
{
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string temporary = "." + name + "." + std::to_string(random() % 1000000);
        if (temporary.size() >= sizeof madeNames[slot]) {
            errno = ENAMETOOLONG;
            return -1;
        }
        // O_EXCL makes a name already in use fail with EEXIST, and another number is then tried,
        // up to 100 times.
        int fd =
            openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // The name is complete before the flag is set, so the handler never acts on half a
            // name.
            std::memcpy(madeNames[slot], temporary.c_str(), temporary.size() + 1);
            made[slot] = 1;
            finalNames_[slot] = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool TemporaryCopies::Close(int fd)
{
    // The descriptor is closed even when the sync fails, and the sync's errno is the one kept.
    bool synced = fsync(fd) == 0;
    int why = errno;
    bool closed = close(fd) == 0;
    if (!synced)
        errno = why;
    return synced && closed;
}

bool TemporaryCopies::SyncFolder()
{
    return fsync(folder_) == 0;
}

bool TemporaryCopies::PutInPlace(int slot)
{
    if (!made[slot]) {
        errno = ENOENT;
        return false;
    }
    // A signal from here on finds nothing of this copy to remove.
    made[slot] = 0;
    if (renameat(folder_, madeNames[slot], folder_, finalNames_[slot].c_str()) == 0)
        return true;
    int why = errno;
    // The copy still has its temporary name, so it is marked again for removal.
    made[slot] = 1;
    errno = why;
    return false;
}
