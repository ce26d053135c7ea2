// The scale file of a file-mode station: the weight in its first line, the file taken and removed,
// what is not a reading, and the pair of readings that makes a weight.
#include "devices/arquivo_balanca.h"
#include "support/decimal_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using station::LeituraArquivo;

struct Linha
{
    const char* texto;
    const char* peso; // nullptr: not a reading
};

class LinhaArquivoTest : public ::testing::TestWithParam<Linha>
{
};

TEST_P(LinhaArquivoTest, CharactersFourToNineHoldTenthsOfAKilogram)
{
    const Linha& c = GetParam();
    const std::optional<station::Decimal> peso = station::pesoDaLinhaArquivo(QByteArray(c.texto));
    if (!c.peso)
        EXPECT_FALSE(peso) << c.texto;
    else
        EXPECT_EQ(peso, dec(c.peso)) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(ArquivoBalanca, LinhaArquivoTest,
                         ::testing::Values(Linha{"PB 001234", "123.4"}, Linha{"PB 001234 kg", "123.4"},
                                           Linha{"PB   1234", "123.4"}, Linha{"XYZ000000", "0"},
                                           Linha{"PB 00123", nullptr},    // half-written
                                           Linha{"PB 0012A4", nullptr},   // garbage
                                           Linha{"PB       ", nullptr},   // blanks only
                                           Linha{"PB -01234", nullptr}, Linha{"", nullptr}));

class LeituraArquivoTest : public ::testing::Test
{
protected:
    QString arquivo() const { return dir.filePath(QStringLiteral("balanca.txt")); }
    void escreve(const QByteArray& conteudo) const
    {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QTemporaryDir dir;
};

TEST_F(LeituraArquivoTest, AReadingIsTakenAndTheFileRemoved)
{
    EXPECT_EQ(station::leArquivoBalanca(arquivo()).estado, LeituraArquivo::Estado::Ausente);
    escreve("PB 001505\r\nPB 009999\r\n");
    const LeituraArquivo l = station::leArquivoBalanca(arquivo());
    EXPECT_EQ(l.estado, LeituraArquivo::Estado::Lida);
    EXPECT_EQ(l.peso, dec("150.5"));
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // Half a line is no reading, and it goes too: the writer's next reading comes whole.
    escreve("PB 00");
    EXPECT_EQ(station::leArquivoBalanca(arquivo()).estado, LeituraArquivo::Estado::Invalida);
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(LeituraArquivoTest, AFolderOrALinkElsewhereIsNotReadAndSaysWhy)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("balanca.txt")));
    LeituraArquivo l = station::leArquivoBalanca(arquivo());
    EXPECT_EQ(l.estado, LeituraArquivo::Estado::Erro);
    EXPECT_TRUE(l.erro.contains(arquivo())) << l.erro.toStdString();
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("balanca.txt")));

    const QString alvo = dir.filePath(QStringLiteral("outro.txt"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PB 001505\n");
    }
    ASSERT_TRUE(QFile::link(alvo, arquivo()));
    l = station::leArquivoBalanca(arquivo());
    EXPECT_EQ(l.estado, LeituraArquivo::Estado::Erro);
    // Neither the link nor what it points to is touched.
    EXPECT_TRUE(QFile::exists(alvo));
    EXPECT_TRUE(QFileInfo(arquivo()).isSymLink());
}

struct Par
{
    std::vector<const char*> leituras;
    const char* tomada; // the weight taken on the last reading, nullptr: none
};

class ParLeiturasTest : public ::testing::TestWithParam<Par>
{
};

TEST_P(ParLeiturasTest, TwoReadingsWithinTwoTenthsMakeAWeight)
{
    station::ParLeituras par;
    std::optional<station::Decimal> tomada;
    for (const char* l : GetParam().leituras)
        tomada = par.adiciona(dec(l));
    if (GetParam().tomada)
        EXPECT_EQ(tomada, dec(GetParam().tomada));
    else
        EXPECT_FALSE(tomada);
}

INSTANTIATE_TEST_SUITE_P(ArquivoBalanca, ParLeiturasTest,
                         ::testing::Values(Par{{"150.0", "150.2"}, "150.2"}, Par{{"150.0", "150.3"}, nullptr},
                                           Par{{"150.2", "150.0"}, "150.0"}, Par{{"100.0", "100.0"}, "100"},
                                           Par{{"150.0", "150.3", "150.4"}, "150.4"},
                                           // A weight taken starts a new pair.
                                           Par{{"150.0", "150.1", "150.1"}, nullptr}, Par{{"150.0"}, nullptr}));

} // namespace
