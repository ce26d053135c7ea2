<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada</source>
        <translation>Configured communication port</translation>
    </message>
    <message>
        <source>não existe ou está indisponível.</source>
        <translation>does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação</source>
        <translation>Could not open the communication port</translation>
    </message>
    <message>
        <source>Endereço da balança não informado.</source>
        <translation>The scale's address is missing.</translation>
    </message>
    <message>
        <source>Número de porta fora do intervalo de 1 a 65535.</source>
        <translation>Port number outside the range 1 to 65535.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.</source>
        <translation>Unknown device.</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>Please contact technical support!</translation>
    </message>
</context>
</TS>
