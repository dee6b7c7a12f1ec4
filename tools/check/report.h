// The diagnostics of one check, gathered while the files are examined and
// printed afterwards in file order, in the form compilers use.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class Severity { kError, kWarning, kNote };

// The catalogue files in the order they are reported.
enum FileId { kServ, kBd, kLiga, kTema, kInicio, kFileCount };

// The bare name the program opens.
const char* FileName(FileId file);

class Report {
public:
    // `prefix` comes before every file name (the folder the user named).
    explicit Report(std::string prefix) : prefix_(std::move(prefix)) {}

    // TEXT is UTF-8. Diagnostics of one line keep the order they were added.
    void Add(FileId file, long line, Severity severity, std::string text);

    // Every diagnostic, then the summary line.
    void Print(std::FILE* out) const;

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
    std::vector<Entry> entries_;
};
