/*
 * Evaluates constant expressions, reads whole files and fills the symbol table from C headers.
 * EvaluateExpression and Primary call each other for parentheses; both advance the caller's
 * position and rely on an End token closing the list. ReadHeader starts a list of paths that
 * ReadHeaderOnce shares through its recursion into nested headers. Defines that evaluate to a
 * number enter the table, where later expressions find them, and other macros are passed over.
 */
#include "symbols.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "script_error.h"

namespace rc {

namespace {

// Leaves the position just past the value. End is not consumed, so the caller can still look at
// tokens[*pos].
uint32_t Primary(const std::vector<Token>& tokens, size_t* pos, const Symbols& symbols,
                 const std::string& file)
{
    const Token& t = tokens[*pos];
    if (t.kind == TokenKind::Number) {
        ++*pos;
        return t.value;
    }
    if (t.kind == TokenKind::Identifier) {
        std::optional<uint32_t> value = symbols.Find(t.text);
        if (!value)
            throw ScriptError(file, t.line, "'" + t.text + "' is not defined");
        ++*pos;
        return *value;
    }
    if (t.kind == TokenKind::Punct && t.text == "(") {
        ++*pos;
        uint32_t value = EvaluateExpression(tokens, pos, symbols, file);
        if (tokens[*pos].kind != TokenKind::Punct || tokens[*pos].text != ")")
            throw ScriptError(file, tokens[*pos].line, "expected ')'");
        ++*pos;
        return value;
    }
    throw ScriptError(
        file, t.line,
        t.kind == TokenKind::End ? "expected a value at the end of the file" : "expected a value");
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

}  // namespace

// An empty result means unknown, which keeps an undefined name apart from one defined as 0.
std::optional<uint32_t> Symbols::Find(const std::string& name) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

// Stops at the first token that is not '|' and leaves it to the caller to judge. For 1 | (2 | 4)
// the result is 7.
uint32_t EvaluateExpression(const std::vector<Token>& tokens, size_t* pos, const Symbols& symbols,
                            const std::string& file)
{
    uint32_t value = Primary(tokens, pos, symbols, file);
    while (tokens[*pos].kind == TokenKind::Punct && tokens[*pos].text == "|") {
        ++*pos;
        value |= Primary(tokens, pos, symbols, file);
    }
    return value;
}

bool ReadFile(const std::string& path, std::string* contents)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // Binary mode keeps image bytes unchanged where text mode would translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    *contents = text.str();
    return !in.bad();
}

std::vector<std::string> Symbols::ReadHeader(const std::string& path, const std::string& includedFrom,
                                             int includedAtLine)
{
    std::vector<std::string> read;
    ReadHeaderOnce(path, includedFrom, includedAtLine, &read);
    return read;
}

void Symbols::ReadHeaderOnce(const std::string& path, const std::string& includedFrom, int includedAtLine,
                             std::vector<std::string>* read)
{
    // The path is recorded before its lines are read, so headers that include each other do not
    // recurse forever. Paths are compared as text, which is why nested ones are normalized first.
    for (const std::string& done : *read)
        if (done == path)
            return;
    std::string text;
    if (!ReadFile(path, &text))
        throw ScriptError(includedFrom, includedAtLine, "cannot read the header \"" + path + "\"");
    read->push_back(path);

    // Only the preprocessor lines matter: lex them one at a time, since
    // the C code around them is no script.
    std::istringstream lines(text);
    std::string line, joined;
    int lineNumber = 0, firstLine = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (joined.empty()) {
            if (Trim(line).rfind('#', 0) != 0)
                continue;
            firstLine = lineNumber;
        }
        // The added space keeps joined non-empty, which marks the next line as a continuation even
        // if it has no '#'.
        if (!line.empty() && line.back() == '\\') {
            joined += line.substr(0, line.size() - 1) + " ";
            continue;
        }
        joined += line;
        std::string directive = Trim(Trim(joined).substr(1));
        joined.clear();
        if (directive.rfind("include", 0) == 0) {
            std::string rest = Trim(directive.substr(7));
            // Names in angle brackets are passed over. A quoted name is looked up beside the
            // including header, and failure to read it is an error there.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
                std::filesystem::path dir = std::filesystem::path(path).parent_path();
                ReadHeaderOnce((dir / rest.substr(1, rest.size() - 2)).lexically_normal().string(), path,
                               firstLine, read);
            }
            continue;
        }
        // Conditionals are skipped like other directives, so a define inside an #if block is read
        // whatever its condition.
        if (directive.rfind("define", 0) != 0 || directive.size() < 7 ||
            !std::isspace(static_cast<unsigned char>(directive[6])))
            continue;
        std::vector<Token> define;
        try {
            define = Tokenize(path, Trim(directive.substr(6)));
        } catch (const ScriptError&) {
            continue;  // a macro body that is C code, not a number
        }
        // NAME, a value and End make three, so an include guard without a value stops here.
        if (define.size() < 3 || define[0].kind != TokenKind::Identifier)
            continue;
        // The text right after the name tells F(x) from A (1 | 0x10). The second has a space there
        // and goes on to evaluate to 17.
        std::string rest = Trim(directive.substr(6)).substr(define[0].text.size());
        if (!rest.empty() && rest[0] == '(')
            continue;  // a function-like macro
        size_t pos = 1;
        try {
            uint32_t value = EvaluateExpression(define, &pos, *this, path);
            // A body that is not used up, or that names something still undefined, leaves the
            // macro out of the table without an error.
            if (define[pos].kind == TokenKind::End)
                Define(define[0].text, value);
        } catch (const ScriptError&) {
            continue;
        }
    }
}

}  // namespace rc
