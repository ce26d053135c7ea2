<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ArquivoBalanca</name>
    <message>
        <source>O arquivo da balança &quot;%1&quot; é um atalho para outro lugar e não é lido.</source>
        <translation>The scale file &quot;%1&quot; is a link to somewhere else and is not read.</translation>
    </message>
    <message>
        <source>O arquivo da balança &quot;%1&quot; não é um arquivo (é uma pasta ou um dispositivo).</source>
        <translation>The scale file &quot;%1&quot; is not a file (it is a folder or a device).</translation>
    </message>
</context>
<context>
    <name>CicloPesagem</name>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor de ponto flutuante válido</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>Peso fora da faixa: %1 - %2</source>
        <translation>Weight out of range: %1 - %2</translation>
    </message>
    <message>
        <source>Tire a carcaça da balança e pendure-a de novo para pesá-la.</source>
        <translation>Take the carcass off the scale and hang it again to weigh it.</translation>
    </message>
    <message>
        <source>Peso não tomado: a pesagem não está aberta (Abrir Pesagem).</source>
        <translation>Weight not taken: the weighing is not open (Open Weighing).</translation>
    </message>
    <message>
        <source>Peso não tomado: há uma mensagem aberta. Feche-a.</source>
        <translation>Weight not taken: a message is open. Close it.</translation>
    </message>
    <message>
        <source>Peso não tomado: o cursor não está no peso. Volte ao peso (F6 ou F7).</source>
        <translation>Weight not taken: the cursor is not in the weight. Go back to the weight (F6 or F7).</translation>
    </message>
</context>
<context>
    <name>Etiquetas</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code %1 field of label layout (%2) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of label layout (%2) is not provided by the Printing Routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Attention: problems with parameter %1 with value %2 and data type %3</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the given layout (%1) exists!</translation>
    </message>
    <message>
        <source>O Layout (%1) não é um layout ZPL: não há etiqueta para visualizar.</source>
        <translation>Layout (%1) is not a ZPL layout: there is no label to view.</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems accessing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems reading the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Lista de peças inválida para a impressão: &quot;%1&quot;.</source>
        <translation>Invalid list of pieces to print: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta </source>
        <translation>Error Printing Label </translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The given layout (%1) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
        <translation>Label not printed, weigh again. Layout (%1)! Parameters: </translation>
    </message>
    <message>
        <source>Total parametros: </source>
        <translation>Total parameters: </translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Error Printing Label. Check the Print Layout!<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer!</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1!</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta de impressão %1.</source>
        <translation>The print folder %1 could not be created.</translation>
    </message>
    <message>
        <source>A pasta de impressão %1 não é segura: ela deve ser do usuário e só dele.</source>
        <translation>The print folder %1 is not safe: it must belong to the user and to no one else.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>The print file &quot;%1&quot; could not be created!</translation>
    </message>
    <message>
        <source>Operação abortada</source>
        <translation>Operation aborted</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão definida no spooler: a etiqueta não foi impressa.</source>
        <translation>No default printer is set in the spooler: the label was not printed.</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; não está instalada no spooler: a etiqueta não foi impressa.</source>
        <translation>Printer &quot;%1&quot; is not installed in the spooler: the label was not printed.</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada tem &quot;%1&quot; no nome: a etiqueta não foi impressa.</source>
        <translation>No installed printer has &quot;%1&quot; in its name: the label was not printed.</translation>
    </message>
    <message>
        <source>Problemas ao enviar a etiqueta para a impressora &quot;%1&quot;: %2</source>
        <translation>Problems sending the label to printer &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ExibePesagemAbate</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from the local computer&apos;s.</translation>
    </message>
    <message>
        <source>O programa hospedeiro usa uma aplicação Qt sem janelas; as telas da pesagem precisam de uma QApplication.</source>
        <translation>The host program uses a Qt application without windows; the weighing screens need a QApplication.</translation>
    </message>
</context>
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
    <name>LeitorCartoes</name>
    <message>
        <source>Não foi possível abrir a porta de comunicação: </source>
        <translation>Could not open the communication port: </translation>
    </message>
    <message>
        <source>Cartão de classificação %1: &apos;%2&apos; não é um valor inteiro válido</source>
        <translation>Classification card %1: &apos;%2&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>PainelPeso</name>
    <message>
        <source>Nenhuma leitura chega da balança: verifique o indicador e o cabo.</source>
        <translation>No reading arrives from the scale: check the indicator and its cable.</translation>
    </message>
</context>
<context>
    <name>RegistraReimpressao</name>
    <message>
        <source>A segunda via foi impressa, mas não foi possível registrar a reimpressão: %1</source>
        <translation>The second copy was printed, but the reprint could not be recorded: %1</translation>
    </message>
</context>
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
        <translation>The scale&apos;s address is missing.</translation>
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
    <name>TCF_PesagemAbate</name>
    <message>
        <source>Linha Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Encerra a pessagem</source>
        <translation>Closes the weighing</translation>
    </message>
    <message>
        <source>Lotes Abatidos</source>
        <translation>Slaughtered Lots</translation>
    </message>
    <message>
        <source>Lotes não Abatidos</source>
        <translation>Lots not Slaughtered</translation>
    </message>
    <message>
        <source>Lotes Iniciados</source>
        <translation>Started Lots</translation>
    </message>
    <message>
        <source>Lotes Encerrados</source>
        <translation>Closed Lots</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>O. Compra</source>
        <translation>P. Order</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Advisor</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Cattle Owner</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>Pesadas</source>
        <translation>Weighed</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Observação O.C</source>
        <translation>P.O. Remark</translation>
    </message>
    <message>
        <source>Solicitar Códigos</source>
        <translation>Request Barcodes</translation>
    </message>
    <message>
        <source>Solicita ao ECOTRACE os códigos de barras que faltam ao lote encerrado</source>
        <translation>Requests from ECOTRACE the barcodes the closed lot is missing</translation>
    </message>
</context>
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
        <translation>&amp;Print Weighing Report</translation>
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
        <translation>Grading</translation>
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
    <message>
        <source>Ver Etiqueta</source>
        <translation>View Label</translation>
    </message>
    <message>
        <source>Impressão Simultânea</source>
        <translation>Simultaneous Printing</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>MEDIA</source>
        <translation>AVERAGE</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>ARROBA</source>
        <translation>ARROBA</translation>
    </message>
    <message>
        <source>ESPECIE</source>
        <translation>SPECIES</translation>
    </message>
    <message>
        <source>CABECAS</source>
        <translation>HEAD</translation>
    </message>
    <message>
        <source>MEDIA_KG</source>
        <translation>AVERAGE KG</translation>
    </message>
    <message>
        <source>MEDIA_ARROBA</source>
        <translation>AVERAGE ARROBA</translation>
    </message>
    <message>
        <source>NOMENCLATURA</source>
        <translation>NOMENCLATURE</translation>
    </message>
    <message>
        <source>QUANTIDADE</source>
        <translation>QUANTITY</translation>
    </message>
    <message>
        <source>PERCENTUAL</source>
        <translation>PERCENT</translation>
    </message>
</context>
<context>
    <name>TFMXAutenticacao</name>
    <message>
        <source>Atenção! URL não informada na API ECOTRACE</source>
        <translation>Attention! No URL given for the ECOTRACE API</translation>
    </message>
    <message>
        <source>Atenção! O endereço cadastrado para a API %1 (%2) não é válido. Informe protocolo, servidor e porta, sem caminho (ex.: https://servidor:8443).</source>
        <translation>Attention! The address registered for the %1 API (%2) is not valid. Give protocol, server and port, without a path (e.g. https://server:8443).</translation>
    </message>
</context>
<context>
    <name>TFMXEcoTrace</name>
    <message>
        <source>Socket Error - Servidor não Localizado</source>
        <translation>Socket Error - Server not Found</translation>
    </message>
    <message>
        <source>Autenticação falhou: </source>
        <translation>Authentication failed: </translation>
    </message>
    <message>
        <source>token não recebido</source>
        <translation>token not received</translation>
    </message>
    <message>
        <source>Autenticação falhou. Código: %1 Mensagem:  Erro desconhecido</source>
        <translation>Authentication failed. Code: %1 Message:  Unknown error</translation>
    </message>
    <message>
        <source>Autenticação falhou. Código: %1 Mensagem: %2</source>
        <translation>Authentication failed. Code: %1 Message: %2</translation>
    </message>
    <message>
        <source>Endereço do serviço inválido: %1</source>
        <translation>Invalid service address: %1</translation>
    </message>
    <message>
        <source>Não foi possível fechar a Escala de Abate porque houve falha na comunicação! Por favor, contacte o Setor de TI!</source>
        <translation>The Slaughter Schedule could not be closed because communication failed! Please contact the IT Department!</translation>
    </message>
    <message>
        <source>Resposta do ECOTRACE sem o código de barras: %1</source>
        <translation>ECOTRACE answer without the barcode: %1</translation>
    </message>
    <message>
        <source>Data de abate inválida na resposta do ECOTRACE: %1</source>
        <translation>Invalid slaughter date in the ECOTRACE answer: %1</translation>
    </message>
    <message>
        <source>Valor numérico inválido em %1: %2</source>
        <translation>Invalid numeric value in %1: %2</translation>
    </message>
    <message>
        <source>O Serviço (%1) falhou. Código: %2</source>
        <translation>The Service (%1) failed. Code: %2</translation>
    </message>
    <message>
        <source> Mensagem: Erro desconhecido</source>
        <translation> Message: Unknown error</translation>
    </message>
    <message>
        <source> Mensagem: </source>
        <translation> Message: </translation>
    </message>
    <message>
        <source>Falha de comunicação com o serviço, sem descrição</source>
        <translation>Communication with the service failed, without a description</translation>
    </message>
</context>
<context>
    <name>TFMXRecursosAPI</name>
    <message>
        <source>%1 , Recurso não encontrado/não cadastrado</source>
        <translation>%1 , Resource not found/not registered</translation>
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
    <name>TF_Erro</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e a operação não foi concluída. Repita-a: a estação volta a se conectar assim que o servidor responder.</source>
        <translation>The connection to the database was lost and the operation was not completed. Repeat it: the station connects again as soon as the server answers.</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Message Shown ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Technical Message ******</translation>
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
    <name>TF_PesagemAbate</name>
    <message>
        <source>Pesagem da Carcaça</source>
        <translation>Carcass Weighing</translation>
    </message>
    <message>
        <source>&amp;Encerrar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Li&amp;berar</source>
        <translation>Re&amp;open</translation>
    </message>
    <message>
        <source>Operação não permitida! O sistema está configurado para utilizar Desclassificação de Animais por Banda e o Parâmetro </source>
        <translation>Operation not allowed! The system is set to use Declassification of Animals by Half Carcass and the Parameter </translation>
    </message>
    <message>
        <source>Garantir a Classificação do Animal como um Todo</source>
        <translation>Ensure the Classification of the Animal as a Whole</translation>
    </message>
    <message>
        <source> está desativado!</source>
        <translation> is turned off!</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>The Production Store must be given in the Production Line register! </translation>
    </message>
    <message>
        <source>É necessário cadastrar o Endereçamento para o Almoxarifado </source>
        <translation>Addresses must be registered for Store </translation>
    </message>
    <message>
        <source> e informar a Capacidade para cada Câmara pertencente ao Endereço!</source>
        <translation> and the Capacity given for each Chamber of the Address!</translation>
    </message>
    <message>
        <source>Deseja Encerrar o Lote?</source>
        <translation>Close the Lot?</translation>
    </message>
    <message>
        <source>Verifique se a Grid Existe Dados, e Encerre o Lote Novamente</source>
        <translation>Check that the Grid holds Data, and Close the Lot Again</translation>
    </message>
    <message>
        <source>Deseja liberar essa pesagem?</source>
        <translation>Reopen this weighing?</translation>
    </message>
    <message>
        <source>Usuário não tem permissão para liberação de pesagem!</source>
        <translation>User is not allowed to reopen weighings!</translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Este Lote já foi liberado para o Faturamento, portanto não pode ser alterado.</source>
        <translation>This Lot has already been released for Invoicing, so it cannot be changed.</translation>
    </message>
    <message>
        <source>Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.</source>
        <translation>To change it, the Release of the Purchase Order for Invoicing must be Undone.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Lote pois o mesmo foi originado da API de Integração.</source>
        <translation>Attention! The Lot cannot be reopened because it came from the Integration API.</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Lote pois ele está incluído em um Acerto encerrado.</source>
        <translation>Attention! The Lot cannot be reopened because it is included in a closed Settlement.</translation>
    </message>
    <message numerus="yes">
        <source>O lote foi encerrado, mas o ECOTRACE não forneceu o código de barras de %n lado(s) (sequência/lado): %1.</source>
        <translation>
            <numerusform>The lot was closed, but ECOTRACE gave no barcode for %n side (sequence/side): %1.</numerusform>
            <numerusform>The lot was closed, but ECOTRACE gave no barcode for %n sides (sequence/side): %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O ECOTRACE não forneceu o código de barras de %n lado(s) (sequência/lado): %1.</source>
        <translation>
            <numerusform>ECOTRACE gave no barcode for %n side (sequence/side): %1.</numerusform>
            <numerusform>ECOTRACE gave no barcode for %n sides (sequence/side): %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cada falha foi registrada no log de integração. Use &quot;Solicitar Códigos&quot; na lista de lotes para pedir de novo.</source>
        <translation>Each failure was recorded in the integration log. Use &quot;Request Barcodes&quot; in the lot list to ask again.</translation>
    </message>
    <message>
        <source>Todos os lados deste lote já têm o código de barras do ECOTRACE.</source>
        <translation>Every side of this lot already has its ECOTRACE barcode.</translation>
    </message>
    <message numerus="yes">
        <source>Solicitar ao ECOTRACE o código de barras de %n lado(s) sem código?</source>
        <translation>
            <numerusform>Request from ECOTRACE the barcode of %n side without one?</numerusform>
            <numerusform>Request from ECOTRACE the barcodes of %n sides without one?</numerusform>
        </translation>
    </message>
    <message>
        <source>Códigos de barras obtidos para todos os lados do lote.</source>
        <translation>Barcodes obtained for every side of the lot.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>Capacidade</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Endereçado</source>
        <translation>Addressed</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>The Production Warehouse must be set in the Production Line record! </translation>
    </message>
    <message>
        <source>É necessário cadastrar o Endereçamento para o Almoxarifado %1 e informar a Capacidade para cada Câmara pertencente ao Endereço!</source>
        <translation>Addresses must be registered for Warehouse %1, with the Capacity of each Chamber the Address belongs to!</translation>
    </message>
    <message>
        <source>A Capacidade da Câmara %1 está Esgotada! </source>
        <translation>The Capacity of Chamber %1 is Exhausted! </translation>
    </message>
    <message>
        <source>O Endereçamento só pode ser Tipo de Câmara &quot;Carcaça&quot; ou &quot;Carcaça Sequestro&quot;! Por favor, verifique!</source>
        <translation>The Address can only be of Chamber Type &quot;Carcass&quot; or &quot;Carcass Sequestration&quot;! Please check!</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;%1&quot; !</source>
        <translation>The Address cannot be used because it is blocked for the Reason: &quot;%1&quot; !</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não encontrado ou não disponível!</source>
        <translation>Operation not allowed! Address not found or not available!</translation>
    </message>
    <message>
        <source>Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por favor, verifique!</source>
        <translation>Pieces may not be addressed to Addresses set up to Store Pallets! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!</source>
        <translation>Operation not allowed! Address %1 is of the Single type and a Carcass is already addressed to it!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço informado já alocado!</source>
        <translation>Operation not allowed! The Address given is already allocated!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já existem %3 Peças endereçadas!</source>
        <translation>Operation not allowed! Address %1 is of the Collective type with Capacity for %2 Pieces, and %3 Pieces are already addressed!</translation>
    </message>
    <message>
        <source>Produto não parametrizado na Espécie de Gado %1 - %2! Por favor, verifique!</source>
        <translation>No Product set for Cattle Species %1 - %2! Please check!</translation>
    </message>
    <message>
        <source>Já existem %1 Peças do Produto %2 - %3  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>There are already %1 Pieces of Product %2 - %3  addressed to this address, and Products may not be mixed! Please check!</translation>
    </message>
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
    <message>
        <source>&amp;Destino</source>
        <translation>&amp;Destination</translation>
    </message>
    <message>
        <source>&amp;Endereçamento</source>
        <translation>&amp;Addressing</translation>
    </message>
    <message>
        <source>&amp;Gênero</source>
        <translation>&amp;Species</translation>
    </message>
    <message>
        <source>&amp;Próximo Lote</source>
        <translation>&amp;Next Lot</translation>
    </message>
    <message>
        <source>&amp;Qualidade</source>
        <translation>&amp;Quality</translation>
    </message>
    <message>
        <source>&amp;Tipificação</source>
        <translation>&amp;Grading</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Digitar Lote</source>
        <translation>Type Lot</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Addressing</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Mercado</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Ocorrencia</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Weight1</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Weight2</translation>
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
        <source>S&amp;eleciona Lote</source>
        <translation>S&amp;elect Lot</translation>
    </message>
    <message>
        <source>Segunda Via</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>nenhuma leitura recebida</source>
        <translation>no reading received</translation>
    </message>
    <message>
        <source>última leitura há %1 s</source>
        <translation>last reading %1 s ago</translation>
    </message>
    <message>
        <source>Peso da balança desatualizado (%1). Verifique a comunicação com a balança e aguarde uma nova leitura. Nada foi gravado.</source>
        <translation>The scale&apos;s weight is out of date (%1). Check the scale&apos;s connection and wait for a new reading. Nothing was stored.</translation>
    </message>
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
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>Reverse the last weighing?</translation>
    </message>
    <message>
        <source>A pesagem do Lote %1 está encerrada: nada foi estornado.</source>
        <translation>The weighing of Lot %1 is closed: nothing was reversed.</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível localizar pesagens realizadas por esta Estação de Trabalho ou não foi realizada nenhuma pesagem.</source>
        <translation>Attention! No weighings made by this Workstation could be found, or no weighing has been made.</translation>
    </message>
    <message>
        <source>Nenhuma carcaça pesada para visualizar a etiqueta.</source>
        <translation>No carcass weighed to view the label of.</translation>
    </message>
    <message>
        <source>Informe a Sequência do Abate</source>
        <translation>Enter the Slaughter Sequence</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Carcaça %1 não encontrada para o envio do peso ao ECOTRACE</source>
        <translation>Carcass %1 not found to send its weight to ECOTRACE</translation>
    </message>
    <message>
        <source>Peso inválido.</source>
        <translation>Invalid weight.</translation>
    </message>
    <message>
        <source>Atenção! Porta Impressora#1 não informada nos parâmetros da Estação de Trabalho </source>
        <translation>Attention! Printer#1 Port not given in the Workstation parameters </translation>
    </message>
    <message>
        <source>Atenção! Porta Impressora#2 não informada nos parâmetros da Estação de Trabalho </source>
        <translation>Attention! Printer#2 Port not given in the Workstation parameters </translation>
    </message>
    <message>
        <source>É necessário informar o layout de etiqueta na aba &quot;Classificação Final&quot; no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>The label layout must be given on the &quot;Final Classification&quot; tab of the &quot;Cattle Purchase Parameters&quot; program!</translation>
    </message>
    <message>
        <source>O Layout (%1) parametrizado na aba &quot;Classificação Final&quot; no programa &quot;Parâmetros Compra de Gado&quot;, está &quot;Inativo&quot; </source>
        <translation>The Layout (%1) set on the &quot;Final Classification&quot; tab of the &quot;Cattle Purchase Parameters&quot; program is &quot;Inactive&quot; </translation>
    </message>
    <message>
        <source>É Necessário Retirar a Carcaça da Balança para efetuar a mudança do lote!</source>
        <translation>The Carcass must be Taken off the Scale to change the lot!</translation>
    </message>
    <message>
        <source>É Necessário Estornar a Pesagem da Primeira Banda para efetuar a mudança do lote!</source>
        <translation>The Weighing of the First Half Carcass must be Reversed to change the lot!</translation>
    </message>
    <message>
        <source>Atenção! A Sequência informada é inválida, digite somente números!</source>
        <translation>Attention! The Sequence given is invalid, type numbers only!</translation>
    </message>
    <message>
        <source>Atenção! A sequência informada não pertence a esta data de abate!</source>
        <translation>Attention! The sequence given does not belong to this slaughter date!</translation>
    </message>
    <message>
        <source>Atenção! A sequência informada ja está sendo pesada!</source>
        <translation>Attention! The sequence given is already being weighed!</translation>
    </message>
    <message>
        <source>Atenção! Está sequência está com o Abate encerrado!</source>
        <translation>Attention! The Slaughter of this sequence is closed!</translation>
    </message>
    <message>
        <source>Atenção! Todas as cabeças desta Sequência foram pesadas!</source>
        <translation>Attention! Every head of this Sequence has been weighed!</translation>
    </message>
    <message>
        <source>Atenção! Está configurado para gerar o Estoque de Quartos no Abate e não existe Ordem de Produção &quot;Tendal&quot; Ativa. Por favor, verifique!</source>
        <translation>Attention! The quarters stock is set to be made at slaughter and there is no Active &quot;Tendal&quot; Production Order. Please check!</translation>
    </message>
    <message>
        <source>A transação da pesagem terminou antes da gravação.</source>
        <translation>The weighing&apos;s transaction ended before the weight was stored.</translation>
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
    <name>TF_PesagemAbateDetalheParametro</name>
    <message>
        <source>Informe a Quantidade de Cabeças</source>
        <translation>Enter the Number of Heads</translation>
    </message>
    <message>
        <source>Imprimir as</source>
        <translation>Print the</translation>
    </message>
    <message>
        <source>últimas cabeças</source>
        <translation>last heads</translation>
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
        <translation>Grading</translation>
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
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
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
    <name>TF_VisualizaEtiqueta</name>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>View Label</translation>
    </message>
    <message>
        <source>Desenhando a etiqueta...</source>
        <translation>Drawing the label...</translation>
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
    <name>db</name>
    <message>
        <source>Sem memória para ler os parâmetros da conexão</source>
        <translation>Out of memory reading the connection parameters</translation>
    </message>
    <message>
        <source>Não há conexão aberta com o banco de dados</source>
        <translation>There is no open connection to the database</translation>
    </message>
    <message>
        <source>Papel de conexão inválido: %1</source>
        <translation>Invalid connection role: %1</translation>
    </message>
    <message>
        <source>A conexão Data_Base não está disponível.</source>
        <translation>The Data_Base connection is not available.</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>A conexão recebida não está aberta.</source>
        <translation>The connection received is not open.</translation>
    </message>
    <message>
        <source>Não há conexão com o banco de dados.</source>
        <translation>There is no connection to the database.</translation>
    </message>
    <message>
        <source>Já existe uma transação aberta nesta conexão.</source>
        <translation>A transaction is already open on this connection.</translation>
    </message>
    <message>
        <source>A transação foi desfeita porque um comando anterior falhou.</source>
        <translation>The transaction was rolled back because an earlier command failed.</translation>
    </message>
    <message>
        <source>O comando tem %1 parâmetros e recebeu %2.</source>
        <translation>The command has %1 parameters and received %2.</translation>
    </message>
</context>
<context>
    <name>db::Query</name>
    <message>
        <source>A consulta %1 não tem conexão com o banco de dados.</source>
        <translation>Query %1 has no connection to the database.</translation>
    </message>
    <message>
        <source>%1: campo &apos;%2&apos; não encontrado.</source>
        <translation>%1: field &apos;%2&apos; not found.</translation>
    </message>
    <message>
        <source>%1: campo de índice %2 não existe.</source>
        <translation>%1: there is no field with index %2.</translation>
    </message>
    <message>
        <source>A consulta %1 não está aberta.</source>
        <translation>Query %1 is not open.</translation>
    </message>
    <message>
        <source>A consulta %1 não está em edição ou inclusão.</source>
        <translation>Query %1 is not being edited or inserted into.</translation>
    </message>
    <message>
        <source>Localizar: %1 campos e %2 valores.</source>
        <translation>Locate: %1 fields and %2 values.</translation>
    </message>
    <message>
        <source>A consulta %1 não tem registro para excluir.</source>
        <translation>Query %1 has no record to delete.</translation>
    </message>
    <message>
        <source>A consulta %1 não tem comando para gravar esta alteração.</source>
        <translation>Query %1 has no command to store this change.</translation>
    </message>
    <message>
        <source>%1: o parâmetro %2 do comando de gravação não corresponde a nenhum campo.</source>
        <translation>%1: parameter %2 of the store command matches no field.</translation>
    </message>
    <message>
        <source>Nenhum registro foi alterado: o registro foi alterado ou excluído por outro usuário.</source>
        <translation>No record was changed: the record was changed or deleted by another user.</translation>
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
    <name>globals</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
    <message>
        <source>Nome inválido: %1</source>
        <translation>Invalid name: %1</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Conexão %1 não encontrada.</source>
        <translation>Connection %1 not found.</translation>
    </message>
</context>
<context>
    <name>relatorio</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Period: </translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>reports</name>
    <message>
        <source>Valor numérico inválido: %1</source>
        <translation>Invalid numeric value: %1</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>The report&apos;s printing could not be started.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>Atenção! Impressora padrão não localizada, verifique se a impressora está instalada!</source>
        <translation>Attention! Default printer not found, check that the printer is installed!</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta da impressora do romaneio: nenhuma porta definida !</source>
        <translation>Problems opening the weighing report printer&apos;s port: no port is set!</translation>
    </message>
    <message>
        <source>Romaneio de Abate - Lote %1</source>
        <translation>Slaughter Weighing Report - Lot %1</translation>
    </message>
    <message>
        <source>Lote %1 não encontrado.</source>
        <translation>Lot %1 not found.</translation>
    </message>
</context>
<context>
    <name>reports::RelatorioPagina</name>
    <message>
        <source>O logotipo da empresa não pôde ser carregado; o romaneio foi impresso sem ele.</source>
        <translation>The company logo could not be loaded; the weighing report was printed without it.</translation>
    </message>
    <message>
        <source>Romaneio de Abate</source>
        <translation>Slaughter Weighing Report</translation>
    </message>
    <message>
        <source>Pecuarista:</source>
        <translation>Cattle Owner:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Propriedade:</source>
        <translation>Farm:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Hora:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Genero:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Destino:</source>
        <translation>Destination:</translation>
    </message>
    <message>
        <source>Observacóes:</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>Banda 1</source>
        <translation>Half Carcass 1</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Banda 2</source>
        <translation>Half Carcass 2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Pesagem de Carcaças</source>
        <translation>Carcass Weighing</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Quantidade de Animais</source>
        <translation>Number of Animals</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source> Banda 2</source>
        <translation> Half Carcass 2</translation>
    </message>
    <message>
        <source>P.Total</source>
        <translation>T.Weight</translation>
    </message>
    <message>
        <source>Totalização de Lote</source>
        <translation>Lot Totals</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>RESUMO</source>
        <translation>SUMMARY</translation>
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
        <translation>The scale&apos;s address is missing.</translation>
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
    <name>tKorbanelApi</name>
    <message>
        <source>Recurso </source>
        <translation>Resource </translation>
    </message>
    <message>
        <source> não parametrizado na KorbanelAPI! Por forvor verifique</source>
        <translation> not set up in the KorbanelAPI! Please check</translation>
    </message>
    <message>
        <source>Porta de comunicação não detectada na url KorbanelAPI</source>
        <translation>Communication port not found in the KorbanelAPI url</translation>
    </message>
    <message>
        <source> Por favor verifique</source>
        <translation> Please check</translation>
    </message>
    <message>
        <source>Erro na requisição</source>
        <translation>Request error</translation>
    </message>
    <message>
        <source>Ordem de Compra Integração não Informada!</source>
        <translation>Integration Purchase Order not given!</translation>
    </message>
    <message>
        <source>Chave do registro de integração inválida: %1</source>
        <translation>Invalid integration log key: %1</translation>
    </message>
</context>
</TS>
