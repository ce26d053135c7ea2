<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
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
</context>
<context>
    <name>TFMXAutenticacao</name>
    <message>
        <source>Atenção! URL não informada na API ECOTRACE</source>
        <translation>¡Atención! URL no informada en la API ECOTRACE</translation>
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
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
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
