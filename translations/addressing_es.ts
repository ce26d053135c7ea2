<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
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
        <source>O Endereçamento só pode ser Tipo de Câmara "Carcaça" ou "Carcaça Sequestro"! Por favor, verifique!</source>
        <translation>¡El Direccionamiento solo puede ser de Tipo de Cámara "Canal" o "Canal Secuestro"! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: "%1" !</source>
        <translation>La Dirección no puede utilizarse porque está bloqueada por el Motivo: "%1" !</translation>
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
</context>
</TS>
