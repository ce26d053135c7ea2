#pragma once

#include "devices/decimal.h"
#include "devices/scale_number.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

// Turns the text frames of a weighing indicator into one weight reading with a stability flag.
// Device text is bytes: every position counts bytes, whatever their value. Pure: no port, screen or
// database; used from the user-interface thread only.
class TBalanca
{
public:
    TBalanca();

    // Parses one frame; afterwards Peso, PesoEstavel, StringProcessada and SinalNovaPesagem describe
    // the result. A frame that cannot be read changes nothing but StringProcessada (false) and
    // SinalNovaPesagem (false). In the positional layout a frame that, without its CR and LF, ends
    // before the end of the weight field, or (stability by status character) before the status
    // position, cannot be read. Never throws.
    void processarString(QByteArrayView stringBalanca) noexcept;
    // Appends a chunk of stream text and returns the next complete frame (the TamanhoBuffer bytes
    // after the start character, 25 when unset), or an empty text while none is complete. A start
    // character inside the part of the frame the layout reads starts the frame again from there:
    // the fields of a frame that lost bytes would run into the next frame. That part ends at the
    // weight field or the status position, whichever is further, in the positional layout with
    // both field settings; else it is the whole frame. Never throws.
    QByteArray geraStringLeitura(QByteArrayView str) noexcept;
    // Drops what geraStringLeitura holds of an unfinished frame (on connect, pause and resume).
    void LimpaStringSerial() { FStringSerial.clear(); }

    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(qint16 v) { FPosicaoCaracterEstabilizacao = v; }
    QByteArray CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QByteArray& v) { FCaracterPesoEstavel = v; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(qint16 v) { FPosicaoInicioPeso = v; }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(qint16 v) { FTamanhoPeso = v; }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(qint16 v) { FCasasDecimaisPeso = v; }
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(qint16 v) { FUtilizaEstabilizacaoBalanca = v; }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(qint16 v) { FQuantidadeVerificacoesPeso = v; }
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool v) { FStringProcessada = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    qint16 ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(qint16 v) { FProtocoloCapturaPeso = v; }
    qint32 CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(qint32 v) { FCaracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime& v) { FUltimaLeituraBalanca = v; }
    qint16 TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(qint16 v) { FTamanhoBuffer = v; }
    qint16 FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(qint16 v) { FFormaEnvioPeso = v; }
    qint16 PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(qint16 v) { FPosicaoInicioIndicadorPesagem = v; }
    qint16 TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(qint16 v) { FTamanhoIndicadorPesagem = v; }

    station::Decimal Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    // The last frame read was the sequence indicator's change: the stable zero it gave is the
    // indicator's own "new weighing" signal, not a weight off the scale.
    bool SinalNovaPesagem() const { return FSinalNovaPesagem; }

    // The separators in force while frames are read ("." and "," on the weighing screen).
    void setSeparators(station::ScaleSeparators separators) { m_separators = separators; }
    // What geraStringLeitura holds of an unfinished frame.
    QByteArray StringSerial() const { return FStringSerial; }

protected:
    qint16 FPosicaoCaracterEstabilizacao = 0;
    QByteArray FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    station::Decimal FPesoAnterior;
    station::Decimal FPesoAnteriorChecagem;
    station::Decimal FPeso;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FSinalNovaPesagem = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    qint16 FProtocoloCapturaPeso = 0;
    QByteArray FStringSerial;
    qint32 FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    qint16 FTamanhoBuffer = 0;
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;

private:
    std::optional<station::Decimal> extraiPeso(QByteArrayView s) const;
    station::Decimal extraiIndicadorPesagem(QByteArrayView s);
    QByteArray extraiCaracterEstabilizacao(QByteArrayView s) const;
    // The weight of a bracketed frame, or nullopt when its number cannot be read.
    std::optional<station::Decimal> extraiPesoColchetes(QByteArrayView s);
    std::optional<station::Decimal> divisorCasasDecimais(const station::Decimal& value) const;
    bool bracketedFrameWellFormed(QByteArrayView s) const;
    bool positionalLayout() const;
    bool holdsPositionalFields(QByteArrayView s) const;
    qsizetype framePartRead(qsizetype length) const;
    void parse(QByteArrayView s);

    qint32 QuantidadeVezesPesoVerificado = 0;
    qint32 QuantidadeChecagemPeso = 0;
    station::Decimal vSeqPesagemAnterior;
    station::ScaleSeparators m_separators;
};
