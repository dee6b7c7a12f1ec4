// Every pane of every screen sits on light grey, from the main window's
// answer to the control-colour question: its field and the cells of its text.
#include "drawing/paleta.h"
#include "program_fixture.h"

namespace {

struct Pane {
    int screen;  // the bar button that shows it
    int id;
};

const Pane kPanes[] = {
    {ID_PRINCIPAL, ID_INICIO},   {ID_BASES, ID_BD_RESP},       {ID_BASES, ID_BD_MORADA},
    {ID_BASES, ID_BD_TELEF},     {ID_BASES, ID_BD_SERV},       {ID_BASES, ID_BD_NORMA},
    {ID_BASES, ID_BD_TIPO},      {ID_BASES, ID_BD_DESC},       {ID_BASES, ID_BD_OBS},
    {ID_SERVICOS, ID_SERV_CONT}, {ID_SERVICOS, ID_SERV_TEXTO}, {ID_SERVICOS, ID_SERV_LISTA},
};

}  // namespace

using PaneColourTest = ProgramTest;

// A text pane shows a short text anew; the list, of one item, shows its
// field below the item.
TEST_F(PaneColourTest, EveryPaneIsLightGreyAroundAndBehindItsText)
{
    WriteFile("serv.txt", "[Ser]\r\nUm\r\n[Niv]\r\n1\r\n[Txt]\r\nTexto\r\n[Cnt]\r\nContacto\r\n\r\n");
    for (const Pane& p : kPanes) {
        QueueClick(p.screen);
        host_.Then([this, &p] {
            SCOPED_TRACE(::testing::Message() << "pane " << p.id);
            HWND pane = Control(p.id);
            ASSERT_NE(pane, 0);
            bool list = p.id == ID_SERV_LISTA;
            if (!list)
                SetWindowText(pane, "Ab");
            InvalidateRect(pane, NULL, TRUE);
            UpdateWindow(pane);
            RECT r;
            GetClientRect(pane, &r);
            int grey = 0, wrong = 0;
            for (int y = list ? 16 : 0; y < r.bottom; y++)
                for (int x = 0; x < r.right; x++) {
                    COLORREF c = host_.Pixel(pane, x, y);
                    grey += c == CINZENTO_CLARO;
                    if (c != CINZENTO_CLARO && c != PRETO && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << " of the pane is " << std::hex << c;
                }
            EXPECT_GT(grey, 0);
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
