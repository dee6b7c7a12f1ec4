/*
 * Builds catalogue files whose bytes depend only on the kind and the size asked for, since each
 * record is made from its index alone. The table ties a file name to its reader, the reader's
 * chunk and the function that makes a record; WriteGenerated calls that function with 0, 1, 2 and
 * so on. The records are Windows-1252 with CR LF, and SavedAs turns such bytes into the other
 * forms.
 */
#include "bench/catalogue/generated.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "catalogue/catalogue.h"
#include "platform/kernel/windows1252.h"

namespace {

// About 400 bytes a record.
std::string ServRecord(long i)
{
    std::string n = std::to_string(i);
    return "[Ser]\r\nServi\xE7o " + n + "\r\nDescri\xE7\xE3o curta\r\n[Niv]\r\n" + std::to_string(1 + i % 2) +
           "\r\n[Txt]\r\nO servi\xE7o " + n + " liga computadores pela rede.\r\n" + std::string(250, 'x') +
           "\r\n[Cnt]\r\nApoio: 01 000 00 00\r\nFax 01 000 00 09\r\n\r\n";
}

// 115 bytes a record, so that 10 MB hold 86,957 databases. Every kind holds
// accented letters, so that a UTF-8 copy is read as UTF-8.
std::string BdRecord(long i)
{
    char name[16];
    std::snprintf(name, sizeof name, "%07ld", i % 10000000);
    // The literal is split after \xFA because a hex escape takes every hex digit that follows, and
    // the b of "blicos" is one.
    return std::string("1-BASE ") + name +
           "\r\n2-Instituto\r\n3-Rua, 1\r\n4-Tel. 01\r\n5-Dados\r\n6-Directo\r\n"
           "7-Gratuito\r\n8-Dados p\xFA"
           "blicos.\r\n9-Sem nada\r\n\r\n";
}

std::string LigaRecord(long i)
{
    return "PA\xCDS " + std::to_string(i) + ";REDE;" + std::to_string(i % 9999) + ";1\r\n";
}

// A theme of twenty names, each the name of one of the databases that a
// generated file of 250 KB already holds.
std::string TemaRecord(long i)
{
    std::string block = "[TEM\xC1TICA " + std::to_string(i) + "]\r\n";
    char name[16];
    for (long n = 0; n < 20; n++) {
        // Theme 0 names 0000000 to 0000019, theme 99 ends at 0001999 and theme 100 starts again at
        // 0000000.
        std::snprintf(name, sizeof name, "%07ld", (i * 20 + n) % 2000);
        block += std::string("BASE ") + name + "\r\n";
    }
    return block + "\r\n";
}

}  // namespace

// The benchmarks pick a kind by its position here, so the order must stay.
const GeneratedKind kGeneratedKinds[4] = {
    {"serv.txt", 8000, ReadServ, ServRecord},
    {"ltbds.txt", 5000, ReadBd, BdRecord},
    {"Lig_Int.txt", 1000, ReadLiga, LigaRecord},
    {"lstbds.txt", 1000, ReadTema, TemaRecord},
};

const GeneratedKind* FindGeneratedKind(const char* file)
{
    for (const GeneratedKind& kind : kGeneratedKinds)
        if (std::strcmp(kind.file, file) == 0)
            return &kind;
    return nullptr;
}

long WriteGenerated(const GeneratedKind& kind, const std::string& dir, long bytes)
{
    std::ofstream out(dir + "/" + kind.file, std::ios::binary);
    long written = 0;
    // Records are written whole, so the file may pass the size: 1000 bytes of databases take 9
    // records, 1035 bytes.
    for (long i = 0; written < bytes; i++) {
        std::string record = kind.record(i);
        out << record;
        written += static_cast<long>(record.size());
    }
    // Closing flushes the last bytes, so the test after it also sees a failed flush.
    out.close();
    return out ? written : -1;
}

std::string SavedAs(const std::string& crlf, bool utf8, bool lf)
{
    std::string out;
    out.reserve(crlf.size() + crlf.size() / 8);
    for (size_t i = 0; i < crlf.size(); i++) {
        unsigned char c = static_cast<unsigned char>(crlf[i]);
        // Drops a CR only before an LF; a lone one, or one at the very end, is kept.
        if (lf && c == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')
            continue;
        if (utf8)
            platform::AppendUtf8(out, platform::Windows1252CodePoint(c));
        else
            out += static_cast<char>(c);
    }
    return out;
}

bool WriteUtf8Copy(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::stringstream crlf;
    crlf << in.rdbuf();
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << SavedAs(crlf.str(), true, true);
    out.close();
    return in && out;
}
