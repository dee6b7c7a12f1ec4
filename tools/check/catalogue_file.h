// One catalogue file as the program's readers are given it: its bytes
// through the catalogue's own door (found where the program finds it, read
// up to the size it had when opened, converted as the program converts it),
// with what was found of its form and the positions of its lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/conversao.h"

struct Position {
    long line;    // from 1
    long column;  // from 1, in bytes as read (characters of a UTF-8 file)
};

// A character of a UTF-8 file that has no Windows-1252 form: the "?" the
// program shows in its place.
struct Unconvertible {
    size_t offset;  // of the "?" among the bytes as read
    char32_t codePoint;
};

class CatalogueFile {
public:
    // No bound on the bytes kept.
    static constexpr size_t kWhole = static_cast<size_t>(-1);

    // A file not read.
    CatalogueFile() = default;
    // Reads the file of that bare name from the current folder, keeping at
    // most `most` bytes of it.
    explicit CatalogueFile(const char* name, size_t most = kWhole);

    bool Opened() const { return opened_; }
    // Why it could not be opened or read; empty when it was.
    const std::string& Problem() const { return problem_; }
    // The name the file has on disk; the bare name when it was not found.
    const std::string& NameOnDisk() const { return nameOnDisk_; }
    std::string_view Bytes() const { return bytes_; }
    // More bytes followed those kept.
    bool Cut() const { return cut_; }
    const FORMA& Form() const { return form_; }
    const std::vector<Unconvertible>& Unconvertibles() const { return unconvertibles_; }

    // A line ends at CR LF, at an LF alone or at a CR alone.
    Position At(size_t offset) const;
    long LineOf(size_t offset) const { return At(offset).line; }

private:
    bool opened_ = false;
    bool cut_ = false;
    std::string problem_;
    std::string nameOnDisk_;
    std::string bytes_;
    FORMA form_ = {};
    std::vector<Unconvertible> unconvertibles_;
    std::vector<uint32_t> lineStarts_;  // a file is read up to 2 GB
};

// How the file was read, for a note: "UTF-8 with LF line ends". Empty for
// a file read as it is.
std::string DescribeForm(const FORMA& form);

// Windows-1252 bytes as UTF-8 for a message, control bytes as spaces, cut
// after 40 characters with "...".
std::string Shown(std::string_view windows1252);

// The same in double quotes.
std::string Quoted(std::string_view windows1252);
