// Splits resource-script text into tokens. Preprocessor lines come out whole,
// as one Directive token, so that the parser can treat them line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, Directive, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;    // identifier, string contents, punctuation, or directive line without '#'
    uint32_t value = 0;  // for numbers
    int line = 0;
};

// Throws ScriptError naming `file` and the line of the first lexical fault;
// `firstLine` is the line number of the text's first line.
std::vector<Token> Tokenize(const std::string& file, const std::string& text, int firstLine = 1);

}  // namespace rc
