<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>CicloPesagem</name>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>'%1' não é um valor de ponto flutuante válido</source>
        <translation>'%1' no es un valor de punto flotante válido</translation>
    </message>
    <message>
        <source>Peso fora da faixa: %1 - %2</source>
        <translation>Peso fuera del intervalo: %1 - %2</translation>
    </message>
</context>
<context>
    <name>PainelPeso</name>
    <message>
        <source>Nenhuma leitura chega da balança: verifique o indicador e o cabo.</source>
        <translation>Ninguna lectura llega de la balanza: verifique el indicador y el cable.</translation>
    </message>
</context>
</TS>
