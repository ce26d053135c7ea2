<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>&amp;Destino</source>
        <translation>&amp;Destination</translation>
    </message>
    <message>
        <source>&amp;Endereçamento</source>
        <translation>&amp;Addressing</translation>
    </message>
    <message>
        <source>&amp;Gênero</source>
        <translation>&amp;Species</translation>
    </message>
    <message>
        <source>&amp;Próximo Lote</source>
        <translation>&amp;Next Lot</translation>
    </message>
    <message>
        <source>&amp;Qualidade</source>
        <translation>&amp;Quality</translation>
    </message>
    <message>
        <source>&amp;Tipificação</source>
        <translation>&amp;Typification</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Digitar Lote</source>
        <translation>Type Lot</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Addressing</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Mercado</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Ocorrencia</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Weight1</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Weight2</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>S&amp;eleciona Lote</source>
        <translation>S&amp;elect Lot</translation>
    </message>
    <message>
        <source>Segunda Via</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Typification</translation>
    </message>
    <message>
        <source>nenhuma leitura recebida</source>
        <translation>no reading received</translation>
    </message>
    <message>
        <source>última leitura há %1 s</source>
        <translation>last reading %1 s ago</translation>
    </message>
    <message>
        <source>Peso da balança desatualizado (%1). Verifique a comunicação com a balança e aguarde uma nova leitura. Nada foi gravado.</source>
        <translation>The scale's weight is out of date (%1). Check the scale's connection and wait for a new reading. Nothing was stored.</translation>
    </message>
</context>
</TS>
