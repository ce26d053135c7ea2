<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>&amp;Destino</source>
        <translation>&amp;Destino</translation>
    </message>
    <message>
        <source>&amp;Endereçamento</source>
        <translation>&amp;Direccionamiento</translation>
    </message>
    <message>
        <source>&amp;Gênero</source>
        <translation>&amp;Género</translation>
    </message>
    <message>
        <source>&amp;Próximo Lote</source>
        <translation>&amp;Próximo Lote</translation>
    </message>
    <message>
        <source>&amp;Qualidade</source>
        <translation>&amp;Calidad</translation>
    </message>
    <message>
        <source>&amp;Tipificação</source>
        <translation>&amp;Tipificación</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Digitar Lote</source>
        <translation>Digitar Lote</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Direccionamiento</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>Mercado</source>
        <translation>Mercado</translation>
    </message>
    <message>
        <source>Ocorrencia</source>
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Peso1</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Peso2</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>S&amp;eleciona Lote</source>
        <translation>S&amp;elecciona Lote</translation>
    </message>
    <message>
        <source>Segunda Via</source>
        <translation>Segunda Copia</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
</context>
</TS>
