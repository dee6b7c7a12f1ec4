/*
 * Writes the catalogue held in global memory as one JSON object, for inspection outside the
 * program. WriteCatalogueJson goes through the tables in a fixed order; Array locks a table's
 * block and passes its records to the writer for that type, which follows the text handles inside
 * them through Text. The counters hold the index of the last record, not the number of records.
 */
#include "tools/check/catalogue_json.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "tools/check/json_text.h"

namespace {

// A text block's content up to its first zero byte, or null for handle 0.
// The block's size bounds the search for the zero byte.
void Text(JsonWriter& json, HGLOBAL handle)
{
    // A zero handle and a failed lock both come out as null, which keeps them apart from an empty
    // text, written as a string.
    const char* text = handle ? static_cast<const char*>(GlobalLock(handle)) : nullptr;
    if (!text) {
        json.Raw("null");
        return;
    }
    DWORD size = GlobalSize(handle);
    const void* end = std::memchr(text, 0, size);
    // Without a zero byte the whole block is the text.
    json.Text(text, end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size);
    GlobalUnlock(handle);
}

// The records 0 to last of an array, each written by `record`, one a line.
template <typename Record, typename Write>
void Array(JsonWriter& json, HGLOBAL handle, LONG last, Write record)
{
    const Record* records = static_cast<const Record*>(GlobalLock(handle));
    if (!records) {
        json.Raw("null");
        return;
    }
    // Whole records that fit in the block; the loop stops at this or at the last index, whichever
    // comes first, so a counter too large cannot read past the end.
    LONG held = static_cast<LONG>(GlobalSize(handle) / sizeof(Record));
    json.Raw("[");
    // The last index is included: 2 writes up to three records, and -1 writes an empty array.
    for (LONG i = 0; i <= last && i < held; i++) {
        json.Raw(i ? ",\n    " : "\n    ");
        record(json, records[i]);
    }
    // Unlocked only after the loop, since the record writers read straight from the locked block.
    GlobalUnlock(handle);
    json.Raw("\n  ]");
}

void Serv(JsonWriter& json, const SERV& s)
{
    json.Raw("{\"Nivel\": ");
    json.Number(s.Nivel);
    json.Raw(", \"N1\": ");
    Text(json, s.hGblN1);
    json.Raw(", \"N2\": ");
    Text(json, s.hGblN2);
    json.Raw(", \"Texto\": ");
    Text(json, s.hGblTexto);
    json.Raw(", \"Cont\": ");
    Text(json, s.hGblCont);
    json.Raw("}");
}

void Bd(JsonWriter& json, const BD& b)
{
    // The fields' names as the JSON's keys, each after what comes before it.
#define CHAVE_BD(membro, nome, ...) {"\"" nome "\": ", &BD::membro},
    // CAMPOS_BD expands the macro once per field, pairing a ready-made key with a member pointer.
    // The list thus sets the output order, and each member named in it must be an HGLOBAL.
    static const struct {
        const char* key;
        HGLOBAL BD::*member;
    } fields[] = {CAMPOS_BD(CHAVE_BD)};
#undef CHAVE_BD
    const char* before = "{";
    for (const auto& f : fields) {
        json.Raw(before);
        json.Raw(f.key);
        Text(json, b.*f.member);
        before = ", ";
    }
    json.Raw("}");
}

void Liga(JsonWriter& json, const LIGA& l)
{
    json.Raw("{\"Pais\": ");
    json.Member(l.Pais, sizeof l.Pais);
    json.Raw(", \"Nome\": ");
    json.Member(l.Nome, sizeof l.Nome);
    json.Raw(", \"Num\": ");
    json.Member(l.Num, sizeof l.Num);
    json.Raw(", \"Cod\": ");
    json.Member(l.Cod, sizeof l.Cod);
    json.Raw("}");
}

void Tema(JsonWriter& json, const TEMA& t)
{
    json.Raw("{\"Tema\": ");
    json.Member(t.Tema, sizeof t.Tema);
    json.Raw(", \"First\": ");
    json.Number(t.First);
    json.Raw(", \"Num\": ");
    json.Number(t.Num);
    json.Raw("}");
}

void TemaBd(JsonWriter& json, const TEMABD& e)
{
    Text(json, e.hGblBd);
}

// Entries 0 to First + Num of the last theme.
LONG LastTemaBd()
{
    const TEMA* temas = static_cast<const TEMA*>(GlobalLock(hGblTema));
    // With First 10 and Num 3 in the last theme the result is 13, an index that Array includes. If
    // the themes cannot be locked, -1 leads to an empty array.
    LONG last = temas ? temas[numtema].First + temas[numtema].Num : -1;
    GlobalUnlock(hGblTema);
    return last;
}

// Ends with a comma, so another member must follow it in the object.
void Counter(JsonWriter& json, const char* name, LONG value)
{
    json.Raw("  \"");
    json.Raw(name);
    json.Raw("\": ");
    json.Number(value);
    json.Raw(",\n");
}

}  // namespace

bool WriteCatalogueJson(std::FILE* out)
{
    JsonWriter json(out);
    json.Raw("{\n");
    Counter(json, "numserv", numserv);
    json.Raw("  \"serv\": ");
    Array<SERV>(json, hGblServ, numserv, Serv);
    json.Raw(",\n");
    Counter(json, "numbd", numbd);
    json.Raw("  \"bd\": ");
    Array<BD>(json, hGblBd, numbd, Bd);
    json.Raw(",\n");
    Counter(json, "numlig", numlig);
    json.Raw("  \"liga\": ");
    Array<LIGA>(json, hGblLiga, numlig, Liga);
    json.Raw(",\n");
    Counter(json, "numtema", numtema);
    json.Raw("  \"tema\": ");
    Array<TEMA>(json, hGblTema, numtema, Tema);
    json.Raw(",\n");
    json.Raw("  \"temabd\": ");
    // Tested first so that the theme table is not consulted when there are no entries to write.
    if (hGblTemaBd)
        Array<TEMABD>(json, hGblTemaBd, LastTemaBd(), TemaBd);
    else
        json.Raw("null");
    json.Raw("\n}\n");
    // The caller learns of success or failure from the final flush.
    return json.Flush();
}
