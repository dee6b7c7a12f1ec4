#include "tools/check/convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/entry/catalogue_folder.h"
#include "catalogue/catalogue.h"
#include "catalogue/entrada.h"
#include "platform/hosts/headless/headless_host.h"
#include "tools/check/catalogue_file.h"
#include "tools/check/code_pages.h"
#include "tools/check/damaged_utf8.h"
#include "tools/check/load_check.h"
#include "tools/check/report.h"
#include "tools/check/temporary_copies.h"
#include "tools/check/text_checks.h"

namespace {

namespace fs = std::filesystem;

// One file of the catalogue passed through the program's door, a chunk at a
// time, into `write` when it is given.
struct Pass {
    std::string nameOnDisk;
    FORMA form = {};
    std::vector<Unconvertible> unconvertibles;
    std::vector<Position> positions;  // of each unconvertible character
    bool readsAsUtf8 = false;         // the copy would be taken for UTF-8
    bool damagedUtf8 = false;         // read as Windows-1252, UTF-8 but for a few bytes
    bool opened = false;
    bool failed = false;  // a read or a write failed
};

void NoteUnconvertible(LPVOID data, DWORD offset, DWORD codePoint)
{
    static_cast<std::vector<Unconvertible>*>(data)->push_back({offset, static_cast<char32_t>(codePoint)});
}

// Follows the lines of the bytes given, to place the unconvertible
// characters as they go by.
struct Lines {
    long line = 1;
    size_t lineStart = 0;
    size_t seen = 0;
    bool afterCr = false;

    void Take(const char* bytes, size_t n, const std::vector<Unconvertible>& found, std::vector<Position>& at)
    {
        for (size_t i = 0; i < n; i++) {
            size_t offset = seen + i;
            while (at.size() < found.size() && found[at.size()].offset == offset)
                at.push_back({line, static_cast<long>(offset - lineStart) + 1});
            char c = bytes[i];
            if (c == '\n' && afterCr) {
                lineStart = offset + 1;
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                line++;
                lineStart = offset + 1;
            }
        }
        seen += n;
    }
};

// Passes the file through the door; `fd`, when not -1, receives its bytes.
Pass PassThrough(FileId id, int fd)
{
    Pass pass;
    auto door = std::make_unique<ENTRADA>();
    pass.nameOnDisk = FileName(id);
    if (AbreEntrada(door.get(), FileName(id)) != ENTRADA_ABERTA) {
        pass.failed = true;
        return pass;
    }
    pass.opened = true;
    pass.nameOnDisk = door->szNome;
    door->SemForma = NoteUnconvertible;
    door->lpDados = &pass.unconvertibles;

    // The copy is read as it stands unless it starts with the byte order
    // mark or is valid UTF-8 with a byte above 127.
    VALIDACAO utf8;
    IniciaValidacao(&utf8);
    Utf8Survey survey;
    bool high = false;
    std::string start;
    Lines lines;
    char chunk[ENTRADA_MAXIMO];
    for (;;) {
        int got = LeEntrada(door.get(), chunk, sizeof chunk);
        if (got < 0) {
            pass.failed = true;
            break;
        }
        if (got == 0)
            break;
        if (start.size() < 3)
            start.append(chunk, std::min<size_t>(3 - start.size(), static_cast<size_t>(got)));
        for (int i = 0; i < got && !high; i++)
            high = static_cast<unsigned char>(chunk[i]) >= 0x80;
        ValidaUtf8(&utf8, chunk, static_cast<UINT>(got));
        survey.Take(std::string_view(chunk, static_cast<size_t>(got)));
        lines.Take(chunk, static_cast<size_t>(got), pass.unconvertibles, pass.positions);
        if (fd >= 0) {
            for (int done = 0; done < got;) {
                ssize_t n = write(fd, chunk + done, static_cast<size_t>(got - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    pass.failed = true;
                    break;
                }
                done += static_cast<int>(n);
            }
            if (pass.failed)
                break;
        }
    }
    pass.form = door->Forma;
    survey.Finish();
    pass.damagedUtf8 = pass.form.nCodigo == CODIGO_1252 && survey.Damaged();
    pass.readsAsUtf8 = (high && Utf8Completo(&utf8)) || start == "\xEF\xBB\xBF";
    FechaEntrada(door.get());
    return pass;
}

// What stands in OUTDIR under a name the copy would take, when it must not
// be replaced: empty when the name is free or a plain file of its own.
std::string InTheWay(const fs::path& target, const struct stat (&sources)[kFileCount],
                     const bool (&present)[kFileCount])
{
    struct stat st;
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT ? "" : std::string("cannot be examined: ") + std::strerror(errno);
    if (S_ISLNK(st.st_mode))
        return "is a symbolic link";
    if (S_ISDIR(st.st_mode))
        return "is a folder";
    if (S_ISFIFO(st.st_mode))
        return "is a named pipe";
    if (!S_ISREG(st.st_mode))
        return "is a device or socket";
    for (int id = 0; id < kFileCount; id++)
        if (present[id] && sources[id].st_dev == st.st_dev && sources[id].st_ino == st.st_ino)
            return std::string("is the same file as ") + FileName(static_cast<FileId>(id)) +
                   " of the catalogue";
    return "";
}

// The catalogue's files through the program's readers, then through the
// door: each refused file's error, each character with no Windows-1252
// form, each copy that would read otherwise than its file. Runs in DIR.
void CheckSources(Pass (&passes)[kFileCount], struct stat (&sources)[kFileCount], bool (&present)[kFileCount],
                  Report& report)
{
    platform::HeadlessHost host;
    Loaded loaded = LoadEachFile(host);
    ReleaseCatalogue();
    CatalogueFile refused[kFileCount];
    for (int id = 0; id < kFileCount; id++) {
        FileId file = static_cast<FileId>(id);
        // A file the program refuses is not passed through: its error is
        // enough, and it may be huge.
        if (!loaded.read[id]) {
            refused[id] = ReadForCheck(loaded, file);
            report.NameFile(file, refused[id].NameOnDisk());
            continue;
        }
        passes[id] = PassThrough(file, -1);
        report.NameFile(file, passes[id].nameOnDisk);
        present[id] = passes[id].opened && stat(passes[id].nameOnDisk.c_str(), &sources[id]) == 0;
        for (size_t k = 0; k < passes[id].positions.size(); k++)
            report.Add(file, passes[id].positions[k].line, Severity::kError,
                       CharacterNamed(passes[id].unconvertibles[k].codePoint) + " at column " +
                           std::to_string(passes[id].positions[k].column) +
                           " has no Windows-1252 form: replace it");
        if (passes[id].opened && passes[id].readsAsUtf8)
            report.Add(
                file, 1, Severity::kError,
                "the converted copy would itself be read as UTF-8, and differently: the file holds text "
                "that was converted to UTF-8 twice");
        // Its copy would hold every UTF-8 character as two or more letters.
        if (passes[id].damagedUtf8)
            CheckDamagedUtf8(file, CatalogueFile(FileName(file)), report);
    }
    ReportRefused(loaded, refused, report);
}

// OUTDIR, when it exists, as a folder whose names the copies may take.
void CheckTarget(const fs::path& target, const struct stat (&sources)[kFileCount],
                 const bool (&present)[kFileCount], Report& report)
{
    std::error_code error;
    if (!fs::exists(target, error))
        return;
    if (!fs::is_directory(target, error)) {
        report.Add(kServ, 1, Severity::kError, PrintableName(target.string()) + " is not a folder");
        return;
    }
    for (int id = 0; id < kFileCount; id++) {
        fs::path file = target / FileName(static_cast<FileId>(id));
        std::string why = InTheWay(file, sources, present);
        if (!why.empty())
            report.Add(static_cast<FileId>(id), 1, Severity::kError,
                       PrintableName(file.string()) + " " + why +
                           "; --convert replaces only plain files of its own");
    }
}

// Each copy into a new file of OUTDIR, synced to disk with the folder.
// Runs in DIR. False at the first that cannot be written, reported.
bool WriteCopies(const fs::path& target, TemporaryCopies& copies, Report& report)
{
    for (int id = 0; id < kFileCount; id++) {
        FileId file = static_cast<FileId>(id);
        int fd = copies.Make(id, FileName(file));
        bool ok = fd >= 0 && !PassThrough(file, fd).failed;
        int why = errno;
        if (fd >= 0 && !copies.Close(fd) && ok) {
            ok = false;
            why = errno;
        }
        if (!ok) {
            report.Add(file, 1, Severity::kError,
                       "cannot write its copy into " + PrintableName(target.string()) + ": " +
                           std::strerror(why) + "; nothing was replaced");
            return false;
        }
    }
    if (!copies.SyncFolder()) {
        report.Add(kServ, 1, Severity::kError,
                   "cannot sync " + PrintableName(target.string()) + ": " + std::strerror(errno) +
                       "; nothing was replaced");
        return false;
    }
    return true;
}

// The five copies renamed over their names, each with its note, and the
// folder synced again.
void PutInPlace(const fs::path& target, TemporaryCopies& copies, const Pass (&passes)[kFileCount],
                Report& report)
{
    for (int id = 0; id < kFileCount; id++) {
        FileId file = static_cast<FileId>(id);
        fs::path name = target / FileName(file);
        if (!copies.PutInPlace(id)) {
            report.Add(file, 1, Severity::kError,
                       "cannot put its copy in place as " + PrintableName(name.string()) + ": " +
                           std::strerror(errno));
            continue;
        }
        std::string form = DescribeForm(passes[id].form);
        if (form.empty())
            report.Add(file, 1, Severity::kDetail, "copied as it is to " + PrintableName(name.string()));
        else
            report.Add(file, 1, Severity::kNote,
                       "converted from " + form + " to " + PrintableName(name.string()));
    }
    if (!copies.SyncFolder())
        report.Add(kServ, 1, Severity::kError,
                   "cannot sync " + PrintableName(target.string()) +
                       " after the copies were put in place: " + std::strerror(errno));
}

}  // namespace

int ConvertCatalogue(const std::string& from, const std::string& to, std::FILE* out, bool verbose)
{
    std::error_code error;
    fs::path target = fs::absolute(to, error);
    if (fs::exists(target, error) && fs::equivalent(from, target, error)) {
        std::fprintf(stderr, "quilvar-check: --convert writes into another folder than %s\n",
                     PrintableName(from).c_str());
        return 3;
    }
    fs::path cwd = fs::current_path(error);
    if (chdir(from.c_str()) != 0) {
        std::fprintf(stderr, "quilvar-check: cannot enter %s: %s\n", PrintableName(from).c_str(),
                     std::strerror(errno));
        return 2;
    }
    Report report(from.back() == '/' ? from : from + "/");

    // Everything is checked before anything is written.
    Pass passes[kFileCount];
    struct stat sources[kFileCount];
    bool present[kFileCount] = {};
    CheckSources(passes, sources, present, report);
    if (chdir(cwd.c_str()) != 0)
        report.Add(kServ, 1, Severity::kError, "cannot return to " + PrintableName(cwd.string()));
    if (!report.Count(Severity::kError))
        CheckTarget(target, sources, present, report);
    if (report.Count(Severity::kError)) {
        report.Print(out, verbose);
        return 2;
    }

    if (!fs::is_directory(target, error) && !fs::create_directory(target, error)) {
        std::fprintf(stderr, "quilvar-check: cannot make %s: %s\n", PrintableName(to).c_str(),
                     error.message().c_str());
        return 2;
    }
    TemporaryCopies copies;
    if (!copies.Open(target.string())) {
        report.Add(kServ, 1, Severity::kError,
                   errno == EWOULDBLOCK
                       ? "another --convert is writing into " + PrintableName(target.string())
                       : "cannot open " + PrintableName(target.string()) + ": " + std::strerror(errno));
        report.Print(out, verbose);
        return 2;
    }
    std::vector<std::string> names;
    for (int id = 0; id < kFileCount; id++)
        names.push_back(FileName(static_cast<FileId>(id)));
    for (const std::string& left : copies.RemoveLeftovers(names))
        report.Add(kServ, 1, Severity::kDetail,
                   "removed " + PrintableName((target / left).string()) + ", which an earlier run left");
    bool entered = chdir(from.c_str()) == 0;
    if (!entered)
        report.Add(kServ, 1, Severity::kError,
                   "cannot enter " + PrintableName(from) + " again; nothing was replaced");
    bool complete = entered && WriteCopies(target, copies, report);
    bool back = chdir(cwd.c_str()) == 0;
    if (!back)
        report.Add(kServ, 1, Severity::kError,
                   "cannot return to " + PrintableName(cwd.string()) + "; nothing was replaced");
    if (complete && back)
        PutInPlace(target, copies, passes, report);
    report.Print(out, verbose);
    return report.Count(Severity::kError) ? 2 : 0;
}
