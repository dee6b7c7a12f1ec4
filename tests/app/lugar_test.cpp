// The place shown in words, and going to a place so written: every database
// of every selection comes back to the same words, each screen is reached by
// its name, and words that name nothing change nothing or fall back on the
// first database of all.
#include <string>

#include "catalogue/catalogue.h"
#include "program_fixture.h"
#include "screens/cursor.h"

using PlaceTest = ProgramTest;

TEST_F(PlaceTest, EveryDatabaseOfEverySelectionComesBackToTheSameWords)
{
    QueueClick(ID_BASES);
    host_.Then([this] {
        int places = 0;
        for (LONG tema = 0; tema <= numtema; tema++) {
            for (LONG pos = 0; pos <= UltimaPosicao(tema); pos++) {
                Tema_Act = tema;
                Bd_Last = UltimaPosicao(tema);
                Bd_Pos = pos;
                const std::string words = LugarActual();
                SCOPED_TRACE(::testing::Message()
                             << "theme " << tema << ", position " << pos << ": " << words);
                VaiParaLugar(Main(), "principal");
                ASSERT_EQ(Ecran, ECRAN_PRINCIPAL);
                VaiParaLugar(Main(), words);
                EXPECT_EQ(Ecran, ECRAN_BD);
                EXPECT_EQ(Tema_Act, tema);
                EXPECT_EQ(LugarActual(), words);
                ++places;
            }
        }
        EXPECT_GT(places, numbd + 1) << "the themes' databases were walked as well";
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(PlaceTest, EachScreenByItsNameAndWordsThatNameNothing)
{
    host_.Then([this] {
        const struct {
            const char* words;
            WORD screen;
            const char* shown;  // the first word of the place then shown
        } cases[] = {
            {"servicos", ECRAN_SERVICOS, "servicos"},
            {"ligacoes", ECRAN_LIGACOES, "ligacoes"},
            {"ajuda", ECRAN_AJUDA, "ajuda"},
            {"bases", ECRAN_BD, "bases"},
            {"principal", ECRAN_PRINCIPAL, "principal"},
            {"", ECRAN_PRINCIPAL, "principal"},
            {"nada\nde\nnada", ECRAN_PRINCIPAL, "principal"},
            {"Bases", ECRAN_PRINCIPAL, "principal"},
            {"bases\nNINGUEM\nNENHUM", ECRAN_BD, "bases"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.words);
            VaiParaLugar(Main(), "principal");
            VaiParaLugar(Main(), c.words);
            EXPECT_EQ(Ecran, c.screen);
            const std::string place = LugarActual();
            EXPECT_EQ(place.substr(0, place.find('\n')), c.shown);
        }
        // Names not found: all themes, the first database.
        EXPECT_EQ(Tema_Act, 0);
        EXPECT_EQ(Bd_Pos, 0);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
