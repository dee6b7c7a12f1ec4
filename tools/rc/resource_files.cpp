/*
 * Parses a script, then loads the bitmap and icon files it names. CompileScript needs the parsed
 * script first, because ReadAll takes its paths and line numbers from there. Data is appended in
 * script order, so bitmapData[i] holds the bytes of script.bitmaps[i], and likewise for icons. The
 * first file that cannot be read or fails its check ends the work with a ScriptError.
 */
#include "resource_files.h"

#include "script_error.h"
#include "script_parser.h"
#include "symbols.h"

namespace rc {

namespace {

bool LooksLikeBmp(const std::string& bytes)
{
    return bytes.size() >= 26 && bytes[0] == 'B' && bytes[1] == 'M';
}

// An icon directory: reserved 0, type 1, at least one image.
bool LooksLikeIco(const std::string& bytes)
{
    return bytes.size() >= 22 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0 &&
           (bytes[4] != 0 || bytes[5] != 0);
}

// A path joins inputs once its file has been read and has passed valid, so a file named by two
// resources is read and listed twice.
std::vector<std::string> ReadAll(const std::string& script, const std::vector<FileResource>& resources,
                                 bool (*valid)(const std::string&), const char* format,
                                 std::vector<std::string>* inputs)
{
    std::vector<std::string> data;
    for (const FileResource& r : resources) {
        std::string bytes;
        if (!ReadFile(r.path, &bytes))
            throw ScriptError(script, r.line, "cannot read \"" + r.path + "\" for " + r.name);
        if (!valid(bytes))
            throw ScriptError(script, r.line, "\"" + r.path + "\" is not " + format + " file");
        inputs->push_back(r.path);
        data.push_back(std::move(bytes));
    }
    return data;
}

}  // namespace

CompiledScript CompileScript(const std::string& path, const std::vector<std::string>& includeDirs)
{
    std::string text;
    if (!ReadFile(path, &text))
        throw ScriptError(path, 0, "cannot read the resource script");
    CompiledScript out;
    out.script = ParseScript(path, text, includeDirs);
    out.inputs.push_back(path);
    out.inputs.insert(out.inputs.end(), out.script.headers.begin(), out.script.headers.end());
    out.bitmapData = ReadAll(path, out.script.bitmaps, LooksLikeBmp, "a BMP", &out.inputs);
    out.iconData = ReadAll(path, out.script.icons, LooksLikeIco, "an icon", &out.inputs);
    return out;
}

}  // namespace rc
