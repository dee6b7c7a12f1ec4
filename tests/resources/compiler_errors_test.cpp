// A faulty script or a missing file stops the compiler with a message that
// names the script and the line of the fault.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "resource_files.h"
#include "script_error.h"

namespace {

namespace fs = std::filesystem;

struct ErrorCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* title;
    const char* script;
    // Looked for anywhere in the error's text. Where it starts with a colon and a number, it pins
    // the line as well as the wording.
    const char* message;  // expected after "<script>:"
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.title;
}

class CompilerErrors : public testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override
    {
        // The process number keeps test processes running at the same time out of each other's
        // folder. Within one process the tests run in turn and TearDown removes the folder after
        // each.
        dir = fs::temp_directory_path() / ("quilvar-rc-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Two letters and 60 zero bytes are enough for the cases that need a bitmap to get past it
        // to their own fault. The same file serves as the wrong kind of file for an ICON.
        Write("good.bmp", std::string("BM") + std::string(60, '\0'));
        Write("text.bmp", "this is no picture, only some text");
        // Gives DefineOfUnknownName one name that is known, so that the error has to single out
        // NOT_THERE.
        Write("bad.h", "#define A_VALUE 4\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before the compiler opens it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    fs::path dir;
};

TEST_P(CompilerErrors, NameTheLine)
{
    Write("test.rc", GetParam().script);
    std::string script = (dir / "test.rc").string();
    try {
        // The source root is given for the scripts that include "platform/user.h", which the
        // scratch folder does not hold.
        rc::CompileScript(script, {QUILVAR_SOURCE_DIR});
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and GoogleTest reports it as a failure.
        FAIL() << "the script was accepted";
    } catch (const rc::ScriptError& e) {
        // The one extra character is the colon after the path. A message shorter than that gives a
        // shorter substring and fails the comparison.
        EXPECT_EQ(std::string(e.what()).substr(0, script.size() + 1), script + ":");
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, CompilerErrors,
    testing::Values(
        ErrorCase{"MissingFile", "A BITMAP \"good.bmp\"\n\nB BITMAP \"missing.bmp\"\n", ":3: cannot read"},
        ErrorCase{"NotABitmap", "A BITMAP \"text.bmp\"\n", ":1: \""},
        ErrorCase{"NotAnIcon", "I ICON \"good.bmp\"\n", "is not an icon file"},
        ErrorCase{"OpenString", "A BITMAP \"good.bmp\nB BITMAP \"good.bmp\"\n", ":1: string is not closed"},
        ErrorCase{"OpenComment", "A BITMAP \"good.bmp\"\n/* no end\n\n", ":2: comment is not closed"},
        ErrorCase{"UnknownType", "A BITMAP \"good.bmp\"\nM MENU\n", ":2: unsupported resource type MENU"},
        ErrorCase{"NumberedName", "7 BITMAP \"good.bmp\"\n", ":1: resources are named"},
        ErrorCase{"NoFileName", "A BITMAP good\n", ":1: expected the bitmap's file name"},
        ErrorCase{"SameNameTwice", "A BITMAP \"good.bmp\"\na BITMAP \"good.bmp\"\n",
                  ":2: a bitmap named a is already defined on line 1"},
        ErrorCase{"UnknownDirective", "#ifdef X\n", ":1: unsupported directive #ifdef"},
        ErrorCase{"MissingHeader", "\n#include \"no/such.h\"\n", ":2: cannot find the header"},
        ErrorCase{"BadCharacter", "A BITMAP \"good.bmp\";\n", ":1: unexpected character ';'"},
        ErrorCase{"HugeNumber", "#define BIG 0x100000000\n", ":1: number does not fit in 32 bits"},
        ErrorCase{
            "UnknownStyle",
            "#include \"platform/user.h\"\nD DIALOG 1, 2, 3, 4\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n",
            ":3: 'WS_NOSUCH' is not defined"},
        ErrorCase{"ControlWithoutComma",
                  "#include \"platform/user.h\"\nD DIALOG 1, 2, 3, 4\nBEGIN\n"
                  "PUSHBUTTON \"OK\", IDOK, 1, 2, 3, 4\nPUSHBUTTON \"No\" 2, 1, 2, 3, 4\nEND\n",
                  ":5: expected ',' after the button's text"},
        ErrorCase{"UnknownControl",
                  "#include \"platform/user.h\"\nD DIALOG 1, 2, 3, 4\nBEGIN\nCOMBOBOX 5, 1, 2, 3, 4\nEND\n",
                  ":4: unsupported control COMBOBOX"},
        ErrorCase{"DialogWithoutEnd",
                  "#include \"platform/user.h\"\nD DIALOG 1, 2, 3, 4\nBEGIN\nLISTBOX 5, 1, 2, 3, 4\n",
                  ":5: dialog D has no END"},
        ErrorCase{"ControlsNeedTheStyleNames", "D DIALOG 1, 2, 3, 4\nBEGIN\nLISTBOX 5, 1, 2, 3, 4\nEND\n",
                  ":3: WS_CHILD is not defined"},
        ErrorCase{"CoordinateTooLarge", "#include \"platform/user.h\"\nD DIALOG 1, 2, 70000, 4\nBEGIN\nEND\n",
                  ":2: the dialog's width is out of range"},
        ErrorCase{"UnknownOption", "#include \"platform/user.h\"\nD DIALOG 1, 2, 3, 4\nMENU M\nBEGIN\nEND\n",
                  ":3: expected STYLE, CAPTION, FONT or BEGIN"},
        ErrorCase{"DefineOfUnknownName", "#include \"bad.h\"\n#define B A_VALUE | NOT_THERE\n",
                  ":2: 'NOT_THERE' is not defined"},
        ErrorCase{"StringOfNoPicture", "A BITMAP \"good.bmp\"\nSTRINGTABLE\nBEGIN\nA, \"a\"\nB, \"b\"\nEND\n",
                  ":5: B is neither a defined number nor a bitmap of the script"},
        ErrorCase{"StringTwice", "STRINGTABLE\nBEGIN\n7, \"a\"\n0x7 \"b\"\nEND\n",
                  ":4: the string #7 is already defined on line 3"},
        ErrorCase{"StringNumberTooLarge", "STRINGTABLE\nBEGIN\n65536, \"a\"\nEND\n",
                  ":3: a string's number is out of range"},
        ErrorCase{"StringTableWithoutEnd", "STRINGTABLE\nBEGIN\n1, \"a\"\n",
                  ":4: the string table has no END"},
        ErrorCase{"LoneBackslash", "STRINGTABLE\nBEGIN\n1, \"a\\b\"\nEND\n", ":3: a backslash in a string"},
        ErrorCase{"ShortHexEscape", "STRINGTABLE\nBEGIN\n1, \"\\xE\"\nEND\n", ":3: a backslash in a string"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.title); });

// A plain TEST, so the fixture's scratch folder is not made; the script's path is meant not to
// exist.
TEST(CompilerErrors, UnreadableScriptIsNamed)
{
    try {
        rc::CompileScript("/no/such/dir/quilvar.rc", {});
        FAIL() << "a missing script was accepted";
    } catch (const rc::ScriptError& e) {
        // Only the path is asked for, as no line of the script was ever read.
        EXPECT_NE(std::string(e.what()).find("/no/such/dir/quilvar.rc"), std::string::npos) << e.what();
    }
}

}  // namespace
