<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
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
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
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
</TS>