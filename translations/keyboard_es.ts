<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_PesagemAbateDetalhe</name>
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
</context>
</TS>
