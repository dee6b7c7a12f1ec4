/*
 * Gathers diagnostics in the order the checks find them and sorts them only when they are printed.
 * Print orders pointers to the entries by file and line and leaves the entries as they were. Count
 * serves both the summary line and the exit code, so the two agree.
 */
#include "tools/check/report.h"

#include <algorithm>

#include "app/entry/catalogue_folder.h"

namespace {

// Indexed by FileId, so the order must follow that enum.
const char* const kNames[kFileCount] = {"serv.txt", "ltbds.txt", "Lig_Int.txt", "lstbds.txt", "Inicio.txt"};

// kNote and kDetail share the label "note"; they differ in whether Print shows them.
const char* Label(Severity severity)
{
    switch (severity) {
    case Severity::kError:
        return "error";
    case Severity::kWarning:
        return "warning";
    default:
        return "note";
    }
}

std::string Counted(int n, const char* word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

const char* FileName(FileId file)
{
    return kNames[file];
}

Report::Report(std::string prefix) : prefix_(std::move(prefix))
{
    for (int id = 0; id < kFileCount; id++)
        names_[id] = kNames[id];
}

void Report::NameFile(FileId file, std::string name)
{
    names_[file] = std::move(name);
}

void Report::Add(FileId file, long line, Severity severity, std::string text)
{
    entries_.push_back({file, line, severity, std::move(text)});
}

void Report::Print(std::FILE* out, bool verbose) const
{
    std::vector<const Entry*> sorted;
    for (const Entry& e : entries_)
        if (verbose || e.severity != Severity::kDetail)
            sorted.push_back(&e);
    // The sort must be stable: two diagnostics for one line compare equal and have to keep the
    // order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
        return a->file != b->file ? a->file < b->file : a->line < b->line;
    });
    for (const Entry* e : sorted)
        std::fprintf(out, "%s%s:%ld: %s: %s\n", PrintableName(prefix_).c_str(),
                     PrintableName(names_[e->file]).c_str(), e->line, Label(e->severity), e->text.c_str());
    // Notes alone are printed without a summary, so a file with nothing wrong gives no "0 errors,
    // 0 warnings".
    if (!verbose && !Count(Severity::kError) && !Count(Severity::kWarning))
        return;
    std::fprintf(out, "%s, %s\n", Counted(Count(Severity::kError), "error").c_str(),
                 Counted(Count(Severity::kWarning), "warning").c_str());
}

int Report::Count(Severity severity) const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.severity == severity; }));
}

int Report::ExitCode() const
{
    if (Count(Severity::kError))
        return 2;
    return Count(Severity::kWarning) ? 1 : 0;
}
