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
<context>
    <name>station::DeviceLink</name>
    <message>
        <source>Tempo esgotado ao conectar.</source>
        <translation>Timed out while connecting.</translation>
    </message>
    <message>
        <source>A conexão foi encerrada pelo equipamento.</source>
        <translation>The device closed the connection.</translation>
    </message>
    <message>
        <source>Porta não informada.</source>
        <translation>No port configured.</translation>
    </message>
    <message>
        <source>Não é uma porta serial.</source>
        <translation>Not a serial port.</translation>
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
        <source>Comunicação interrompida com %1. Reconectando...</source>
        <translation>Communication with %1 lost. Reconnecting...</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada</source>
        <translation>Configured communication port</translation>
    </message>
    <message>
        <source>não existe ou está indisponível.</source>
        <translation>does not exist or is unavailable.</translation>
    </message>
</context>
</TS>
