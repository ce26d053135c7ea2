#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Entry points shared by the libFuzzer targets and the corpus replay test. Each runs one input and
// returns what invariant broke, or an empty text when all held.
namespace fuzzing {

// Settings of TBalanca from the first bytes, then length-prefixed frames.
std::string processarString(const uint8_t* data, size_t size);
// Frame length, start code and field layout from the first bytes, then length-prefixed chunks of
// stream text (length 255: the assembly buffer is cleared).
std::string geraStringLeitura(const uint8_t* data, size_t size);
// Field sizes, window and damage mode from the first bytes, then frames that lose bytes on their way
// through geraStringLeitura and processarString: every reading is one the scale sent.
std::string streamReadings(const uint8_t* data, size_t size);
// Start and stop strings and buffer limit from the first bytes, then the stream and its chunking.
std::string packetSplitter(const uint8_t* data, size_t size);
// Start and stop codes and decimals from the first bytes, then one received text.
std::string scaleModels(const uint8_t* data, size_t size);
// A label format drawn by the label preview: an image of bounded size, black and white dots only,
// the same dots and warnings when drawn again.
std::string zplPreview(const uint8_t* data, size_t size);

// A port name from the settings or the database: an empty name alone is no port, and the same
// name always resolves alike.
std::string portNames(const uint8_t* data, size_t size);
// A PORT.INI as found in the station's folder: the printer port read has no outer blanks and no
// line end, and written back into the file it reads back the same.
std::string portaIni(const uint8_t* data, size_t size);
// An answer of an outside service (transport flag and status from the first bytes, then the body):
// success only on a 2xx answer the service itself called a success; every failure has its text.
std::string respostaHttp(const uint8_t* data, size_t size);

struct Target
{
    const char* name; // folder of its seed corpus
    std::string (*run)(const uint8_t*, size_t);
};
inline constexpr Target targets[] = {
    {"processar_string", processarString}, {"gera_string_leitura", geraStringLeitura},
    {"packet_splitter", packetSplitter},   {"scale_models", scaleModels},
    {"stream_readings", streamReadings},   {"zpl_preview", zplPreview},
    {"port_names", portNames},             {"porta_ini", portaIni},
    {"resposta_http", respostaHttp},
};

} // namespace fuzzing
