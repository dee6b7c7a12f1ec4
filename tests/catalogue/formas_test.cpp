// Catalogue files saved in the forms editors write (UTF-8 with or without a
// byte order mark, LF or CR line ends) read exactly as their Windows-1252
// CR LF copies: the same bytes through the door, the same store after the
// reader, on files long enough for several chunks.
#include <cstring>
#include <fstream>
#include <memory>

#include "catalogue/entrada.h"
#include "catalogue_fixture.h"
#include "formas.h"

namespace {

using Forms = CatalogueTest;

std::string Repeat(int n, std::string (*record)(int))
{
    std::string out;
    for (int i = 0; i < n; i++)
        out += record(i);
    return out;
}

// Windows-1252 CR LF files with accented letters, past several chunks.
std::string ServFile()
{
    return Repeat(90, [](int i) {
        std::string n = std::to_string(i);
        return "[Ser]\r\nServi\xE7o " + n + "\r\nAten\xE7\xE3o\r\n[Niv]\r\n" + std::to_string(1 + i % 2) +
               "\r\n[Txt]\r\nDescri\xE7\xE3o " + n + " \x80 \x93\r\nsegunda linha\r\n[Cnt]\r\nContacto " + n +
               "\r\n\r\n";
    });
}
std::string BdFile()
{
    return Repeat(60, [](int i) {
        return "1-BASE " + std::to_string(i) + "\r\n2-Institui\xE7\xE3o\r\n3-Rua, " + std::to_string(i) +
               "\r\n4-Tel.\r\n5-Dados\r\n6-Directo\r\n7-Gr\xE1tis\r\n8-Informa\xE7\xE3o\r\nmais\r\n9-Nada."
               "\r\n\r\n";
    });
}
std::string LigaFile()
{
    return Repeat(70, [](int i) {
        return "PA\xCDS " + std::to_string(i) + ";REDE;" + std::to_string(1000 + i) + ";1\r\n";
    });
}
std::string TemaFile()
{
    return Repeat(40, [](int i) {
        return "[SA\xDA"
               "DE " +
               std::to_string(i) + "]\r\nBASE 1\r\nBASE 2\r\n\r\n";
    });
}
std::string InicioFile()
{
    return Repeat(200,
                  [](int i) { return "Bem-vindo ao Direct\xF3rio, linha " + std::to_string(i) + ".\r\n"; });
}

struct File {
    const char* name;
    int (*read)();  // nullptr for the welcome text, which the main screen reads
    std::string (*bytes)();
};

const File kFiles[] = {
    {"serv.txt", ReadServ, ServFile},    {"ltbds.txt", ReadBd, BdFile},
    {"Lig_Int.txt", ReadLiga, LigaFile}, {"lstbds.txt", ReadTema, TemaFile},
    {"Inicio.txt", nullptr, InicioFile},
};

// Everything the store holds: counters, arrays and the bytes of each text.
std::string Store()
{
    std::string out = std::to_string(numserv) + " " + std::to_string(numbd) + " " + std::to_string(numlig) +
                      " " + std::to_string(numtema) + "\n";
    auto block = [&](HGLOBAL h) {
        if (!h)
            return;
        out.append(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
        GlobalUnlock(h);
        out += '|';
    };
    for (HGLOBAL h : {hGblLiga, hGblTema})
        block(h);
    if (hGblServ)
        for (LONG i = 0; i <= numserv; i++) {
            SERV s = CatalogueTest::Serv(i);
            out += std::to_string(s.Nivel);
            for (HGLOBAL h : {s.hGblN1, s.hGblN2, s.hGblTexto, s.hGblCont})
                block(h);
        }
    if (hGblBd)
        for (LONG i = 0; i <= numbd; i++) {
            BD b = CatalogueTest::Bd(i);
            for (HGLOBAL h : {b.hGblNome, b.hGblResp, b.hGblMorada, b.hGblTelef, b.hGblServ, b.hGblNorma,
                              b.hGblTipo, b.hGblDesc, b.hGblObs})
                block(h);
        }
    if (hGblTemaBd)
        for (LONG i = 0; i < static_cast<LONG>(GlobalSize(hGblTemaBd) / sizeof(TEMABD)); i++)
            out += CatalogueTest::TemaBd(i).value_or("-") + "|";
    return out;
}

// What the reader of the file returns and leaves in the store.
std::string Load(const File& file)
{
    ReleaseCatalogue();
    CatalogueTest::ClearStore();
    int read = file.read();
    return std::to_string(read) + " " + Store();
}

// The bytes the door gives, read in chunks of `chunk`; after each chunk the
// position moves back by `back` bytes, as a reader moves back to a record
// it could not cut.
std::string ThroughTheDoor(const char* name, UINT chunk = ENTRADA_MAXIMO, UINT back = 0,
                           FORMA* found = nullptr)
{
    auto door = std::make_unique<ENTRADA>();
    EXPECT_EQ(AbreEntrada(door.get(), name), ENTRADA_ABERTA);
    std::string out;
    std::vector<char> buffer(chunk);
    for (int got; (got = LeEntrada(door.get(), buffer.data(), chunk)) > 0;) {
        out.append(buffer.data(), static_cast<size_t>(got));
        if (static_cast<UINT>(got) == chunk && back > 0) {
            MoveEntrada(door.get(), -static_cast<LONG>(back));
            out.resize(out.size() - back);
        }
    }
    if (found)
        *found = door->Forma;
    FechaEntrada(door.get());
    return out;
}

TEST_F(Forms, EveryFormReadsAsItsWindows1252CrLfCopy)
{
    for (const File& file : kFiles)
        for (const Form& form : kForms) {
            SCOPED_TRACE(std::string(file.name) + ", " + form.what);
            std::string saved = form.save(file.bytes());
            std::string copy = form.asItStands ? saved : file.bytes();
            Write(file.name, copy);
            std::string expected = file.read ? Load(file) : copy;

            Write(file.name, saved);
            FORMA found;
            EXPECT_EQ(ThroughTheDoor(file.name, ENTRADA_MAXIMO, 0, &found), copy);
            EXPECT_EQ(found.bMarca, form.found.bMarca);
            EXPECT_EQ(found.nCodigo, form.found.nCodigo);
            EXPECT_EQ(found.nFimLinha, form.found.nFimLinha);
            // Reads of other sizes and moves back give the same bytes.
            EXPECT_EQ(ThroughTheDoor(file.name, 1000, 7), copy);
            EXPECT_EQ(ThroughTheDoor(file.name, 8000, 4999), copy);
            if (file.read) {
                // A file read as it stands may be one its reader refuses;
                // every converted one here is read whole.
                EXPECT_EQ(Load(file), expected);
                EXPECT_TRUE(form.asItStands || expected[0] == '1');
            }
        }
}

// A line of every character Windows-1252 defines from 0x80 to 0xFF, in
// every form: each comes back as its own byte.
TEST_F(Forms, EveryHighCharacterConvertsToItsOwnByteInEveryForm)
{
    std::string line;
    for (int b = 0x80; b <= 0xFF; b++)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            line += static_cast<char>(b);
    const std::string text = "Linha\r\n" + line + "\r\nfim " + line + "\r\n";
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.what);
        std::string saved = form.save(text);
        Write("f.txt", saved);
        EXPECT_EQ(ThroughTheDoor("f.txt"), form.asItStands ? saved : text);
    }
}

// The places where a piece of the conversion or a chunk of the reader ends
// inside what the door must see whole.
TEST_F(Forms, WhatSpansTheDoorsPiecesIsConvertedWhole)
{
    const struct {
        const char* what;
        std::string saved;
        std::string copy;
    } kCases[] = {
        {"UTF-8 first met past the first chunks", std::string(9000, 'a') + "\r\n\xC3\xA7\xC3\xA3o\r\n",
         std::string(9000, 'a') + "\r\n\xE7\xE3o\r\n"},
        {"a two-byte character across a piece's end", std::string(4095, 'a') + "\xC3\xA9\n",
         std::string(4095, 'a') + "\xE9\r\n"},
        {"a CR that ends a piece, its LF in the next",
         std::string(4095, 'a') + "\n" + std::string(4094, 'b') + "\r\nc",
         std::string(4095, 'a') + "\r\n" + std::string(4094, 'b') + "\r\nc"},
        {"the first line end a CR at the end of a read", std::string(999, 'a') + "\rb\rc",
         std::string(999, 'a') + "\r\nb\r\nc"},
        {"CR alone at the end of the file", "a\rb\r", "a\r\nb\r\n"},
        {"a character cut off by the end of the file", "\xC3\xA9\n\xC3", "\xC3\xA9\r\n\xC3"},
        {"the mark alone", kMark, ""},
        {"the mark, then Windows-1252", std::string(kMark) + "a\xE7\xE3o\n", "a\xE7\xE3o\r\n"},
        {"no line end at all", "\xC3\xA7", "\xE7"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Write("f.txt", c.saved);
        EXPECT_EQ(ThroughTheDoor("f.txt"), c.copy);
        EXPECT_EQ(ThroughTheDoor("f.txt", 1000, 999), c.copy);
    }
}

// The welcome text's reader relies on the zeros it left in its block after
// the bytes it is given.
TEST_F(Forms, TheFilesOwnBytesAreNotLeftBehindTheConvertedOnes)
{
    Write("f.txt", std::string(kMark) + "ab\r\n");
    auto door = std::make_unique<ENTRADA>();
    ASSERT_EQ(AbreEntrada(door.get(), "f.txt"), ENTRADA_ABERTA);
    char buffer[16] = {};
    ASSERT_EQ(LeEntrada(door.get(), buffer, 10), 4);
    FechaEntrada(door.get());
    EXPECT_EQ(std::string(buffer, sizeof buffer), "ab\r\n" + std::string(12, '\0'));
}

// Lig_Int.txt moves one byte forward, past the LF, when a chunk ends between
// the CR and the LF of a line: here a CR LF the conversion made.
TEST_F(Forms, AConvertedLineEndAcrossTheChunksEndIsSkippedWhole)
{
    std::string first = "P;N;1;" + std::string(993, 'c');
    Write("Lig_Int.txt", first + "\nB;C;D;E\n");
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_EQ(numlig, 1);
    EXPECT_STREQ(Liga(1).Pais, "B");
    EXPECT_STREQ(Liga(1).Cod, "E");
}

// The LF skipped that way is part of the file's form, and so is what the
// chunk after it holds: here the first UTF-8 letter.
TEST_F(Forms, TheFormIsFoundPastTheBytesAReaderSkips)
{
    std::string first = "P;N;1;" + std::string(993, 'c');
    Write("Lig_Int.txt", first + "\r\nJAP\xC3\x83O;;1;2\r\n");
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_STREQ(Liga(1).Pais, "JAP\xC3O");
}

// A links file whose first line ends with CR LF and whose others end with a
// CR alone: the reader skips the byte after each CR as its LF. When a chunk
// ends at such a CR, the byte skipped is the first of the next line; when it
// opens the file's first UTF-8 character, that whole character is skipped,
// as the reader skips its one byte in the converted copy.
TEST_F(Forms, ACharacterSkippedAfterACrAtAChunksEndIsSkippedWhole)
{
    const struct {
        const char* what;
        int chunks;             // the chunks that end at a CR, the last before the character
        std::string before;     // UTF-8 in the first line
        std::string character;  // UTF-8, then its copy
        std::string copied;
        bool fillsTheNext;  // the line after it fills the next chunk to its last byte
    } kCases[] = {
        {"a two-byte letter past the first chunk", 1, "", "\xC3\xA7", "\xE7", false},
        {"a two-byte letter past the second chunk", 2, "", "\xC3\xA7", "\xE7", false},
        {"a three-byte sign", 2, "", "\xE2\x82\xAC", "\x80", false},
        {"a character with no form", 1, "", "\xE2\x98\x83", "?", false},
        {"a four-byte character", 1, "", "\xF0\x9F\x98\x80", "?", false},
        {"a letter before a line as long as a chunk", 1, "", "\xC3\xA7", "\xE7", true},
        {"after a letter the conversion met before", 2, "\xC3\xA1", "\xC3\xA7", "\xE7", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The first chunk ends at offset 999; the next starts two bytes on,
        // past the byte skipped, and ends 1000 bytes after that.
        std::string copy = "A" + std::string(c.before.empty() ? "" : "\xE1") + ";B;1;2\r\n";
        std::string saved = "A" + c.before + ";B;1;2\r\n";
        for (int k = 0; k < c.chunks; k++) {
            size_t cr = 999 + 1001 * static_cast<size_t>(k);
            std::string line = "X;Y;1;" + std::string(cr - copy.size() - 6, 'z') + "\r";
            copy += line;
            saved += line;
        }
        // The line after the character: from the byte after it to its CR.
        std::string after = c.fillsTheNext ? std::string(991, 'n') : "N";
        copy += c.copied + "\xE3oR;" + after + ";1;2\rP;Q;3;4\r";
        saved += c.character + "\xC3\xA3oR;" + after + ";1;2\rP;Q;3;4\r";
        Write("Lig_Int.txt", copy);
        std::string expected = Load(kFiles[2]);
        ASSERT_EQ(expected[0], '1');
        Write("Lig_Int.txt", saved);
        EXPECT_EQ(Load(kFiles[2]), expected);
        ReleaseCatalogue();
        CatalogueTest::ClearStore();
    }
}

TEST_F(Forms, ACharacterWithNoWindows1252FormIsReadAsAQuestionMark)
{
    // A snowman and an emoji have no form; the euro sign and the dash have.
    Write("Lig_Int.txt", "\xE2\x98\x83 A;\xE2\x82\xAC;\xE2\x80\x93;\xF0\x9F\x98\x80\n");
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_STREQ(Liga(0).Pais, "? A");
    EXPECT_STREQ(Liga(0).Nome, "\x80");
    EXPECT_STREQ(Liga(0).Num, "\x96");
    EXPECT_STREQ(Liga(0).Cod, "?");

    struct Seen {
        std::vector<std::pair<DWORD, DWORD>> at;
    } seen;
    auto door = std::make_unique<ENTRADA>();
    ASSERT_EQ(AbreEntrada(door.get(), "Lig_Int.txt"), ENTRADA_ABERTA);
    door->SemForma = [](LPVOID data, DWORD offset, DWORD code) {
        static_cast<Seen*>(data)->at.push_back({offset, code});
    };
    door->lpDados = &seen;
    char chunk[100];
    EXPECT_EQ(LeEntrada(door.get(), chunk, sizeof chunk), 11);
    FechaEntrada(door.get());
    EXPECT_EQ(seen.at, (std::vector<std::pair<DWORD, DWORD>>{{0, 0x2603}, {8, 0x1F600}}));
}

// A file is read up to the size it had when it was opened, however it grows.
TEST_F(Forms, AFileIsReadOnlyAsFarAsItsSizeWhenOpened)
{
    for (const char* first : {"a;b;c;d\r\n", "a;b;c;d\n"}) {
        SCOPED_TRACE(first);
        Write("f.txt", first);
        auto door = std::make_unique<ENTRADA>();
        ASSERT_EQ(AbreEntrada(door.get(), "f.txt"), ENTRADA_ABERTA);
        std::ofstream("f.txt", std::ios::binary | std::ios::app) << std::string(100000, 'x');
        char chunk[ENTRADA_MAXIMO];
        std::string read;
        for (int got; (got = LeEntrada(door.get(), chunk, sizeof chunk)) > 0;)
            read.append(chunk, static_cast<size_t>(got));
        FechaEntrada(door.get());
        EXPECT_EQ(read, "a;b;c;d\r\n");
    }
}

}  // namespace
