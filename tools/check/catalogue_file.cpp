/*
 * Reads a catalogue file through the ENTRADA door into memory, then indexes where its lines start.
 * The constructor does all the reading, and its results stay fixed for the accessors. At turns a
 * byte offset into a line and column by searching that index. The free functions at the end word
 * the file's form and excerpts of its text for messages.
 */
#include "tools/check/catalogue_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "catalogue/entrada.h"
#include "tools/check/byte_words.h"

#include "platform/kernel/windows1252.h"
#include "platform/win16.h"

namespace {

// Called back through the door's SemForma, with lpDados handed over as data; the cast relies on
// that being the vector set in the constructor.
void Note(LPVOID data, DWORD offset, DWORD codePoint)
{
    static_cast<std::vector<Unconvertible>*>(data)->push_back({offset, static_cast<char32_t>(codePoint)});
}

}  // namespace

CatalogueFile::CatalogueFile(const char* name, size_t most) : nameOnDisk_(name)
{
    // The door is large: it holds its conversion window.
    auto door = std::make_unique<ENTRADA>();
    switch (AbreEntrada(door.get(), name)) {
    case ENTRADA_FALTA:
        problem_ = door->nErro == ENOENT
                       ? "the file does not exist or is not a plain file"
                       : std::string("the file cannot be opened: ") + std::strerror(door->nErro);
        return;
    case ENTRADA_ERRO:
        problem_ = "the file's size cannot be told";
        return;
    }
    opened_ = true;
    nameOnDisk_ = door->szNome;
    // Hooked up before the first LeEntrada, so that characters met while reading are recorded.
    door->SemForma = Note;
    door->lpDados = &unconvertibles_;
    // Room for the bytes at once, so that a large file is not copied as it
    // grows: the conversion makes it longer only by the CRs it adds to LFs,
    // and the pages of the room it does not fill are never touched.
    size_t opened = static_cast<size_t>(door->cbTamanho);
    // A file of 1000 bytes gets room for 1250 plus one chunk, but no more than the caller's limit.
    bytes_.reserve(std::min<size_t>(most, opened + opened / 4 + ENTRADA_MAXIMO));
    char chunk[ENTRADA_MAXIMO];
    while (bytes_.size() < most) {
        UINT want = static_cast<UINT>(std::min<size_t>(sizeof chunk, most - bytes_.size()));
        int got = LeEntrada(door.get(), chunk, want);
        if (got < 0) {
            problem_ = "the file cannot be read";
            break;
        }
        if (got == 0)
            break;
        bytes_.append(chunk, static_cast<size_t>(got));
    }
    // Asks for one byte beyond the limit: a file of exactly that length gives 0 and does not count
    // as cut.
    if (problem_.empty() && bytes_.size() >= most)
        cut_ = LeEntrada(door.get(), chunk, 1) > 0;
    form_ = door->Forma;
    FechaEntrada(door.get());

    // The first line starts at 0 even in an empty file, so At finds a line for any offset once the
    // file has opened.
    lineStarts_.push_back(0);
    size_t size = bytes_.size();
    for (size_t i = 0; i < size; i++) {
        // Eight bytes at a time up to the word that holds a line end.
        while (i + 8 <= size && !WordHasLineEnd(WordAt(bytes_, i)))
            i += 8;
        if (i == size)
            break;
        if (bytes_[i] == '\r' && i + 1 < size && bytes_[i + 1] == '\n')
            i++;
        else if (bytes_[i] != '\r' && bytes_[i] != '\n')
            continue;
        // For "a", CR, LF, "b" the starts are 0 and 3. A line end closing the file adds a start
        // equal to its size.
        lineStarts_.push_back(static_cast<uint32_t>(i + 1));
    }
}

std::string DescribeForm(const FORMA& form)
{
    if (!FormaConvertida(&form))
        return {};
    // Indexed by nFimLinha, so the order must match the values of its constants.
    static const char* const kEnds[] = {"", "CR LF", "LF", "CR"};
    std::string ends =
        form.nFimLinha == FIM_POR_SABER ? "" : std::string(kEnds[form.nFimLinha]) + " line ends";
    if (form.nCodigo == CODIGO_UTF8)
        return form.bMarca ? "UTF-8 with a byte order mark" + (ends.empty() ? "" : " and " + ends)
                           : "UTF-8" + (ends.empty() ? "" : " with " + ends);
    return "Windows-1252" + (ends.empty() ? "" : " with " + ends) +
           (form.bMarca ? " after a byte order mark" : "");
}

Position CatalogueFile::At(size_t offset) const
{
    auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    long line = static_cast<long>(next - lineStarts_.begin());
    return {line, static_cast<long>(offset - lineStarts_[line - 1]) + 1};
}

std::string Shown(std::string_view text)
{
    const size_t kLongest = 40;
    std::string out;
    // The limit counts input bytes, each converted whole, so the cut cannot split a UTF-8
    // sequence.
    for (size_t i = 0; i < text.size() && i < kLongest; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        platform::AppendUtf8(out, c < 0x20 ? U' ' : platform::Windows1252CodePoint(c));
    }
    return text.size() > kLongest ? out + "..." : out;
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted += Shown(text);
    quoted += '"';
    return quoted;
}
