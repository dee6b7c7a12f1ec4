// The temporary files --convert writes its copies into, in OUTDIR, each
// named ".NAME.DIGITS" after the file it will become: made new (never
// through a link), each synced to disk before the folder is, and the folder
// synced again after they are put in place. Those not put in place are
// removed when the run ends, also on SIGINT, SIGTERM, SIGHUP and SIGQUIT
// (unless the run was started with them ignored); a file size limit makes a
// write fail rather than end the run. Plain files of that pattern that an
// earlier run left, killed outright, are removed before this one writes;
// nothing else in OUTDIR is touched.
#pragma once

#include <string>
#include <vector>

class TemporaryCopies {
public:
    static constexpr int kMost = 8;

    TemporaryCopies() = default;
    TemporaryCopies(const TemporaryCopies&) = delete;
    TemporaryCopies& operator=(const TemporaryCopies&) = delete;
    // Removes every copy not put in place and gives the signals back.
    ~TemporaryCopies();

    // Opens the folder and takes it for this run, so that no other run
    // writes into it at the same time. False with errno set; EWOULDBLOCK
    // when another run holds it.
    bool Open(const std::string& folder);

    // Removes the temporary files an earlier run left: plain files named
    // ".NAME.DIGITS" for one of `names`. The names removed.
    std::vector<std::string> RemoveLeftovers(const std::vector<std::string>& names);

    // A new file for the copy `slot` (below kMost) that will be called
    // `name`: its descriptor, or -1 with errno set.
    int Make(int slot, const std::string& name);

    // Syncs the copy to disk and closes it. False with errno set.
    bool Close(int fd);

    // Syncs the folder's names to disk. False with errno set.
    bool SyncFolder();

    // Renames the copy `slot` to the name it was made for. False with errno
    // set; the copy is then removed when the run ends.
    bool PutInPlace(int slot);

private:
    int folder_ = -1;
    std::string finalNames_[kMost];
};
