// JSON written straight to a stream, for dumps far larger than memory should
// hold twice: the output goes through one fixed buffer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

class JsonWriter {
public:
    explicit JsonWriter(std::FILE* out) : out_(out) {}
    ~JsonWriter() { Flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Bytes as they are.
    void Raw(std::string_view bytes)
    {
        if (bytes.size() <= sizeof buffer_ - used_) {
            std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            RawLong(bytes);
        }
    }
    void Number(long value);
    // A NUL-terminated Windows-1252 text as a quoted JSON string in UTF-8, or
    // null for a null pointer.
    void Text(const char* windows1252);
    // The same for the bytes of a text whose length is known.
    void Text(const char* windows1252, size_t length) { Quoted(windows1252, length); }
    // The same for a fixed-width member that holds a NUL-terminated text.
    void Member(const char* member, size_t width);

    // Hands the buffer to the stream; false when the stream failed.
    bool Flush();

private:
    void RawLong(std::string_view bytes);
    void Quoted(const char* text, size_t length);
    void Reserve(size_t bytes)
    {
        if (used_ + bytes > sizeof buffer_)
            Drain();
    }
    void Drain();

    std::FILE* out_;
    bool failed_ = false;
    size_t used_ = 0;
    char buffer_[1 << 16];
};
