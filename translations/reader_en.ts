<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>LeitorCartoes</name>
    <message>
        <source>Não foi possível abrir a porta de comunicação: </source>
        <translation>Could not open the communication port: </translation>
    </message>
    <message>
        <source>Cartão de classificação %1: '%2' não é um valor inteiro válido</source>
        <translation>Classification card %1: '%2' is not a valid integer value</translation>
    </message>
</context>
</TS>
