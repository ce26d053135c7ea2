/*
 * Loads station records from a test database and checks where each field takes its value: from the
 * chosen item, the station row, the scale model or a default. The fixture inserts three stations
 * whose rows hold the same settings and whose items differ, so a difference between their records
 * comes from the item or its model. A table gives, for each field, a getter that turns it into
 * text and the text expected for each station, and one loop compares them all. The other tests
 * change or query those rows to cover which item is chosen, how parity and flow control words are
 * read, and loading over the shared connection.
 */
#include "data/data_base.h"
#include "devices/parametrizacao_periferico.h"
#include "qstring_print.h"
#include "support/test_db.h"

#include <functional>

namespace {

using Record = TParametrizacaoPeriferico;

// Three stations of one company with the same station row: one whose default item sets every item
// column and points at a scale model, one whose default item sets nothing but its model, and one
// without items.
constexpr char kEstacoes[] = R"(
INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Um'), (2, 'Frigorífico Dois');
INSERT INTO vegra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem,
                               tamanho_seq_pesagem)
VALUES (10, 'Modelo Item', 't', 1, 2, 3), (11, 'Modelo Dois', NULL, 7, 8, 9);
INSERT INTO vegra_pcp.parametro_balanca (
    id_parametro_balanca, codigo_empresa, estacao, balanca, terminal_dif, porta, armazena_buffer, sleep,
    caracter_estab, caracter_zerada, mascara_string_peso, utiliza_estabilizacao_balanca,
    utiliza_estabilizacao_balancao, tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso,
    posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada,
    paridade, controle_fluxo, intervalo_peso, trocar_prod_balanca_zerada,
    porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor,
    bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, enviar_feedback_leitor_serial,
    ativa_leitor_2, porta_leitor_2, tipo_leitor_2, string_inicio_leitor_2, string_fim_leitor_2,
    bits_segundos_leitor_2, bits_dados_leitor_2, bits_parada_leitor_2, paridade_leitor_2, controle_fluxo_leitor_2,
    env_feedback_leitor_serial_2,
    utiliza_leitor_ph, porta_leitor_ph, tipo_leitor_ph, bits_segundos_leitor_ph, bits_dados_leitor_ph,
    bits_parada_leitor_ph, paridade_leitor_ph, controle_fluxo_leitor_ph, string_inicio_leitor_ph,
    string_fim_leitor_ph, tamanho_medicao_ph, posicao_inicio_medicao_ph, numero_decimais_medicao_ph,
    equip_clas_confirmacao_auto, equip_clas_carc_ini_str, equip_clas_carc_fim_str, equip_clas_porta,
    equip_clas_bits_segundos, equip_clas_bits_dados, equip_clas_bits_parada, equip_clas_paridade,
    equip_clas_controle_fluxo, equip_clas_inicio_toucinho, equip_clas_tamanho_toucinho, equip_clas_inicio_lombo,
    equip_clas_tamanho_lombo, equip_clas_inicio_pcm, equip_clas_tamanho_pcm,
    usa_spool_impressao_etiqueta, terminal_sem_porta_serial, utiliza_rfid, porta_impressora_1, porta_impressora_2)
SELECT s.id, 1, s.estacao, 'toledo', 1, 'com1', 0, 100,
       'EP', 'Z', 'P', 2,
       3, 12, 1, 2, 3, 4,
       5, 6, 2.6, 9600, 8, 1,
       'Nenhum', 'Nenhum', 1, 1,
       'com5', 'S', 'A', '13', 4800, 7,
       1.5, 'Par', 'Software', 1,
       1, 'com6', 'S', 'B', '10',
       2400, 6, 2, 'marca', 'hardware',
       1,
       1, 'com7', 'P', 1200, 5,
       1, 'ímpar', 'nenhum', 'C',
       'D', 5, 3, 2,
       1, 'I', 'F', '/dev/ttyACM0',
       38400, 8, 1.5, 'xyz',
       'xyz', 10, 11, 12,
       13, 14, 15,
       1, 1, 1, 'lpt1', '\srv\zebra'
  FROM (VALUES (1, 'COMPLETO'), (2, 'ITEM_VAZIO'), (3, 'SEM_ITEM')) s(id, estacao);
INSERT INTO vegra_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta, porta,
    detectar_porta_serial, armazena_buffer, sleep, caracter_estab, caracter_zerada, mascara_string_peso,
    utiliza_estabilizacao_balanca, tamanho_buffer, tamanho_string, numero_decimais, inicio_string, fim_string,
    posicoes_peso, posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados,
    bits_parada, paridade, controle_fluxo, intervalo_peso, forma_envio_peso, posicao_inicio_seq_pesagem,
    tamanho_seq_pesagem, comando_leitura_balanca, protocolo_captura_peso)
VALUES (20, 1, 10, 1, 'I', '127.0.0.1', 40001, '/dev/ttyUSB0',
        1, 1, 250, 'S', 'O', 'I',
        4, 64, 17, 2, 10, 13,
        6, 2, 3, 0.4, 19200, 7,
        2, 'ímpar', 'hardware', 5, 4, 5,
        6, 5, 2);
INSERT INTO vegra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
                                              porta, caracter_estab, paridade)
VALUES (21, 2, 11, NULL, '', '', '');
)";

// The overloads turn fields of different types into text, so that one table can hold all the
// expected values. The member's type selects the overload.
QString text(const QString& v)
{
    return v;
}
QString text(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
// An int fits bool, qint64 and double equally well, so passing one directly would be ambiguous.
// Integer and enum members are therefore cast to qint64 first.
QString text(qint64 v)
{
    return QString::number(v);
}
// Writes up to six significant digits without trailing zeros: 1.5 stays "1.5" and 2.0 becomes "2".
// It does not round to whole numbers, so the "3" expected where the station has 2.6 was rounded
// before it got here.
QString text(double v)
{
    return QString::number(v);
}

// One row of the expectations: a field and its text in each of the three stations. The three
// columns follow the order in which the stations are inserted.
struct Field
{
    const char* name;
    std::function<QString(const Record&)> get;
    const char* completo;  // the default item sets the column
    const char* itemVazio; // the default item leaves it null (or empty)
    const char* semItem;   // no item
};

// Expands to two initialisers, the member's name and its getter, so a row needs only the three
// expected texts after it. The name comes from the member itself, so the two cannot drift apart.
#define F(member) #member, [](const Record& p) { return text(p.member); }
// For integers and enums. An enum is shown by its number, which is why some rows name the constant
// in a comment.
#define E(member) #member, [](const Record& p) { return text(qint64(p.member)); }

// Sample rows: TempoEspera is 250 from the item of COMPLETO, and 100 from the station where the
// item is null or absent. CaracterEstab is S from the item; the empty text of the other item
// counts as no value, so the station's 'EP' is used and cut to its first character, E. Scale and
// reader ports come back in capitals, com1 as COM1, while a /dev path and the printer ports keep
// their case. The parity text 'xyz' is no known word and gives 4, the value for anything
// unrecognised.
const Field kFields[] = {
    // item, else station
    {F(ArmazenaBuffer), "true", "false", "false"},
    {F(PortaComunicacao), "/dev/ttyUSB0", "COM1", "COM1"},
    {E(TempoEspera), "250", "100", "100"},
    {F(CaracterEstab), "S", "E", "E"},
    {F(CaracterOsc), "O", "Z", "Z"},
    {F(MascaraStringPeso), "I", "P", "P"},
    {E(UtilizaEstabilizacaoBalanca), "4", "2", "2"},
    {E(TamanhoString), "17", "12", "12"},
    {E(NumeroDecimais), "2", "1", "1"},
    {E(CaracterInicio), "10", "2", "2"},
    {E(CaracterFim), "13", "3", "3"},
    {E(PosicoesInicioPeso), "6", "4", "4"},
    {E(PosicoesInicioEstab), "2", "5", "5"},
    {E(QuantidadeVerificacaoPeso), "3", "6", "6"},
    {F(VariacaoVerificacaoPeso), "0", "3", "3"}, // read as an integer
    {E(BitsSegundos), "19200", "9600", "9600"},
    {E(BitsDados), "7", "8", "8"},
    {F(BitsParada), "2", "1", "1"},
    {E(Paridade), "2" /*ppImpar*/, "0" /*an empty item text is no value*/, "0" /*ppNenhum*/},
    {E(ControleFluxo), "1" /*cfHardware*/, "0", "0"},
    {E(IntervaloPeso), "5", "1", "1"},
    // item, else nothing
    {E(TamanhoBuffer), "64", "0", "0"},
    {E(ComandoLeituraPrix), "5", "0", "0"},
    {E(protocoloBalancaPrix), "2", "0", "0"},
    {E(protocoloCapturaPeso), "2", "0", "0"},
    {F(balancaComunicacao), "I", "", ""},
    {F(balancaIP), "127.0.0.1", "", ""},
    {E(balancaIpPorta), "40001", "0", "0"},
    {E(detectar_porta_serial), "1", "0", "0"},
    // model, else station; item, else model
    {F(Balanca), "MODELO ITEM", "MODELO DOIS", "TOLEDO"},
    {F(TipoRotinaBalanca), "T", "G", "G"},
    {E(FormaEnvioPeso), "4", "7", "0"},
    {E(PosicaoInicioIndicadorPesagem), "5", "8", "0"},
    {E(TamanhoIndicadorPesagem), "6", "9", "0"},
    // station only
    {E(UtilizaEstabilizacaoBalancao), "3", "3", "3"},
    {E(terminalDIF), "1", "1", "1"},
    {E(trocarProdBalancaZerada), "1", "1", "1"},
    {F(PortaComunicacaoLeitor), "COM5", "COM5", "COM5"},
    {F(TipoLeitor), "S", "S", "S"},
    {F(StringInicioLeitor), "A", "A", "A"},
    {F(StringFimLeitor), "13", "13", "13"},
    {E(BitsSegundosLeitor), "4800", "4800", "4800"},
    {E(BitsDadosLeitor), "7", "7", "7"},
    {F(BitsParadaLeitor), "1.5", "1.5", "1.5"},
    {E(ParidadeLeitor), "1", "1", "1"},
    {E(ControleFluxoLeitor), "2", "2", "2"},
    {E(EnviarFeedBackLeitorSerial), "1", "1", "1"},
    {E(AtivaLeitor2), "1", "1", "1"},
    {F(PortaComunicacaoLeitor2), "COM6", "COM6", "COM6"},
    {F(TipoLeitor2), "S", "S", "S"},
    {F(StringInicioLeitor2), "B", "B", "B"},
    {F(StringFimLeitor2), "10", "10", "10"},
    {E(BitsSegundosLeitor2), "2400", "2400", "2400"},
    {E(BitsDadosLeitor2), "6", "6", "6"},
    {F(BitsParadaLeitor2), "2", "2", "2"},
    {E(ParidadeLeitor2), "3", "3", "3"},
    {E(ControleFluxoLeitor2), "1", "1", "1"},
    {E(EnviarFeedBackLeitorSerial2), "1", "1", "1"},
    {F(PortaComunicacaoLeitorPH), "COM7", "COM7", "COM7"},
    {F(TipoLeitorPH), "P", "P", "P"},
    {E(BitsSegundosLeitorPH), "1200", "1200", "1200"},
    {E(BitsDadosLeitorPH), "5", "5", "5"},
    {F(BitsParadaLeitorPH), "1", "1", "1"},
    {E(ParidadeLeitorPH), "2", "2", "2"},
    {E(ControleFluxoLeitorPH), "0", "0", "0"},
    {E(TerminalPossuiLeitorPH), "1", "1", "1"},
    {F(StringInicioLeitorPH), "C", "C", "C"},
    {F(StringFimLeitorPH), "D", "D", "D"},
    {E(TamanhoMedicaoPH), "5", "5", "5"},
    {E(PosicaoInicioMedicaoPH), "3", "3", "3"},
    {E(NumeroDecimaisMedicaoPH), "2", "2", "2"},
    {F(UsaSpoolImpressaoEtiqueta), "true", "true", "true"},
    {E(TerminalSemPortaSerial), "1", "1", "1"},
    {E(utilizaRFID), "1", "1", "1"},
    {F(EquipClasConfirmacaoAuto), "true", "true", "true"},
    {F(EquipClasCarcIniStr), "I", "I", "I"},
    {F(EquipClasCarcFimStr), "F", "F", "F"},
    {F(EquipClasPortaComunicacao), "/dev/ttyACM0", "/dev/ttyACM0", "/dev/ttyACM0"},
    {E(EquipClasBitsSegundos), "38400", "38400", "38400"},
    {E(EquipClasBitsDados), "8", "8", "8"},
    {F(EquipClasBitsParada), "2", "2", "2"}, // 1.5 read as an integer
    {E(EquipClasParidade), "4", "4", "4"},
    {E(EquipClasControleFluxo), "0", "0", "0"},
    {E(PosicaoInicialToucinho), "10", "10", "10"},
    {E(TamanhoToucinho), "11", "11", "11"},
    {E(PosicaoInicialLombo), "12", "12", "12"},
    {E(TamanhoLombo), "13", "13", "13"},
    {E(PosicaoCarneMagra), "14", "14", "14"},
    {E(TamanhoCarneMagra), "15", "15", "15"},
    {F(portaImpressora1), "lpt1", "lpt1", "lpt1"},
    {F(portaImpressora2), "\\srv\\zebra", "\\srv\\zebra", "\\srv\\zebra"},
};

#undef F
#undef E

class ParametrizacaoPerifericoTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the rows below need its database.
        DbTest::SetUp();
        // Decoded as UTF-8 so that accented words such as ímpar reach the database intact and can
        // match. The script is a raw string, so its backslashes are literal, while the expected
        // printer path above has to double them.
        sql(QString::fromUtf8(kEstacoes));
    }
    // Item 0 asks for the station's default item; another number asks for that item by its id.
    Record load(const QString& estacao, int empresa = 1, int item = 0)
    {
        return CarregaParametrizacaoPeriferico(*db, empresa, estacao, item);
    }
};

TEST_F(ParametrizacaoPerifericoTest, EachFieldComesFromItemStationOrModel)
{
    const Record completo = load(QStringLiteral("COMPLETO"));
    const Record itemVazio = load(QStringLiteral("ITEM_VAZIO"));
    const Record semItem = load(QStringLiteral("SEM_ITEM"));
    // Checked before the table, because a station that was not found would otherwise fail in
    // nearly every row and hide the cause.
    ASSERT_TRUE(completo.Parametrizado);
    ASSERT_TRUE(itemVazio.Parametrizado);
    ASSERT_TRUE(semItem.Parametrizado);
    // Model fields tell the three sources apart. FormaEnvioPeso is 4 for COMPLETO, whose item
    // outranks the 1 of its model; 7 for ITEM_VAZIO, whose item is null and leaves it to the
    // model; and 0 for SEM_ITEM, which has no item and so no model. The name goes the other way: a
    // model outranks the station, and TOLEDO appears only without one.
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.get(completo), QString::fromUtf8(f.completo));
        EXPECT_EQ(f.get(itemVazio), QString::fromUtf8(f.itemVazio));
        EXPECT_EQ(f.get(semItem), QString::fromUtf8(f.semItem));
    }
}

TEST_F(ParametrizacaoPerifericoTest, KeysComeBackAsFloatingPointValues)
{
    const Record completo = load(QStringLiteral("COMPLETO"));
    EXPECT_EQ(completo.id_parametro_balanca.typeId(), QMetaType::Double);
    EXPECT_EQ(completo.id_parametro_balanca.toDouble(), 1.0);
    EXPECT_EQ(completo.id_parametro_balanca_item.typeId(), QMetaType::Double);
    EXPECT_EQ(completo.id_parametro_balanca_item.toDouble(), 20.0);
    const Record semItem = load(QStringLiteral("SEM_ITEM"));
    EXPECT_EQ(semItem.id_parametro_balanca_item.typeId(), QMetaType::Double);
    // A station without items is still configured, and its item key is a floating-point zero, not
    // a null.
    EXPECT_EQ(semItem.id_parametro_balanca_item.toDouble(), 0.0);
}

TEST_F(ParametrizacaoPerifericoTest, WithoutARowTheDefaultsStay)
{
    // Station name, company and item id must all match. The last two cases show that an item id
    // which is not the station's own makes the whole load fail, even though the station row
    // exists.
    struct Case
    {
        const char* estacao;
        int empresa;
        int item;
    } cases[] = {
        {"NENHUMA", 1, 0},    {"COMPLETO", 2, 0}, // another company
        {"completo", 1, 0},                       // the name is compared exactly
        {"COMPLETO ", 1, 0},                      // blanks included
        {"COMPLETO", 1, 21},                      // the item of another station
        {"SEM_ITEM", 1, 999},                     // an item that does not exist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.estacao);
        const Record p = load(QString::fromUtf8(c.estacao), c.empresa, c.item);
        EXPECT_FALSE(p.Parametrizado);
        // These two start at 1, not at 0 like the other numbers checked here.
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        // An integer zero, where a loaded record holds a floating-point key: the type as well as
        // the flag tells the two apart.
        EXPECT_EQ(p.id_parametro_balanca.typeId(), QMetaType::Int);
        EXPECT_EQ(p.id_parametro_balanca.toInt(), 0);
        EXPECT_EQ(p.id_parametro_balanca_item.typeId(), QMetaType::Int);
        EXPECT_TRUE(p.PortaComunicacao.isEmpty());
        EXPECT_TRUE(p.TipoRotinaBalanca.isEmpty());
        // The default of a record that was never loaded. A loaded row whose parity is null gives
        // ppEspaco instead, so the two cases are not interchangeable.
        EXPECT_EQ(p.Paridade, ppNenhum);
        EXPECT_EQ(p.BitsSegundos, 0);
        EXPECT_EQ(p.balancaIpPorta, 0);
    }
}

TEST_F(ParametrizacaoPerifericoTest, AnItemIdChoosesThatItemElseTheDefaultOne)
{
    sql(QStringLiteral("INSERT INTO vegra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca,"
                       " padrao, porta, comunicacao) VALUES (22, 1, 0, 'com9', 'S')"));
    // Item 22 is marked as not the default, so only its id can select it. Its 'com9' comes back in
    // capitals like the other ports.
    EXPECT_EQ(load(QStringLiteral("COMPLETO"), 1, 22).PortaComunicacao, QStringLiteral("COM9"));
    EXPECT_EQ(load(QStringLiteral("COMPLETO"), 1, 22).balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(load(QStringLiteral("COMPLETO"), 1, 20).PortaComunicacao, QStringLiteral("/dev/ttyUSB0"));
    // Without an id the load still takes item 20, the one marked as default, although the station
    // now has two.
    EXPECT_EQ(load(QStringLiteral("COMPLETO")).PortaComunicacao, QStringLiteral("/dev/ttyUSB0"));

    // Items that are all marked as not the default: the station is not configured.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET padrao = 0 WHERE id_parametro_balanca = 1"));
    // This differs from a station without items, which is configured from its own row. A null mark
    // does count as default, as the item of ITEM_VAZIO shows.
    EXPECT_FALSE(load(QStringLiteral("COMPLETO")).Parametrizado);
    // An explicit id ignores the mark.
    EXPECT_TRUE(load(QStringLiteral("COMPLETO"), 1, 20).Parametrizado);
}

TEST_F(ParametrizacaoPerifericoTest, ParityAndFlowControlWordsInAnyCase)
{
    // Case is ignored, accented letters included, but the accent itself counts: Ímpar is ppImpar,
    // while IMPAR is an unknown word and falls to ppEspaco. A null column ends there too.
    struct Case
    {
        const char* paridade; // nullptr = NULL
        TParidadePeriferico esperada;
    } paridades[] = {
        {"Nenhum", ppNenhum}, {"NENHUM", ppNenhum}, {"par", ppPar},      {"Par", ppPar},
        {"ímpar", ppImpar},   {"Ímpar", ppImpar},   {"IMPAR", ppEspaco}, {"Marca", ppMarca},
        {"espaço", ppEspaco}, {"Odd", ppEspaco},    {nullptr, ppEspaco},
    };
    for (const Case& c : paridades) {
        SCOPED_TRACE(c.paridade ? c.paridade : "NULL");
        // SEM_ITEM is used because it has no item whose parity could outrank the station's. One
        // parameter fills three columns, so the scale, the reader and the classification equipment
        // are all shown to read the words alike. An invalid QVariant is sent as NULL.
        db->exec(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET paridade = $1, paridade_leitor = $1,"
                                " equip_clas_paridade = $1 WHERE estacao = 'SEM_ITEM'"),
                 {c.paridade ? QVariant(QString::fromUtf8(c.paridade)) : QVariant()});
        const Record p = load(QStringLiteral("SEM_ITEM"));
        EXPECT_EQ(p.Paridade, c.esperada);
        EXPECT_EQ(p.ParidadeLeitor, c.esperada);
        EXPECT_EQ(p.EquipClasParidade, c.esperada);
    }

    // Unknown words and null fall to cfNenhum here, the plain "none", whereas the parity words
    // above fall to ppEspaco.
    struct Fluxo
    {
        const char* controle;
        TControleFluxo esperado;
    } fluxos[] = {
        {"Nenhum", cfNenhum},   {"hardware", cfHardware}, {"HARDWARE", cfHardware}, {"Software", cfSoftware},
        {"Xon/Xoff", cfNenhum}, {"RTS", cfNenhum},        {nullptr, cfNenhum},
    };
    for (const Fluxo& c : fluxos) {
        SCOPED_TRACE(c.controle ? c.controle : "NULL");
        // Two columns stand for the rest: the scale's own and the one of the second reader.
        db->exec(
            QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET controle_fluxo = $1, controle_fluxo_leitor_2 = $1"
                           " WHERE estacao = 'SEM_ITEM'"),
            {c.controle ? QVariant(QString::fromUtf8(c.controle)) : QVariant()});
        const Record p = load(QStringLiteral("SEM_ITEM"));
        EXPECT_EQ(p.ControleFluxo, c.esperado);
        EXPECT_EQ(p.ControleFluxoLeitor2, c.esperado);
    }
}

TEST_F(ParametrizacaoPerifericoTest, RunsOnTheStationConnection)
{
    // The overload without a database argument uses this shared pointer. The fixture keeps
    // ownership of the connection.
    setData_Base(db.get());
    const Record p = CarregaParametrizacaoPeriferico(1, QStringLiteral("COMPLETO"));
    // Reset before the checks, so the shared pointer does not outlast the fixture's connection
    // whatever their result.
    setData_Base(nullptr);
    EXPECT_TRUE(p.Parametrizado);
    // The port number of item 20, so this overload also takes the station's default item.
    EXPECT_EQ(p.balancaIpPorta, 40001);
}

} // namespace
