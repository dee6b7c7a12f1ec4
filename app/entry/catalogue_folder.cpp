#include "app/entry/catalogue_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/entry/earlier_sample.h"
#include "app/entry/utf8_path.h"
#include "catalogue/catalogue.h"
#include "platform/kernel/ascii_case.h"
#include "platform/kernel/program_name.h"

namespace {

namespace fs = std::filesystem;

// The five files of a catalogue, any of which names its folder.
const char* const kCatalogueFiles[] = {"serv.txt", "ltbds.txt", "lstbds.txt", "Lig_Int.txt", "Inicio.txt"};

bool HoldsCatalogue(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(PathOf(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        if (platform::SameIgnoringAsciiCase(TextOf(entry->path().filename()).c_str(), "serv.txt"))
            return true;
    }
    return false;
}

fs::path ProgramFolder()
{
    std::string program = platform::ProgramFile();
    return program.empty() ? fs::path() : PathOf(program).parent_path();
}

#if defined(_WIN32)

// %APPDATA%\Quilvar.
std::string UserFolder()
{
    const char* data = std::getenv("APPDATA");
    if (data == nullptr || data[0] == '\0')
        return std::string();
    return TextOf(PathOf(data) / "Quilvar");
}

// The user's folder, then the sample in catalogo\ beside the program.
std::vector<std::string> OwnPlaces(const fs::path& programFolder)
{
    return {UserFolder(), programFolder.empty() ? std::string() : TextOf(programFolder / "catalogo")};
}

// No earlier install of Windows put the sample into the user's folder.
bool HoldsEarlierInstallsSample(const std::string&)
{
    return false;
}

#else

std::string UserFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (data != nullptr && data[0] == '/')
        return std::string(data) + "/quilvar";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    return std::string(home) + "/.local/share/quilvar";
}

std::string InstalledSample(const fs::path& programFolder)
{
    if (programFolder.empty())
        return std::string();
    return TextOf(programFolder.parent_path() / "share" / "quilvar" / "sample");
}

// The build folder puts every program directly in it, beside a link to the
// source tree's sample (see app/CMakeLists.txt); an installed program has no
// such link beside it.
std::string SourceSample(const fs::path& programFolder)
{
    if (programFolder.empty())
        return std::string();
    return TextOf(programFolder / "quilvar-source-sample");
}

// The user's folder, then the sample installed with the program, then the
// sample of the source tree for a program of the build folder.
std::vector<std::string> OwnPlaces(const fs::path& programFolder)
{
    return {UserFolder(), InstalledSample(programFolder), SourceSample(programFolder)};
}

bool HoldsEarlierInstallsSample(const std::string& folder)
{
    std::string user = UserFolder();
    std::error_code error;
    return !user.empty() && fs::equivalent(PathOf(user), PathOf(folder), error) && HoldsEarlierSample();
}

#endif

bool IsCatalogueFile(const fs::path& name)
{
    for (const char* file : kCatalogueFiles) {
        if (platform::SameIgnoringAsciiCase(TextOf(name).c_str(), file))
            return true;
    }
    return false;
}

// A file manager hands over the file opened: one of the five stands for its folder.
std::string GivenFolder(const char* given)
{
    fs::path path = PathOf(given);
    std::error_code error;
    if (!fs::is_regular_file(path, error) || !IsCatalogueFile(path.filename()))
        return given;
    return path.has_parent_path() ? TextOf(path.parent_path()) : std::string(".");
}

}  // namespace

std::string CatalogueFolder(const char* given)
{
    if (given != nullptr)
        return GivenFolder(given);
    if (HoldsCatalogue("."))
        return ".";
    for (const std::string& folder : OwnPlaces(ProgramFolder())) {
        if (!folder.empty() && HoldsCatalogue(folder))
            return folder;
    }
    return ".";
}

std::string CurrentFolder()
{
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? std::string(".") : TextOf(current);
}

namespace {

// The length of the UTF-8 character at name[i], or 0 when the bytes there
// are none or a control character of U+0080 to U+009F.
size_t Utf8Character(const std::string& name, size_t i)
{
    unsigned char b = static_cast<unsigned char>(name[i]);
    size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (length == 0 || b > 0xF4 || i + length > name.size())
        return 0;
    char32_t code = b & (0x7F >> length);
    for (size_t k = 1; k < length; k++) {
        unsigned char c = static_cast<unsigned char>(name[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0xA0)
        return 0;
    return length;
}

}  // namespace

std::string PrintableName(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); i++) {
        unsigned char b = static_cast<unsigned char>(name[i]);
        size_t length;
        if (b >= 0x80 && (length = Utf8Character(name, i)) > 0) {
            out.append(name, i, length);
            i += length - 1;
        } else if (b == '\\') {
            out += "\\\\";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

void SayCatalogueFolder(const char* program)
{
    std::string folder = CurrentFolder();
    if (HoldsEarlierInstallsSample(folder)) {
        std::fprintf(stderr,
                     "%s: reading the catalogue in %s, the sample an earlier install put there, unchanged "
                     "(if it is not yours, remove its five files to read the installed sample)\n",
                     program, PrintableName(folder).c_str());
        return;
    }
    std::fprintf(stderr, "%s: reading the catalogue in %s\n", program, PrintableName(folder).c_str());
}

void SayCatalogueUnread(const char* program)
{
    const char* file = FicheiroFalhado();
    if (file[0] == '\0')
        std::fprintf(stderr, "%s: could not read the catalogue in %s\n", program,
                     PrintableName(CurrentFolder()).c_str());
    else
        std::fprintf(stderr, "%s: could not read %s of the catalogue in %s\n", program, file,
                     PrintableName(CurrentFolder()).c_str());
}
