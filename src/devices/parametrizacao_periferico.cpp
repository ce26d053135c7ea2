/*
 * Reads one station's peripheral settings from the database into a TParametrizacaoPeriferico. The
 * loader builds the query, binds station, company and, when one is chosen, the scale item, then
 * copies the single row it may get. Row converts each column to the field's type and sends port,
 * parity and flow-control texts through the conversion functions. The fallback from item to
 * station is done in the SQL, so the copying code need not know where a value came from.
 */
#include "devices/parametrizacao_periferico.h"

#include "data/data_base.h"
#include "data/query.h"
#include "devices/port_resolver.h"

namespace {

// Item columns fall back to the station's when null; texts also when empty, as they did where an
// empty text was null. The scale model is reached through the item only.
constexpr char kSql[] = R"(
SELECT P.id_parametro_balanca,
       PBI.id_parametro_balanca_item,
       coalesce(PBI.armazena_buffer, P.armazena_buffer) AS armazena_buffer,
       coalesce(nullif(B.nome_modelo_balanca, ''), P.balanca) AS nome_modelo_balanca,
       B.rotina,
       coalesce(nullif(PBI.porta, ''), P.porta) AS porta,
       coalesce(PBI.sleep, P.sleep) AS sleep,
       coalesce(nullif(PBI.caracter_estab, ''), P.caracter_estab) AS caracter_estab,
       coalesce(nullif(PBI.caracter_zerada, ''), P.caracter_zerada) AS caracter_zerada,
       coalesce(nullif(PBI.mascara_string_peso, ''), P.mascara_string_peso) AS mascara_string_peso,
       coalesce(PBI.utiliza_estabilizacao_balanca, P.utiliza_estabilizacao_balanca) AS utiliza_estabilizacao_balanca,
       P.utiliza_estabilizacao_balancao,
       coalesce(PBI.tamanho_buffer, 0) AS tamanho_buffer,
       coalesce(PBI.tamanho_string, P.tamanho_string) AS tamanho_string,
       coalesce(PBI.numero_decimais, P.numero_decimais) AS numero_decimais,
       coalesce(PBI.inicio_string, P.inicio_string) AS inicio_string,
       coalesce(PBI.fim_string, P.fim_string) AS fim_string,
       coalesce(PBI.posicoes_peso, P.posicoes_peso) AS posicoes_peso,
       coalesce(PBI.posicoes_estab, P.posicoes_estab) AS posicoes_estab,
       coalesce(PBI.quantidade_verificacao_peso, P.quantidade_verificacao_peso) AS quantidade_verificacao_peso,
       coalesce(PBI.variacao_verificacao_peso, P.variacao_verificacao_peso) AS variacao_verificacao_peso,
       coalesce(PBI.bits_segundos, P.bits_segundos) AS bits_segundos,
       coalesce(PBI.bits_dados, P.bits_dados) AS bits_dados,
       coalesce(PBI.bits_parada, P.bits_parada) AS bits_parada,
       coalesce(nullif(PBI.paridade, ''), P.paridade) AS paridade,
       coalesce(nullif(PBI.controle_fluxo, ''), P.controle_fluxo) AS controle_fluxo,
       coalesce(PBI.intervalo_peso, P.intervalo_peso) AS intervalo_peso,
       P.porta_leitor, P.tipo_leitor, P.string_inicio_leitor, P.string_fim_leitor,
       P.bits_segundos_leitor, P.bits_dados_leitor, P.bits_parada_leitor,
       P.paridade_leitor, P.controle_fluxo_leitor, P.enviar_feedback_leitor_serial,
       coalesce(PBI.forma_envio_peso, B.forma_envio_peso) AS forma_envio_peso,
       coalesce(PBI.posicao_inicio_seq_pesagem, B.posicao_inicio_seq_pesagem) AS posicao_inicio_seq_pesagem,
       coalesce(PBI.tamanho_seq_pesagem, B.tamanho_seq_pesagem) AS tamanho_seq_pesagem,
       P.ativa_leitor_2, P.porta_leitor_2, P.tipo_leitor_2, P.string_inicio_leitor_2, P.string_fim_leitor_2,
       P.bits_segundos_leitor_2, P.bits_dados_leitor_2, P.bits_parada_leitor_2,
       P.paridade_leitor_2, P.controle_fluxo_leitor_2, P.env_feedback_leitor_serial_2,
       P.porta_leitor_ph, P.tipo_leitor_ph, P.bits_segundos_leitor_ph, P.bits_dados_leitor_ph,
       P.bits_parada_leitor_ph, P.paridade_leitor_ph, P.controle_fluxo_leitor_ph, P.utiliza_leitor_ph,
       P.string_inicio_leitor_ph, P.string_fim_leitor_ph,
       P.tamanho_medicao_ph, P.posicao_inicio_medicao_ph, P.numero_decimais_medicao_ph,
       P.usa_spool_impressao_etiqueta, P.terminal_sem_porta_serial, P.utiliza_rfid,
       P.equip_clas_confirmacao_auto, P.equip_clas_carc_ini_str, P.equip_clas_carc_fim_str, P.equip_clas_porta,
       P.equip_clas_bits_segundos, P.equip_clas_bits_dados, P.equip_clas_bits_parada,
       P.equip_clas_paridade, P.equip_clas_controle_fluxo,
       P.equip_clas_inicio_toucinho, P.equip_clas_tamanho_toucinho, P.equip_clas_inicio_lombo,
       P.equip_clas_tamanho_lombo, P.equip_clas_inicio_pcm, P.equip_clas_tamanho_pcm,
       PBI.comando_leitura_balanca, PBI.protocolo_captura_peso, P.trocar_prod_balanca_zerada,
       P.porta_impressora_1, P.porta_impressora_2,
       PBI.comunicacao, PBI.ip, PBI.ip_porta, P.terminal_dif, PBI.detectar_porta_serial
  FROM vegra_pcp.parametro_balanca P
  LEFT JOIN vegra_pcp.parametro_balanca_item PBI ON PBI.id_parametro_balanca = P.id_parametro_balanca
  LEFT JOIN vegra_pcp.balanca B ON B.id_balanca = PBI.id_balanca
 WHERE P.estacao = :NOME_ESTACAO
   AND P.codigo_empresa = :CODIGO_EMPRESA
)";

// Kept in WHERE on purpose: a chosen item that is not there, or a station whose items are all
// non-default, gives no row at all.
constexpr char kItemEscolhido[] = "   AND PBI.id_parametro_balanca_item = :ITEM_BALANCA";
// A null padrao counts as default. A station with no items also passes, since the left join gives
// it one row of null item columns, and it then runs on its own values. kItemEscolhido has no such
// coalesce, so there a null id never matches.
constexpr char kItemPadrao[] = "   AND coalesce(PBI.padrao, 1) = 1";
// When several items are default, the lowest id wins, so repeated loads pick the same one. The
// line break inside lets ParametrizacaoPerifericoSql split this into two list entries.
constexpr char kOrdem[] = " ORDER BY PBI.id_parametro_balanca_item\n LIMIT 1";

// Typed access by column name to the row the query stands on. It keeps only a reference, so it
// must not outlive the query, and each name must be a column or alias of kSql.
class Row
{
public:
    explicit Row(db::Query& q) : q_(q) {}
    QString text(const char* name) { return q_.field(QLatin1String(name)).asString(); }
    QString upper(const char* name) { return text(name).toUpper(); }
    QString port(const char* name) { return NomePortaParametrizada(text(name)); }
    QString firstChar(const char* name) { return text(name).left(1); }
    qint32 int32(const char* name) { return qint32(q_.field(QLatin1String(name)).asInteger()); }
    // Narrowing keeps the low 16 bits: 40000 would come out as -25536, so columns read this way
    // must stay within -32768 to 32767.
    qint16 int16(const char* name) { return qint16(q_.field(QLatin1String(name)).asInteger()); }
    double real(const char* name) { return q_.field(QLatin1String(name)).asFloat(); }
    // Only 1 is true; 0, 2 and -1 are all false. A column whose other values matter has to be read
    // with int32.
    bool flag(const char* name) { return q_.field(QLatin1String(name)).asInteger() == 1; }
    TParidadePeriferico paridade(const char* name) { return ParidadeDeTexto(text(name)); }
    TControleFluxo fluxo(const char* name) { return ControleFluxoDeTexto(text(name)); }

private:
    db::Query& q_;
};

} // namespace

// Builds the statement as a list of lines. kSql ends inside its WHERE clause, so the item
// condition must follow it directly and the ordering comes last. With comItem true the caller must
// also bind :ITEM_BALANCA.
QStringList ParametrizacaoPerifericoSql(bool comItem)
{
    QStringList lines = QString::fromUtf8(kSql).trimmed().split(QLatin1Char('\n'));
    lines << QString::fromLatin1(comItem ? kItemEscolhido : kItemPadrao);
    lines << QString::fromLatin1(kOrdem).split(QLatin1Char('\n'));
    return lines;
}

// Compares in upper case, so "par" and "Par" both give ppPar. The accent counts: "Impar" is not
// recognised and, like an empty text, ends as ppEspaco.
TParidadePeriferico ParidadeDeTexto(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // A UTF-16 literal, because QLatin1String would read the accented letter's UTF-8 bytes as two
    // separate characters.
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Same upper-case comparison. "Nenhum", an empty text and any unknown name all become cfNenhum, so
// a misspelt name is not reported.
TControleFluxo ControleFluxoDeTexto(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

// Gives port names one spelling: "com3" becomes "COM3". Spaces are not trimmed, so " com3" keeps
// its leading one.
QString NomePortaParametrizada(const QString& texto)
{
    // A device path names a file of this machine: its case is part of the name.
    if (station::isDevicePath(texto))
        return texto;
    return texto.toUpper();
}

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                          int itemBalanca)
{
    return CarregaParametrizacaoPeriferico(Data_Base(), codigoEmpresa, nomeEstacao, itemBalanca);
}

// Loads one row at most. An itemBalanca of 0 takes the default item, while any other value,
// negative ones included, is looked up as an item id of this station.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(db::Database& database, int codigoEmpresa,
                                                          const QString& nomeEstacao, int itemBalanca)
{
    TParametrizacaoPeriferico p;
    db::Query q(&database);
    // This test and the one before binding ITEM_BALANCA must stay the same: the placeholder is in
    // the text only when an item was chosen.
    q.setSql(ParametrizacaoPerifericoSql(itemBalanca != 0));
    q.setParam(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (itemBalanca != 0)
        q.setParam(QStringLiteral("ITEM_BALANCA"), itemBalanca);
    q.open();
    // No row is an ordinary outcome: unknown station, another company, a chosen item that belongs
    // elsewhere, or no default item. The struct goes back as constructed, and setting
    // Parametrizado below is what marks the other case.
    if (q.isEmpty())
        return p;

    Row r(q);
    p.Parametrizado = true;
    p.ArmazenaBuffer = r.flag("armazena_buffer");
    p.Balanca = r.upper("nome_modelo_balanca");
    p.TipoRotinaBalanca = r.upper("rotina");
    // rotina comes from the scale model alone, with no station column behind it, so there is none
    // when no item or model was joined. An empty text becomes "G".
    if (p.TipoRotinaBalanca.isEmpty())
        p.TipoRotinaBalanca = QStringLiteral("G");
    p.PortaComunicacao = r.port("porta");
    p.TempoEspera = r.int32("sleep");
    p.CaracterEstab = r.firstChar("caracter_estab");
    p.CaracterOsc = r.firstChar("caracter_zerada");
    p.MascaraStringPeso = r.text("mascara_string_peso");
    p.UtilizaEstabilizacaoBalanca = r.int32("utiliza_estabilizacao_balanca");
    p.UtilizaEstabilizacaoBalancao = r.int32("utiliza_estabilizacao_balancao");
    // Item only: the query turns a missing value into 0 and does not look at a station column.
    p.TamanhoBuffer = r.int32("tamanho_buffer");
    p.TamanhoString = r.int32("tamanho_string");
    p.NumeroDecimais = r.int32("numero_decimais");
    p.CaracterInicio = r.int32("inicio_string");
    p.CaracterFim = r.int32("fim_string");
    p.PosicoesInicioPeso = r.int32("posicoes_peso");
    p.PosicoesInicioEstab = r.int32("posicoes_estab");
    p.QuantidadeVerificacaoPeso = r.int32("quantidade_verificacao_peso");
    p.VariacaoVerificacaoPeso = r.int32("variacao_verificacao_peso");
    p.BitsSegundos = r.int32("bits_segundos");
    p.BitsDados = r.int32("bits_dados");
    // Read as a floating-point number because a serial line can have 1.5 stop bits.
    p.BitsParada = r.real("bits_parada");
    p.Paridade = r.paridade("paridade");
    p.ControleFluxo = r.fluxo("controle_fluxo");
    p.IntervaloPeso = r.int32("intervalo_peso");

    // The reader columns come from the station row only, so choosing another scale item does not
    // change them. configuracaoLeitorEstacao takes an empty port as no reader.
    p.PortaComunicacaoLeitor = r.port("porta_leitor");
    // Kept in the case it was stored in; configuracaoLeitorEstacao accepts exactly "S", so "s" is
    // not a serial reader.
    p.TipoLeitor = r.text("tipo_leitor");
    p.StringInicioLeitor = r.text("string_inicio_leitor");
    p.StringFimLeitor = r.text("string_fim_leitor");
    p.BitsSegundosLeitor = r.int32("bits_segundos_leitor");
    p.BitsDadosLeitor = r.int32("bits_dados_leitor");
    p.BitsParadaLeitor = r.real("bits_parada_leitor");
    p.ParidadeLeitor = r.paridade("paridade_leitor");
    p.ControleFluxoLeitor = r.fluxo("controle_fluxo_leitor");
    p.EnviarFeedBackLeitorSerial = r.int32("enviar_feedback_leitor_serial");

    // These three fall back from the item to the scale model, not to the station, and have no
    // default beyond that.
    p.FormaEnvioPeso = r.int32("forma_envio_peso");
    p.PosicaoInicioIndicadorPesagem = r.int32("posicao_inicio_seq_pesagem");
    p.TamanhoIndicadorPesagem = r.int32("tamanho_seq_pesagem");

    // The second reader repeats the first one's fields, from columns ending in _2. This value
    // stays a number and is not reduced to true or false.
    p.AtivaLeitor2 = r.int32("ativa_leitor_2");
    p.PortaComunicacaoLeitor2 = r.port("porta_leitor_2");
    p.TipoLeitor2 = r.text("tipo_leitor_2");
    p.StringInicioLeitor2 = r.text("string_inicio_leitor_2");
    p.StringFimLeitor2 = r.text("string_fim_leitor_2");
    p.BitsSegundosLeitor2 = r.int32("bits_segundos_leitor_2");
    p.BitsDadosLeitor2 = r.int32("bits_dados_leitor_2");
    p.BitsParadaLeitor2 = r.real("bits_parada_leitor_2");
    p.ParidadeLeitor2 = r.paridade("paridade_leitor_2");
    p.ControleFluxoLeitor2 = r.fluxo("controle_fluxo_leitor_2");
    p.EnviarFeedBackLeitorSerial2 = r.int32("env_feedback_leitor_serial_2");

    p.PortaComunicacaoLeitorPH = r.port("porta_leitor_ph");
    p.TipoLeitorPH = r.text("tipo_leitor_ph");
    p.BitsSegundosLeitorPH = r.int32("bits_segundos_leitor_ph");
    p.BitsDadosLeitorPH = r.int32("bits_dados_leitor_ph");
    p.BitsParadaLeitorPH = r.real("bits_parada_leitor_ph");
    p.ParidadeLeitorPH = r.paridade("paridade_leitor_ph");
    p.ControleFluxoLeitorPH = r.fluxo("controle_fluxo_leitor_ph");
    p.TerminalPossuiLeitorPH = r.int32("utiliza_leitor_ph");
    p.StringInicioLeitorPH = r.text("string_inicio_leitor_ph");
    p.StringFimLeitorPH = r.text("string_fim_leitor_ph");
    p.TamanhoMedicaoPH = r.int32("tamanho_medicao_ph");
    p.PosicaoInicioMedicaoPH = r.int32("posicao_inicio_medicao_ph");
    p.NumeroDecimaisMedicaoPH = r.int32("numero_decimais_medicao_ph");

    p.UsaSpoolImpressaoEtiqueta = r.flag("usa_spool_impressao_etiqueta");
    p.TerminalSemPortaSerial = r.int32("terminal_sem_porta_serial");
    p.utilizaRFID = r.int32("utiliza_rfid");

    p.EquipClasConfirmacaoAuto = r.flag("equip_clas_confirmacao_auto");
    p.EquipClasCarcIniStr = r.text("equip_clas_carc_ini_str");
    p.EquipClasCarcFimStr = r.text("equip_clas_carc_fim_str");
    p.EquipClasPortaComunicacao = r.port("equip_clas_porta");
    p.EquipClasBitsSegundos = r.int32("equip_clas_bits_segundos");
    p.EquipClasBitsDados = r.int32("equip_clas_bits_dados");
    p.EquipClasBitsParada = r.int32("equip_clas_bits_parada");
    p.EquipClasParidade = r.paridade("equip_clas_paridade");
    p.EquipClasControleFluxo = r.fluxo("equip_clas_controle_fluxo");
    p.PosicaoInicialToucinho = r.int16("equip_clas_inicio_toucinho");
    p.TamanhoToucinho = r.int16("equip_clas_tamanho_toucinho");
    p.PosicaoInicialLombo = r.int16("equip_clas_inicio_lombo");
    p.TamanhoLombo = r.int16("equip_clas_tamanho_lombo");
    p.PosicaoCarneMagra = r.int16("equip_clas_inicio_pcm");
    p.TamanhoCarneMagra = r.int16("equip_clas_tamanho_pcm");

    p.ComandoLeituraPrix = r.int16("comando_leitura_balanca");
    // protocolo_captura_peso fills two fields, this one and protocoloCapturaPeso below; a change
    // to how the column is read concerns both.
    p.protocoloBalancaPrix = r.int16("protocolo_captura_peso");
    p.trocarProdBalancaZerada = r.int16("trocar_prod_balanca_zerada");
    p.protocoloCapturaPeso = r.int16("protocolo_captura_peso");
    // Plain text and not r.port: the case stays as stored, unlike the serial port names above.
    p.portaImpressora1 = r.text("porta_impressora_1");
    p.portaImpressora2 = r.text("porta_impressora_2");
    p.balancaComunicacao = r.text("comunicacao");
    p.balancaIP = r.text("ip");
    p.balancaIpPorta = r.int32("ip_porta");
    p.terminalDIF = r.int16("terminal_dif");
    p.detectar_porta_serial = r.int16("detectar_porta_serial");
    // Ids are read as doubles, which are exact for whole numbers up to 2^53. The item id tells
    // which item the query picked when itemBalanca was 0.
    p.id_parametro_balanca_item = r.real("id_parametro_balanca_item");
    p.id_parametro_balanca = r.real("id_parametro_balanca");
    return p;
}
