<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>CicloPesagem</name>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>'%1' não é um valor de ponto flutuante válido</source>
        <translation>'%1' is not a valid floating point value</translation>
    </message>
    <message>
        <source>Peso fora da faixa: %1 - %2</source>
        <translation>Weight out of range: %1 - %2</translation>
    </message>
</context>
<context>
    <name>PainelPeso</name>
    <message>
        <source>Nenhuma leitura chega da balança: verifique o indicador e o cabo.</source>
        <translation>No reading arrives from the scale: check the indicator and its cable.</translation>
    </message>
</context>
</TS>
