/*
 * Decodes UTF-8 byte by byte, counting valid multi-byte characters and invalid sequences. The open
 * sequence is kept in members, so a character may straddle two calls of Take, and Finish must
 * follow the last call to count one still open.
 */
#include "tools/check/damaged_utf8.h"

#include <cstdio>

namespace {

std::string CodePoint(char32_t code)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
    return number;
}

}  // namespace

void Utf8Survey::Invalid(std::string why)
{
    invalid_++;
    if (keep_)
        sequences_.push_back({openAt_, open_, std::move(why)});
    open_.clear();
    due_ = 0;
}

void Utf8Survey::Start(unsigned char b)
{
    open_.assign(1, static_cast<char>(b));
    openAt_ = seen_;
    if ((b & 0xE0) == 0xC0) {
        due_ = 1, code_ = b & 0x1F, least_ = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        due_ = 2, code_ = b & 0x0F, least_ = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        due_ = 3, code_ = b & 0x07, least_ = 0x10000;
    } else {
        Invalid("starts no character");
    }
}

void Utf8Survey::Take(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size(); i++, seen_++) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (due_ > 0) {
            // The byte that cuts a sequence short is not part of it and is judged afresh below: C3
            // 41 gives one invalid sequence, then a plain A.
            if ((b & 0xC0) != 0x80) {
                Invalid("starts a character that is cut short");
            } else {
                open_ += static_cast<char>(b);
                code_ = (code_ << 6) | (b & 0x3F);
                if (--due_ > 0)
                    continue;
                // The value can be judged only once all its bytes are in: C0 AF gives 0x2F, under
                // the 0x80 that two bytes must reach.
                if (code_ < least_)
                    Invalid("is an overlong form of " + CodePoint(code_));
                else if (code_ >= 0xD800 && code_ <= 0xDFFF)
                    Invalid("is a surrogate, " + CodePoint(code_));
                else if (code_ > 0x10FFFF)
                    Invalid("is past U+10FFFF");
                else {
                    if (valid_++ == 0) {
                        firstValid_ = openAt_;
                        firstValidBytes_ = open_;
                    }
                    open_.clear();
                }
                continue;
            }
        }
        if (b >= 0x80)
            Start(b);
    }
}

// Invalid sets due_ back to 0, so a second call adds nothing.
void Utf8Survey::Finish()
{
    if (due_ > 0)
        Invalid("starts a character that the end of the file cuts short");
}

Utf8Survey SurveyUtf8(std::string_view bytes)
{
    Utf8Survey survey(true);
    survey.Take(bytes);
    survey.Finish();
    return survey;
}
