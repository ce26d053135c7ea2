<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, </source>
        <translation>Choose one of the states, </translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>station::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>station::WordSearchLookup</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wer case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>station::SerialPortDialog</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Serial Port Settings</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Velocidade (bits por segundo):</source>
        <translation>Speed (bits per second):</translation>
    </message>
    <message>
        <source>Bits de dados:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Paridade:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Bits de parada:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>Controle de fluxo:</source>
        <translation>Flow control:</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
</context>
</TS>