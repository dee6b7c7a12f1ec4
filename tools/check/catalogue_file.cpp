#include "tools/check/catalogue_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/kernel/windows1252.h"
#include "platform/win16.h"

CatalogueFile::CatalogueFile(const char* name)
{
    OFSTRUCT of;
    HFILE file = OpenFile(name, &of, OF_READ);
    if (file == HFILE_ERROR) {
        problem_ = of.nErrCode == ENOENT
                       ? "the file does not exist or is not a plain file"
                       : std::string("the file cannot be opened: ") + std::strerror(of.nErrCode);
        return;
    }
    opened_ = true;
    char chunk[1 << 16];
    int got;
    while ((got = _lread(file, chunk, sizeof chunk)) > 0)
        bytes_.append(chunk, static_cast<size_t>(got));
    if (got < 0)
        problem_ = "the file cannot be read";
    _lclose(file);

    lineStarts_.push_back(0);
    for (size_t i = 0; i < bytes_.size(); i++) {
        if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n')
            i++;
        else if (bytes_[i] != '\r' && bytes_[i] != '\n')
            continue;
        lineStarts_.push_back(i + 1);
    }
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
