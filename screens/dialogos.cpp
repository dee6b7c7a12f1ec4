#include "screens/dialogos.h"

#include "catalogue/catalogue.h"
#include "comum/estado.h"
#include "screens/bases.h"
#include "screens/cursor.h"

static void JuntaTexto(HWND hLista, HGLOBAL hGbl)
{
    LPSTR lpTexto = hGbl ? (LPSTR)GlobalLock(hGbl) : NULL;

    SendMessage(hLista, LB_ADDSTRING, 0, (LPARAM)(lpTexto ? lpTexto : ""));
    if (lpTexto)
        GlobalUnlock(hGbl);
}

// The names of a theme as its file writes them, in file order.
static void JuntaNomesTema(HWND hLista)
{
    LPTEMA lpTema = (LPTEMA)GlobalLock(hGblTema);
    LPTEMABD lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);

    if (lpTema && lpTemaBd) {
        LONG primeiro = lpTema[Tema_Act - 1].First;
        for (LONG j = primeiro; j < primeiro + lpTema[Tema_Act - 1].Num; j++)
            JuntaTexto(hLista, lpTemaBd[j].hGblBd);
    }
    if (lpTemaBd)
        GlobalUnlock(hGblTemaBd);
    if (lpTema)
        GlobalUnlock(hGblTema);
}

// The databases of the selection in force; an entry's index is its position.
static void EncheListaBd(HWND hLista)
{
    LPBD lpBd = (LPBD)GlobalLock(hGblBd);

    if (!lpBd)
        return;
    if (Tema_Act == 0) {
        for (LONG i = 0; i <= numbd; i++)
            JuntaTexto(hLista, lpBd[i].hGblNome);
    } else {
        JuntaNomesTema(hLista);
    }
    GlobalUnlock(hGblBd);
}

// "TODOS OS TEMAS", then every theme by name: entry k is selection k.
static void EncheListaTemas(HWND hLista)
{
    char szNome[30];
    LPTEMA lpTema;

    lstrcpy(szNome, szTodosTemas);
    SendMessage(hLista, LB_ADDSTRING, 0, (LPARAM)szNome);
    lpTema = (LPTEMA)GlobalLock(hGblTema);
    if (!lpTema)
        return;
    for (LONG i = 0; i <= numtema; i++) {
        NomeTema(lpTema[i].Tema, szNome);
        SendMessage(hLista, LB_ADDSTRING, 0, (LPARAM)szNome);
    }
    GlobalUnlock(hGblTema);
}

// OK stores the entry picked and ends with 1, or with 0 when none is; Cancel,
// Escape and the close box end with 0; a double click on an entry is an OK.
static void ComandoLista(HWND hDlg, WPARAM wParam, LPARAM lParam, LONG* lpEscolha)
{
    LRESULT escolha;

    switch (wParam) {
    case IDOK:
        escolha = SendDlgItemMessage(hDlg, ID_LISTA, LB_GETCURSEL, 0, 0);
        if (escolha != LB_ERR) {
            *lpEscolha = (LONG)escolha;
            EndDialog(hDlg, 1);
        } else {
            EndDialog(hDlg, 0);
        }
        break;
    case IDCANCEL:
        EndDialog(hDlg, 0);
        break;
    case ID_LISTA:
        if (HIWORD(lParam) == LBN_DBLCLK)
            SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        break;
    }
}

BOOL BDPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        EncheListaBd(GetDlgItem(hDlg, ID_LISTA));
        return TRUE;
    case WM_COMMAND:
        ComandoLista(hDlg, wParam, lParam, &Bd_Pos);
        break;
    }
    return FALSE;
}

BOOL TEMASPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        EncheListaTemas(GetDlgItem(hDlg, ID_LISTA));
        return TRUE;
    case WM_COMMAND:
        ComandoLista(hDlg, wParam, lParam, &Tema_Act);
        break;
    }
    return FALSE;
}
