// The services screen: the list of services with their folders, the contact
// and the description of the selected one in their panes, its sub-title in
// the blue header line.
#pragma once

#include "platform/win16.h"

// The room an item's text has when it is drawn: 256 characters and the zero.
#define TEXTO_ITEM 257

// Height of the service list's items.
#define ALTURA_ITEM 16

// The header strip: cleared on each change of selection, from the strip's
// left to the inside of the frame, and never drawn outside. It holds the lead
// mark and the sub-title from X_SUBTITULO, cut at the strip's end.
#define X_SUBTITULO 150
extern const RECT rcCabecalhoServicos;

// The owner-draw measure notification: every owner-drawn list box has items
// of ALTURA_ITEM pixels (TRUE); any other control is left alone (FALSE).
BOOL MedeItem(LPMEASUREITEMSTRUCT lpmis);

// Fills the service list with one item per record, in record order: the
// title's first line, cut to 256 characters. Selects item 0. An item is drawn
// from its record (TextoDoServico), found by its index, which no message
// carries: a message's 16-bit parameter would cut an index past 65,535.
void EncheServicos(HWND hLista);

// The list text of service i, its title cut to TEXTO_ITEM - 1 characters,
// into lpTexto, which has room for TEXTO_ITEM; its level.
int TextoDoServico(LONG i, LPSTR lpTexto);

// Draws an item of the service list: its field, its folder and its text, and
// the focus rectangle.
void DesenhaServico(const DRAWITEMSTRUCT* lpdis);

// A notification of the service list. On a change of selection the panes get
// the selected service's contact and description, the header line its
// sub-title, and both scroll bars fit the new texts from the first line.
void MudaServico(HWND hWnd, WORD codigo);

// The screen's decoration after the common frame.
void PintaServicos(HWND hWnd, HDC hdc);
