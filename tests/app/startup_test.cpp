// Start-up: the state the program opens in, and each way start-up can fail.
#include "catalogue/catalogue.h"
#include "program_fixture.h"
#include "screens/cursor.h"

using StartupTest = ProgramTest;

TEST_F(StartupTest, OpensOnTheMainScreenWithTheCatalogueLoaded)
{
    // The checks are queued now and run once Run() has the window up.
    host_.Then([this] {
        ASSERT_NE(Main(), 0);
        EXPECT_TRUE(IsWindowVisible(Main()));
        EXPECT_EQ(Ecran, ECRAN_PRINCIPAL);
        EXPECT_EQ(GetFocus(), Control(ID_SERVICOS));
        for (int id : {ID_SERVICOS, ID_LIGACOES, ID_BASES, ID_AJUDA, ID_SAIR})
            EXPECT_TRUE(IsWindowEnabled(Control(id))) << id;
        EXPECT_FALSE(IsWindowEnabled(Control(ID_PRINCIPAL)));
        EXPECT_GT(numserv, 0);
        EXPECT_GT(numbd, 0);
        EXPECT_GT(numlig, 0);
        EXPECT_GT(numtema, 0);
        // Positions count from 0 and Bd_Last is itself a position, the one the keyboard tests use
        // for the last record. Its equality with numbd therefore makes numbd the highest position,
        // not one past it.
        EXPECT_EQ(Bd_Pos, 0);
        EXPECT_EQ(Tema_Act, 0);
        EXPECT_EQ(Bd_Last, numbd);

        RECT r;
        GetClientRect(Main(), &r);
        // The 640 by 480 pixels are the client area, without caption or borders, which the pixel
        // tests' coordinates rely on.
        EXPECT_EQ(r.right, 640);
        EXPECT_EQ(r.bottom, 480);

        char caption[64];
        GetWindowText(Main(), caption, sizeof(caption));
        EXPECT_STREQ(caption, "Direct\xF3rio QUILVAR");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(host_.ScriptDone());
}

// A catalogue file to remove, and the exact message its absence must bring.
struct StartupFailure {
    const char* missing;
    const char* text;
};

class StartupFailureTest : public ProgramTest, public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupFailureTest, ShowsTheFilesMessageAndEndsWithoutAWindow)
{
    // Removed before Run(), so the program meets the gap while starting up.
    RemoveFile(GetParam().missing);
    EXPECT_EQ(Run(), 1);

    EXPECT_EQ(Main(), 0) << "the window was shown";
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const platform::MessageBoxRecord& box = host_.MessageBoxes()[0];
    // No window exists yet at this point, so the box has no owner.
    EXPECT_EQ(box.owner, 0);
    EXPECT_EQ(box.caption, "Erro de Leitura");
    EXPECT_EQ(box.text, GetParam().text);
    EXPECT_EQ(box.style, (UINT)(MB_OK | MB_ICONSTOP));
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, StartupFailureTest,
    ::testing::Values(
        StartupFailure{"serv.txt", "O ficheiro SERV.TXT n\xE3o existe ou est\xE1 corrompido!"},
        StartupFailure{"ltbds.txt", "O ficheiro LTBDS.TXT n\xE3o existe ou est\xE1 corrompido!"},
        StartupFailure{"Lig_Int.txt", "O ficheiro LIG_INT.TXT n\xE3o existe ou est\xE1 corrompido!"},
        StartupFailure{"lstbds.txt", "O ficheiro LSTBDS.TXT n\xE3o existe ou est\xE1 corrompido!"},
        StartupFailure{"Inicio.txt", "O ficheiro INICIO.TXT n\xE3o existe ou est\xE1 corrompido!"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the extension is cut:
        // "Lig_Int.txt" becomes "Lig_Int".
        std::string name = info.param.missing;
        return name.substr(0, name.find('.'));
    });
