<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>LeitorCartoes</name>
    <message>
        <source>Não foi possível abrir a porta de comunicação: </source>
        <translation>No fue posible abrir el puerto de comunicación: </translation>
    </message>
    <message>
        <source>Cartão de classificação %1: '%2' não é um valor inteiro válido</source>
        <translation>Tarjeta de clasificación %1: '%2' no es un valor entero válido</translation>
    </message>
</context>
</TS>
