/*
 * Builds a ResourceScript from script text by recursive descent over a token list made in full
 * beforehand. Run hands directives to Directive and the rest to Statement, which branches to
 * files, dialogs and string tables; all of them move the shared pos_ and fill script_. Directives
 * add constants to symbols_ as they are met, so a constant must be defined above its first use.
 * Numbering and the check of string keys wait until the whole script is read, because both depend
 * on the complete lists. The first fault throws ScriptError, so no partial result is returned.
 */
#include "script_parser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "script_error.h"
#include "script_lexer.h"
#include "symbols.h"

namespace rc {

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Parser {
public:
    Parser(const std::string& file, const std::vector<std::string>& includeDirs)
        : file_(file), includeDirs_(includeDirs)
    {}

    ResourceScript Run(const std::string& text)
    {
        tokens_ = Tokenize(file_, text);
        while (Peek().kind != TokenKind::End) {
            // Directives are taken only here, between statements; one inside a dialog's body
            // reaches Control and fails.
            if (Peek().kind == TokenKind::Directive)
                Directive(Next());
            else
                Statement();
        }
        // A later resource can sort before an earlier one, so numbers are given only now. All of
        // this must come before the move below, which empties script_; a Parser therefore serves
        // for one Run.
        Number(&script_.bitmaps);
        Number(&script_.icons);
        Number(&script_.dialogs);
        CheckPictureKeys();
        return std::move(script_);
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // Stays on the End token instead of passing it, so Peek is always in range. The references
    // handed out remain valid because tokens_ does not change after Run has filled it.
    const Token& Next() { return tokens_[pos_ == tokens_.size() - 1 ? pos_ : pos_++]; }

    // Being noreturn, it may end a function that returns a value, as in FindInclude.
    [[noreturn]] void Fail(const Token& at, const std::string& message) const
    {
        throw ScriptError(file_, at.line, message);
    }

    // The script's spelling may be in any case, but `word` must be given in capitals. A quoted
    // "BEGIN" is no keyword, since the kind is tested too.
    bool IsKeyword(const Token& t, const char* word) const
    {
        return t.kind == TokenKind::Identifier && Upper(t.text) == word;
    }

    bool IsPunct(const Token& t, const char* p) const { return t.kind == TokenKind::Punct && t.text == p; }

    void Expect(const char* punct, const std::string& what)
    {
        if (!IsPunct(Peek(), punct))
            Fail(Peek(), "expected '" + std::string(punct) + "' " + what);
        Next();
    }

    std::string ExpectString(const std::string& what)
    {
        if (Peek().kind != TokenKind::String)
            Fail(Peek(), "expected " + what + " in double quotes");
        return Next().text;
    }

    uint32_t Value() { return EvaluateExpression(tokens_, &pos_, symbols_, file_); }

    int Coordinate(const std::string& what)
    {
        // Taken before Value moves pos_, so the error names the line where the expression starts.
        // The limit of 32767 also holds for control ids and font sizes; the lexer knows no minus
        // sign, so negative values cannot be written.
        const Token& at = Peek();
        uint32_t v = Value();
        if (v > 0x7FFF)
            Fail(at, what + " is out of range");
        return static_cast<int>(v);
    }

    void Directive(const Token& d)
    {
        // The directive's text has no '#', so it splits into ordinary tokens, and passing d.line
        // keeps error lines right. The closing End token counts in words.size(): a valid #include
        // has three, namely the word, the string and End.
        std::vector<Token> words = Tokenize(file_, d.text, d.line);
        if (words.empty() || words[0].kind != TokenKind::Identifier)
            Fail(d, "malformed directive");
        if (words[0].text == "include") {
            if (words.size() != 3 || words[1].kind != TokenKind::String)
                Fail(d, "expected #include \"file\"");
            std::string header = FindInclude(words[1].text, d);
            // Reading a header also defines its constants in symbols_, ready for the statements
            // that follow.
            for (const std::string& h : symbols_.ReadHeader(header, file_, d.line))
                script_.headers.push_back(h);
        } else if (words[0].text == "define") {
            if (words.size() < 3 || words[1].kind != TokenKind::Identifier)
                Fail(d, "expected #define NAME value");
            size_t at = 2;
            uint32_t value = EvaluateExpression(words, &at, symbols_, file_);
            if (words[at].kind != TokenKind::End)
                Fail(d, "unexpected text after the value of " + words[1].text);
            symbols_.Define(words[1].text, value);
        } else {
            Fail(d, "unsupported directive #" + words[0].text);
        }
    }

    std::string FindInclude(const std::string& name, const Token& at) const
    {
        // The first match wins, so a header beside the script hides one of the same name in
        // includeDirs_. For a script given without a folder this first place is empty, and the
        // name is looked up from the current directory.
        std::vector<fs::path> places{fs::path(file_).parent_path()};
        for (const std::string& dir : includeDirs_)
            places.emplace_back(dir);
        for (const fs::path& dir : places) {
            fs::path candidate = (dir / name).lexically_normal();
            // With an error code, a place that cannot be examined counts as no match instead of
            // throwing a filesystem exception.
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec))
                return candidate.string();
        }
        Fail(at, "cannot find the header \"" + name + "\"");
    }

    void Statement()
    {
        // Tested before a name is read, because this statement has none; no resource can be called
        // STRINGTABLE.
        if (IsKeyword(Peek(), "STRINGTABLE")) {
            Next();
            StringTable();
            return;
        }
        const Token& name = Next();
        if (name.kind == TokenKind::Number)
            Fail(name, "resources are named, not numbered");
        if (name.kind != TokenKind::Identifier)
            Fail(name, "expected a resource name");
        const Token& type = Next();
        if (IsKeyword(type, "BITMAP"))
            script_.bitmaps.push_back(File(name, &script_.bitmaps, "bitmap"));
        else if (IsKeyword(type, "ICON"))
            script_.icons.push_back(File(name, &script_.icons, "icon"));
        else if (IsKeyword(type, "DIALOG"))
            Dialog(name);
        else if (type.kind == TokenKind::Identifier)
            Fail(type, "unsupported resource type " + type.text);
        else
            Fail(type, "expected a resource type after " + name.text);
    }

    template <typename R>
    void CheckUnique(const Token& name, const std::vector<R>& existing, const std::string& kind) const
    {
        // Names clash regardless of case but only within one type: bitmaps Logo and LOGO collide,
        // a bitmap and an icon Logo do not. Number relies on this, as equal names would have no
        // fixed order.
        for (const R& r : existing)
            if (Upper(r.name) == Upper(name.text))
                Fail(name, "a " + kind + " named " + name.text + " is already defined on line " +
                               std::to_string(r.line));
    }

    FileResource File(const Token& name, const std::vector<FileResource>* existing, const std::string& kind)
    {
        CheckUnique(name, *existing, kind);
        std::string file = ExpectString("the " + kind + "'s file name");
        // Only the path is formed here; the file is not opened. In res/app.rc, "../img/a.bmp"
        // becomes img/a.bmp. The number stays 0 until Run assigns it.
        return {name.text, (fs::path(file_).parent_path() / file).lexically_normal().string(), name.line, 0};
    }

    void Dialog(const Token& name)
    {
        CheckUnique(name, script_.dialogs, "dialog");
        DialogResource d;
        d.name = name.text;
        d.line = name.line;
        d.x = Coordinate("the dialog's x");
        Expect(",", "after the dialog's x");
        d.y = Coordinate("the dialog's y");
        Expect(",", "after the dialog's y");
        d.cx = Coordinate("the dialog's width");
        Expect(",", "after the dialog's width");
        d.cy = Coordinate("the dialog's height");
        // The options may come in any order or be left out; when one is repeated, the later value
        // replaces the earlier.
        for (;;) {
            const Token& option = Peek();
            if (IsKeyword(option, "STYLE")) {
                Next();
                d.style = Value();
            } else if (IsKeyword(option, "CAPTION")) {
                Next();
                d.caption = ExpectString("the caption");
            } else if (IsKeyword(option, "FONT")) {
                Next();
                d.pointSize = Coordinate("the font size");
                Expect(",", "after the font size");
                d.fontFace = ExpectString("the font's face name");
                d.hasFont = true;
            } else if (IsKeyword(option, "BEGIN") || IsPunct(option, "{")) {
                Next();
                break;
            } else {
                Fail(option, "expected STYLE, CAPTION, FONT or BEGIN in dialog " + d.name);
            }
        }
        // Each Control call consumes at least one token or throws, so the loop ends. Either
        // closing form is accepted, whichever opened the body.
        while (!IsKeyword(Peek(), "END") && !IsPunct(Peek(), "}")) {
            if (Peek().kind == TokenKind::End)
                Fail(Peek(), "dialog " + d.name + " has no END");
            d.controls.push_back(Control());
        }
        Next();
        script_.dialogs.push_back(std::move(d));
    }

    // STRINGTABLE BEGIN key, "text" ... END. A key is a number (or a defined
    // name that stands for one) or the name of a picture of the script.
    void StringTable()
    {
        if (IsKeyword(Peek(), "BEGIN") || IsPunct(Peek(), "{"))
            Next();
        else
            Fail(Peek(), "expected BEGIN after STRINGTABLE");
        while (!IsKeyword(Peek(), "END") && !IsPunct(Peek(), "}")) {
            if (Peek().kind == TokenKind::End)
                Fail(Peek(), "the string table has no END");
            const Token& key = Peek();
            StringResource s;
            s.line = key.line;
            // A name already defined is a number: after #define IDS_TITLE 7, the key IDS_TITLE is
            // stored as "#7". An undefined name is taken as a picture's and noted with its line
            // for CheckPictureKeys, as the bitmap may follow further down.
            if (key.kind == TokenKind::Identifier && !symbols_.Find(key.text)) {
                s.name = Next().text;
                pictureKeys_.push_back(key);
            } else {
                uint32_t id = Value();
                if (id > 0xFFFF)
                    Fail(key, "a string's number is out of range");
                s.name = "#" + std::to_string(id);
            }
            if (IsPunct(Peek(), ","))
                Next();
            s.text = ExpectString("the string");
            // Covers every string table read so far. Keys 7 and 0x7 clash, since both become "#7".
            for (const StringResource& other : script_.strings)
                if (Upper(other.name) == Upper(s.name))
                    Fail(key, "the string " + s.name + " is already defined on line " +
                                  std::to_string(other.line));
            script_.strings.push_back(std::move(s));
        }
        Next();
    }

    // A string keyed by a name must describe a picture of the script.
    void CheckPictureKeys() const
    {
        for (const Token& key : pictureKeys_) {
            // Only bitmaps count; an icon's name does not satisfy a key.
            bool found = std::any_of(script_.bitmaps.begin(), script_.bitmaps.end(),
                                     [&](const FileResource& b) { return Upper(b.name) == Upper(key.text); });
            if (!found)
                Fail(key, key.text + " is neither a defined number nor a bitmap of the script");
        }
    }

    uint32_t Symbol(const Token& at, const char* name) const
    {
        // Style values come from the included headers and are not built in, so a script needs them
        // before its first control.
        std::optional<uint32_t> v = symbols_.Find(name);
        if (!v)
            Fail(at, std::string(name) + " is not defined; include the platform's user.h");
        return *v;
    }

    DialogControl Control()
    {
        const Token& kind = Next();
        DialogControl c;
        uint32_t base = Symbol(kind, "WS_CHILD") | Symbol(kind, "WS_VISIBLE");
        if (IsKeyword(kind, "CONTROL")) {
            c.text = ExpectString("the control's text");
            Expect(",", "after the control's text");
            c.id = Coordinate("the control id");
            Expect(",", "after the control id");
            c.className = ExpectString("the control's class name");
            Expect(",", "after the class name");
            // The script's style is joined to the base bits, so it can add styles but cannot take
            // away child or visible.
            c.style = base | Value();
            Expect(",", "after the control's style");
            Place(&c);
            return c;
        }
        if (IsKeyword(kind, "PUSHBUTTON") || IsKeyword(kind, "DEFPUSHBUTTON")) {
            c.className = "BUTTON";
            c.text = ExpectString("the button's text");
            Expect(",", "after the button's text");
            base |= Symbol(kind, "WS_TABSTOP") |
                    Symbol(kind, IsKeyword(kind, "PUSHBUTTON") ? "BS_PUSHBUTTON" : "BS_DEFPUSHBUTTON");
        } else if (IsKeyword(kind, "LISTBOX")) {
            c.className = "LISTBOX";
            base |= Symbol(kind, "WS_BORDER") | Symbol(kind, "LBS_NOTIFY");
        } else {
            Fail(kind, kind.kind == TokenKind::Identifier ? "unsupported control " + kind.text
                                                          : "expected a control or END");
        }
        c.id = Coordinate("the control id");
        Expect(",", "after the control id");
        Place(&c);
        c.style = base;
        // Place leaves the token after the height unread, so a comma here can only introduce the
        // optional style.
        if (IsPunct(Peek(), ",")) {
            Next();
            c.style |= Value();
        }
        return c;
    }

    void Place(DialogControl* c)
    {
        c->x = Coordinate("the control's x");
        Expect(",", "after the control's x");
        c->y = Coordinate("the control's y");
        Expect(",", "after the control's y");
        c->cx = Coordinate("the control's width");
        Expect(",", "after the control's width");
        c->cy = Coordinate("the control's height");
    }

    // Numbers follow the alphabetical order of the names, from 1.
    template <typename R>
    static void Number(std::vector<R>* resources)
    {
        // Pointers are sorted, not the resources, so the list keeps the script's order. Tree,
        // apple, Lake get the numbers 3, 1, 2; comparing in capitals keeps apple ahead of Lake.
        std::vector<R*> order;
        for (R& r : *resources)
            order.push_back(&r);
        std::sort(order.begin(), order.end(), [](R* a, R* b) { return Upper(a->name) < Upper(b->name); });
        // Gives each number from 1 to the count exactly once, which WriteEntries in
        // source_writer.cpp needs when it uses number - 1 as an index.
        for (size_t i = 0; i < order.size(); ++i)
            order[i]->number = static_cast<int>(i) + 1;
    }

    const std::string& file_;
    const std::vector<std::string>& includeDirs_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    Symbols symbols_;
    ResourceScript script_;
    std::vector<Token> pictureKeys_;
};

}  // namespace

ResourceScript ParseScript(const std::string& file, const std::string& text,
                           const std::vector<std::string>& includeDirs)
{
    // A new Parser for each call means that constants do not carry over from one script to
    // another.
    return Parser(file, includeDirs).Run(text);
}

}  // namespace rc
