<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ArquivoBalanca</name>
    <message>
        <source>O arquivo da balança &quot;%1&quot; é um atalho para outro lugar e não é lido.</source>
        <translation>El archivo de la balanza &quot;%1&quot; es un acceso directo a otro lugar y no se lee.</translation>
    </message>
    <message>
        <source>O arquivo da balança &quot;%1&quot; não é um arquivo (é uma pasta ou um dispositivo).</source>
        <translation>El archivo de la balanza &quot;%1&quot; no es un archivo (es una carpeta o un dispositivo).</translation>
    </message>
</context>
<context>
    <name>CicloPesagem</name>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor de ponto flutuante válido</source>
        <translation>&apos;%1&apos; no es un valor de punto flotante válido</translation>
    </message>
    <message>
        <source>Peso fora da faixa: %1 - %2</source>
        <translation>Peso fuera del intervalo: %1 - %2</translation>
    </message>
    <message>
        <source>Tire a carcaça da balança e pendure-a de novo para pesá-la.</source>
        <translation>Retire la canal de la balanza y cuélguela de nuevo para pesarla.</translation>
    </message>
    <message>
        <source>Peso não tomado: a pesagem não está aberta (Abrir Pesagem).</source>
        <translation>Peso no tomado: el pesaje no está abierto (Abrir Pesaje).</translation>
    </message>
    <message>
        <source>Peso não tomado: há uma mensagem aberta. Feche-a.</source>
        <translation>Peso no tomado: hay un mensaje abierto. Ciérrelo.</translation>
    </message>
    <message>
        <source>Peso não tomado: o cursor não está no peso. Volte ao peso (F6 ou F7).</source>
        <translation>Peso no tomado: el cursor no está en el peso. Vuelva al peso (F6 o F7).</translation>
    </message>
</context>
<context>
    <name>Etiquetas</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de Etiqueta (%1) no encontrado. Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout de Etiqueta (%1) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL %1 del Layout de Etiqueta (%2) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención: problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del Layout Informado (%1)!</translation>
    </message>
    <message>
        <source>O Layout (%1) não é um layout ZPL: não há etiqueta para visualizar.</source>
        <translation>El Layout (%1) no es un layout ZPL: no hay etiqueta para visualizar.</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al acceder al archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al leer el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Lista de peças inválida para a impressão: &quot;%1&quot;.</source>
        <translation>Lista de piezas inválida para la impresión: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta </source>
        <translation>Error al Imprimir Etiqueta </translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El Layout Informado (%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
        <translation>Etiqueta no impresa, haga el pesaje nuevamente. Layout (%1)! Parámetros: </translation>
    </message>
    <message>
        <source>Total parametros: </source>
        <translation>Total de parámetros: </translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Error al Imprimir Etiqueta. ¡Verifique el Layout de Impresión!<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>¡Problemas al cerrar la conexión con la impresora!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta de impressão %1.</source>
        <translation>No fue posible crear la carpeta de impresión %1.</translation>
    </message>
    <message>
        <source>A pasta de impressão %1 não é segura: ela deve ser do usuário e só dele.</source>
        <translation>La carpeta de impresión %1 no es segura: debe ser del usuario y solo de él.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡No fue posible crear el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Operação abortada</source>
        <translation>Operación abortada</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão definida no spooler: a etiqueta não foi impressa.</source>
        <translation>Ninguna impresora predeterminada definida en el spooler: la etiqueta no se imprimió.</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; não está instalada no spooler: a etiqueta não foi impressa.</source>
        <translation>La impresora &quot;%1&quot; no está instalada en el spooler: la etiqueta no se imprimió.</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada tem &quot;%1&quot; no nome: a etiqueta não foi impressa.</source>
        <translation>Ninguna impresora instalada tiene &quot;%1&quot; en el nombre: la etiqueta no se imprimió.</translation>
    </message>
    <message>
        <source>Problemas ao enviar a etiqueta para a impressora &quot;%1&quot;: %2</source>
        <translation>Problemas al enviar la etiqueta a la impresora &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ExibePesagemAbate</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del computador local.</translation>
    </message>
    <message>
        <source>O programa hospedeiro usa uma aplicação Qt sem janelas; as telas da pesagem precisam de uma QApplication.</source>
        <translation>El programa anfitrión usa una aplicación Qt sin ventanas; las pantallas del pesaje necesitan una QApplication.</translation>
    </message>
</context>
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
    <name>LeitorCartoes</name>
    <message>
        <source>Não foi possível abrir a porta de comunicação: </source>
        <translation>No fue posible abrir el puerto de comunicación: </translation>
    </message>
    <message>
        <source>Cartão de classificação %1: &apos;%2&apos; não é um valor inteiro válido</source>
        <translation>Tarjeta de clasificación %1: &apos;%2&apos; no es un valor entero válido</translation>
    </message>
</context>
<context>
    <name>PainelPeso</name>
    <message>
        <source>Nenhuma leitura chega da balança: verifique o indicador e o cabo.</source>
        <translation>Ninguna lectura llega de la balanza: verifique el indicador y el cable.</translation>
    </message>
</context>
<context>
    <name>RegistraReimpressao</name>
    <message>
        <source>A segunda via foi impressa, mas não foi possível registrar a reimpressão: %1</source>
        <translation>La segunda vía fue impresa, pero no fue posible registrar la reimpresión: %1</translation>
    </message>
</context>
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
    <name>TCF_PesagemAbate</name>
    <message>
        <source>Linha Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Encerra a pessagem</source>
        <translation>Cierra el pesaje</translation>
    </message>
    <message>
        <source>Lotes Abatidos</source>
        <translation>Lotes Faenados</translation>
    </message>
    <message>
        <source>Lotes não Abatidos</source>
        <translation>Lotes no Faenados</translation>
    </message>
    <message>
        <source>Lotes Iniciados</source>
        <translation>Lotes Iniciados</translation>
    </message>
    <message>
        <source>Lotes Encerrados</source>
        <translation>Lotes Cerrados</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Corral</translation>
    </message>
    <message>
        <source>O. Compra</source>
        <translation>O. Compra</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Pesadas</source>
        <translation>Pesadas</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Observação O.C</source>
        <translation>Observación O.C</translation>
    </message>
    <message>
        <source>Solicitar Códigos</source>
        <translation>Solicitar Códigos</translation>
    </message>
    <message>
        <source>Solicita ao ECOTRACE os códigos de barras que faltam ao lote encerrado</source>
        <translation>Solicita a ECOTRACE los códigos de barras que faltan al lote cerrado</translation>
    </message>
</context>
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
    <message>
        <source>Ver Etiqueta</source>
        <translation>Ver Etiqueta</translation>
    </message>
    <message>
        <source>Impressão Simultânea</source>
        <translation>Impresión Simultánea</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>MEDIA</source>
        <translation>PROMEDIO</translation>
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
        <translation>ESPECIE</translation>
    </message>
    <message>
        <source>CABECAS</source>
        <translation>CABEZAS</translation>
    </message>
    <message>
        <source>MEDIA_KG</source>
        <translation>PROMEDIO KG</translation>
    </message>
    <message>
        <source>MEDIA_ARROBA</source>
        <translation>PROMEDIO ARROBA</translation>
    </message>
    <message>
        <source>NOMENCLATURA</source>
        <translation>NOMENCLATURA</translation>
    </message>
    <message>
        <source>QUANTIDADE</source>
        <translation>CANTIDAD</translation>
    </message>
    <message>
        <source>PERCENTUAL</source>
        <translation>PORCENTAJE</translation>
    </message>
</context>
<context>
    <name>TFMXAutenticacao</name>
    <message>
        <source>Atenção! URL não informada na API ECOTRACE</source>
        <translation>¡Atención! URL no informada en la API ECOTRACE</translation>
    </message>
    <message>
        <source>Atenção! O endereço cadastrado para a API %1 (%2) não é válido. Informe protocolo, servidor e porta, sem caminho (ex.: https://servidor:8443).</source>
        <translation>¡Atención! La dirección registrada para la API %1 (%2) no es válida. Informe protocolo, servidor y puerto, sin ruta (ej.: https://servidor:8443).</translation>
    </message>
</context>
<context>
    <name>TFMXEcoTrace</name>
    <message>
        <source>Socket Error - Servidor não Localizado</source>
        <translation>Socket Error - Servidor no Encontrado</translation>
    </message>
    <message>
        <source>Autenticação falhou: </source>
        <translation>Falló la autenticación: </translation>
    </message>
    <message>
        <source>token não recebido</source>
        <translation>token no recibido</translation>
    </message>
    <message>
        <source>Autenticação falhou. Código: %1 Mensagem:  Erro desconhecido</source>
        <translation>Falló la autenticación. Código: %1 Mensaje:  Error desconocido</translation>
    </message>
    <message>
        <source>Autenticação falhou. Código: %1 Mensagem: %2</source>
        <translation>Falló la autenticación. Código: %1 Mensaje: %2</translation>
    </message>
    <message>
        <source>Endereço do serviço inválido: %1</source>
        <translation>Dirección del servicio inválida: %1</translation>
    </message>
    <message>
        <source>Não foi possível fechar a Escala de Abate porque houve falha na comunicação! Por favor, contacte o Setor de TI!</source>
        <translation>¡No fue posible cerrar la Escala de Faena porque hubo una falla en la comunicación! ¡Por favor, contacte al Sector de TI!</translation>
    </message>
    <message>
        <source>Resposta do ECOTRACE sem o código de barras: %1</source>
        <translation>Respuesta de ECOTRACE sin el código de barras: %1</translation>
    </message>
    <message>
        <source>Data de abate inválida na resposta do ECOTRACE: %1</source>
        <translation>Fecha de faena inválida en la respuesta de ECOTRACE: %1</translation>
    </message>
    <message>
        <source>Valor numérico inválido em %1: %2</source>
        <translation>Valor numérico inválido en %1: %2</translation>
    </message>
    <message>
        <source>O Serviço (%1) falhou. Código: %2</source>
        <translation>El Servicio (%1) falló. Código: %2</translation>
    </message>
    <message>
        <source> Mensagem: Erro desconhecido</source>
        <translation> Mensaje: Error desconocido</translation>
    </message>
    <message>
        <source> Mensagem: </source>
        <translation> Mensaje: </translation>
    </message>
    <message>
        <source>Falha de comunicação com o serviço, sem descrição</source>
        <translation>Falla de comunicación con el servicio, sin descripción</translation>
    </message>
</context>
<context>
    <name>TFMXRecursosAPI</name>
    <message>
        <source>%1 , Recurso não encontrado/não cadastrado</source>
        <translation>%1 , Recurso no encontrado/no registrado</translation>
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
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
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
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e a operação não foi concluída. Repita-a: a estação volta a se conectar assim que o servidor responder.</source>
        <translation>Se perdió la conexión con la base de datos y la operación no se completó. Repítala: la estación vuelve a conectarse en cuanto el servidor responda.</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensaje Mostrado ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensaje Técnico ******</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Código Pacote</source>
        <translation>Código Paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción Paquete</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Seleccionar Paquetes GRF</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Utilizados</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un paquete con archivo!</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Arquivo GRF</source>
        <translation>Archivo GRF</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Paquete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Seleccionar Archivos</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>¡Envío concluido con fallas, verifique e intente nuevamente!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>¡Envío concluido!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo </source>
        <translation>FALLA: Acceso Denegado. Archivo </translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Falló</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>ÉXITO: ¡Archivo %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>¡Enviado con éxito!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FALLA: %1. Archivo %2</translation>
    </message>
    <message>
        <source>FALHA: Arquivo %1 enviado, mas o registro do envio não foi gravado: %2</source>
        <translation>FALLA: Archivo %1 enviado, pero el registro del envío no fue grabado: %2</translation>
    </message>
    <message>
        <source>Enviado; registro do envio não gravado!</source>
        <translation>¡Enviado; registro del envío no grabado!</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Pesaje de la Canal</translation>
    </message>
    <message>
        <source>&amp;Encerrar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Li&amp;berar</source>
        <translation>Li&amp;berar</translation>
    </message>
    <message>
        <source>Operação não permitida! O sistema está configurado para utilizar Desclassificação de Animais por Banda e o Parâmetro </source>
        <translation>¡Operación no permitida! El sistema está configurado para utilizar Desclasificación de Animales por Media Canal y el Parámetro </translation>
    </message>
    <message>
        <source>Garantir a Classificação do Animal como um Todo</source>
        <translation>Garantizar la Clasificación del Animal como un Todo</translation>
    </message>
    <message>
        <source> está desativado!</source>
        <translation> está desactivado!</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>¡Es necesario informar el Almacén de Producción en el Registro de Línea de Producción! </translation>
    </message>
    <message>
        <source>É necessário cadastrar o Endereçamento para o Almoxarifado </source>
        <translation>Es necesario registrar el Direccionamiento para el Almacén </translation>
    </message>
    <message>
        <source> e informar a Capacidade para cada Câmara pertencente ao Endereço!</source>
        <translation> e informar la Capacidad para cada Cámara perteneciente a la Dirección!</translation>
    </message>
    <message>
        <source>Deseja Encerrar o Lote?</source>
        <translation>¿Desea Cerrar el Lote?</translation>
    </message>
    <message>
        <source>Verifique se a Grid Existe Dados, e Encerre o Lote Novamente</source>
        <translation>Verifique si la Grilla tiene Datos, y Cierre el Lote Nuevamente</translation>
    </message>
    <message>
        <source>Deseja liberar essa pesagem?</source>
        <translation>¿Desea liberar este pesaje?</translation>
    </message>
    <message>
        <source>Usuário não tem permissão para liberação de pesagem!</source>
        <translation>¡El usuario no tiene permiso para liberar pesajes!</translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>Este Lote já foi liberado para o Faturamento, portanto não pode ser alterado.</source>
        <translation>Este Lote ya fue liberado para la Facturación, por lo tanto no puede ser alterado.</translation>
    </message>
    <message>
        <source>Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.</source>
        <translation>Para alterarlo, es necesario Deshacer la Liberación de la Orden de Compra para la Facturación.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Lote pois o mesmo foi originado da API de Integração.</source>
        <translation>¡Atención! No es posible reabrir el Lote pues el mismo fue originado por la API de Integración.</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Lote pois ele está incluído em um Acerto encerrado.</source>
        <translation>¡Atención! No es posible reabrir el Lote pues está incluido en una Liquidación cerrada.</translation>
    </message>
    <message numerus="yes">
        <source>O lote foi encerrado, mas o ECOTRACE não forneceu o código de barras de %n lado(s) (sequência/lado): %1.</source>
        <translation>
            <numerusform>El lote fue cerrado, pero ECOTRACE no entregó el código de barras de %n lado (secuencia/lado): %1.</numerusform>
            <numerusform>El lote fue cerrado, pero ECOTRACE no entregó el código de barras de %n lados (secuencia/lado): %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>O ECOTRACE não forneceu o código de barras de %n lado(s) (sequência/lado): %1.</source>
        <translation>
            <numerusform>ECOTRACE no entregó el código de barras de %n lado (secuencia/lado): %1.</numerusform>
            <numerusform>ECOTRACE no entregó el código de barras de %n lados (secuencia/lado): %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cada falha foi registrada no log de integração. Use &quot;Solicitar Códigos&quot; na lista de lotes para pedir de novo.</source>
        <translation>Cada falla quedó registrada en el log de integración. Use &quot;Solicitar Códigos&quot; en la lista de lotes para pedirlos de nuevo.</translation>
    </message>
    <message>
        <source>Todos os lados deste lote já têm o código de barras do ECOTRACE.</source>
        <translation>Todos los lados de este lote ya tienen su código de barras de ECOTRACE.</translation>
    </message>
    <message numerus="yes">
        <source>Solicitar ao ECOTRACE o código de barras de %n lado(s) sem código?</source>
        <translation>
            <numerusform>¿Solicitar a ECOTRACE el código de barras de %n lado sin código?</numerusform>
            <numerusform>¿Solicitar a ECOTRACE los códigos de barras de %n lados sin código?</numerusform>
        </translation>
    </message>
    <message>
        <source>Códigos de barras obtidos para todos os lados do lote.</source>
        <translation>Códigos de barras obtenidos para todos los lados del lote.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalhe</name>
    <message>
        <source>Capacidade</source>
        <translation>Capacidad</translation>
    </message>
    <message>
        <source>Endereçado</source>
        <translation>Direccionado</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>¡Es necesario informar el Almacén de Producción en el Registro de Línea de Producción! </translation>
    </message>
    <message>
        <source>É necessário cadastrar o Endereçamento para o Almoxarifado %1 e informar a Capacidade para cada Câmara pertencente ao Endereço!</source>
        <translation>¡Es necesario registrar el Direccionamiento para el Almacén %1 e informar la Capacidad de cada Cámara perteneciente a la Dirección!</translation>
    </message>
    <message>
        <source>A Capacidade da Câmara %1 está Esgotada! </source>
        <translation>¡La Capacidad de la Cámara %1 está Agotada! </translation>
    </message>
    <message>
        <source>O Endereçamento só pode ser Tipo de Câmara &quot;Carcaça&quot; ou &quot;Carcaça Sequestro&quot;! Por favor, verifique!</source>
        <translation>¡El Direccionamiento solo puede ser de Tipo de Cámara &quot;Canal&quot; o &quot;Canal Secuestro&quot;! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;%1&quot; !</source>
        <translation>La Dirección no puede utilizarse porque está bloqueada por el Motivo: &quot;%1&quot; !</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não encontrado ou não disponível!</source>
        <translation>¡Operación no permitida! ¡Dirección no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por favor, verifique!</source>
        <translation>¡No se permite direccionar Piezas en Direcciones configuradas para Almacenar Pallets! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!</source>
        <translation>¡Operación no permitida! ¡La Dirección %1 es del tipo Única y ya existe un Canal direccionado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço informado já alocado!</source>
        <translation>¡Operación no permitida! ¡Dirección informada ya asignada!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já existem %3 Peças endereçadas!</source>
        <translation>¡Operación no permitida! ¡La Dirección %1 es del tipo Colectiva con Capacidad para %2 Piezas, y ya existen %3 Piezas direccionadas!</translation>
    </message>
    <message>
        <source>Produto não parametrizado na Espécie de Gado %1 - %2! Por favor, verifique!</source>
        <translation>¡Producto no parametrizado en la Especie de Ganado %1 - %2! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Já existem %1 Peças do Produto %2 - %3  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>¡Ya existen %1 Piezas del Producto %2 - %3  direccionadas en esta dirección, y no se permite mezclar Productos! ¡Por favor, verifique!</translation>
    </message>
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
    <message>
        <source>&amp;Destino</source>
        <translation>&amp;Destino</translation>
    </message>
    <message>
        <source>&amp;Endereçamento</source>
        <translation>&amp;Direccionamiento</translation>
    </message>
    <message>
        <source>&amp;Gênero</source>
        <translation>&amp;Género</translation>
    </message>
    <message>
        <source>&amp;Próximo Lote</source>
        <translation>&amp;Próximo Lote</translation>
    </message>
    <message>
        <source>&amp;Qualidade</source>
        <translation>&amp;Calidad</translation>
    </message>
    <message>
        <source>&amp;Tipificação</source>
        <translation>&amp;Tipificación</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Digitar Lote</source>
        <translation>Digitar Lote</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Direccionamiento</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>Mercado</source>
        <translation>Mercado</translation>
    </message>
    <message>
        <source>Ocorrencia</source>
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Peso1</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Peso2</translation>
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
        <source>S&amp;eleciona Lote</source>
        <translation>S&amp;elecciona Lote</translation>
    </message>
    <message>
        <source>Segunda Via</source>
        <translation>Segunda Copia</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>nenhuma leitura recebida</source>
        <translation>ninguna lectura recibida</translation>
    </message>
    <message>
        <source>última leitura há %1 s</source>
        <translation>última lectura hace %1 s</translation>
    </message>
    <message>
        <source>Peso da balança desatualizado (%1). Verifique a comunicação com a balança e aguarde uma nova leitura. Nada foi gravado.</source>
        <translation>Peso de la balanza desactualizado (%1). Verifique la comunicación con la balanza y espere una nueva lectura. No se grabó nada.</translation>
    </message>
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
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>¿Desea revertir el último pesaje?</translation>
    </message>
    <message>
        <source>A pesagem do Lote %1 está encerrada: nada foi estornado.</source>
        <translation>El pesaje del Lote %1 está cerrado: no se revirtió nada.</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível localizar pesagens realizadas por esta Estação de Trabalho ou não foi realizada nenhuma pesagem.</source>
        <translation>¡Atención! No fue posible encontrar pesajes realizados por esta Estación de Trabajo o no se realizó ningún pesaje.</translation>
    </message>
    <message>
        <source>Nenhuma carcaça pesada para visualizar a etiqueta.</source>
        <translation>Ninguna canal pesada para visualizar la etiqueta.</translation>
    </message>
    <message>
        <source>Informe a Sequência do Abate</source>
        <translation>Informe la Secuencia de Faena</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Carcaça %1 não encontrada para o envio do peso ao ECOTRACE</source>
        <translation>Canal %1 no encontrada para el envío del peso a ECOTRACE</translation>
    </message>
    <message>
        <source>Peso inválido.</source>
        <translation>Peso inválido.</translation>
    </message>
    <message>
        <source>Atenção! Porta Impressora#1 não informada nos parâmetros da Estação de Trabalho </source>
        <translation>¡Atención! Puerto Impresora#1 no informado en los parámetros de la Estación de Trabajo </translation>
    </message>
    <message>
        <source>Atenção! Porta Impressora#2 não informada nos parâmetros da Estação de Trabalho </source>
        <translation>¡Atención! Puerto Impresora#2 no informado en los parámetros de la Estación de Trabajo </translation>
    </message>
    <message>
        <source>É necessário informar o layout de etiqueta na aba &quot;Classificação Final&quot; no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>¡Es necesario informar el layout de etiqueta en la pestaña &quot;Clasificación Final&quot; del programa &quot;Parámetros Compra de Ganado&quot;!</translation>
    </message>
    <message>
        <source>O Layout (%1) parametrizado na aba &quot;Classificação Final&quot; no programa &quot;Parâmetros Compra de Gado&quot;, está &quot;Inativo&quot; </source>
        <translation>El Layout (%1) parametrizado en la pestaña &quot;Clasificación Final&quot; del programa &quot;Parámetros Compra de Ganado&quot; está &quot;Inactivo&quot; </translation>
    </message>
    <message>
        <source>É Necessário Retirar a Carcaça da Balança para efetuar a mudança do lote!</source>
        <translation>¡Es Necesario Retirar la Canal de la Balanza para cambiar de lote!</translation>
    </message>
    <message>
        <source>É Necessário Estornar a Pesagem da Primeira Banda para efetuar a mudança do lote!</source>
        <translation>¡Es Necesario Revertir el Pesaje de la Primera Media Canal para cambiar de lote!</translation>
    </message>
    <message>
        <source>Atenção! A Sequência informada é inválida, digite somente números!</source>
        <translation>¡Atención! La Secuencia informada es inválida, ¡digite solo números!</translation>
    </message>
    <message>
        <source>Atenção! A sequência informada não pertence a esta data de abate!</source>
        <translation>¡Atención! ¡La secuencia informada no pertenece a esta fecha de faena!</translation>
    </message>
    <message>
        <source>Atenção! A sequência informada ja está sendo pesada!</source>
        <translation>¡Atención! ¡La secuencia informada ya está siendo pesada!</translation>
    </message>
    <message>
        <source>Atenção! Está sequência está com o Abate encerrado!</source>
        <translation>¡Atención! ¡Esta secuencia tiene la Faena cerrada!</translation>
    </message>
    <message>
        <source>Atenção! Todas as cabeças desta Sequência foram pesadas!</source>
        <translation>¡Atención! ¡Todas las cabezas de esta Secuencia fueron pesadas!</translation>
    </message>
    <message>
        <source>Atenção! Está configurado para gerar o Estoque de Quartos no Abate e não existe Ordem de Produção &quot;Tendal&quot; Ativa. Por favor, verifique!</source>
        <translation>¡Atención! Está configurado para generar el Stock de Cuartos en la Faena y no existe Orden de Producción &quot;Tendal&quot; Activa. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A transação da pesagem terminou antes da gravação.</source>
        <translation>La transacción del pesaje terminó antes de la grabación.</translation>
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
    <name>TF_PesagemAbateDetalheParametro</name>
    <message>
        <source>Informe a Quantidade de Cabeças</source>
        <translation>Informe la Cantidad de Cabezas</translation>
    </message>
    <message>
        <source>Imprimir as</source>
        <translation>Imprimir las</translation>
    </message>
    <message>
        <source>últimas cabeças</source>
        <translation>últimas cabezas</translation>
    </message>
</context>
<context>
    <name>TF_PesagemAbateDetalheSegundaVia</name>
    <message>
        <source>Informe a Sequencia de abate para a Impressão da Segunda Via</source>
        <translation>Informe la Secuencia de faena para la Impresión de la Segunda Vía</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Sequência Abate</source>
        <translation>Secuencia Faena</translation>
    </message>
    <message>
        <source>Detalhes da Pesagem</source>
        <translation>Detalles del Pesaje</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Sequência do Lote</source>
        <translation>Secuencia del Lote</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>&amp;Executa Pesquisa</source>
        <translation>&amp;Ejecuta Búsqueda</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>Sequencia de Abate não Encontrada!</source>
        <translation>¡Secuencia de Faena no Encontrada!</translation>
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
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, </source>
        <translation>Informe una de las situaciones, </translation>
    </message>
    <message>
        <source> ou </source>
        <translation> o </translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto Impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el Puerto de Impresión</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_VisualizaEtiqueta</name>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Visualizar Etiqueta</translation>
    </message>
    <message>
        <source>Desenhando a etiqueta...</source>
        <translation>Dibujando la etiqueta...</translation>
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
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>db</name>
    <message>
        <source>Sem memória para ler os parâmetros da conexão</source>
        <translation>Sin memoria para leer los parámetros de la conexión</translation>
    </message>
    <message>
        <source>Não há conexão aberta com o banco de dados</source>
        <translation>No hay conexión abierta con la base de datos</translation>
    </message>
    <message>
        <source>Papel de conexão inválido: %1</source>
        <translation>Rol de conexión inválido: %1</translation>
    </message>
    <message>
        <source>A conexão Data_Base não está disponível.</source>
        <translation>La conexión Data_Base no está disponible.</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>A conexão recebida não está aberta.</source>
        <translation>La conexión recibida no está abierta.</translation>
    </message>
    <message>
        <source>Não há conexão com o banco de dados.</source>
        <translation>No hay conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Já existe uma transação aberta nesta conexão.</source>
        <translation>Ya existe una transacción abierta en esta conexión.</translation>
    </message>
    <message>
        <source>A transação foi desfeita porque um comando anterior falhou.</source>
        <translation>La transacción se deshizo porque un comando anterior falló.</translation>
    </message>
    <message>
        <source>O comando tem %1 parâmetros e recebeu %2.</source>
        <translation>El comando tiene %1 parámetros y recibió %2.</translation>
    </message>
</context>
<context>
    <name>db::Query</name>
    <message>
        <source>A consulta %1 não tem conexão com o banco de dados.</source>
        <translation>La consulta %1 no tiene conexión con la base de datos.</translation>
    </message>
    <message>
        <source>%1: campo &apos;%2&apos; não encontrado.</source>
        <translation>%1: campo &apos;%2&apos; no encontrado.</translation>
    </message>
    <message>
        <source>%1: campo de índice %2 não existe.</source>
        <translation>%1: el campo de índice %2 no existe.</translation>
    </message>
    <message>
        <source>A consulta %1 não está aberta.</source>
        <translation>La consulta %1 no está abierta.</translation>
    </message>
    <message>
        <source>A consulta %1 não está em edição ou inclusão.</source>
        <translation>La consulta %1 no está en edición o inclusión.</translation>
    </message>
    <message>
        <source>Localizar: %1 campos e %2 valores.</source>
        <translation>Localizar: %1 campos y %2 valores.</translation>
    </message>
    <message>
        <source>A consulta %1 não tem registro para excluir.</source>
        <translation>La consulta %1 no tiene registro para eliminar.</translation>
    </message>
    <message>
        <source>A consulta %1 não tem comando para gravar esta alteração.</source>
        <translation>La consulta %1 no tiene comando para grabar esta modificación.</translation>
    </message>
    <message>
        <source>%1: o parâmetro %2 do comando de gravação não corresponde a nenhum campo.</source>
        <translation>%1: el parámetro %2 del comando de grabación no corresponde a ningún campo.</translation>
    </message>
    <message>
        <source>Nenhum registro foi alterado: o registro foi alterado ou excluído por outro usuário.</source>
        <translation>Ningún registro fue modificado: el registro fue modificado o eliminado por otro usuario.</translation>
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
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>globals</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
    <message>
        <source>Nome inválido: %1</source>
        <translation>Nombre inválido: %1</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Conexão %1 não encontrada.</source>
        <translation>Conexión %1 no encontrada.</translation>
    </message>
</context>
<context>
    <name>relatorio</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Período: </translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>reports</name>
    <message>
        <source>Valor numérico inválido: %1</source>
        <translation>Valor numérico inválido: %1</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>No fue posible iniciar la impresión del informe.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Atenção! Impressora padrão não localizada, verifique se a impressora está instalada!</source>
        <translation>¡Atención! Impresora predeterminada no encontrada, ¡verifique si la impresora está instalada!</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta da impressora do romaneio: nenhuma porta definida !</source>
        <translation>¡Problemas al abrir el puerto de la impresora del romaneo: ningún puerto definido!</translation>
    </message>
    <message>
        <source>Romaneio de Abate - Lote %1</source>
        <translation>Romaneo de Faena - Lote %1</translation>
    </message>
    <message>
        <source>Lote %1 não encontrado.</source>
        <translation>Lote %1 no encontrado.</translation>
    </message>
</context>
<context>
    <name>reports::RelatorioPagina</name>
    <message>
        <source>O logotipo da empresa não pôde ser carregado; o romaneio foi impresso sem ele.</source>
        <translation>No se pudo cargar el logotipo de la empresa; el romaneo se imprimió sin él.</translation>
    </message>
    <message>
        <source>Romaneio de Abate</source>
        <translation>Romaneo de Faena</translation>
    </message>
    <message>
        <source>Pecuarista:</source>
        <translation>Ganadero:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lote:</translation>
    </message>
    <message>
        <source>Propriedade:</source>
        <translation>Propiedad:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Hora:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Genero:</source>
        <translation>Género:</translation>
    </message>
    <message>
        <source>Destino:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Observacóes:</source>
        <translation>Observaciones:</translation>
    </message>
    <message>
        <source>Banda 1</source>
        <translation>Media Canal 1</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Banda 2</source>
        <translation>Media Canal 2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Pesagem de Carcaças</source>
        <translation>Pesaje de Canales</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Quantidade de Animais</source>
        <translation>Cantidad de Animales</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source> Banda 2</source>
        <translation> Media Canal 2</translation>
    </message>
    <message>
        <source>P.Total</source>
        <translation>P.Total</translation>
    </message>
    <message>
        <source>Totalização de Lote</source>
        <translation>Totalización del Lote</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>RESUMO</source>
        <translation>RESUMEN</translation>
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
<context>
    <name>station::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>station::SerialPortDialog</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del Puerto Serie</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Velocidade (bits por segundo):</source>
        <translation>Velocidad (bits por segundo):</translation>
    </message>
    <message>
        <source>Bits de dados:</source>
        <translation>Bits de datos:</translation>
    </message>
    <message>
        <source>Paridade:</source>
        <translation>Paridad:</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Bits de parada:</source>
        <translation>Bits de parada:</translation>
    </message>
    <message>
        <source>Controle de fluxo:</source>
        <translation>Control de flujo:</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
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
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>tKorbanelApi</name>
    <message>
        <source>Recurso </source>
        <translation>Recurso </translation>
    </message>
    <message>
        <source> não parametrizado na KorbanelAPI! Por forvor verifique</source>
        <translation> no parametrizado en la KorbanelAPI! Por favor verifique</translation>
    </message>
    <message>
        <source>Porta de comunicação não detectada na url KorbanelAPI</source>
        <translation>Puerto de comunicación no detectado en la url KorbanelAPI</translation>
    </message>
    <message>
        <source> Por favor verifique</source>
        <translation> Por favor verifique</translation>
    </message>
    <message>
        <source>Erro na requisição</source>
        <translation>Error en la solicitud</translation>
    </message>
    <message>
        <source>Ordem de Compra Integração não Informada!</source>
        <translation>¡Orden de Compra de Integración no informada!</translation>
    </message>
    <message>
        <source>Chave do registro de integração inválida: %1</source>
        <translation>Clave del registro de integración inválida: %1</translation>
    </message>
</context>
</TS>
