/*
 * Checks how single-byte text becomes UTF-8 and how message boxes reach the host. The console host
 * is given a temporary file, so that its line can be read back and its answer compared with the
 * first button of each style. MessageBox is then sent to a host with a fixed answer, which has to
 * be uninstalled again because the current host is shared by the whole program.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/hosts/console/console_host.h"
#include "platform/kernel/windows1252.h"
#include "platform/win16.h"

namespace {

TEST(Windows1252, DecodesEveryByteAndKeepsTheUndefinedOnes)
{
    struct Case {
        unsigned char byte;
        char32_t code;
    } cases[] = {
        {'A', U'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xE7, 0x00E7}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Windows1252CodePoint(c.byte), c.code) << int(c.byte);

    // Undefined byte 81 keeps its number as code point and becomes the two bytes C2 81, while 80
    // becomes the three-byte euro sign.
    EXPECT_EQ(platform::Windows1252ToUtf8("Direct\xF3rio \x80\x81"),
              "Direct\xC3\xB3rio \xE2\x82\xAC\xC2\x81");
    EXPECT_EQ(platform::Windows1252ToUtf8(nullptr), "");
}

// Returns the text written and puts the button in *answer. The buffer is zeroed and one byte is
// held back, so the result is terminated and cut at 255 bytes.
std::string ShownOnConsole(const char* text, const char* caption, UINT style, int* answer)
{
    std::FILE* f = std::tmpfile();
    platform::ConsoleHost host(f);
    *answer = host.ShowMessageBox(0, text, caption, style);
    std::rewind(f);
    char line[256] = {};
    std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    return line;
}

// The line starts with the name of the program that runs, this test's.
TEST(ConsoleHost, WritesOneUtf8LineAndAnswersTheFirstButton)
{
    int answer = 0;
    EXPECT_EQ(ShownOnConsole("Falta de mem\xF3ria", "Erro", MB_OK | MB_ICONSTOP, &answer),
              "test_kernel: Erro: Falta de mem\xC3\xB3ria\n");
    EXPECT_EQ(answer, IDOK);

    struct Case {
        UINT style;
        int first;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_RETRYCANCEL | MB_ICONSTOP, IDRETRY},
    };
    for (const Case& c : cases) {
        ShownOnConsole("t", "c", c.style, &answer);
        EXPECT_EQ(answer, c.first) << c.style;
    }
}

class AnsweringHost : public platform::Host {
public:
    explicit AnsweringHost(int answer) : answer_(answer) {}
    int ShowMessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return answer_; }

private:
    int answer_;
};

TEST(MessageBox, ReturnsTheHostsAnswer)
{
    AnsweringHost says_no(IDNO);
    platform::UseHost(&says_no);
    EXPECT_EQ(&platform::CurrentHost(), &says_no);
    EXPECT_EQ(MessageBox(0, "Sair?", "Quilvar", MB_YESNO), IDNO);

    // With no host installed, the platform shows the box itself.
    platform::UseHost(nullptr);
    EXPECT_NE(&platform::CurrentHost(), &says_no);
    // The built-in host answers 0 here, which is no button's value.
    EXPECT_EQ(platform::CurrentHost().ShowMessageBox(0, "Sair?", "Quilvar", MB_YESNO), 0);
}

}  // namespace
