/*
 * Cuts script text into a flat list of tokens in one forward pass. Run skips blanks, looks at the
 * next character and calls the method for that kind of token, which starts with pos_ on the
 * token's first character and leaves it behind the token. The methods share pos_ and line_, so
 * line_ must be advanced wherever a newline is consumed. The first fault throws ScriptError; a
 * finished list closes with one End token.
 */
#include "script_lexer.h"

#include <cctype>

#include "script_error.h"

namespace rc {

namespace {

class Lexer {
public:
    Lexer(const std::string& file, const std::string& text, int firstLine)
        : file_(file), text_(text), line_(firstLine)
    {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        for (;;) {
            bool lineStart = SkipBlanks();
            if (pos_ >= text_.size())
                break;
            char c = text_[pos_];
            // After anything but blanks and comments on its line, a '#' falls through to the
            // unexpected character error.
            if (c == '#' && lineStart)
                tokens.push_back(Directive());
            else if (std::isdigit(static_cast<unsigned char>(c)))
                tokens.push_back(Number());
            else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
                tokens.push_back(Identifier());
            else if (c == '"')
                tokens.push_back(String());
            else if (c == ',' || c == '|' || c == '(' || c == ')' || c == '{' || c == '}')
                tokens.push_back({TokenKind::Punct, std::string(1, c), 0, line_}), ++pos_;
            else
                throw ScriptError(file_, line_, std::string("unexpected character '") + c + "'");
        }
        // Carries the last line reached, so a parser that runs out of tokens can still name a
        // line.
        tokens.push_back({TokenKind::End, "", 0, line_});
        return tokens;
    }

private:
    // Past the end this gives '\0', which is no digit, letter or delimiter, so the loops built on
    // it stop there.
    char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    // Skips white space and comments; tells whether the next character starts a line.
    bool SkipBlanks()
    {
        bool lineStart = pos_ == 0 || atLineStart_;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && Peek(1) == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (c == '/' && Peek(1) == '*') {
                // Kept because line_ moves on during the search, while the error has to name the
                // line where the comment opens.
                int startLine = line_;
                pos_ += 2;
                while (pos_ < text_.size() && !(text_[pos_] == '*' && Peek(1) == '/')) {
                    if (text_[pos_] == '\n')
                        ++line_;
                    ++pos_;
                }
                if (pos_ >= text_.size())
                    throw ScriptError(file_, startLine, "comment is not closed");
                pos_ += 2;
            } else {
                break;
            }
        }
        atLineStart_ = false;
        return lineStart;
    }

    // The rest of the line after '#', with backslash-continued lines joined
    // and a trailing // comment dropped.
    Token Directive()
    {
        Token t{TokenKind::Directive, "", 0, line_};
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            // Skips two characters for backslash and LF, three for backslash, CR and LF. The space
            // put in their place keeps the words of the two lines apart, and t.line still names
            // the line of the '#'.
            if (text_[pos_] == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
                pos_ += Peek(1) == '\r' ? 3 : 2;
                ++line_;
                t.text += ' ';
                continue;
            }
            if (text_[pos_] == '/' && Peek(1) == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
                break;
            }
            t.text += text_[pos_++];
        }
        while (!t.text.empty() && std::isspace(static_cast<unsigned char>(t.text.back())))
            t.text.pop_back();
        atLineStart_ = true;
        return t;
    }

    Token Number()
    {
        Token t{TokenKind::Number, "", 0, line_};
        int base = 10;
        // Without the 0x prefix the base stays 10, so a leading zero does not mean octal: 010 is
        // 10.
        if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            base = 16;
            pos_ += 2;
        }
        uint64_t value = 0;
        size_t digits = 0;
        for (;; ++pos_, ++digits) {
            char c = Peek();
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
                d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            else
                break;
            value = value * base + d;
            // Tested after every digit, so the 64-bit value is at most 0xFFFFFFFF before the next
            // step and cannot wrap. 0x1F goes 1, then 1 * 16 + 15 = 31; 4294967296 is refused at
            // its last digit.
            if (value > 0xFFFFFFFFu)
                throw ScriptError(file_, line_, "number does not fit in 32 bits");
        }
        if (digits == 0)
            throw ScriptError(file_, line_, "hexadecimal number has no digits");
        while (Peek() == 'L' || Peek() == 'l' || Peek() == 'U' || Peek() == 'u')
            ++pos_;
        // Keeps 12ab or 0x1G from being read as a number followed by a name.
        if (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_')
            throw ScriptError(file_, line_, "malformed number");
        t.value = static_cast<uint32_t>(value);
        return t;
    }

    Token Identifier()
    {
        Token t{TokenKind::Identifier, "", 0, line_};
        while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_')
            t.text += text_[pos_++];
        return t;
    }

    // A quoted string; a doubled quote stands for one quote character, a
    // doubled backslash for one backslash, and a backslash with x and two
    // hexadecimal digits for any byte, so that a script in plain ASCII can
    // hold Windows-1252 letters.
    Token String()
    {
        Token t{TokenKind::String, "", 0, line_};
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || Peek() == '\n' || Peek() == '\r')
                throw ScriptError(file_, t.line, "string is not closed on its line");
            char c = text_[pos_++];
            if (c == '"') {
                // So "a""b" yields a"b, while "" alone ends at once as an empty string.
                if (Peek() != '"')
                    break;
                ++pos_;
            } else if (c == '\\') {
                // The result is appended without being tested again, so \x22 puts a quote into the
                // text and does not close the string.
                c = Escape(t.line);
            }
            t.text += c;
        }
        return t;
    }

    char Escape(int line)
    {
        if (Peek() == '\\') {
            ++pos_;
            return '\\';
        }
        auto hex = [](char h) {
            return std::isdigit(static_cast<unsigned char>(h)) ? h - '0'
                   : std::isxdigit(static_cast<unsigned char>(h))
                       ? std::tolower(static_cast<unsigned char>(h)) - 'a' + 10
                       : -1;
        };
        // Exactly two digits are taken: \x41B gives 4 * 16 + 1 = 65, the letter A, and then a
        // plain B. Any other backslash fails, so a path like "res\a.bmp" must double it.
        if (Peek() != 'x' || hex(Peek(1)) < 0 || hex(Peek(2)) < 0)
            throw ScriptError(file_, line, "a backslash in a string stands before another or before xhh");
        char c = static_cast<char>(hex(Peek(1)) * 16 + hex(Peek(2)));
        pos_ += 3;
        return c;
    }

    const std::string& file_;
    const std::string& text_;
    size_t pos_ = 0;
    int line_;
    bool atLineStart_ = false;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& file, const std::string& text, int firstLine)
{
    return Lexer(file, text, firstLine).Run();
}

}  // namespace rc
