// The face a bitmap button shows for each draw notification.
#include <gtest/gtest.h>

#include <string>

#include "drawing/botoes.h"
#include "resources/identificadores.h"

namespace {

struct FaceCase {
    int id;
    UINT action;
    UINT state;
    const char* face;  // null: nothing is drawn
};

const FaceCase kCases[] = {
    // Whole redraw: disabled, then focused, else normal; the pressed flag is not looked at.
    {ID_PRINCIPAL, ODA_DRAWENTIRE, ODS_DISABLED, "PRI_D"},
    {ID_PRINCIPAL, ODA_DRAWENTIRE, ODS_DISABLED | ODS_FOCUS, "PRI_D"},
    {ID_SERVICOS, ODA_DRAWENTIRE, ODS_FOCUS, "SER_F"},
    {ID_SERVICOS, ODA_DRAWENTIRE, ODS_FOCUS | ODS_SELECTED, "SER_F"},
    {ID_LIGACOES, ODA_DRAWENTIRE, 0, "LIG_N"},
    {ID_BASES, ODA_DRAWENTIRE, ODS_SELECTED, "BD_N"},
    {ID_AJUDA, ODA_DRAWENTIRE, ODS_DISABLED, "AJU_D"},
    {ID_TOP, ODA_DRAWENTIRE, ODS_DISABLED, "TOP_D"},
    {ID_PRE, ODA_DRAWENTIRE, ODS_DISABLED, "PRE_D"},
    {ID_NEX, ODA_DRAWENTIRE, ODS_DISABLED, "NEX_D"},
    {ID_BOT, ODA_DRAWENTIRE, ODS_DISABLED, "BOT_D"},
    // Sets without a disabled face never test the flag.
    {ID_SAIR, ODA_DRAWENTIRE, ODS_DISABLED, "SAI_N"},
    {ID_SAIR, ODA_DRAWENTIRE, ODS_DISABLED | ODS_FOCUS, "SAI_F"},
    {ID_LIS, ODA_DRAWENTIRE, ODS_DISABLED, "LIS_N"},
    {ID_TEM, ODA_DRAWENTIRE, ODS_DISABLED | ODS_FOCUS, "TEM_F"},
    // Pressed-state change: pressed, then focused, else normal; disabled is not looked at.
    {ID_SAIR, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, "SAI_S"},
    {ID_SAIR, ODA_SELECT, ODS_FOCUS, "SAI_F"},
    {ID_SAIR, ODA_SELECT, 0, "SAI_N"},
    {ID_TOP, ODA_SELECT, ODS_DISABLED, "TOP_N"},
    {ID_TEM, ODA_SELECT, ODS_SELECTED, "TEM_S"},
    // A focus-only notification draws nothing.
    {ID_PRINCIPAL, ODA_FOCUS, ODS_FOCUS, nullptr},
    {ID_SAIR, ODA_FOCUS, 0, nullptr},
    // Controls that are not bitmap buttons.
    {ID_SERV_LISTA, ODA_DRAWENTIRE, 0, nullptr},
    {ID_SCR_INICIO, ODA_DRAWENTIRE, 0, nullptr},
};

}  // namespace

TEST(ButtonFaceTest, EachNotificationPicksItsFace)
{
    for (const FaceCase& c : kCases) {
        char face[8] = "";
        BOOL draws = EscolheFace(c.id, c.action, c.state, face);
        SCOPED_TRACE(::testing::Message()
                     << "button " << c.id << " action " << c.action << " state " << c.state);
        if (c.face) {
            EXPECT_TRUE(draws);
            EXPECT_STREQ(face, c.face);
        } else {
            EXPECT_FALSE(draws);
        }
    }
}
