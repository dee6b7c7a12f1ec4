// The diagnostics of one check, gathered while the files are examined and
// printed afterwards in file order, in the form compilers use.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// kDetail: a note printed only when asked for (--verbose).
enum class Severity { kError, kWarning, kNote, kDetail };

// The catalogue files in the order they are reported.
enum FileId { kServ, kBd, kLiga, kTema, kInicio, kFileCount };

// The bare name the program opens.
const char* FileName(FileId file);

class Report {
public:
    // `prefix` comes before every file name (the folder the user named).
    explicit Report(std::string prefix);

    // The name the file has on disk, for its diagnostics; by default the
    // bare name the program opens.
    void NameFile(FileId file, std::string name);

    // TEXT is UTF-8. Diagnostics of one line keep the order they were added.
    void Add(FileId file, long line, Severity severity, std::string text);

    // Every diagnostic, then a summary line when there were errors or
    // warnings. `verbose` adds the details and the summary line always.
    void Print(std::FILE* out, bool verbose = false) const;

    // 2 with errors, 1 with warnings only, else 0.
    int ExitCode() const;
    int Count(Severity severity) const;

private:
    struct Entry {
        FileId file;
        long line;
        Severity severity;
        std::string text;
    };
    std::string prefix_;
    std::string names_[kFileCount];
    std::vector<Entry> entries_;
};
