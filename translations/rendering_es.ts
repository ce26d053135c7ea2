<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Graxaria</name>
    <message>
        <source>Atenção! Todas as carcaças ja foram pesadas. Por favor, verifique.</source>
        <translation>¡Atención! Todas las canales ya fueron pesadas. Por favor, verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO: O destino informado não é do tipo graxaria, por favor verifique !</source>
        <translation>ATENCIÓN: El destino informado no es del tipo grasería, ¡por favor verifique!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalheGraxaria</name>
    <message>
        <source>Graxaria</source>
        <translation>Grasería</translation>
    </message>
    <message>
        <source>Crachá Identificador</source>
        <translation>Credencial Identificadora</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Manual</source>
        <translation>&lt;F2&gt; Manual</translation>
    </message>
    <message>
        <source>&lt;F9&gt; &amp;Grava</source>
        <translation>&lt;F9&gt; &amp;Graba</translation>
    </message>
    <message>
        <source>&lt;F12&gt; &amp;Sair</source>
        <translation>&lt;F12&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>Crachá inexistente ou já lida!</source>
        <translation>¡Credencial inexistente o ya leída!</translation>
    </message>
    <message>
        <source>Operação não permitida! Crachá pertece ao Lote Sequencia %1 de %2.</source>
        <translation>¡Operación no permitida! La credencial pertenece al Lote Secuencia %1 de %2.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateQuantidadeGraxaria</name>
    <message>
        <source>Quantidade Graxaria</source>
        <translation>Cantidad Grasería</translation>
    </message>
    <message>
        <source>Quantidade Macho</source>
        <translation>Cantidad Macho</translation>
    </message>
    <message>
        <source>Quantidade Fêmea</source>
        <translation>Cantidad Hembra</translation>
    </message>
    <message>
        <source>Espécie Macho</source>
        <translation>Especie Macho</translation>
    </message>
    <message>
        <source>Espécie Fêmea</source>
        <translation>Especie Hembra</translation>
    </message>
</context>
</TS>
