<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada</source>
        <translation>Puerto de comunicación parametrizado</translation>
    </message>
    <message>
        <source>não existe ou está indisponível.</source>
        <translation>no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação</source>
        <translation>No fue posible abrir el puerto de comunicación</translation>
    </message>
    <message>
        <source>Endereço da balança não informado.</source>
        <translation>No se informó la dirección de la balanza.</translation>
    </message>
    <message>
        <source>Número de porta fora do intervalo de 1 a 65535.</source>
        <translation>Número de puerto fuera del intervalo de 1 a 65535.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.</source>
        <translation>Dispositivo desconocido.</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
</context>
<context>
    <name>station::DeviceLink</name>
    <message>
        <source>Tempo esgotado ao conectar.</source>
        <translation>Tiempo agotado al conectar.</translation>
    </message>
    <message>
        <source>A conexão foi encerrada pelo equipamento.</source>
        <translation>El equipo cerró la conexión.</translation>
    </message>
    <message>
        <source>Porta não informada.</source>
        <translation>Puerto no informado.</translation>
    </message>
    <message>
        <source>Não é uma porta serial.</source>
        <translation>No es un puerto serie.</translation>
    </message>
    <message>
        <source>Endereço da balança não informado.</source>
        <translation>Dirección de la balanza no informada.</translation>
    </message>
    <message>
        <source>Número de porta fora do intervalo de 1 a 65535.</source>
        <translation>Número de puerto fuera del intervalo de 1 a 65535.</translation>
    </message>
    <message>
        <source>Comunicação interrompida com %1. Reconectando...</source>
        <translation>Comunicación interrumpida con %1. Reconectando...</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada</source>
        <translation>Puerto de comunicación configurado</translation>
    </message>
    <message>
        <source>não existe ou está indisponível.</source>
        <translation>no existe o no está disponible.</translation>
    </message>
</context>
</TS>
