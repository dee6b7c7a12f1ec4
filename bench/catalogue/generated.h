// Generated catalogue files for the loading benchmarks: each of the four
// files made of one repeated record shape up to a given size.
#pragma once

#include <string>

struct GeneratedKind {
    const char* file;  // the catalogue file it stands for
    unsigned chunk;    // the chunk its reader reads
    int (*read)();     // its reader
    std::string (*record)(long i);
};

extern const GeneratedKind kGeneratedKinds[4];

// The kind whose file is named `file`, or nullptr.
const GeneratedKind* FindGeneratedKind(const char* file);

// Writes the kind's file into `dir`, records added until it holds at least
// `bytes` bytes. Its size in bytes, or -1 when it cannot be written.
long WriteGenerated(const GeneratedKind& kind, const std::string& dir, long bytes);

// The Windows-1252 CR LF bytes as an editor saves them: in UTF-8 or not,
// with LF line ends or not.
std::string SavedAs(const std::string& crlf, bool utf8, bool lf);

// Writes the file `from` into `to` saved as UTF-8 with LF; false when it
// cannot.
bool WriteUtf8Copy(const std::string& from, const std::string& to);
