/*
 * Turns a button press on the databases screen into window calls. ComandoBd has the cursor code
 * fill a list of actions, and Executa carries them out in order. A list or theme action opens a
 * modal dialog through CorreDialogo, whose result yields a second list that goes back through
 * Executa.
 */
#include "screens/comandos_bd.h"

#include "screens/bases.h"
#include "screens/cursor.h"
#include "screens/dialogos.h"

static void Executa(HWND hWnd, LPACCOES lpAccoes);

// A modal dialog owned by the main window; what the cursor makes of its
// result is carried out before the procedure's instance is released.
static void CorreDialogo(HWND hWnd, LPCSTR lpNome, FARPROC lpfnDialogo, void (*Aceita)(int, LPACCOES))
{
    HINSTANCE hInstance = (HINSTANCE)GetWindowWord(hWnd, GWW_HINSTANCE);
    FARPROC lpProc = MakeProcInstance(lpfnDialogo, hInstance);
    ACCOES Accoes;

    // The dialog has already stored its pick when Aceita runs, so Aceita works from the new
    // cursor.
    Aceita(DialogBox(hInstance, lpNome, hWnd, lpProc), &Accoes);
    Executa(hWnd, &Accoes);
    FreeProcInstance(lpProc);
}

// The recursion ends at the second level, since AceitaLista and AceitaTema add no dialog action.
static void Executa(HWND hWnd, LPACCOES lpAccoes)
{
    for (int i = 0; i < lpAccoes->num; i++) {
        int id = lpAccoes->lista[i].id;
        switch (lpAccoes->lista[i].tipo) {
        case ACCAO_ACTIVA:
            EnableWindow(GetDlgItem(hWnd, id), TRUE);
            break;
        case ACCAO_DESACTIVA:
            EnableWindow(GetDlgItem(hWnd, id), FALSE);
            break;
        case ACCAO_FOCO:
            SetFocus(GetDlgItem(hWnd, id));
            InvalidateRect(GetDlgItem(hWnd, id), NULL, FALSE);
            break;
        case ACCAO_REFRESCA:
            Act_Bd(hWnd);
            break;
        case ACCAO_LISTA:
            CorreDialogo(hWnd, "LST_BD", BDPROC, AceitaLista);
            break;
        case ACCAO_TEMAS:
            CorreDialogo(hWnd, "LST_TEMAS", TEMASPROC, AceitaTema);
            break;
        }
    }
}

void ComandoBd(HWND hWnd, int id)
{
    ACCOES Accoes;

    ComandoCursor(id, &Accoes);
    Executa(hWnd, &Accoes);
}
