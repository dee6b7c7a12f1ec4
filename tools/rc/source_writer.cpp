#include "source_writer.h"

#include <cstdio>
#include <sstream>

namespace rc {

namespace {

// A C++ string literal; bytes outside printable ASCII become octal escapes,
// which never swallow the characters that follow them.
std::string Literal(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\' || c < 0x20 || c > 0x7E) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void WriteBytes(std::ostringstream& out, const std::string& name, const std::string& bytes)
{
    out << "const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0)
            out << "\n   ";
        char hex[6];
        std::snprintf(hex, sizeof hex, " 0x%02X", static_cast<unsigned char>(bytes[i]));
        out << hex << ',';
    }
    out << "\n};\n\n";
}

std::string Hex(uint32_t v)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08Xu", v);
    return hex;
}

void WriteDialog(std::ostringstream& out, const DialogResource& d, size_t index)
{
    std::string items = "dialog" + std::to_string(index) + "Items";
    if (!d.controls.empty()) {
        out << "const platform::DialogItemTemplate " << items << "[] = {\n";
        for (const DialogControl& c : d.controls)
            out << "    {" << Literal(c.className) << ", " << Literal(c.text) << ", " << c.id << ", " << c.x
                << ", " << c.y << ", " << c.cx << ", " << c.cy << ", " << Hex(c.style) << "},\n";
        out << "};\n";
    }
    out << "const platform::DialogTemplate dialog" << index << " = {" << Hex(d.style) << ", " << d.x << ", "
        << d.y << ", " << d.cx << ", " << d.cy << ", " << Literal(d.caption) << ", "
        << (d.hasFont ? Literal(d.fontFace) : "nullptr") << ", " << d.pointSize << ", "
        << (d.controls.empty() ? "nullptr" : items) << ", " << d.controls.size() << "};\n\n";
}

// The entries of one type in the order of their numbers.
void WriteEntries(std::ostringstream& out, const std::vector<FileResource>& resources, const char* prefix,
                  const char* type)
{
    std::vector<size_t> order(resources.size());
    for (size_t i = 0; i < resources.size(); ++i)
        order[resources[i].number - 1] = i;
    for (size_t i : order)
        out << "    {" << Literal(resources[i].name) << ", platform::ResourceType::" << type << ", " << prefix
            << i << ", sizeof " << prefix << i << ", nullptr},  // " << resources[i].number << "\n";
}

std::string EscapeForMake(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

}  // namespace

std::string GenerateSource(const CompiledScript& compiled, const std::string& header,
                           const std::string& function)
{
    const ResourceScript& s = compiled.script;
    std::ostringstream out;
    out << "// Written by quilvar-rc from " << compiled.inputs.front() << ". Do not edit.\n"
        << "#include " << Literal(header) << "\n\n"
        << "#include \"platform/resources.h\"\n\n";
    if (s.bitmaps.empty() && s.icons.empty() && s.dialogs.empty() && s.strings.empty()) {
        out << "void " << function << "()\n{\n    platform::InstallResources(nullptr, 0);\n}\n";
        return out.str();
    }
    out << "namespace {\n\n";
    for (size_t i = 0; i < compiled.bitmapData.size(); ++i)
        WriteBytes(out, "bitmap" + std::to_string(i), compiled.bitmapData[i]);
    for (size_t i = 0; i < compiled.iconData.size(); ++i)
        WriteBytes(out, "icon" + std::to_string(i), compiled.iconData[i]);
    for (size_t i = 0; i < s.dialogs.size(); ++i)
        WriteDialog(out, s.dialogs[i], i);

    out << "// Each entry ends with its number in the name table of its type.\n"
        << "const platform::Resource resources[] = {\n";
    WriteEntries(out, s.bitmaps, "bitmap", "Bitmap");
    WriteEntries(out, s.icons, "icon", "Icon");
    for (size_t i = 0; i < s.dialogs.size(); ++i)
        out << "    {" << Literal(s.dialogs[i].name)
            << ", platform::ResourceType::Dialog, nullptr, 0, &dialog" << i << "},  // "
            << s.dialogs[i].number << "\n";
    for (const StringResource& str : s.strings)
        out << "    {" << Literal(str.name) << ", platform::ResourceType::String, "
            << "reinterpret_cast<const unsigned char*>(" << Literal(str.text) << "), " << str.text.size()
            << ", nullptr},\n";
    out << "};\n\n"
        << "}  // namespace\n\n"
        << "void " << function << "()\n{\n"
        << "    platform::InstallResources(resources, sizeof resources / sizeof resources[0]);\n"
        << "}\n";
    return out.str();
}

std::string GenerateDepfile(const CompiledScript& compiled, const std::string& target)
{
    std::string out = EscapeForMake(target) + ":";
    for (const std::string& input : compiled.inputs)
        out += " " + EscapeForMake(input);
    return out + "\n";
}

}  // namespace rc
