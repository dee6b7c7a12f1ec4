// The place the program shows, in words an address can carry: the screen,
// and on the databases screen the database shown and the theme in force.
// Going to a place moves the cursor and switches screens as the buttons do.
#include <string>

#include "app/quilvar.h"
#include "catalogue/catalogue.h"
#include "screens/bases.h"
#include "screens/cursor.h"

struct NomeEcran {
    const char* nome;
    int botao;
};

// Indexed by screen number.
static const NomeEcran Nomes[] = {
    {"", 0},
    {"principal", ID_PRINCIPAL},
    {"bases", ID_BASES},
    {"ligacoes", ID_LIGACOES},
    {"servicos", ID_SERVICOS},
    {"ajuda", ID_AJUDA},
};

#define NUM_NOMES (sizeof(Nomes) / sizeof(Nomes[0]))

static std::string Texto(HGLOBAL hGbl)
{
    LPSTR lpTexto = hGbl ? (LPSTR)GlobalLock(hGbl) : NULL;
    std::string texto = lpTexto ? lpTexto : "";
    if (lpTexto)
        GlobalUnlock(hGbl);
    return texto;
}

static std::string NomeDoTema(LONG tema)
{
    char szNome[30] = "";
    LPTEMA lpTema = (LPTEMA)GlobalLock(hGblTema);
    if (lpTema) {
        NomeTema(lpTema[tema - 1].Tema, szNome);
        GlobalUnlock(hGblTema);
    }
    return szNome;
}

// The name of position pos of a selection, as its list shows it.
static std::string NomeNaSelecao(LONG tema, LONG pos)
{
    std::string nome;
    if (tema == 0) {
        LPBD lpBd = (LPBD)GlobalLock(hGblBd);
        if (lpBd) {
            nome = Texto(lpBd[pos].hGblNome);
            GlobalUnlock(hGblBd);
        }
        return nome;
    }
    LPTEMA lpTema = (LPTEMA)GlobalLock(hGblTema);
    LPTEMABD lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
    if (lpTema && lpTemaBd)
        nome = Texto(lpTemaBd[lpTema[tema - 1].First + pos].hGblBd);
    if (lpTemaBd)
        GlobalUnlock(hGblTemaBd);
    if (lpTema)
        GlobalUnlock(hGblTema);
    return nome;
}

std::string LugarActual(void)
{
    if (Ecran >= NUM_NOMES || Ecran == 0)
        return "";
    std::string lugar = Nomes[Ecran].nome;
    if (Ecran != ECRAN_BD || Bd_Last < 0)
        return lugar;
    lugar += '\n' + NomeNaSelecao(Tema_Act, Bd_Pos);
    if (Tema_Act != 0)
        lugar += '\n' + NomeDoTema(Tema_Act);
    return lugar;
}

// The next word of a place from `inicio`, which moves past it.
static std::string Palavra(const std::string& lugar, size_t& inicio)
{
    if (inicio > lugar.size())
        return "";
    size_t fim = lugar.find('\n', inicio);
    if (fim == std::string::npos)
        fim = lugar.size();
    std::string palavra = lugar.substr(inicio, fim - inicio);
    inicio = fim + 1;
    return palavra;
}

// The cursor on the theme and database named: a theme not found is all of
// them, a database not found the selection's first.
static void PoeCursor(const std::string& base, const std::string& tema)
{
    LONG novoTema = 0;
    for (LONG k = 1; !tema.empty() && k <= numtema; k++)
        if (NomeDoTema(k) == tema)
            novoTema = k;
    Tema_Act = novoTema;
    Bd_Last = UltimaPosicao(Tema_Act);
    Bd_Pos = 0;
    for (LONG p = 0; p <= Bd_Last; p++)
        if (NomeNaSelecao(Tema_Act, p) == base) {
            Bd_Pos = p;
            break;
        }
}

void VaiParaLugar(HWND hWnd, const std::string& lugar)
{
    size_t inicio = 0;
    const std::string ecran = Palavra(lugar, inicio);
    WORD novo = 0;
    for (WORD n = ECRAN_PRINCIPAL; n < NUM_NOMES; n++)
        if (ecran == Nomes[n].nome)
            novo = n;
    if (!novo)
        return;
    if (novo == ECRAN_BD) {
        const std::string base = Palavra(lugar, inicio);
        PoeCursor(base, Palavra(lugar, inicio));
    } else if (novo == Ecran) {
        return;
    }
    // The databases screen shown is built again for the cursor moved.
    ComandoNavegacao(hWnd, Nomes[novo].botao);
}
