<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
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
</context>
<context>
    <name>TFMXAutenticacao</name>
    <message>
        <source>Atenção! URL não informada na API ECOTRACE</source>
        <translation>Attention! No URL given for the ECOTRACE API</translation>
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
        <translation>Operation not allowed! The system is set to use Declassification of Animals by Side and the Parameter </translation>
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
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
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
