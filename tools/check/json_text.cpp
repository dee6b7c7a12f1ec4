#include "tools/check/json_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/kernel/windows1252.h"

namespace {

// What one Windows-1252 byte becomes inside a JSON string: its escape, or
// its UTF-8 form. At most six bytes ("\u001F").
struct Encoded {
    unsigned char length;
    char bytes[7];
};

std::array<Encoded, 256> MakeTable()
{
    std::array<Encoded, 256> table{};
    for (int b = 0; b < 256; b++) {
        char32_t c = platform::Windows1252CodePoint(static_cast<unsigned char>(b));
        std::string form;
        switch (c) {
        case U'"':
            form = "\\\"";
            break;
        case U'\\':
            form = "\\\\";
            break;
        case U'\n':
            form = "\\n";
            break;
        case U'\r':
            form = "\\r";
            break;
        case U'\t':
            form = "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                form = escape;
            } else {
                platform::AppendUtf8(form, c);
            }
        }
        table[b].length = static_cast<unsigned char>(form.size());
        std::memcpy(table[b].bytes, form.data(), form.size());
    }
    return table;
}

const std::array<Encoded, 256>& Table()
{
    static const std::array<Encoded, 256> table = MakeTable();
    return table;
}

// The bytes of a word that need more than themselves inside a JSON string:
// a byte below 0x20 or from 0x80 up, the quote or the backslash. Each test
// sets the top bit of a byte that meets it; a borrow may also set it in a
// byte above one that meets it, never below, so the lowest byte set is the
// first that needs encoding.
uint64_t ToEncode(uint64_t bytes)
{
    const uint64_t ones = 0x0101010101010101ull, tops = 0x8080808080808080ull;
    auto anyZero = [&](uint64_t v) { return (v - ones) & ~v & tops; };
    uint64_t below = (bytes - 0x20 * ones) & ~bytes & tops;
    return (bytes & tops) | below | anyZero(bytes ^ ('"' * ones)) | anyZero(bytes ^ ('\\' * ones));
}

}  // namespace

void JsonWriter::RawLong(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (used_ == sizeof buffer_)
            Drain();
        size_t n = std::min(bytes.size(), sizeof buffer_ - used_);
        std::memcpy(buffer_ + used_, bytes.data(), n);
        used_ += n;
        bytes.remove_prefix(n);
    }
}

void JsonWriter::Number(long value)
{
    Raw(std::to_string(value));
}

void JsonWriter::Text(const char* text)
{
    if (!text)
        Raw("null");
    else
        Quoted(text, std::strlen(text));
}

void JsonWriter::Member(const char* member, size_t width)
{
    size_t length = 0;
    while (length < width && member[length])
        length++;
    Quoted(member, length);
}

void JsonWriter::Quoted(const char* text, size_t length)
{
    // Written straight into the buffer, a piece at a time with room for its
    // every byte at its longest and for a word past it, eight bytes at a
    // time: each word is copied whole and the copy goes on from its first
    // byte that needs encoding. The last bytes, fewer than eight, go one by
    // one: a word read across the end of the text would come from a copy of
    // an uneven length, which costs more than it saves.
    const size_t kPiece = 4096;
    const std::array<Encoded, 256>& table = Table();
    Reserve(2);
    buffer_[used_++] = '"';
    while (length > 0) {
        size_t piece = length < kPiece ? length : kPiece;
        Reserve(piece * sizeof(Encoded::bytes) + 8);
        char* out = buffer_ + used_;
        size_t i = 0;
        while (i + 8 <= piece) {
            uint64_t word;
            std::memcpy(&word, text + i, 8);
            std::memcpy(out, &word, 8);
            uint64_t encode = ToEncode(word);
            if (!encode) {
                out += 8;
                i += 8;
                continue;
            }
            size_t plain = static_cast<size_t>(__builtin_ctzll(encode)) / 8;
            out += plain;
            i += plain;
            const Encoded& e = table[static_cast<unsigned char>(text[i++])];
            std::memcpy(out, e.bytes, sizeof e.bytes);
            out += e.length;
        }
        for (; i < piece; i++) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                *out++ = static_cast<char>(c);
            } else {
                std::memcpy(out, table[c].bytes, sizeof table[c].bytes);
                out += table[c].length;
            }
        }
        used_ = static_cast<size_t>(out - buffer_);
        text += piece;
        length -= piece;
    }
    Reserve(1);
    buffer_[used_++] = '"';
}

void JsonWriter::Drain()
{
    if (used_ && std::fwrite(buffer_, 1, used_, out_) != used_)
        failed_ = true;
    used_ = 0;
}

bool JsonWriter::Flush()
{
    Drain();
    if (std::fflush(out_) != 0)
        failed_ = true;
    return !failed_;
}
