<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>Atenção!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>Atenção! O Animal Sequência %1 não pertence à Linha de Produção Selecionada.</source>
        <translation>¡Atención! El Animal Secuencia %1 no pertenece a la Línea de Producción Seleccionada.</translation>
    </message>
    <message>
        <source>Classificação Final e tecle &lt; F6 &gt; </source>
        <translation>Clasificación Final y presione &lt; F6 &gt; </translation>
    </message>
    <message>
        <source>Corrija a Sequência no porgrama Classificação Final, bipando as etiquetas na Ordem Correta.</source>
        <translation>Corrija la Secuencia en el programa Clasificación Final, leyendo las etiquetas en el Orden Correcto.</translation>
    </message>
    <message>
        <source>Foi identificado que existem Registros de </source>
        <translation>Se identificó que existen Registros de </translation>
    </message>
    <message>
        <source>Informe a Linha de Produção %1 - %2</source>
        <translation>Informe la Línea de Producción %1 - %2</translation>
    </message>
    <message>
        <source>Não existe faixa cadastrada para a espécie selecinada! Cadastre antes de dar continuidade ao processo!</source>
        <translation>¡No existe rango registrado para la especie seleccionada! ¡Regístrelo antes de continuar el proceso!</translation>
    </message>
    <message>
        <source>Rastreabilidade não classificados para </source>
        <translation>Trazabilidad no clasificados para </translation>
    </message>
    <message>
        <source>este Lote. Por Favor, execute a </source>
        <translation>este Lote. Por Favor, ejecute la </translation>
    </message>
    <message>
        <source>para reiniciar a pesagem.</source>
        <translation>para reiniciar el pesaje.</translation>
    </message>
</context>
<context>
    <name>TF_ConfirmaCarcacaForaSequencia</name>
    <message>
        <source>Carcaça esperada</source>
        <translation>Canal esperada</translation>
    </message>
    <message>
        <source>Carcaça fora de Sequência!</source>
        <translation>¡Canal fuera de Secuencia!</translation>
    </message>
    <message>
        <source>Carcaça na balança</source>
        <translation>Canal en la balanza</translation>
    </message>
    <message>
        <source>Corrigir</source>
        <translation>Corregir</translation>
    </message>
    <message>
        <source>Estou Ciente que a sequência apresentada está correta.</source>
        <translation>Estoy Consciente de que la secuencia presentada es correcta.</translation>
    </message>
    <message>
        <source>Prosseguir</source>
        <translation>Proseguir</translation>
    </message>
</context>
</TS>
