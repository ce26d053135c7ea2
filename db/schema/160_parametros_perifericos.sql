-- The peripheral settings of a station are looked up by company and the station name as stored
-- (an exact comparison, unlike the lot list's upper/trim match that the unique index serves).
CREATE INDEX parametro_balanca_empresa_estacao ON vegra_pcp.parametro_balanca (codigo_empresa, estacao);
