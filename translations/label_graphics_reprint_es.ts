<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>RegistraReimpressao</name>
    <message>
        <source>A segunda via foi impressa, mas não foi possível registrar a reimpressão: %1</source>
        <translation>La segunda vía fue impresa, pero no fue posible registrar la reimpresión: %1</translation>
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
</TS>
