-- The demo plant's carcass label: a ZPL layout for 203 dpi printers (4 x 3 in), printed after each
-- carcass is stored, on the port ETIQUETA_ABATE. scripts/demo maps that port to a file,
-- .demo/etiquetas/carcacas.zpl, where every label printed during the demo can be read.
INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout, layout_etiqueta)
VALUES (1, 'Etiqueta de carcaça (pesagem)',
$sql$SELECT cp.id_carcaca_pesagem AS id_carcaca,
       lpad(cp.id_carcaca_pesagem::text, 10, '0') AS codigo_barras,
       replace(to_char(CASE :BANDA WHEN 1 THEN cp.peso1 WHEN 2 THEN cp.peso2 ELSE cp.peso1 + cp.peso2 END,
                       'FM9990.0'), '.', ',') AS peso,
       to_char(l.data, 'DD/MM/YYYY') AS data_abate,
       l.numero_lote,
       cp.carcaca1 AS carcaca,
       CASE :BANDA WHEN 0 THEN 'CARCAÇA INTEIRA' ELSE 'BANDA ' || :BANDA END AS banda
  FROM vegra_pec.carcaca_pesagem cp
  JOIN vegra_pec.lote_abate l ON l.id_lote_abate = cp.id_lote_abate
 WHERE cp.id_carcaca_pesagem = :ID_CARCACA_PESAGEM$sql$,
1, 1,
$zpl$^XA
^CI28
^PW812
^LL609
^FO40,30^A0N,40,40^FDFrigorífico Boa Vista^FS
^FO40,90^A0N,30,30^FDLote <<NUMERO_LOTE>>   Abate <<DATA_ABATE>>^FS
^FO40,135^A0N,30,30^FDCarcaça <<CARCACA>>   <<BANDA>>^FS
^FO40,190^A0N,80,80^FD<<PESO>> kg^FS
^FO40,300^BY3^BCN,150,Y,N,N^FD<<CODIGO_BARRAS>>^FS
^XZ$zpl$);

UPDATE vegra_pec.parametros
   SET etq_abate_sem_rastreabilidade = 1, id_layout_etq_abate = 1, porta_impressao_etq_abate = 'ETIQUETA_ABATE'
 WHERE codigo_empresa = 1;
UPDATE vegra_pcp.parametro_balanca SET resolucao_impressora_zebra = '1' WHERE id_parametro_balanca = 1;
