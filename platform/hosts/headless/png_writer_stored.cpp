// HeadlessHost::WritePng where no libpng is at hand (the Windows build): a
// surface as an 8-bit RGB PNG whose image data is deflate's stored blocks,
// larger than a compressed one but read by every PNG reader alike.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless_host.h"

namespace platform {
namespace {

const std::array<uint32_t, 256>& CrcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutBig32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : typed)
        crc = CrcTable()[(crc ^ c) & 0xFF] ^ (crc >> 8);
    out += typed;
    PutBig32(out, crc ^ 0xFFFFFFFFu);
}

// The zlib stream of `raw` in stored blocks of at most 65,535 bytes.
std::string Stored(const std::string& raw)
{
    std::string out = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    size_t at = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xFF));
        out.push_back(static_cast<char>((~n >> 8) & 0xFF));
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

bool HeadlessHost::WritePng(const Surface& surface, const std::string& path)
{
    if (surface.width <= 0 || surface.height <= 0)
        return false;
    std::string raw;
    raw.reserve(static_cast<size_t>(surface.height) * (1 + surface.width * 3));
    for (int y = 0; y < surface.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < surface.width; ++x) {
            COLORREF c = surface.At(x, y);
            raw.push_back(static_cast<char>(GetRValue(c)));
            raw.push_back(static_cast<char>(GetGValue(c)));
            raw.push_back(static_cast<char>(GetBValue(c)));
        }
    }
    std::string header;
    PutBig32(header, static_cast<uint32_t>(surface.width));
    PutBig32(header, static_cast<uint32_t>(surface.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Stored(raw));
    PutChunk(png, "IEND", std::string());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace platform
