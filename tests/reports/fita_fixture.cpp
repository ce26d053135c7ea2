/*
 * Prepares a demo database and a private folder of port files for the tape tests, and gives them
 * builders for parameters, headers and carcasses. A test inserts a carcass, reads it back as a
 * report line, prints it and then reads the port's file as text. The global database pointer, two
 * environment variables and the printer time-out are shared with the code under test, so they are
 * set before each test and put back after it.
 */
#include "reports/fita_fixture.h"

#include "data/data_base.h"
#include "data/query.h"
#include "labels/printer_port.h"
#include "support/demo_plant.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

void FitaTest::SetUp()
{
    DbTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(loadDemoPlant(*db));
    setData_Base(db.get());
    sql(QStringLiteral("DELETE FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = 2"));
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    QDir(dir->path()).mkpath(QStringLiteral("etiquetas"));
    QFile mapa(dir->filePath(QStringLiteral("ports.map")));
    ASSERT_TRUE(mapa.open(QIODevice::WriteOnly));
    mapa.write(QStringLiteral("LPT1=%1\nLPT2=%2\n")
                   .arg(arquivo(QStringLiteral("lpt1.prn")), arquivo(QStringLiteral("lpt2.prn")))
                   .toUtf8());
    mapa.close();
    qputenv("STATION_LABEL_FOLDER", dir->filePath(QStringLiteral("etiquetas")).toUtf8());
    qputenv("STATION_PORTS", mapa.fileName().toUtf8());
    // A short limit keeps the test with an unresponsive printer quick; TearDown puts 5000 back for
    // the tests that follow.
    station::setTempoLimiteImpressora(400);
}

// GoogleTest calls this even when an ASSERT ended SetUp early, so each step has to work on a
// half-built fixture; resetting an empty dir does nothing. The global pointer is cleared before
// the base class tears down the database it points to.
void FitaTest::TearDown()
{
    station::setTempoLimiteImpressora(5000);
    qunsetenv("STATION_LABEL_FOLDER");
    qunsetenv("STATION_PORTS");
    setData_Base(nullptr);
    dir.reset();
    DbTest::TearDown();
}

reports::ParametrosRomaneio FitaTest::parametros(const QString& layout) const
{
    reports::ParametrosRomaneio p;
    p.layout = layout;
    p.porta = arquivo(QStringLiteral("romaneio.prn"));
    p.imprimirPesagemCarcaca = 1;
    p.imprimeRomaneioFinal = 0;
    p.nomeTerminal = QStringLiteral("BALANCA01");
    return p;
}

// The start time 06:50 and the server time 07:05 differ on purpose of the checks: a layout that
// prints the wrong one fails. The user name is longer than the twelve characters the tapes show,
// so cutting is covered too.
reports::CabecalhoLote FitaTest::cabecalho() const
{
    reports::CabecalhoLote l;
    l.idLote = kLote;
    l.razaoSocialEmpresa = QStringLiteral("FRIGORIFICO MODELO");
    l.pecuarista = QStringLiteral("JOAO DA SILVA");
    l.numeroLote = QStringLiteral("102");
    l.propriedadeRural = QStringLiteral("FAZENDA BOA VISTA");
    l.cidade = QStringLiteral("CAMPO GRANDE");
    l.uf = QStringLiteral("MS");
    l.cabecas = QStringLiteral("20");
    l.dataInicio = QDate(2026, 3, 9);
    l.horaInicio = QTime(6, 50);
    l.especie = QStringLiteral("BOI");
    l.descricaoDestino = QStringLiteral("MERCADO INTERNO");
    l.observacoes = QStringLiteral("SEM OCORRENCIAS");
    l.sequencia = QStringLiteral("2");
    l.linhaProducao = QStringLiteral("LINHA 1");
    l.usuario = QStringLiteral("operador_balanca");
    l.dataHoraServidor = QDateTime(QDate(2026, 3, 9), QTime(7, 5));
    return l;
}

// The second half gets the number after carcaca1. The weight class is the lowest id whose range
// for that species holds the summed weight, or null when none does; 125.4 and 123.6 are looked up
// as 249.0. Weights travel as text with one decimal, so the numeric columns get exact values. A
// species or sigla that matches nothing inserts no row.
long long FitaTest::insereCarcaca(int carcaca1, double peso1, double peso2, const QString& especie,
                                  const QString& sigla, int impresso)
{
    return scalar(QStringLiteral(R"(
INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, id_especie_gado,
                                       id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem,
                                       impresso, nome_terminal)
SELECT 2, $1, $1 + 1, $2::numeric, $3::numeric, E.id_especie_gado, TG.id_tipificacao_gado, 3,
       (SELECT min(CP.id_classificacao_pesagem) FROM vegra_pec.classificacao_pesagem CP
         WHERE CP.id_especie_gado = E.id_especie_gado AND $2::numeric + $3::numeric BETWEEN CP.peso_inicial AND CP.peso_final),
       $6, 'BALANCA01'
  FROM vegra_pec.especie_gado E, vegra_pec.tipificacao_gado TG
 WHERE E.descricao = $4 AND TG.sigla = $5
RETURNING id_carcaca_pesagem)"),
                  {carcaca1, QString::number(peso1, 'f', 1), QString::number(peso2, 'f', 1), especie, sigla, impresso})
        .toLongLong();
}

// Reads the row afresh on each call, so a test that changes the species name first gets the new
// name. The left joins keep a carcass without a weight class.
reports::LinhaCarcaca FitaTest::linha(long long idCarcaca)
{
    db::Query q(db.get());
    q.setSql(QStringLiteral(R"(
SELECT E.descricao AS "Espécie", C.carcaca1 AS "Número Carcaça1", C.peso1 AS "Peso", C.carcaca2 AS "Número Carcaça2",
       C.peso2 AS "Peso2", C.peso1 + C.peso2 AS "Total", TG.sigla AS "SIGLA", TG.descricao AS "Tipificação",
       Q.descricao AS "Qualidade", CP.descricao AS "Classificação", E.pesagem AS "PESAGEM_UNICA",
       C.id_carcaca_pesagem AS "ID_CARCACA_PESAGEM", C.id_lote_abate AS "ID_LOTE_ABATE"
  FROM vegra_pec.carcaca_pesagem C
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem
  LEFT JOIN vegra_pec.qualidade_carcaca Q ON Q.id_qualidade_carcaca = C.id_qualidade_carcaca
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado
 WHERE C.id_carcaca_pesagem = :ID)"));
    q.setParam(QStringLiteral("ID"), idCarcaca);
    q.open();
    EXPECT_FALSE(q.isEmpty());
    return reports::linhaCarcacaDe(q);
}

QString FitaTest::arquivo(const QString& nome) const
{
    return dir->filePath(QStringLiteral("etiquetas/") + nome);
}

// A missing file reads as empty text, so a test that must prove nothing was written checks
// QFile::exists instead.
QString FitaTest::recebido(const QString& nome) const
{
    QFile f(arquivo(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Windows-1252 and Latin-1 agree on every character these tests print.
    return QString::fromLatin1(f.readAll());
}
