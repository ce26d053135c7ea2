<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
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
        <source>O Endereçamento só pode ser Tipo de Câmara "Carcaça" ou "Carcaça Sequestro"! Por favor, verifique!</source>
        <translation>The Address can only be of Chamber Type "Carcass" or "Carcass Sequestration"! Please check!</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: "%1" !</source>
        <translation>The Address cannot be used because it is blocked for the Reason: "%1" !</translation>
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
</context>
</TS>
