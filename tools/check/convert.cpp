#include "tools/check/convert.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/check/catalogue_file.h"
#include "tools/check/code_pages.h"
#include "tools/check/report.h"

namespace {

namespace fs = std::filesystem;

struct Converted {
    std::string bytes;
    bool decoded = false;
    long lineEnds = 0;  // line ends made CR LF
};

// The UTF-8 character at `at`, in double quotes.
std::string CodePoint(std::string_view utf8, size_t at)
{
    size_t n = 1;
    while (at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80 && n < 4)
        n++;
    std::string quoted(1, '"');
    quoted.append(utf8.substr(at, n));
    quoted += '"';
    return quoted;
}

bool Convert(FileId id, const CatalogueFile& file, Converted* out, Report& report)
{
    if (!file.Opened() || !file.Problem().empty()) {
        report.Add(id, 1, Severity::kError, file.Problem());
        return false;
    }
    std::string text;
    size_t first;
    if (LooksLikeUtf8(file.Bytes(), &first)) {
        size_t bad;
        if (!Utf8ToWindows1252(file.Bytes(), &text, &bad)) {
            Position at = file.At(bad);
            report.Add(id, at.line, Severity::kError,
                       CodePoint(file.Bytes(), bad) + " at column " + std::to_string(at.column) +
                           " has no Windows-1252 form");
            return false;
        }
        out->decoded = true;
    } else {
        text = file.Bytes();
    }
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out->bytes += "\r\n";
            i++;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out->bytes += "\r\n";
            out->lineEnds++;
        } else {
            out->bytes += text[i];
        }
    }
    return true;
}

bool Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
    stream.close();
    return static_cast<bool>(stream);
}

}  // namespace

int ConvertCatalogue(const std::string& from, const std::string& to, std::FILE* out)
{
    std::error_code error;
    fs::path target = fs::absolute(to, error);
    if (fs::exists(target) && fs::equivalent(from, target, error)) {
        std::fprintf(stderr, "quilvar-check: --convert writes into another folder than %s\n", from.c_str());
        return 3;
    }
    std::string cwd = fs::current_path(error).string();
    if (chdir(from.c_str()) != 0) {
        std::fprintf(stderr, "quilvar-check: cannot enter %s\n", from.c_str());
        return 3;
    }
    Report report(from + "/");
    Converted converted[kFileCount];
    bool ok = true;
    for (int id = 0; id < kFileCount; id++)
        ok = Convert(static_cast<FileId>(id), CatalogueFile(FileName(static_cast<FileId>(id))),
                     &converted[id], report) &&
             ok;
    if (chdir(cwd.c_str()) != 0)
        ok = false;

    if (ok && !fs::is_directory(target) && !fs::create_directory(target, error)) {
        std::fprintf(stderr, "quilvar-check: cannot make %s\n", to.c_str());
        return 2;
    }
    for (int id = 0; ok && id < kFileCount; id++) {
        const Converted& c = converted[id];
        fs::path file = target / FileName(static_cast<FileId>(id));
        if (!Write(file, c.bytes)) {
            report.Add(static_cast<FileId>(id), 1, Severity::kError, "cannot write " + file.string());
            continue;
        }
        std::string how = c.decoded ? ", decoded from UTF-8" : "";
        if (c.lineEnds)
            how += ", " + std::to_string(c.lineEnds) + " line end" + (c.lineEnds == 1 ? "" : "s") +
                   " made CR LF";
        report.Add(static_cast<FileId>(id), 1, Severity::kNote, "written to " + file.string() + how);
    }
    report.Print(out);
    return report.ExitCode();
}
