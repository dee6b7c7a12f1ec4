/*
 * Checks the platform's string calls on ordinary text, null pointers, short counts and
 * Windows-1252 letters. Expected results come from tables where cases are few; the last test
 * instead holds two calls against each other over every pair of nonzero bytes, so a change to the
 * case folding of one must be made in the other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win16.h"

namespace {

TEST(Strings, CopyConcatenateMeasure)
{
    char buf[16];
    EXPECT_EQ(lstrcpy(buf, "abc"), buf);
    EXPECT_STREQ(lstrcat(buf, "de"), "abcde");
    EXPECT_EQ(lstrlen(buf), 5);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_STREQ(lstrcpy(buf, nullptr), "");
}

TEST(Strings, CopyWithCountStopsOneShortAndTerminates)
{
    struct Case {
        const char* src;
        int count;
        const char* want;
    } cases[] = {
        {"abcdef", 4, "abc"}, {"abc", 4, "abc"}, {"abc", 10, "abc"}, {"abc", 1, ""}, {"", 5, ""},
    };
    for (const Case& c : cases) {
        char buf[16];
        // The filler shows how far the copy wrote. "abc" with a count of 10 must leave buf[4] as
        // '#', so the rest is not padded with zeros as strncpy would do.
        std::memset(buf, '#', sizeof buf);
        lstrcpyn(buf, c.src, c.count);
        EXPECT_STREQ(buf, c.want) << c.src << " " << c.count;
        EXPECT_EQ(buf[std::strlen(c.want) + 1], '#') << "wrote past the NUL";
    }
    // A count of 0 leaves no room even for the NUL, so the buffer must stay as it was.
    char untouched[2] = "x";
    lstrcpyn(untouched, "abc", 0);
    EXPECT_STREQ(untouched, "x");
}

TEST(Strings, CompareIgnoresTheCaseOfWindows1252Letters)
{
    // Adding 0x20 to every byte is not enough: 0x8A pairs with 0x9A, 0x9F with 0xFF, and 0xD7 and
    // 0xF7 are 0x20 apart yet differ.
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"BASE ALFA", "base alfa", true},
        {"Servi\xC7O", "servi\xE7o", true},  // C cedilla
        {"\xC1\xC9\xCD\xD3\xDA\xC3\xD5", "\xE1\xE9\xED\xF3\xFA\xE3\xF5", true},
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", true},
        {"\xDE", "\xFE", true},   // thorn
        {"\xD7", "\xF7", false},  // multiplication and division signs
        {"\xDF", "\xFF", false},  // sharp s has no capital here
        {"[", "{", false},        // not letters, 0x20 apart
        {"@", "`", false},
        {"abc", "abcd", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmpi(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(lstrcmpi(c.b, c.a) == 0, c.equal) << c.b << " / " << c.a;
    }
    EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
    EXPECT_GT(lstrcmpi("ABD", "abc"), 0);
    EXPECT_LT(lstrcmpi("ab", "abc"), 0);
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
}

// Every pair of bytes: lstrcmpi's answer is the comparison of their small
// forms, which a caller may then compare as plain bytes.
TEST(Strings, SmallFormsCompareAsTheCaseBlindComparison)
{
    // Starts at 1, since a zero byte would end the string before its second letter.
    for (int a = 1; a < 256; a++) {
        for (int b = 1; b < 256; b++) {
            char x[3] = {static_cast<char>(a), 'q', '\0'}, y[3] = {static_cast<char>(b), 'Q', '\0'};
            // Has to run before AnsiLowerBuff, which changes both buffers in place.
            int blind = lstrcmpi(x, y);
            EXPECT_EQ(AnsiLowerBuff(x, 2), 2u);
            AnsiLowerBuff(y, 2);
            // memcmp compares bytes as unsigned, so accented letters come after the ASCII ones.
            int plain = std::memcmp(x, y, 2);
            ASSERT_EQ(blind < 0, plain < 0) << a << " / " << b;
            ASSERT_EQ(blind == 0, plain == 0) << a << " / " << b;
        }
    }
}

}  // namespace
