<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>RegistraReimpressao</name>
    <message>
        <source>A segunda via foi impressa, mas não foi possível registrar a reimpressão: %1</source>
        <translation>The second copy was printed, but the reprint could not be recorded: %1</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Código Pacote</source>
        <translation>Package Code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package Description</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Select GRF Packages</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Used</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port has not been selected!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>At least one package with files must be selected!</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Arquivo GRF</source>
        <translation>GRF File</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Select Files</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>At least one file must be selected!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Sending finished with failures, check and try again!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>Sending finished!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo </source>
        <translation>FAILURE: Access Denied. File </translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>SUCCESS: File %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>Sent successfully!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FAILURE: %1. File %2</translation>
    </message>
    <message>
        <source>FALHA: Arquivo %1 enviado, mas o registro do envio não foi gravado: %2</source>
        <translation>FAILURE: File %1 sent, but the sending record was not saved: %2</translation>
    </message>
    <message>
        <source>Enviado; registro do envio não gravado!</source>
        <translation>Sent; sending record not saved!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalheSegundaVia</name>
    <message>
        <source>Informe a Sequencia de abate para a Impressão da Segunda Via</source>
        <translation>Enter the Slaughter Sequence to Print the Second Copy</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Sequência Abate</source>
        <translation>Slaughter Sequence</translation>
    </message>
    <message>
        <source>Detalhes da Pesagem</source>
        <translation>Weighing Details</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Rancher</translation>
    </message>
    <message>
        <source>Sequência do Lote</source>
        <translation>Lot Sequence</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Typification</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>&amp;Executa Pesquisa</source>
        <translation>&amp;Run Search</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid numeric value</translation>
    </message>
    <message>
        <source>Sequencia de Abate não Encontrada!</source>
        <translation>Slaughter Sequence not Found!</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the Printer Port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port has not been selected!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
</TS>
