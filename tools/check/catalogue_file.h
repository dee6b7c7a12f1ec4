// One catalogue file as bytes, read through the platform's own file calls so
// that it is found exactly where the program finds it, with the positions of
// its lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Position {
    long line;    // from 1
    long column;  // from 1, in bytes
};

class CatalogueFile {
public:
    // Reads the file of that bare name from the current folder.
    explicit CatalogueFile(const char* name);

    bool Opened() const { return opened_; }
    // Why it could not be opened or read; empty when it was.
    const std::string& Problem() const { return problem_; }
    std::string_view Bytes() const { return bytes_; }

    // A line ends at CR LF, at an LF alone or at a CR alone.
    Position At(size_t offset) const;
    long LineOf(size_t offset) const { return At(offset).line; }

private:
    bool opened_ = false;
    std::string problem_;
    std::string bytes_;
    std::vector<size_t> lineStarts_;
};

// Windows-1252 bytes as UTF-8 for a message, control bytes as spaces, cut
// after 40 characters with "...".
std::string Shown(std::string_view windows1252);

// The same in double quotes.
std::string Quoted(std::string_view windows1252);
