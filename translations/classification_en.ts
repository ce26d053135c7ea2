<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>Atenção!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Atenção! O Animal Sequência %1 não pertence à Linha de Produção Selecionada.</source>
        <translation>Attention! Animal Sequence %1 does not belong to the Selected Production Line.</translation>
    </message>
    <message>
        <source>Classificação Final e tecle &lt; F6 &gt; </source>
        <translation>Final Classification and press &lt; F6 &gt; </translation>
    </message>
    <message>
        <source>Corrija a Sequência no porgrama Classificação Final, bipando as etiquetas na Ordem Correta.</source>
        <translation>Correct the Sequence in the Final Classification program, scanning the labels in the Right Order.</translation>
    </message>
    <message>
        <source>Foi identificado que existem Registros de </source>
        <translation>Slaughter records of </translation>
    </message>
    <message>
        <source>Informe a Linha de Produção %1 - %2</source>
        <translation>Select Production Line %1 - %2</translation>
    </message>
    <message>
        <source>Não existe faixa cadastrada para a espécie selecinada! Cadastre antes de dar continuidade ao processo!</source>
        <translation>There is no weight range registered for the selected species! Register it before going on!</translation>
    </message>
    <message>
        <source>Rastreabilidade não classificados para </source>
        <translation>traceability were found not classified for </translation>
    </message>
    <message>
        <source>este Lote. Por Favor, execute a </source>
        <translation>this Lot. Please run the </translation>
    </message>
    <message>
        <source>para reiniciar a pesagem.</source>
        <translation>to restart the weighing.</translation>
    </message>
</context>
<context>
    <name>TF_ConfirmaCarcacaForaSequencia</name>
    <message>
        <source>Carcaça esperada</source>
        <translation>Expected carcass</translation>
    </message>
    <message>
        <source>Carcaça fora de Sequência!</source>
        <translation>Carcass out of Sequence!</translation>
    </message>
    <message>
        <source>Carcaça na balança</source>
        <translation>Carcass on the scale</translation>
    </message>
    <message>
        <source>Corrigir</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Estou Ciente que a sequência apresentada está correta.</source>
        <translation>I am Aware that the sequence shown is correct.</translation>
    </message>
    <message>
        <source>Prosseguir</source>
        <translation>Proceed</translation>
    </message>
</context>
</TS>
