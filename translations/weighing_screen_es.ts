<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TCF_PesagemAbateDetalhe</name>
    <message>
        <source>&amp;Abrir Pesagem</source>
        <translation>&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <source>&amp;Configurar &amp;Leitor</source>
        <translation>Configurar &amp;Lector</translation>
    </message>
    <message>
        <source>&amp;Configurar Balança</source>
        <translation>&amp;Configurar Balanza</translation>
    </message>
    <message>
        <source>&amp;Estornar</source>
        <translation>&amp;Revertir</translation>
    </message>
    <message>
        <source>&amp;Imprimir Romaneio</source>
        <translation>&amp;Imprimir Romaneo</translation>
    </message>
    <message>
        <source>&amp;Mesma Classificação para Carcaça #2 (ALT+M)</source>
        <translation>&amp;Misma Clasificación para Canal #2 (ALT+M)</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Pesaje Automático</translation>
    </message>
    <message>
        <source>&amp;Totalizar Lote</source>
        <translation>&amp;Totalizar Lote</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Próximo Lote</source>
        <translation>&lt;F10&gt; &amp;Próximo Lote</translation>
    </message>
    <message>
        <source>&lt;F11&gt; Segunda &amp;Via</source>
        <translation>&lt;F11&gt; Segunda &amp;Copia</translation>
    </message>
    <message>
        <source>&lt;F12&gt; &amp;Digitar Lote</source>
        <translation>&lt;F12&gt; &amp;Digitar Lote</translation>
    </message>
    <message>
        <source>&lt;F9&gt; S&amp;eleciona Lote</source>
        <translation>&lt;F9&gt; S&amp;elecciona Lote</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Carcaça #1</source>
        <translation>Canal #1</translation>
    </message>
    <message>
        <source>Carcaça #2</source>
        <translation>Canal #2</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Detalhes da Pesagem da Carcaça </source>
        <translation>Detalles del Pesaje de la Canal </translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Gra&amp;xaria</source>
        <translation>Gra&amp;sería</translation>
    </message>
    <message>
        <source>Graxaria</source>
        <translation>Grasería</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>Enciende</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Mercado</source>
        <translation>Mercado</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Pesadas</source>
        <translation>Pesadas</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Restantes</translation>
    </message>
    <message>
        <source>Resumo do Dia</source>
        <translation>Resumen del Día</translation>
    </message>
    <message>
        <source>Resumo do Lote</source>
        <translation>Resumen del Lote</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Subtotalizar a cada</source>
        <translation>Subtotalizar cada</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Endereçamento &lt;F8&gt;</source>
        <translation>Ubicación &lt;F8&gt;</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Rastreabilidade</source>
        <translation>Trazabilidad</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>Carcaça #1/#2</source>
        <translation>Canal #1/#2</translation>
    </message>
    <message>
        <source>Deseja Totalizar o Lote?</source>
        <translation>¿Desea Totalizar el Lote?</translation>
    </message>
    <message>
        <source>O valor da tara não pode ser menor que zero.</source>
        <translation>El valor de la tara no puede ser menor que cero.</translation>
    </message>
    <message>
        <source>Deseja reimprimir o romaneio?</source>
        <translation>¿Desea reimprimir el romaneo?</translation>
    </message>
    <message>
        <source>Pesagem não permitida! Todas as cabeças deste lote foram pesadas!</source>
        <translation>¡Pesaje no permitido! ¡Todas las cabezas de este lote fueron pesadas!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Peso inválido: %1</source>
        <translation>Peso inválido: %1</translation>
    </message>
    <message>
        <source>Peso miníno inválido para está espécie!</source>
        <translation>¡Peso mínimo inválido para esta especie!</translation>
    </message>
    <message>
        <source>Classificação Pesagem não cadastrada para a empresa selecionada.</source>
        <translation>Clasificación de pesaje no registrada para la empresa seleccionada.</translation>
    </message>
    <message>
        <source>Peso mínino inválido para esta espécie!</source>
        <translation>¡Peso mínimo inválido para esta especie!</translation>
    </message>
    <message>
        <source>Atenção! Problemas ao registrar o primeiro peso desta carcaça!</source>
        <translation>¡Atención! ¡Problemas al registrar el primer peso de esta canal!</translation>
    </message>
    <message>
        <source>Atenção! Problemas ao registrar o segundo peso desta carcaça!</source>
        <translation>¡Atención! ¡Problemas al registrar el segundo peso de esta canal!</translation>
    </message>
</context>
</TS>
