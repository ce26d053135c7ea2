<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TCF_PesagemAbateDetalhe</name>
    <message>
        <source>&amp;Abrir Pesagem</source>
        <translation>&amp;Open Weighing</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
    <message>
        <source>&amp;Configurar &amp;Leitor</source>
        <translation>Set up &amp;Reader</translation>
    </message>
    <message>
        <source>&amp;Configurar Balança</source>
        <translation>Set up &amp;Scale</translation>
    </message>
    <message>
        <source>&amp;Estornar</source>
        <translation>Re&amp;verse</translation>
    </message>
    <message>
        <source>&amp;Imprimir Romaneio</source>
        <translation>&amp;Print Lot Report</translation>
    </message>
    <message>
        <source>&amp;Mesma Classificação para Carcaça #2 (ALT+M)</source>
        <translation>&amp;Same Grading for Carcass #2 (ALT+M)</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Automatic Weighing</translation>
    </message>
    <message>
        <source>&amp;Totalizar Lote</source>
        <translation>&amp;Total Lot</translation>
    </message>
    <message>
        <source>&lt;F10&gt; &amp;Próximo Lote</source>
        <translation>&lt;F10&gt; &amp;Next Lot</translation>
    </message>
    <message>
        <source>&lt;F11&gt; Segunda &amp;Via</source>
        <translation>&lt;F11&gt; &amp;Copy</translation>
    </message>
    <message>
        <source>&lt;F12&gt; &amp;Digitar Lote</source>
        <translation>&lt;F12&gt; &amp;Type Lot</translation>
    </message>
    <message>
        <source>&lt;F9&gt; S&amp;eleciona Lote</source>
        <translation>&lt;F9&gt; S&amp;elect Lot</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>Carcaça #1</source>
        <translation>Carcass #1</translation>
    </message>
    <message>
        <source>Carcaça #2</source>
        <translation>Carcass #2</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Detalhes da Pesagem da Carcaça </source>
        <translation>Carcass Weighing Details </translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Gra&amp;xaria</source>
        <translation>Re&amp;ndering</translation>
    </message>
    <message>
        <source>Graxaria</source>
        <translation>Rendering</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Mercado</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Owner</translation>
    </message>
    <message>
        <source>Pesadas</source>
        <translation>Weighed</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Resumo do Dia</source>
        <translation>Day Summary</translation>
    </message>
    <message>
        <source>Resumo do Lote</source>
        <translation>Lot Summary</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Subtotalizar a cada</source>
        <translation>Subtotal every</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Typification</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Endereçamento &lt;F8&gt;</source>
        <translation>Address &lt;F8&gt;</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Rastreabilidade</source>
        <translation>Traceability</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>Carcaça #1/#2</source>
        <translation>Carcass #1/#2</translation>
    </message>
    <message>
        <source>Deseja Totalizar o Lote?</source>
        <translation>Total the lot?</translation>
    </message>
    <message>
        <source>O valor da tara não pode ser menor que zero.</source>
        <translation>The tare cannot be less than zero.</translation>
    </message>
    <message>
        <source>Deseja reimprimir o romaneio?</source>
        <translation>Reprint the weighing report?</translation>
    </message>
    <message>
        <source>Pesagem não permitida! Todas as cabeças deste lote foram pesadas!</source>
        <translation>Weighing not allowed! Every head of this lot has been weighed!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Peso inválido: %1</source>
        <translation>Invalid weight: %1</translation>
    </message>
    <message>
        <source>Peso miníno inválido para está espécie!</source>
        <translation>Invalid minimum weight for this species!</translation>
    </message>
    <message>
        <source>Classificação Pesagem não cadastrada para a empresa selecionada.</source>
        <translation>Weighing class not registered for the selected company.</translation>
    </message>
    <message>
        <source>Peso mínino inválido para esta espécie!</source>
        <translation>Invalid minimum weight for this species!</translation>
    </message>
    <message>
        <source>Atenção! Problemas ao registrar o primeiro peso desta carcaça!</source>
        <translation>Attention! Problems recording the first weight of this carcass!</translation>
    </message>
    <message>
        <source>Atenção! Problemas ao registrar o segundo peso desta carcaça!</source>
        <translation>Attention! Problems recording the second weight of this carcass!</translation>
    </message>
</context>
</TS>
