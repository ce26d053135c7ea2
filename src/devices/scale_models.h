#pragma once

#include "devices/decimal.h"
#include "devices/scale_number.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Frame extraction of the two scale models read by their own routines. Pure: the routines keep the
// panel, the successive readings and the take.

// The last complete frame of the text: repeatedly the bytes between the first start byte and the
// first stop byte after it, dropping everything up to that stop byte; a stop byte before the first
// start byte is dropped with what precedes it. nullopt when there is no complete frame.
std::optional<QByteArray> ExtraiUltimoQuadro(QByteArrayView text, char inicio, char fim);

namespace station {

// What a model routine reads out of one received text.
struct ModelFrame
{
    QByteArray status;             // the status character, empty when the frame has none
    QByteArray weightText;         // the weight as it stood in the frame, trimmed
    std::optional<Decimal> weight; // nullopt when the weight text is not a number
};

// A frame is there when a start byte occurs before the first stop byte. The codes are character
// codes: one outside 0..255 never matches a byte. decimais scales the weight text down.
std::optional<ModelFrame> extraiQuadroLider(QByteArrayView linha, int inicioString, int fimString, int decimais,
                                            ScaleSeparators separators = {});
// The frame at the first start byte: three status bytes (B is the status), six weight digits, six
// tare digits and the stop byte, which must be the first stop after the start and stand 16 bytes
// after it; a frame of any other length is none. A byte after the stop other than the start byte
// or LF is the frame's checksum: with it the 7-bit sum of the bytes from start to stop must be 0,
// or there is no frame.
std::optional<ModelFrame> extraiQuadroToledo(QByteArrayView linha, int inicioString, int fimString, int decimais,
                                             ScaleSeparators separators = {});

} // namespace station
