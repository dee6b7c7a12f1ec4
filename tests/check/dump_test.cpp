/*
 * Runs the built quilvar-check program with --dump through the shell and compares its exit code,
 * standard output and standard error with exact expected values. Each test first writes catalogue
 * files into the cat folder of its own temporary directory, then calls Check, which starts the
 * program and hands back what it left behind in an Outcome. The directory is made before each test
 * and removed after it, so no test sees another's files.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "generated_catalogue.h"

namespace {

namespace fs = std::filesystem;

// The result of one run. The exit code is -1 when the shell did not end by a normal exit, a value
// no real exit status can have.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class Dump : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's directories.
        dir_ = fs::temp_directory_path() / ("check-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an interrupted run under the same process id would mix old files
        // into this catalogue, so it goes first.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "cat");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const char* name, const std::string& bytes)
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before Check starts the program. Binary mode keeps the CR LF pairs and
        // the high bytes as given.
        std::ofstream(dir_ / "cat" / name, std::ios::binary) << bytes;
    }

    // Runs quilvar-check from `cwd` (relative to the test directory).
    Outcome Check(const std::string& args, const std::string& cwd = ".")
    {
        // The arguments go in unquoted, so the shell splits them: "--dump cat extra" arrives as
        // three. The output files have full paths outside cat, so neither the change of directory
        // nor the catalogue is affected by them.
        std::string command = "cd '" + (dir_ / cwd).string() +
                              "' && '" QUILVAR_BINARY_DIR "/quilvar-check' " + args + " >'" +
                              (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code, and WEXITSTATUS means something only
        // after WIFEXITED. The output files are read only once the command has ended.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read("out"), Read("err")};
    }

    // One record in each file, with the awkward cases packed in: a title without a second line, a
    // text of two lines, quotes and a backslash, and bytes above 0x7F.
    void WriteSmallCatalogue()
    {
        Write("serv.txt", "[Ser]\r\nUm\r\n[Niv]\r\n1\r\n[Txt]\r\nA\r\nB\r\n[Cnt]\r\n\"Q\" \\\r\n\r\n");
        Write("ltbds.txt",
              "1-Base\xE7\r\n2-\x80\x81\x8D\x8F\x90\x9D\r\n3-M\r\n4-T\r\n5-S\r\n6-N\r\n7-P\r\n8-D\r\n9-"
              "O\r\n\r\n");
        Write("Lig_Int.txt", "JAP\xC3O;;3456;4\r\n");
        // The literal is split after \xDA because D and E are hex digits too and would be taken
        // into the escape.
        Write("lstbds.txt",
              "[SA\xDA"
              "DE]\r\nBase\xE7\r\n\r\n");
    }

    fs::path Dir() const { return dir_; }

    // A missing file gives an empty string, not an error, so a caller that needs the file must
    // check for that.
    static std::string ReadFile(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string Read(const char* name) { return ReadFile(dir_ / name); }

    fs::path dir_;
};

TEST_F(Dump, PrintsTheCatalogueAsJson)
{
    WriteSmallCatalogue();
    Outcome run = Check("--dump cat");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "quilvar-check: reading the catalogue in " + (Dir() / "cat").string() + "\n");
    // The input bytes come out as UTF-8: 0x80 becomes the euro sign (E2 82 AC), while 0x81, which
    // Windows-1252 leaves unassigned, becomes U+0081 (C2 81). The num fields are 0 beside arrays
    // of one element, so they are not array lengths.
    EXPECT_EQ(run.out,
              "{\n"
              "  \"numserv\": 0,\n"
              "  \"serv\": [\n"
              "    {\"Nivel\": 1, \"N1\": \"Um\", \"N2\": null, \"Texto\": \"A\\r\\nB\", \"Cont\": "
              "\"\\\"Q\\\" \\\\\"}\n"
              "  ],\n"
              "  \"numbd\": 0,\n"
              "  \"bd\": [\n"
              "    {\"Nome\": \"Base\xC3\xA7\", \"Resp\": "
              "\"\xE2\x82\xAC\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\", "
              "\"Morada\": \"M\", \"Telef\": \"T\", \"Serv\": \"S\", \"Norma\": \"N\", \"Tipo\": \"P\", "
              "\"Desc\": \"D\", \"Obs\": \"O\"}\n"
              "  ],\n"
              "  \"numlig\": 0,\n"
              "  \"liga\": [\n"
              "    {\"Pais\": \"JAP\xC3\x83O\", \"Nome\": \"\", \"Num\": \"3456\", \"Cod\": \"4\"}\n"
              "  ],\n"
              "  \"numtema\": 0,\n"
              "  \"tema\": [\n"
              "    {\"Tema\": \"[SA\xC3\x9A"
              "DE]\", \"First\": 0, \"Num\": 1}\n"
              "  ],\n"
              "  \"temabd\": [\n"
              "    \"Base\xC3\xA7\",\n"
              "    \"\"\n"
              "  ]\n"
              "}\n");
}

// The dump of a catalogue that holds every byte value and records across the
// chunk boundaries, as it was written before the JSON was streamed.
TEST_F(Dump, AGeneratedCatalogueDumpsByteForByteAsBefore)
{
    WriteGeneratedCatalogue(Dir() / "cat");
    Outcome run = Check("--dump cat");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "quilvar-check: reading the catalogue in " + (Dir() / "cat").string() + "\n");
    std::string expected = ReadFile(QUILVAR_SOURCE_DIR "/tests/check/golden/generated.json");
    // Without this check a missing golden file would read as empty and match a run that printed
    // nothing.
    ASSERT_FALSE(expected.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both dumps in full.
    EXPECT_TRUE(run.out == expected) << "the dump differs from tests/check/golden/generated.json";
}

TEST_F(Dump, ReadsTheCurrentDirectoryByDefault)
{
    WriteSmallCatalogue();
    // A heading with no names under it replaces the list, which makes temabd null instead of an
    // array and the heading's Num 0.
    Write("lstbds.txt", "[S\xD3]\r\n");
    Outcome run = Check("--dump", "cat");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("\"temabd\": null\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"Tema\": \"[S\xC3\x93]\", \"First\": 0, \"Num\": 0}"), std::string::npos)
        << run.out;
}

TEST_F(Dump, AFailedLoadEndsWithItsMessageBox)
{
    WriteSmallCatalogue();
    // The record stops after field 1 of 9, so the load fails. Standard output must then be empty:
    // no part of the JSON may appear before the whole catalogue has been read.
    Write("ltbds.txt", "1-sem fim\r\n");
    Outcome run = Check("--dump cat");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "quilvar-check: reading the catalogue in " + (Dir() / "cat").string() +
                  "\n"
                  "quilvar-check: Erro de Leitura: O ficheiro LTBDS.TXT n\xC3\xA3o existe ou est\xC3\xA1 "
                  "corrompido!\n"
                  "quilvar-check: could not read ltbds.txt of the catalogue in " +
                  (Dir() / "cat").string() + "\n");
}

// A wrong command line is 3, as for the check; a folder that cannot be
// entered is a catalogue that cannot be loaded.
TEST_F(Dump, UsageErrorsAndAFolderThatIsNotThere)
{
    for (auto [args, code] : {std::pair{"--dump cat extra", 3}, std::pair{"--dump nowhere", 1}}) {
        Outcome run = Check(args);
        EXPECT_EQ(run.exitCode, code) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

}  // namespace
