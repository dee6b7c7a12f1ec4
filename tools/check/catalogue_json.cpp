#include "tools/check/catalogue_json.h"

#include "catalogue/catalogue.h"
#include "tools/check/json_text.h"

namespace {

// A text block's content, or null for handle 0.
std::string Text(HGLOBAL handle)
{
    if (!handle)
        return "null";
    std::string json = JsonText(static_cast<const char*>(GlobalLock(handle)));
    GlobalUnlock(handle);
    return json;
}

// The records 0 to last of an array, each written by `record`, one a line.
template <typename Record, typename Write>
std::string Array(HGLOBAL handle, LONG last, Write record)
{
    const Record* records = static_cast<const Record*>(GlobalLock(handle));
    if (!records)
        return "null";
    LONG held = static_cast<LONG>(GlobalSize(handle) / sizeof(Record));
    std::string json = "[";
    for (LONG i = 0; i <= last && i < held; i++)
        json += (i ? ",\n    " : "\n    ") + record(records[i]);
    GlobalUnlock(handle);
    return json + "\n  ]";
}

std::string Field(const char* name, const std::string& value, bool first = false)
{
    return std::string(first ? "" : ", ") + "\"" + name + "\": " + value;
}

std::string Serv(const SERV& s)
{
    return "{" + Field("Nivel", std::to_string(s.Nivel), true) + Field("N1", Text(s.hGblN1)) +
           Field("N2", Text(s.hGblN2)) + Field("Texto", Text(s.hGblTexto)) + Field("Cont", Text(s.hGblCont)) +
           "}";
}

std::string Bd(const BD& b)
{
    return "{" + Field("Nome", Text(b.hGblNome), true) + Field("Resp", Text(b.hGblResp)) +
           Field("Morada", Text(b.hGblMorada)) + Field("Telef", Text(b.hGblTelef)) +
           Field("Serv", Text(b.hGblServ)) + Field("Norma", Text(b.hGblNorma)) +
           Field("Tipo", Text(b.hGblTipo)) + Field("Desc", Text(b.hGblDesc)) + Field("Obs", Text(b.hGblObs)) +
           "}";
}

std::string Liga(const LIGA& l)
{
    return "{" + Field("Pais", JsonMember(l.Pais, sizeof l.Pais), true) +
           Field("Nome", JsonMember(l.Nome, sizeof l.Nome)) + Field("Num", JsonMember(l.Num, sizeof l.Num)) +
           Field("Cod", JsonMember(l.Cod, sizeof l.Cod)) + "}";
}

std::string Tema(const TEMA& t)
{
    return "{" + Field("Tema", JsonMember(t.Tema, sizeof t.Tema), true) +
           Field("First", std::to_string(t.First)) + Field("Num", std::to_string(t.Num)) + "}";
}

std::string TemaBd(const TEMABD& e)
{
    return Text(e.hGblBd);
}

// Entries 0 to First + Num of the last theme.
LONG LastTemaBd()
{
    const TEMA* temas = static_cast<const TEMA*>(GlobalLock(hGblTema));
    LONG last = temas ? temas[numtema].First + temas[numtema].Num : -1;
    GlobalUnlock(hGblTema);
    return last;
}

}  // namespace

std::string CatalogueJson()
{
    std::string json = "{\n";
    json += "  \"numserv\": " + std::to_string(numserv) + ",\n";
    json += "  \"serv\": " + Array<SERV>(hGblServ, numserv, Serv) + ",\n";
    json += "  \"numbd\": " + std::to_string(numbd) + ",\n";
    json += "  \"bd\": " + Array<BD>(hGblBd, numbd, Bd) + ",\n";
    json += "  \"numlig\": " + std::to_string(numlig) + ",\n";
    json += "  \"liga\": " + Array<LIGA>(hGblLiga, numlig, Liga) + ",\n";
    json += "  \"numtema\": " + std::to_string(numtema) + ",\n";
    json += "  \"tema\": " + Array<TEMA>(hGblTema, numtema, Tema) + ",\n";
    json += "  \"temabd\": " + (hGblTemaBd ? Array<TEMABD>(hGblTemaBd, LastTemaBd(), TemaBd) : "null") + "\n";
    return json + "}\n";
}
