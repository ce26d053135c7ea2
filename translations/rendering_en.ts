<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Graxaria</name>
    <message>
        <source>Atenção! Todas as carcaças ja foram pesadas. Por favor, verifique.</source>
        <translation>Attention! All carcasses have already been weighed. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO: O destino informado não é do tipo graxaria, por favor verifique !</source>
        <translation>ATTENTION: The destination given is not a rendering one, please check!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalheGraxaria</name>
    <message>
        <source>Graxaria</source>
        <translation>Rendering</translation>
    </message>
    <message>
        <source>Crachá Identificador</source>
        <translation>Identifying Badge</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Manual</source>
        <translation>&lt;F2&gt; Manual</translation>
    </message>
    <message>
        <source>&lt;F9&gt; &amp;Grava</source>
        <translation>&lt;F9&gt; &amp;Save</translation>
    </message>
    <message>
        <source>&lt;F12&gt; &amp;Sair</source>
        <translation>&lt;F12&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>Crachá inexistente ou já lida!</source>
        <translation>Badge not found or already read!</translation>
    </message>
    <message>
        <source>Operação não permitida! Crachá pertece ao Lote Sequencia %1 de %2.</source>
        <translation>Operation not allowed! The badge belongs to Lot Sequence %1 of %2.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateQuantidadeGraxaria</name>
    <message>
        <source>Quantidade Graxaria</source>
        <translation>Rendering Quantity</translation>
    </message>
    <message>
        <source>Quantidade Macho</source>
        <translation>Male Quantity</translation>
    </message>
    <message>
        <source>Quantidade Fêmea</source>
        <translation>Female Quantity</translation>
    </message>
    <message>
        <source>Espécie Macho</source>
        <translation>Male Species</translation>
    </message>
    <message>
        <source>Espécie Fêmea</source>
        <translation>Female Species</translation>
    </message>
</context>
</TS>
