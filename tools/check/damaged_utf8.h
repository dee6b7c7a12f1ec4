// UTF-8 that was damaged: a file the program reads as Windows-1252 because
// a few of its bytes are not valid UTF-8, although the rest plainly is.
//
// The rule: the file holds at least one valid character of two or more
// bytes, and no more invalid sequences than such characters. Windows-1252
// text almost never holds a valid one (an accented capital followed by a
// sign of 0x80 to 0xBF), and each of its accented letters followed by a
// plain one is an invalid sequence, so it stays far from the rule; UTF-8
// with its last character cut off, or with one overlong form or surrogate
// among its letters, meets it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Bytes that are no UTF-8 character, and why.
struct InvalidSequence {
    size_t offset;  // of its first byte among the bytes given
    std::string bytes;
    std::string why;  // "starts no character", "is an overlong form of U+002F", ...
};

// A survey of the bytes of one file, given in pieces.
class Utf8Survey {
public:
    // `keep`: each invalid sequence is kept, not only counted.
    explicit Utf8Survey(bool keep = false) : keep_(keep) {}

    void Take(std::string_view bytes);
    // The end of the file: a character it cuts short is an invalid sequence.
    void Finish();

    long Valid() const { return valid_; }  // characters of two or more bytes
    long Invalid() const { return invalid_; }
    bool Damaged() const { return invalid_ > 0 && valid_ > 0 && invalid_ <= valid_; }
    const std::vector<InvalidSequence>& Sequences() const { return sequences_; }
    // The first valid character of two or more bytes; npos when there is none.
    size_t FirstValid() const { return firstValid_; }
    const std::string& FirstValidBytes() const { return firstValidBytes_; }

private:
    void Start(unsigned char byte);
    void Invalid(std::string why);

    bool keep_;
    long valid_ = 0, invalid_ = 0;
    size_t seen_ = 0;  // bytes given so far
    // The sequence open: its bytes, those still due, its code point so far.
    std::string open_;
    size_t openAt_ = 0;
    int due_ = 0;
    char32_t code_ = 0, least_ = 0;
    std::vector<InvalidSequence> sequences_;
    size_t firstValid_ = std::string_view::npos;
    std::string firstValidBytes_;
};

// The survey of a whole text, its invalid sequences kept.
Utf8Survey SurveyUtf8(std::string_view bytes);
