/*
 * Parses a face drawn as text into a font with a glyph for all 256 bytes. Header lines are
 * collected first; the first block checks them and closes the header, because the cell height
 * decides how many lines each block takes. Blocks are kept by byte until the text ends, and only
 * then are gaps found, the default glyph filled in and the widths measured. Helpers report a
 * mistake by throwing, and the single catch in the reading function turns it into an error text
 * and a null font.
 */
#include "glyph_source.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace fontgen {
namespace {

constexpr size_t kCopyrightLength = 59;
constexpr int kLargestCell = 64;

struct Header {
    std::string face, copyright;
    // Keyed by the words of kNumbers. Build reads them with at(), which relies on the check made
    // at the first block that all are there.
    std::map<std::string, int> numbers;  // weight, cell, ascent, ...
};

const char* const kNumbers[] = {"weight", "cell", "ascent", "internal-leading", "external-leading"};

// Hands out lines and counts them for error messages. At the end of the text the count stays at
// the last line read, so errors found there point to it.
class Reader {
public:
    explicit Reader(const std::string& text) : lines_(text) {}

    // The next line without its end; false at the end of the text.
    bool Next(std::string* line)
    {
        if (!std::getline(lines_, *line))
            return false;
        ++number_;
        // A source saved with CR LF line ends reads the same as one with LF; otherwise the CR
        // would make each glyph row invalid.
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        return true;
    }
    int Number() const { return number_; }

private:
    std::istringstream lines_;
    int number_ = 0;
};

std::optional<int> Integer(const std::string& text, int base)
{
    // strtol would turn empty text into 0 and leave the end pointer on the terminator, which would
    // pass as a valid number.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, base);
    // The whole text must be used up, so "13px" is refused. A number too large for long comes back
    // as LONG_MAX and fails the range test as well.
    if (*end != '\0' || value < 0 || value > 0xFFFF)
        return std::nullopt;
    return int(value);
}

// The first word of a line and the rest after one space.
std::pair<std::string, std::string> Split(const std::string& line)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos)
        return {line, std::string()};
    return {line.substr(0, space), line.substr(space + 1)};
}

// Carries "LINE: what is wrong" from the helpers up to ReadGlyphSource. It does not derive from
// std::exception, so only a handler for this very type, or a catch-all, sees it.
class SourceError {
public:
    SourceError(int line, std::string what) : text_(std::to_string(line) + ": " + std::move(what)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The rows of a block: exactly `cell` rows of one length, "#" and ".".
Glyph ReadBlock(Reader& reader, int cell)
{
    Glyph glyph{};
    glyph.height = cell;
    std::string row;
    for (int y = 0; y < cell; ++y) {
        // Rows come straight from the reader, past the main loop's skipping of blank and "#"
        // lines: within a block a leading "#" is ink and an empty line is an error.
        if (!reader.Next(&row))
            throw SourceError(reader.Number(), "the block ends after " + std::to_string(y) + " of " +
                                                   std::to_string(cell) + " rows");
        if (row.empty() || row.find_first_not_of("#.") != std::string::npos)
            throw SourceError(reader.Number(), "a row holds only \"#\" and \".\"");
        // The first row sets the width for the block. Left and top stay zero, so the bitmap covers
        // the whole cell, blank columns and rows included.
        if (y == 0)
            glyph.width = glyph.advance = int(row.size());
        else if (int(row.size()) != glyph.width)
            throw SourceError(reader.Number(), "a row " + std::to_string(row.size()) +
                                                   " long in a block of rows " + std::to_string(glyph.width) +
                                                   " long");
        for (char c : row)
            glyph.bits.push_back(c == '#');
    }
    return glyph;
}

std::unique_ptr<MappedFont> Build(const Header& header, std::array<std::optional<Glyph>, 256>& blocks,
                                  std::optional<Glyph>& defaultGlyph, int lastLine)
{
    // A missing character has no line of its own, so the error names the last line of the text.
    for (int c = 0; c < 256; ++c) {
        if (IsPrintableWindows1252(static_cast<unsigned char>(c)) && !blocks[size_t(c)]) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", c);
            throw SourceError(lastLine, std::string("no block for ") + code);
        }
    }
    if (!defaultGlyph)
        throw SourceError(lastLine, "no default block");

    FontMetrics m{};
    m.height = header.numbers.at("cell");
    m.ascent = header.numbers.at("ascent");
    m.descent = m.height - m.ascent;
    m.internalLeading = header.numbers.at("internal-leading");
    m.externalLeading = header.numbers.at("external-leading");
    m.weight = header.numbers.at("weight");
    std::array<Glyph, 256> glyphs;
    int letters = 0;
    for (int c = 0; c < 256; ++c) {
        // Bytes without a block are the 32 controls and the six that IsPrintableWindows1252
        // refuses by name, since the loop above has stopped on any other gap. kDefaultChar is one
        // of them and so always gets the default glyph.
        glyphs[size_t(c)] = blocks[size_t(c)] ? *blocks[size_t(c)] : *defaultGlyph;
        m.maxCharWidth = std::max(m.maxCharWidth, glyphs[size_t(c)].advance);
        if (c >= 'a' && c <= 'z')
            letters += glyphs[size_t(c)].advance;
    }
    // Adding half of 26 rounds to the nearest whole number: advances adding up to 168 give 181 /
    // 26 = 6, and 169 give 182 / 26 = 7.
    m.aveCharWidth = (letters + 13) / 26;
    return std::make_unique<MappedFont>(header.face, m, std::move(glyphs));
}

}  // namespace

bool IsPrintableWindows1252(unsigned char byte)
{
    switch (byte) {
    case 0x7F:
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return false;
    default:
        return byte >= 0x20;
    }
}

GlyphSource ReadGlyphSource(const std::string& text, std::string* error)
{
    Reader reader(text);
    Header header;
    std::array<std::optional<Glyph>, 256> blocks;
    std::optional<Glyph> defaultGlyph;
    bool inBlocks = false;
    try {
        std::string line;
        while (reader.Next(&line)) {
            if (line.empty() || line[0] == '#')
                continue;
            const auto [word, rest] = Split(line);
            if (word == "char" || word == "default") {
                // Runs once, at the first block of either kind. Header words are refused from then
                // on, so the values checked here still hold when later blocks and Build use them.
                if (!inBlocks) {
                    for (const char* name : kNumbers) {
                        if (!header.numbers.count(name))
                            throw SourceError(reader.Number(),
                                              std::string("no ") + name + " before the first block");
                    }
                    if (header.face.empty())
                        throw SourceError(reader.Number(), "no face before the first block");
                    const int cell = header.numbers["cell"];
                    // With a cell of 13, the ascent may be 0 to 13 and the internal leading 0 to
                    // 12. An ascent above the cell would make the descent negative in Build.
                    if (cell < 1 || cell > kLargestCell || header.numbers["ascent"] > cell ||
                        header.numbers["internal-leading"] >= cell)
                        throw SourceError(reader.Number(),
                                          "the cell, ascent and leading do not fit together");
                    inBlocks = true;
                }
                const int cell = header.numbers["cell"];
                if (word == "default") {
                    if (defaultGlyph)
                        throw SourceError(reader.Number(), "a second default block");
                    defaultGlyph = ReadBlock(reader, cell);
                    continue;
                }
                // Only the first word after "char" counts, so in "char 0x41 A" the "A" is ignored.
                // "41" goes to Integer in base 16 and gives 65.
                const std::optional<int> code =
                    rest.rfind("0x", 0) == 0 ? Integer(Split(rest).first.substr(2), 16) : std::nullopt;
                if (!code || *code > 0xFF)
                    throw SourceError(reader.Number(), "\"char\" takes a byte as 0xHH");
                if (!IsPrintableWindows1252(static_cast<unsigned char>(*code)))
                    throw SourceError(reader.Number(), "the code page has no character " + Split(rest).first);
                // Checked before the rows are read, so the error names the "char" line and not the
                // end of the block.
                if (blocks[size_t(*code)])
                    throw SourceError(reader.Number(), "a second block for " + Split(rest).first);
                blocks[size_t(*code)] = ReadBlock(reader, cell);
                continue;
            }
            if (inBlocks)
                throw SourceError(reader.Number(), "\"" + word + "\" after the first block");
            if (word == "face") {
                header.face = rest;
            } else if (word == "copyright") {
                if (rest.size() > kCopyrightLength)
                    throw SourceError(reader.Number(), "the copyright is longer than 59 characters");
                header.copyright = rest;
            } else if (std::find(std::begin(kNumbers), std::end(kNumbers), word) != std::end(kNumbers)) {
                const std::optional<int> value = Integer(rest, 10);
                if (!value)
                    throw SourceError(reader.Number(), "\"" + word + "\" takes a number");
                // A header line given twice is no error: the later value replaces the earlier one.
                header.numbers[word] = *value;
            } else {
                throw SourceError(reader.Number(), "unknown line \"" + word + "\"");
            }
        }
        if (!inBlocks)
            throw SourceError(reader.Number(), "no glyph blocks");
        // Build can throw too, so it has to be called inside the try.
        return {header.copyright, Build(header, blocks, defaultGlyph, reader.Number())};
    } catch (const SourceError& e) {
        *error = e.text();
        return {};
    }
}

}  // namespace fontgen
