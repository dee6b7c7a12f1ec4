/*
 * Builds four catalogue files in memory from loop counters alone and writes them out in one go.
 * With no clock or random source the bytes are the same on every run, which the comparison with a
 * stored dump relies on: changing a formula here means that dump must change too.
 */
#include "generated_catalogue.h"

#include <fstream>
#include <string>

namespace {

// A text of `length` bytes drawn from every value but NUL, CR, LF and the
// bytes that open markers or end fields ('[', '-', ';'), so that the text
// never ends its field early; a CR LF after every 40 bytes when `lines`.
std::string Text(long seed, long length, bool lines)
{
    std::string text;
    for (long i = 0; i < length; i++) {
        // The pair takes the place of the 40th character and adds two bytes, so the result can
        // exceed `length`: 80 gives 78 characters and two pairs, 82 bytes.
        if (lines && i % 40 == 39) {
            text += "\r\n";
            continue;
        }
        // The remainder plus one lies in 1 to 255, so NUL cannot occur. As 7 and 255 share no
        // factor, 255 positions in a row visit each value once; seed 0 starts 1, 8, 15. Seeds must
        // not be negative.
        unsigned char c = static_cast<unsigned char>((seed * 31 + i * 7) % 255 + 1);
        if (c == '\r' || c == '\n' || c == '[' || c == '-' || c == ';')
            c = 'x';
        text += static_cast<char>(c);
    }
    return text;
}

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

void WriteGeneratedCatalogue(const std::filesystem::path& dir)
{
    std::string serv, bd, liga, tema;
    for (long i = 0; i < 45; i++) {
        serv += "[Ser]\r\n" + Text(i, 1 + i % 30, false) + "\r\n";
        // Every third record gets a second title line, which is empty for i = 0.
        if (i % 3 == 0)
            serv += Text(i + 1, i % 20, false) + "\r\n";
        // The level runs past the digits: remainders 10 and 11 give ':' and ';'.
        serv += "[Niv]\r\n" + std::string(1, static_cast<char>('0' + i % 12)) + "\r\n[Txt]\r\n" +
                Text(i + 2, 10 + i * 13 % 400, true) + "\r\n[Cnt]\r\n" + Text(i + 3, i % 90, true) +
                "\r\n\r\n";
    }
    for (long i = 0; i < 90; i++) {
        bd += "1-" + Text(i, 1 + i % 50, false) + "\r\n";
        // The digit's character code enters the arithmetic: '2' is 50, so record 0 has an empty
        // field 2 and one byte in field 3.
        for (char m = '2'; m <= '8'; m++)
            bd += std::string(1, m) + "-" + Text(i * 9 + m, (i + m) % 50, m == '3' || m == '8') + "\r\n";
        bd += "9-" + Text(i + 5, i % 45, true) + "\r\n\r\n";
    }
    for (long i = 0; i < 150; i++)
        liga += Text(i, i % 30, false) + ";" + Text(i + 1, i % 25, false) + ";" + Text(i + 2, i % 10, false) +
                ";" + Text(i + 3, i % 3, false) + "\r\n";
    for (long i = 0; i < 70; i++) {
        tema += "[" + Text(i, i % 35, false) + "]\r\n";
        for (long n = 0; n < i % 9; n++)
            tema += Text(i * 11 + n, 1 + (i + n) % 50, false) + "\r\n";
        // When i is a multiple of 4 the group closes with a line of five bytes instead of an empty
        // one.
        tema += (i % 4 ? "" : Text(i, 5, false)) + std::string("\r\n");
    }
    Write(dir / "serv.txt", serv);
    Write(dir / "ltbds.txt", bd);
    Write(dir / "Lig_Int.txt", liga);
    Write(dir / "lstbds.txt", tema);
}
