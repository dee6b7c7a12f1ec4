// quilvar-check on small catalogues, one fault each: the lines it prints, its
// exit code, and whether the program's own readers refuse the same files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "formas.h"
#include "generated_catalogue.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"
#include "tools/check/check.h"
#include "tools/check/convert.h"
#include "tools/check/layout_checks.h"
#include "tools/check/load_check.h"
#include "tools/check/record_checks.h"

namespace {

namespace fs = std::filesystem;

// Two services that together show the record layout: a marker line, then its lines, then an empty
// line that closes the record. The second title runs over two lines and has level 2, so the clean
// catalogue also covers a sub-title and a level above 1. The cases rely on this file giving no
// diagnostic at all.
const char kServ[] =
    "[Ser]\r\nUm\r\n[Niv]\r\n1\r\n[Txt]\r\nTexto um.\r\n[Cnt]\r\nApoio um.\r\n\r\n"
    "[Ser]\r\nDois\r\nSegunda linha\r\n[Niv]\r\n2\r\n[Txt]\r\nTexto dois.\r\n[Cnt]\r\nApoio dois.\r\n\r\n";
// Four fields to a line, separated by semicolons. The second line leaves its second field empty,
// so an empty field must stay free of warnings.
const char kLiga[] = "ALEMANHA;REDE ALFA;1234;1\r\nJAPAO;;3456;4\r\n";
const char kTema[] = "[ECONOMIA]\r\nBASE ALFA\r\nbase beta\r\n\r\n[SAUDE]\r\nBASE BETA\r\n\r\n";

// One database record; `desc` is its description.
std::string Bd(const std::string& name, const std::string& desc = "Dados.")
{
    return "1-" + name +
           "\r\n2-Instituto\r\n3-Rua, 1\r\n4-Tel. 1\r\n5-Dados\r\n6-Directo\r\n7-Gratuito\r\n8-" + desc +
           "\r\n9-Nada.\r\n\r\n";
}

// BASE ALFA comes first, and the order matters: the program shows the first database in place of a
// theme entry that names none, so the warning for such an entry quotes this name.
const std::string kBd = Bd("BASE ALFA") + Bd("BASE BETA");

// One service record.
std::string Serv(const std::string& title, const std::string& level = "1", const std::string& text = "Texto.")
{
    return "[Ser]\r\n" + title + "\r\n[Niv]\r\n" + level + "\r\n[Txt]\r\n" + text +
           "\r\n[Cnt]\r\nApoio.\r\n\r\n";
}

// What one run of the program left behind: its exit code and its standard output cut into lines.
// The line ends are not kept, and error output is not part of it.
struct Outcome {
    // From 0 to 3 in these tests: 0 for nothing worse than a note, 1 for warnings, 2 for errors in
    // the catalogue or its conversion, 3 for a wrong command line. It is -1 when the shell did not
    // end by itself, which matches no expected code.
    int exitCode;
    std::vector<std::string> lines;
};

// Gives each test its own folder, with the catalogue in "cat" beneath it, and two independent
// views of it: Run starts the built program as a user would, and ReaderRefuses calls the program's
// own reader in this process. Tests compare the two. SetUp runs once for a test and not once for a
// round of a loop, so a test that loops over faults must call WriteCatalogue again to undo the
// previous round.
class Check : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test's name keep tests apart when several processes run at
        // the same time and share the temporary folder.
        dir_ = fs::temp_directory_path() / ("check-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same number and name may have left. A path that
        // does not exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "cat");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the five files in a form that gives no diagnostic, so whatever a test then sees comes
    // from the file it changes. Files of these names are overwritten, and one that a test removed
    // comes back; other files in the folder stay.
    void WriteCatalogue()
    {
        Write("serv.txt", kServ);
        Write("ltbds.txt", kBd);
        Write("Lig_Int.txt", kLiga);
        Write("lstbds.txt", kTema);
        Write("Inicio.txt", "Bem-vindo.\r\n");
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps CR, LF and NUL bytes exactly as given, which the line-end cases depend
        // on. The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a check can open it. The folder "cat" must exist, as a stream does not
        // create it.
        std::ofstream(dir_ / "cat" / name, std::ios::binary) << bytes;
    }
    fs::path Dir() const { return dir_; }

    // Runs quilvar-check ARGS from the test's folder; the output's lines.
    Outcome Run(const std::string& args)
    {
        // Changing to the folder first lets ARGS be relative, so diagnostics start with "cat/" and
        // not with a path that differs from run to run. The output goes to "out" beside "cat" and
        // not inside it, so the catalogue folder gains no file. Error output is dropped: a message
        // written there leaves the lines empty.
        std::string command = "cd '" + dir_.string() + "' && '" QUILVAR_BINARY_DIR "/quilvar-check' " + args +
                              " >'" + (dir_ / "out").string() + "' 2>/dev/null";
        int status = std::system(command.c_str());
        std::ifstream in(dir_ / "out", std::ios::binary);
        // The value from system() is a wait status and not an exit code, so it must be taken apart
        // first. The shell passes on the exit code of the check, or of "cd" if that failed.
        Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
        // Lines are cut at LF alone, so a CR in the output would stay at the end of its line and
        // make the comparison fail.
        for (std::string line; std::getline(in, line);)
            outcome.lines.push_back(line);
        return outcome;
    }

    // The diagnostics of the catalogue.
    Outcome Diagnostics() { return Run("cat"); }

    // Whether the program's reader of that file refuses it, in this process.
    bool ReaderRefuses(const std::string& name)
    {
        // The readers take no arguments and return zero when they refuse a file. A name that is
        // not in this table, such as Inicio.txt, runs no reader and gives false, so callers must
        // not take that answer as acceptance.
        static const struct {
            const char* file;
            int (*read)(void);
        } readers[] = {{"serv.txt", ReadServ},
                       {"ltbds.txt", ReadBd},
                       {"Lig_Int.txt", ReadLiga},
                       {"lstbds.txt", ReadTema}};
        platform::HeadlessHost host;
        // The readers are given no path, so the catalogue must be the current folder while one
        // runs. That folder belongs to the whole process, and for this reason it is put back
        // before returning.
        fs::path cwd = fs::current_path();
        fs::current_path(dir_ / "cat");
        bool refused = false;
        for (const auto& r : readers)
            if (name == r.file) {
                // The handles and counters are globals of the program and may still hold values
                // from an earlier load in this process. Zeroing them makes each reader start as
                // from nothing.
                hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
                // A zero here does not mean "no records": numserv and numbd hold the index of the
                // last record, as the loops in TheChecksLeaveNoBlockLocked show by running up to
                // and including them.
                numserv = numbd = numtema = numlig = 0;
                refused = !r.read();
                // Called after a refusal too, since a reader that stops halfway may already have
                // stored the records before the bad one.
                ReleaseCatalogue();
            }
        fs::current_path(cwd);
        return refused;
    }

private:
    fs::path dir_;
};

// One fault: a single file of the clean catalogue is replaced or removed, and the whole output and
// the exit code are pinned. An empty list of lines means that the check must say nothing.
struct Case {
    const char* name;
    const char* file;   // the file that replaces the clean one's
    // A std::string and not a character pointer, because some contents hold NUL bytes. Those are
    // built with an explicit length; without it the text would end at its first NUL.
    std::string bytes;  // its content; "-" removes the file
    std::vector<std::string> lines;
    int exitCode;
};

// The line is left as "%" because each case finds its error on another line; At puts the number
// in. The file's name appears twice, as it is on disk and in the capitals that the program's
// message uses. The accented letters are written as their UTF-8 bytes, which is how the check
// prints them.
std::string Refused(const char* file, const char* upper)
{
    return std::string("cat/") + file + ":%: note: the program shows \"Erro de Leitura: O ficheiro " + upper +
           " n\xC3\xA3o existe ou est\xC3\xA1 corrompido!\" and stops";
}

// The note line of a refused file, at the error's line.
std::string At(std::string line, long number)
{
    // Replaces the first "%" and nothing more, so the template must hold one ahead of the number's
    // place. Without a "%" the position is past the end and replace throws.
    line.replace(line.find('%'), 1, std::to_string(number));
    return line;
}

// The length cases sit on both sides of a limit or one byte past it. A link counts up to and
// including its CR: "A;B;" is 4 bytes, then 994 digits, ";1" and the CR make 1001, one more than
// the reader takes. A theme counts its closing empty line: "[T]" with CR LF is 5 bytes, the name
// 991 and two line ends 4, which makes 1000 against a limit of 999.
std::vector<Case> Cases()
{
    // One template for each of the four files whose reader refuses it on loading. Inicio.txt has
    // none, because its note is worded differently: the program stops when it shows the main
    // screen.
    const std::string serv = Refused("serv.txt", "SERV.TXT"), bd = Refused("ltbds.txt", "LTBDS.TXT"),
                      liga = Refused("Lig_Int.txt", "LIG_INT.TXT"),
                      tema = Refused("lstbds.txt", "LSTBDS.TXT");
    // A description of twenty short lines, past the 14 that its pane shows. It has no line end
    // after the last line because Bd adds that itself.
    std::string lines20;
    // The first line goes without a leading CR LF, so the count comes out as exactly 20 and the
    // description starts right after its "8-" marker.
    for (int i = 0; i < 20; i++)
        lines20 += i ? "\r\nlinha" : "linha";
    return {
        // Errors: the files the program refuses.
        {"missing file",
         "ltbds.txt",
         "-",
         {"cat/ltbds.txt:1: error: the file does not exist or is not a plain file", At(bd, 1),
          "1 error, 0 warnings"},
         2},
        {"NUL byte",
         "serv.txt",
         Serv("Um") + Serv("Dois", "1", std::string("Tex\0to.", 7)),
         {"cat/serv.txt:15: error: NUL byte at column 4 in service \"Dois\"; the reader takes it for the end "
          "of the data and stops: remove it",
          At(serv, 15), "1 error, 0 warnings"},
         2},
        {"service too long before another",
         "serv.txt",
         Serv("Longo", "1", std::string(7946, 'x')) + Serv("Dois"),
         {"cat/serv.txt:1: error: service \"Longo\" is 7996 bytes long; the reader reads 8000 bytes at a "
          "time and "
          "takes at most 7995 bytes for a service that another follows: shorten it",
          At(serv, 1), "1 error, 0 warnings"},
         2},
        {"service at the limit before another",
         "serv.txt",
         Serv("Longo", "1", std::string(7945, 'x')) + Serv("Dois"),
         {},
         0},
        {"last service too long",
         "serv.txt",
         Serv("Um") + Serv("Longo", "1", std::string(7950, 'x')),
         {"cat/serv.txt:10: error: service \"Longo\" is 8000 bytes long; the reader reads 8000 bytes at a "
          "time and "
          "takes at most 7999 bytes for the last service: shorten it",
          At(serv, 10), "1 error, 0 warnings"},
         2},
        {"last service at the limit",
         "serv.txt",
         Serv("Um") + Serv("Longo", "1", std::string(7949, 'x')),
         {},
         0},
        {"service without its contact",
         "serv.txt",
         Serv("Um") + "[Ser]\r\nDois\r\n[Niv]\r\n1\r\n[Txt]\r\nTexto.\r\n",
         {"cat/serv.txt:10: error: service \"Dois\" has no \"[Cnt]\" marker before the end of the file",
          At(serv, 10), "1 error, 0 warnings"},
         2},
        {"database too long before another",
         "ltbds.txt",
         Bd("BASE ALFA", std::string(4906, 'd')) + Bd("BASE BETA"),
         {"cat/ltbds.txt:1: error: database \"BASE ALFA\" is 4999 bytes long; the reader reads 5000 bytes at "
          "a time "
          "and takes at most 4998 bytes for a database that another follows: shorten it",
          At(bd, 1), "1 error, 0 warnings"},
         2},
        {"database at the limit before another",
         "ltbds.txt",
         Bd("BASE ALFA", std::string(4905, 'd')) + Bd("BASE BETA"),
         {"cat/ltbds.txt:8: warning: database \"BASE ALFA\": its description takes 82 lines in its pane, "
          "which shows 14 lines and does not scroll",
          "0 errors, 1 warning"},
         1},
        {"database without its services",
         "ltbds.txt",
         Bd("BASE ALFA") + "1-BASE BETA\r\n2-I\r\n3-R\r\n4-T\r\n",
         {"cat/ltbds.txt:11: error: database \"BASE BETA\" has no \"5-\" marker before the end of the file",
          At(bd, 11), "1 error, 0 warnings"},
         2},
        {"links with an LF alone after a first CR LF",
         "Lig_Int.txt",
         "ALEMANHA;REDE ALFA;1234;1\r\nJAPAO;;3456;4\n",
         {"cat/Lig_Int.txt:2: error: this line ends with LF alone, not CR LF (1 such lines in the file); the "
          "reader cannot cut the record it belongs to: save the file with the same line end on every line",
          At(liga, 2), "1 error, 0 warnings"},
         2},
        {"links with an empty line at the end",
         "Lig_Int.txt",
         std::string(kLiga) + "\r\n",
         {"cat/Lig_Int.txt:3: error: the file ends with an empty line, which the reader takes for a record "
          "it "
          "cannot cut: remove the empty line at the end of the file",
          At(liga, 3), "1 error, 0 warnings"},
         2},
        {"links without the last CR",
         "Lig_Int.txt",
         std::string(kLiga) + "ESPANHA;REDE;2345;2",
         {"cat/Lig_Int.txt:3: error: the last line has no CR", At(liga, 3), "1 error, 0 warnings"},
         2},
        {"link line too long",
         "Lig_Int.txt",
         std::string(kLiga) + "A;B;" + std::string(994, '9') + ";1\r\n",
         {"cat/Lig_Int.txt:3: error: link \"A\" is 1001 bytes long; the reader reads 1000 bytes at a time "
          "and takes "
          "at most 1000 bytes up to its CR: shorten it",
          At(liga, 3), "1 error, 0 warnings"},
         2},
        {"theme too long",
         "lstbds.txt",
         std::string(kTema) + "[T]\r\n" + std::string(991, 'N') + "\r\n\r\n",
         {"cat/lstbds.txt:8: error: theme \"[T]\" is 1000 bytes long; the reader reads 1000 bytes at a time "
          "and "
          "takes at most 999 bytes for a theme with its names and closing line: shorten it",
          At(tema, 8), "1 error, 0 warnings"},
         2},
        {"theme without the last CR",
         "lstbds.txt",
         std::string(kTema) + "[NOVO]",
         {"cat/lstbds.txt:8: error: the last line has no CR", At(tema, 8), "1 error, 0 warnings"},
         2},
        {"missing welcome text",
         "Inicio.txt",
         "-",
         {"cat/Inicio.txt:1: error: the file does not exist or is not a plain file",
          "cat/Inicio.txt:1: note: the program shows \"Erro de Leitura: O ficheiro INICIO.TXT n\xC3\xA3o "
          "existe ou "
          "est\xC3\xA1 corrompido!\" when it shows the main screen, and stops",
          "1 error, 0 warnings"},
         2},

        // Warnings: what the program shows otherwise than the file means.
        {"services file empty",
         "serv.txt",
         "",
         {"cat/serv.txt:1: warning: the file holds no service: the program shows one empty service in its "
          "place",
          "0 errors, 1 warning"},
         1},
        {"databases file empty",
         "ltbds.txt",
         "",
         {"cat/ltbds.txt:1: warning: the file holds no database: the program shows one empty database in its "
          "place",
          "0 errors, 1 warning"},
         1},
        // Notes: the forms the program converts as it reads.
        {"LF line ends",
         "serv.txt",
         "[Ser]\nUm\n[Niv]\n1\n[Txt]\nTexto.\n[Cnt]\nApoio.\n\n",
         {"cat/serv.txt:1: note: read as Windows-1252 with LF line ends"},
         0},
        {"CR line ends",
         "Lig_Int.txt",
         "ALEMANHA;REDE ALFA;1234;1\rJAPAO;;3456;4\r",
         {"cat/Lig_Int.txt:1: note: read as Windows-1252 with CR line ends"},
         0},
        {"UTF-8",
         "lstbds.txt",
         "[ECONOMIA]\r\nBASE ALFA\r\n\r\n[SA\xC3\x9A"
         "DE]\r\n\r\n",
         {"cat/lstbds.txt:1: note: read as UTF-8 with CR LF line ends"},
         0},
        {"UTF-8 with its mark",
         "serv.txt",
         "\xEF\xBB\xBF" + Serv("Servi\xC3\xA7o") + Serv("Dois"),
         {"cat/serv.txt:1: note: read as UTF-8 with a byte order mark and CR LF line ends"},
         0},
        {"Windows-1252 with a byte order mark",
         "Lig_Int.txt",
         "\xEF\xBB\xBF"
         "ALEMANHA;REDE ALFA;1234;1\r\nJAP\xC3O;;3456;4\r\n",
         {"cat/Lig_Int.txt:1: note: read as Windows-1252 with CR LF line ends after a byte order mark"},
         0},
        {"characters with no Windows-1252 form",
         "ltbds.txt",
         Bd("BASE ALFA", "Neve \xE2\x98\x83 e \xF0\x9F\x98\x80.") + Bd("BASE BETA"),
         {"cat/ltbds.txt:1: note: read as UTF-8 with CR LF line ends",
          "cat/ltbds.txt:8: warning: U+2603 \"\xE2\x98\x83\" at column 8 has no Windows-1252 form; the "
          "program shows \"?\"",
          "cat/ltbds.txt:8: warning: U+1F600 \"\xF0\x9F\x98\x80\" at column 12 has no Windows-1252 form; "
          "the program shows \"?\"",
          "0 errors, 2 warnings"},
         1},
        {"LF alone after a first CR LF",
         "serv.txt",
         Serv("Um", "1", "Linha\nlinha") + Serv("Dois"),
         {"cat/serv.txt:6: warning: 1 line ends with LF alone after a first line that ends with CR LF, the "
          "first on this line; the file is read as it stands, so texts lose characters or run together (the "
          "file's other checks wait for one kind of line end): save the file with the same line end on "
          "every line",
          "0 errors, 1 warning"},
         1},
        {"no Windows-1252 character",
         "Lig_Int.txt",
         "ALEMANHA;REDE ALFA;1234;1\r\nJAP\x81O;;3456;4\r\n",
         {"cat/Lig_Int.txt:2: warning: byte 0x81 at column 4 is no character of Windows-1252 (1 such byte in "
          "the file)",
          "0 errors, 1 warning"},
         1},
        {"level not a digit",
         "serv.txt",
         Serv("Um", "a") + Serv("Dois"),
         {"cat/serv.txt:4: warning: service \"Um\": its level \"a\" is not a digit; the program takes it for "
          "0 and indents the service",
          "0 errors, 1 warning"},
         1},
        {"theme without brackets",
         "lstbds.txt",
         "ECONOMIA\r\nBASE ALFA\r\n\r\n",
         {"cat/lstbds.txt:1: warning: theme line \"ECONOMIA\" is not written as \"[\" name \"]\"; the "
          "program drops its first and last characters and shows \"CONOMI\"",
          "0 errors, 1 warning"},
         1},
        {"theme line too long",
         "lstbds.txt",
         "[" + std::string(30, 'T') + "]\r\nBASE ALFA\r\n\r\n",
         {"cat/lstbds.txt:1: warning: theme line \"[TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT]\" is 32 characters long; "
          "the program keeps 29 characters and shows \"TTTTTTTTTTTTTTTTTTTTTTTTTTT\"",
          "0 errors, 1 warning"},
         1},
        {"theme entry naming no database",
         "lstbds.txt",
         "[T]\r\nBASE GAMA\r\n\r\n",
         {"cat/lstbds.txt:2: warning: theme \"T\" lists \"BASE GAMA\", which names no database; the program "
          "shows the first database, \"BASE ALFA\", in its place",
          "0 errors, 1 warning"},
         1},
        {"theme closed by a name",
         "lstbds.txt",
         "[T]\r\nBASE ALFA\r\nBASE BETA\r\n",
         {"cat/lstbds.txt:3: warning: theme \"T\": this line closes the theme, so \"BASE BETA\" is not "
          "listed; an empty line should follow the last name",
          "0 errors, 1 warning"},
         1},
        {"themes with an empty line at the end",
         "lstbds.txt",
         std::string(kTema) + "\r\n",
         {"cat/lstbds.txt:7: warning: theme \"SAUDE\" ends with two empty lines, so it lists an empty name, "
          "which names no database: remove the empty line at the end of the file",
          "0 errors, 1 warning"},
         1},
        {"names differing in letter case",
         "ltbds.txt",
         Bd("BASE ALFA") + Bd("Base Alfa") + Bd("BASE BETA"),
         {"cat/ltbds.txt:11: warning: database \"Base Alfa\" differs only in letter case from \"BASE ALFA\" "
          "at line 1; a theme that lists it shows the later one",
          "cat/lstbds.txt:2: warning: theme \"ECONOMIA\" lists \"BASE ALFA\", which matches 2 databases "
          "(ltbds.txt lines 1, 11); the program shows the last",
          "0 errors, 2 warnings"},
         1},
        {"link fields",
         "Lig_Int.txt",
         "ALEMANHA;REDE;1234;12\r\nA;B;C;D;E\r\n",
         {"cat/Lig_Int.txt:1: warning: zone \"12\" is 2 characters long; the program keeps \"1\"",
          "cat/Lig_Int.txt:2: warning: the line has 5 fields, not 4",
          "cat/Lig_Int.txt:2: warning: zone \"D;E\" is 3 characters long; the program keeps \"D\"",
          "0 errors, 3 warnings"},
         1},
        {"service title past the list's 256 characters",
         "serv.txt",
         Serv(std::string(257, 't')) + Serv("Dois"),
         {"cat/serv.txt:2: warning: service \"tttttttttttttttttttttttttttttttttttttttt...\": its title is "
          "257 characters long; the service list shows its first 256 characters",
          "0 errors, 1 warning"},
         1},
        {"service title of 256 characters", "serv.txt", Serv(std::string(256, 't')) + Serv("Dois"), {}, 0},
        {"database name under the selection",
         "ltbds.txt",
         Bd("BASE ALFA") + Bd("BASE BETA") + Bd("BASE GAMA COM UM NOME MUITO MAIS COMPRIDO DO QUE CABE"),
         {"cat/ltbds.txt:21: warning: database name \"BASE GAMA COM UM NOME MUITO MAIS COMPRID...\" needs "
          "286 pixels on the header line and has 250 pixels, from x = 150 to 400 where the selection begins; "
          "the "
          "rest is cut off",
          "0 errors, 1 warning"},
         1},
        {"theme name under the counter",
         "lstbds.txt",
         "[" + std::string(27, 'W') + "]\r\nBASE ALFA\r\n\r\n[" + std::string(20, 'W') +
             "]\r\nBASE BETA\r\n\r\n",
         {"cat/lstbds.txt:1: warning: theme name \"WWWWWWWWWWWWWWWWWWWWWWWWWWW\" needs 216 pixels on the "
          "header line and has 210 pixels, from x = 400 to 610 where the counter of its last database "
          "begins; the "
          "rest is cut off",
          "0 errors, 1 warning"},
         1},
        {"sub-title past the frame",
         "serv.txt",
         Serv("Um\r\n" + std::string(60, 'W')) + Serv("Dois\r\n" + std::string(40, 'W')),
         {"cat/serv.txt:3: warning: sub-title \"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW...\" needs 480 "
          "pixels "
          "on the header line and has 478 pixels, from x = 150 to 628 at the frame; the rest is cut off",
          "0 errors, 1 warning"},
         1},
        {"description longer than its pane",
         "ltbds.txt",
         Bd("BASE ALFA", lines20) + Bd("BASE BETA"),
         {"cat/ltbds.txt:8: warning: database \"BASE ALFA\": its description takes 20 lines in its pane, "
          "which shows 14 lines and does not scroll",
          "0 errors, 1 warning"},
         1},
        {"link cell wider than its column",
         "Lig_Int.txt",
         "ALEMANHA;REDE;WWWWW\x97\x97;1\r\n",
         {"cat/Lig_Int.txt:1: warning: DNIC \"WWWWW\xE2\x80\x94\xE2\x80\x94\" is 62 pixels wide, its column "
          "60 pixels; what comes "
          "after it on the row is painted over it",
          "0 errors, 1 warning"},
         1},
        {"welcome text cut by a NUL byte",
         "Inicio.txt",
         std::string("Bem\r\nvindo\0.\r\n", 14),
         {"cat/Inicio.txt:2: warning: the main screen shows the text only up to this NUL byte, its first 10 "
          "bytes: remove the NUL byte",
          "0 errors, 1 warning"},
         1},
        {"welcome text longer than the pane takes",
         "Inicio.txt",
         std::string(65531, 'a') + "\r\nfim\r\n",
         {"cat/Inicio.txt:1: warning: the main screen shows the text only up to here, its first 65531 bytes: "
          "shorten the text",
          "0 errors, 1 warning"},
         1},
    };
}

// Ties three things together for each fault: the printed lines, the exit code, and the verdict of
// the program's own reader. The last keeps the check from calling something an error that the
// program accepts, or from passing over what it refuses.
TEST_F(Check, EachFaultGivesItsLinesAndExitCode)
{
    // One test body runs all the cases in the same folder, so each round first writes the clean
    // files again. Otherwise the previous fault, or a removed file, would still be there.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        WriteCatalogue();
        // "-" stands for "remove the file" and cannot be used as a content. An empty string is
        // different: it leaves a file of zero bytes, which for services draws a warning where a
        // missing file draws an error.
        if (std::string(c.bytes) == "-")
            fs::remove(Dir() / "cat" / c.file);
        else
            Write(c.file, c.bytes);
        Outcome run = Diagnostics();
        // The whole list is compared in order, so an additional diagnostic on one of the other
        // files fails the case as well.
        EXPECT_EQ(run.lines, c.lines);
        EXPECT_EQ(run.exitCode, c.exitCode);
        bool error = false;
        // Counts an error only on a line that begins with this case's file, since other files may
        // be named in the same output. Finding the prefix from the end at position 0 tests just
        // the start of the line.
        for (const std::string& line : run.lines)
            error = error || (line.rfind("cat/" + std::string(c.file) + ":", 0) == 0 &&
                              line.find(": error: ") != std::string::npos);
        // ReaderRefuses has no reader for Inicio.txt and would answer false, which would
        // contradict the case where the missing welcome text is an error.
        if (std::string(c.file) != "Inicio.txt") {
            EXPECT_EQ(ReaderRefuses(c.file), error) << "the program's reader disagrees";
        }
    }
}

}  // namespace

namespace {

// Runs the check in this process on the catalogue of the test's folder.
std::string CheckHere(const fs::path& dir, int* exitCode, bool verbose = false)
{
    // open_memstream allocates the buffer and sets both variables when the stream is flushed or
    // closed. They may be read only after fclose, and the caller must free the buffer.
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    fs::path cwd = fs::current_path();
    // With the folder as the current one and an empty folder name given to the check, diagnostics
    // begin with the bare file name: "serv.txt:1:" here against "cat/serv.txt:1:" from Run.
    fs::current_path(dir);
    *exitCode = CheckCatalogue("", out, verbose);
    fs::current_path(cwd);
    std::fclose(out);
    // Copied by size and not up to a NUL, so the result holds all that was written, and before the
    // buffer is freed.
    std::string result(text, size);
    std::free(text);
    return result;
}

// Diagnostics name each file as it is called on disk, so that an editor
// opens the right one; --verbose adds the counts and the summary.
TEST_F(Check, FilesAreNamedAsOnDiskAndCountedOnlyWhenVerbose)
{
    WriteCatalogue();
    // Where letter case counts in file names, leaving the old file would give the folder two
    // welcome texts, and the test could not tell which one was read.
    fs::remove(Dir() / "cat/Inicio.txt");
    // The length of 7 is given because of the NUL byte, the fourth one. The three bytes before it
    // are the "first 3 bytes" in the warning.
    Write("INICIO.TXT", std::string("Ol\xE1\0!\r\n", 7));
    Outcome run = Run("cat");
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"cat/INICIO.TXT:1: warning: the main screen shows the text only "
                                        "up to this NUL byte, its first 3 bytes: remove the NUL byte",
                                        "0 errors, 1 warning"}));
    Outcome verbose = Run("--verbose cat");
    // Six lines: one count for each of services, databases, links and themes, the warning on the
    // welcome text, and the summary. The welcome text has no count, as it holds no records.
    EXPECT_EQ(verbose.lines.size(), 6u) << ::testing::PrintToString(verbose.lines);
    EXPECT_EQ(verbose.lines[0], "cat/serv.txt:1: note: 2 services read");
}

// Runs --convert in this process; its output.
std::string ConvertHere(const fs::path& from, const fs::path& to, int* exitCode)
{
    // The same buffer handling as in CheckHere: read it after fclose, then free it. The current
    // folder is left alone here, so the folders given must be absolute or relative to where the
    // tests run.
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    *exitCode = ConvertCatalogue(from.string(), to.string(), out);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

// Each file of the sample saved in each form: the check says how it was read
// and nothing else, and --convert gives back the sample's own bytes; a file
// read as it stands with stray line ends is named for them.
TEST_F(Check, EachFormOfEachFileIsNotedAndConvertsBackToTheSample)
{
    const fs::path sample = QUILVAR_SOURCE_DIR "/data";
    // Reads a whole file byte for byte. A file that cannot be opened gives an empty string, so a
    // copy that was never written shows up as a difference from the sample.
    auto read = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Changes one file at a time and leaves the other four as in the sample, so the exact
    // comparison of the output also proves that the others stay silent.
    for (const char* file : {"serv.txt", "ltbds.txt", "Lig_Int.txt", "lstbds.txt", "Inicio.txt"})
        for (const Form& form : kForms) {
            SCOPED_TRACE(std::string(file) + ", " + form.what);
            // fs::copy does not overwrite files that exist, so the folder must be gone before the
            // sample is copied again. "copy" is removed so that the bytes compared at the end come
            // from this round's conversion.
            fs::remove_all(Dir() / "cat");
            fs::remove_all(Dir() / "copy");
            fs::copy(sample, Dir() / "cat");
            std::string saved = form.save(read(sample / file));
            Write(file, saved);
            int exitCode;
            std::string out = CheckHere(Dir() / "cat", &exitCode);
            // A form falls into one of three groups. With a note, the output must be that note
            // alone. Without a note but with changed bytes, it must be the mixed line ends. With
            // unchanged bytes, as when a form has nothing to change in this file, the check must
            // print nothing.
            if (form.note) {
                EXPECT_EQ(out, std::string(file) + ":1: note: " + form.note + "\n");
                EXPECT_EQ(exitCode, 0);
            } else if (saved != read(sample / file)) {
                // LF alone after a first CR LF line: read as it stands.
                EXPECT_NE(out.find(" with LF alone"), std::string::npos) << out;
                // Such a file gives at least a warning, and for some files an error, so the exact
                // code is left open. The round ends here because the conversion back to the sample
                // is expected for the other two groups only.
                EXPECT_NE(exitCode, 0);
                continue;
            } else {
                EXPECT_EQ(out, "");
            }
            // Converts the whole folder and not just the changed file. The code 0 therefore also
            // says that the four untouched files did not stand in the way.
            std::string said = ConvertHere(Dir() / "cat", Dir() / "copy", &exitCode);
            EXPECT_EQ(exitCode, 0) << said;
            EXPECT_EQ(read(Dir() / "copy" / file), read(sample / file));
        }
}

TEST_F(Check, AReadErrorAndAnExhaustedMemoryStopTheReaderAtItsRecord)
{
    WriteCatalogue();
    int exitCode;
    platform::FailRead(1);
    std::string out = CheckHere(Dir() / "cat", &exitCode);
    EXPECT_EQ(exitCode, 2);
    // The searched text runs across a line end, which pins that the note on what the program shows
    // comes directly after the error. The rest of the output is left open.
    EXPECT_NE(out.find("serv.txt:1: error: reading the file failed in service \"Um\", which starts here\n"
                       "serv.txt:1: note: the program shows \"Erro de Leitura: Erro na leitura do ficheiro "
                       "SERV.TXT!\" and stops\n"),
              std::string::npos)
        << out;

    // The first allocation is the services' array.
    platform::FailAllocation(1);
    // The catalogue is still the clean one, and this time the read works: the message is the one
    // for memory and no longer the one for reading, with the same record and the same exit code.
    out = CheckHere(Dir() / "cat", &exitCode);
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(
        out.find(
            "serv.txt:1: error: the program runs out of memory storing service \"Um\", which starts here\n"
            "serv.txt:1: note: the program shows \"Falta de mem\xC3\xB3ria: N\xC3\xA3o existe mem\xC3\xB3ria "
            "suficiente para ler o Ficheiro de Servi\xC3\xA7os!\" and stops\n"),
        std::string::npos)
        << out;
}

TEST_F(Check, TheSampleCatalogueIsClean)
{
    int exitCode;
    std::string out = CheckHere(QUILVAR_SOURCE_DIR "/data", &exitCode);
    EXPECT_EQ(exitCode, 0) << out;
    // Without the verbose option a clean catalogue prints nothing, not even a summary, so a script
    // can take any output as a finding.
    EXPECT_EQ(out, "");
    // The counts are pinned to the sample's records: adding or removing one in the data folder
    // means changing the number here.
    out = CheckHere(QUILVAR_SOURCE_DIR "/data", &exitCode, true);
    EXPECT_EQ(out,
              "serv.txt:1: note: 31 services read\n"
              "ltbds.txt:1: note: 43 databases read\n"
              "Lig_Int.txt:1: note: 38 links read\n"
              "lstbds.txt:1: note: 11 themes read\n"
              "0 errors, 0 warnings\n");
}

// Every text the checks read is unlocked again: a lock left behind on each
// record makes every later lock search through all of them.
TEST_F(Check, TheChecksLeaveNoBlockLocked)
{
    fs::path cwd = fs::current_path();
    fs::current_path(QUILVAR_SOURCE_DIR "/data");
    platform::HeadlessHost host;
    Report report("");
    Loaded loaded = LoadEachFile(host);
    // Turns an index into the file's identifier and then into the name to open. The array below
    // lists the files in this numbering, which the checks share, so its order must not change.
    auto file = [](int id) { return CatalogueFile(FileName(static_cast<FileId>(id))); };
    const CatalogueFile files[kFileCount] = {file(0), file(1), file(2), file(3), file(4)};
    CheckRecords(loaded, files, report);
    CheckLayout(loaded, files, report);
    // Locks the block once more and unlocks it again. GlobalUnlock returns nonzero while locks
    // remain: a block left alone goes from 0 to 1 to 0 and gives FALSE, one with a forgotten lock
    // goes from 1 to 2 to 1 and gives TRUE. The count ends as it began, so the test does not
    // disturb what it measures.
    auto leftLocked = [](HGLOBAL h) {
        GlobalLock(h);
        return GlobalUnlock(h) != FALSE;
    };
    // The arrays must be tested before the code below locks two of them to reach their records.
    // After that, its own lock would count as one left behind.
    for (HGLOBAL array : {hGblServ, hGblBd, hGblLiga, hGblTema, hGblTemaBd})
        EXPECT_FALSE(leftLocked(array)) << "an array";
    LPSERV servs = (LPSERV)GlobalLock(hGblServ);
    // Runs up to and including numserv, which is the index of the last service and not their
    // number. A text whose handle is zero has no block and is skipped.
    for (LONG i = 0; i <= numserv; i++)
        for (HGLOBAL text : {servs[i].hGblN1, servs[i].hGblN2, servs[i].hGblTexto, servs[i].hGblCont})
            EXPECT_FALSE(text && leftLocked(text)) << "a text of service " << i;
    // Ends the lock taken above to read the records; the pointer to them must not be used after
    // this.
    GlobalUnlock(hGblServ);
    LPBD bds = (LPBD)GlobalLock(hGblBd);
    for (LONG i = 0; i <= numbd; i++)
        for (HGLOBAL text :
             {bds[i].hGblNome, bds[i].hGblResp, bds[i].hGblMorada, bds[i].hGblTelef, bds[i].hGblServ,
              bds[i].hGblNorma, bds[i].hGblTipo, bds[i].hGblDesc, bds[i].hGblObs})
            EXPECT_FALSE(text && leftLocked(text)) << "a text of database " << i;
    GlobalUnlock(hGblBd);
    // Comes after the last look at a handle or a record, since it releases the blocks that they
    // refer to.
    ReleaseCatalogue();
    fs::current_path(cwd);
}

// A catalogue the readers load gives no error, whatever it warns of.
TEST_F(Check, ACatalogueTheReadersLoadHasNoError)
{
    WriteGeneratedCatalogue(Dir() / "cat");
    // A missing welcome text is itself an error, so the folder needs one for the rule under test
    // to hold.
    Write("Inicio.txt", "Bem-vindo.\r\n");
    // Makes sure of the premise first: if a reader refused one of the four files, an error from
    // the check would be right and the rest of the test would mean nothing. Hence an assertion
    // that ends the test.
    for (const char* file : {"serv.txt", "ltbds.txt", "Lig_Int.txt", "lstbds.txt"})
        ASSERT_FALSE(ReaderRefuses(file)) << file;
    Outcome run = Run("cat");
    // The code 1 shows that the generated files do draw warnings, so the search for errors below
    // is not run on empty output.
    EXPECT_EQ(run.exitCode, 1);
    for (const std::string& line : run.lines)
        EXPECT_EQ(line.find(": error: "), std::string::npos) << line;
}

TEST_F(Check, ConvertWritesWindows1252WithCrLfAndNeverTouchesTheFolder)
{
    // Mixes line ends on purpose: the first line ends with LF, and one CR LF stands between A and
    // B. The copy must have CR LF throughout and must not turn the existing pair into CR CR LF.
    // The euro sign takes three bytes in UTF-8 and becomes the single byte 0x80.
    Write("serv.txt", "[Ser]\nServi\xC3\xA7o \xE2\x82\xAC\n[Niv]\n1\n[Txt]\nA\r\nB\n[Cnt]\nC\n\n");
    Write("ltbds.txt", std::string(kBd));
    Write("Lig_Int.txt", "JAP\xC3O;;3456;4\r\n");  // Windows-1252 already: left as it is
    // Has CR alone as line end. The literal is split after the escape because D and E are
    // hexadecimal digits and would otherwise be read as part of it.
    Write("lstbds.txt",
          "[SA\xC3\x9A"
          "DE]\rBASE ALFA\r\r");
    Write("Inicio.txt", "Ol\xC3\xA1\n");
    Outcome run = Run("--convert cat conv");
    EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(run.lines);
    auto read = [&](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(Dir() / "conv/serv.txt"),
              "[Ser]\r\nServi\xE7o \x80\r\n[Niv]\r\n1\r\n[Txt]\r\nA\r\nB\r\n[Cnt]\r\nC\r\n\r\n");
    EXPECT_EQ(read(Dir() / "conv/ltbds.txt"), kBd);
    EXPECT_EQ(read(Dir() / "conv/Lig_Int.txt"), "JAP\xC3O;;3456;4\r\n");
    EXPECT_EQ(read(Dir() / "conv/lstbds.txt"),
              "[SA\xDA"
              "DE]\r\nBASE ALFA\r\n\r\n");
    EXPECT_EQ(read(Dir() / "conv/Inicio.txt"), "Ol\xE1\r\n");
    // The source must still hold its UTF-8 text and its mixed line ends: the conversion writes to
    // the other folder alone.
    EXPECT_EQ(read(Dir() / "cat/serv.txt"),
              "[Ser]\nServi\xC3\xA7o \xE2\x82\xAC\n[Niv]\n1\n[Txt]\nA\r\nB\n[Cnt]\nC\n\n");
    // Five files before and five after, so no temporary or backup file was left in the source
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir() / "cat"), fs::directory_iterator()), 5);

    // The converted files load and give no warning of code page or line ends.
    Outcome after = Run("conv");
    for (const std::string& line : after.lines)
        EXPECT_TRUE(line.find("UTF-8") == std::string::npos && line.find("line end") == std::string::npos)
            << line;

    // A character without a Windows-1252 form: its line, and nothing written.
    // Every one of them, in every file: their lines, and nothing written.
    Write("lstbds.txt", "[SAUDE]\r\nBASE \xE2\x86\x92 ALFA \xE2\x86\x92\r\n\r\n");
    // A second file with a character that cannot be converted, to show that the conversion goes on
    // past the first bad file and reports them all before it gives up.
    Write("Inicio.txt", "Ol\xC3\xA1\n\xE2\x98\x83\n");
    run = Run("--convert cat none");
    EXPECT_EQ(run.exitCode, 2);
    // What is a warning in a plain check is an error here, because a copy with "?" in it would
    // lose text. Columns count characters and not bytes: five characters precede the first arrow,
    // so it is at 6, and six more stand between the two, so the second is at 13, although each
    // arrow takes three bytes.
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "cat/lstbds.txt:2: error: U+2192 \"\xE2\x86\x92\" at column 6 has no "
                             "Windows-1252 form: replace it",
                             "cat/lstbds.txt:2: error: U+2192 \"\xE2\x86\x92\" at column 13 has no "
                             "Windows-1252 form: replace it",
                             "cat/Inicio.txt:2: error: U+2603 \"\xE2\x98\x83\" at column 1 has no "
                             "Windows-1252 form: replace it",
                             "3 errors, 0 warnings",
                         }));
    // Not even the target folder exists, so the files that could be converted were not written
    // either.
    EXPECT_FALSE(fs::exists(Dir() / "none"));
    // Using the source as the target is refused as a wrong command line. The code is 3 and not 2
    // even though the folder still holds the characters that cannot be converted.
    EXPECT_EQ(Run("--convert cat cat").exitCode, 3);
}

// Text converted to UTF-8 twice ("Ã©" for "é") decodes once into bytes that
// are themselves UTF-8: a copy of them would read otherwise than the file.
TEST_F(Check, ConvertRefusesACopyThatWouldReadAsUtf8Again)
{
    WriteCatalogue();
    // Decoding turns C3 83 into U+00C3 and C2 A1 into U+00A1. In Windows-1252 these are the bytes
    // C3 and A1, which are again valid UTF-8, for "á". A reader of the copy would therefore show
    // another text than a reader of this file.
    Write("Inicio.txt", "Ol\xC3\x83\xC2\xA1\r\n");
    Outcome run = Run("--convert cat copy");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"cat/Inicio.txt:1: error: the converted copy would itself be "
                                        "read as UTF-8, and differently: the file holds text that was "
                                        "converted to UTF-8 twice",
                                        "1 error, 0 warnings"}));
    // One file that cannot be copied faithfully stops the whole conversion, although the other
    // four are clean.
    EXPECT_FALSE(fs::exists(Dir() / "copy"));
}

TEST_F(Check, HelpVersionAndUsageErrors)
{
    Outcome help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    // An assertion and not an expectation, since the next line reads the first element and an
    // empty list has none.
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0], "usage: quilvar-check [--verbose] [--] [DIR]");
    Outcome version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    ASSERT_FALSE(version.lines.empty());
    // Compares the start of the line alone, so a new version number does not break the test.
    EXPECT_EQ(version.lines[0].rfind("quilvar-check ", 0), 0u);
    // An unknown option, one argument too many, and a conversion without its target folder. Their
    // output must be empty: whatever the program says about usage belongs on the error output,
    // where a script that reads the diagnostics does not meet it.
    for (const char* args : {"--lint", "cat extra", "--convert cat"}) {
        Outcome run = Run(args);
        EXPECT_EQ(run.exitCode, 3) << args;
        EXPECT_TRUE(run.lines.empty()) << args;
    }
    // A folder that is not there is an error of the catalogue, not of the
    // command line.
    EXPECT_EQ(Run("nowhere").exitCode, 2);
}

}  // namespace

namespace {

// Every cut of each clean file, from nothing to whole: the check reports an
// error for the file exactly when the program's reader refuses it.
TEST_F(Check, ErrorsAgreeWithTheReadersOnEveryCutOfTheFiles)
{
    // The bytes are kept as std::string so that they can be cut at any length; the constants hold
    // no NUL byte, so nothing is lost in the change.
    const struct {
        const char* file;
        std::string bytes;
    } files[] = {{"serv.txt", kServ}, {"ltbds.txt", kBd}, {"Lig_Int.txt", kLiga}, {"lstbds.txt", kTema}};
    for (const auto& f : files) {
        // Makes the previous file whole again before the next one is cut, so that one file at a
        // time is incomplete.
        WriteCatalogue();
        // The bound is included: length 0 is the empty file and the full size is the clean one.
        // The cuts between them fall inside markers, inside names and between a CR and its LF.
        for (size_t length = 0; length <= f.bytes.size(); length++) {
            SCOPED_TRACE(std::string(f.file) + " cut at " + std::to_string(length));
            Write(f.file, f.bytes.substr(0, length));
            int exitCode;
            // Runs in this process, as there is one check for each byte of the four files and
            // starting a program for each would take far longer.
            std::string out = CheckHere(Dir() / "cat", &exitCode);
            // Both texts are searched for in the output as a whole. That is enough here because
            // the other files are complete, so an error can be put down to the one that was cut.
            bool error = out.find(std::string(f.file) + ":") != std::string::npos &&
                         out.find(": error: ") != std::string::npos;
            EXPECT_EQ(ReaderRefuses(f.file), error) << out;
            // The worst finding decides: an error gives 2, else a warning 1, else 0. An empty
            // services file is an example of the middle case: the reader accepts it, the check
            // warns, and the code is 1.
            EXPECT_EQ(exitCode, error ? 2 : out.find(": warning: ") != std::string::npos ? 1 : 0) << out;
        }
    }
}

}  // namespace

namespace {

// A file that is UTF-8 but for a few bytes is read as Windows-1252, as it
// always was; the check names each invalid sequence as an error and says
// what the program shows, and --convert writes nothing. Windows-1252 text,
// whose accented letters are invalid sequences, stays as it was.
TEST_F(Check, DamagedUtf8IsNamedAndNotConverted)
{
    // The cases mark out when a file counts as damaged UTF-8: it holds at least one valid
    // multi-byte character and no more invalid sequences than valid ones. Two against two is
    // reported, two invalid against one valid is not. Columns count bytes here, because the file
    // is read as Windows-1252: in "Olá" saved as UTF-8, a space and a stray byte, the stray byte
    // is at column 6 and not 5.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> errors;  // "LINE:COLUMN bytes why"; none: not damaged
    } kCases[] = {
        {"the last character cut off",
         "Ol\xC3\xA1\nAten\xC3\xA7\xC3\xA3o\n\xC3",
         {"3: error: not valid UTF-8: 0xC3 at column 1 starts a character that the end of the file cuts "
          "short"}},
        {"a character broken off by a plain letter",
         "Ol\xC3\xA1 \xC3z\n",
         {"1: error: not valid UTF-8: 0xC3 at column 6 starts a character that is cut short"}},
        {"an overlong form",
         "Ol\xC3\xA1 \xC0\xAF\r\n",
         {"1: error: not valid UTF-8: 0xC0 0xAF at column 6 is an overlong form of U+002F"}},
        {"a surrogate",
         "\xED\xA0\x80 ol\xC3\xA1 \xC3\xA9\r\n",
         {"1: error: not valid UTF-8: 0xED 0xA0 0x80 at column 1 is a surrogate, U+D800"}},
        {"a continuation byte alone, as many invalid as valid",
         "a\xA9 \xC3\xA7\xC3\xA3o \xC3\n",
         {"1: error: not valid UTF-8: 0xA9 at column 2 starts no character",
          "1: error: not valid UTF-8: 0xC3 at column 10 starts a character that is cut short"}},
        {"more invalid sequences than valid", "\xE1 \xE9 \xC3\xA7\r\n", {}},
        {"Windows-1252 text", "Ol\xE1, a\xE7\xE3o \x80\r\n", {}},
        {"no valid character at all", "a\x81\r\n", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteCatalogue();
        // An undamaged case leaves a converted copy behind, which would make a later round's test
        // that nothing was written fail.
        fs::remove_all(Dir() / "copy");
        Write("Inicio.txt", c.text);
        Outcome run = Diagnostics();
        // Keeps the error lines and drops the path in front, so that "cat/Inicio.txt:3: error:
        // ..." is compared from "3:" on. The summary has "error" followed by a comma and is not
        // caught by the search. The other files are clean, so cutting off this one prefix fits
        // each error line.
        std::vector<std::string> errors;
        for (const std::string& line : run.lines)
            if (line.find(" error: ") != std::string::npos)
                errors.push_back(line.substr(std::string("cat/Inicio.txt:").size()));
        EXPECT_EQ(errors, c.errors) << ::testing::PrintToString(run.lines);
        Outcome converted = Run("--convert cat copy");
        if (c.errors.empty()) {
            // The byte 0x81 has no character in Windows-1252, which earns a warning and the code
            // 1. The other undamaged texts use bytes that do have one and give 0. Neither stops
            // the conversion.
            EXPECT_EQ(run.exitCode, c.text.find('\x81') != std::string::npos ? 1 : 0);
            EXPECT_EQ(converted.exitCode, 0) << ::testing::PrintToString(converted.lines);
            EXPECT_TRUE(fs::exists(Dir() / "copy" / "Inicio.txt"));
            continue;
        }
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(converted.exitCode, 2);
        // A damaged file must not be converted: read as Windows-1252, each byte of a valid
        // character would be copied as a character of its own, and the damage would become
        // permanent.
        EXPECT_FALSE(fs::exists(Dir() / "copy"));
        // What the program shows: the file's own bytes.
        int exitCode;
        // The error lines say where the damage is; this looks for the note that tells how the
        // program reads the file because of it.
        EXPECT_NE(CheckHere(Dir() / "cat", &exitCode).find("so the program reads it as Windows-1252"),
                  std::string::npos);
    }

    // The note in full, at the first valid character.
    Write("Inicio.txt", "Bem\r\nOl\xC3\xA1 \xC3\xA7\r\n\xC3");
    Outcome run = Diagnostics();
    // Guards the access to the first line, where the note is expected, ahead of the error for the
    // broken byte.
    ASSERT_GE(run.lines.size(), 1u);
    EXPECT_EQ(
        run.lines[0],
        "cat/Inicio.txt:2: note: the file is UTF-8 but for 1 invalid sequence, so the program reads it as "
        "Windows-1252: it shows \"\xC3\x83\xC2\xA1\" for \"\xC3\xA1\" at column 3, and so for the 1 other "
        "UTF-8 character: repair the invalid sequences and save the file as UTF-8");
}

}  // namespace
