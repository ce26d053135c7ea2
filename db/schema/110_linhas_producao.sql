-- Production lines (slaughter lines) of a company, the production orders that run on them and
-- the contingency periods of the plant integration.
--
-- Join keys: ordem_compra_gado.id_linha_producao = linha_producao.id_linha_producao (the line an
-- order is slaughtered on); historico_horas_tabela_pcp.id_tabela_pcp = tabela_pcp.id_tabela_pcp
-- and historico_horas_tabela_pcp.id_linha_producao = linha_producao.id_linha_producao.

CREATE SEQUENCE vegra_pcp.sq_linha_producao;
CREATE SEQUENCE vegra_pcp.sq_tabela_pcp;
CREATE SEQUENCE vegra_pcp.sq_historico_horas_tabela_pcp;
CREATE SEQUENCE vegra_pcp.sq_korbanelapi_contingencia;

CREATE TABLE vegra_pcp.linha_producao (
    id_linha_producao            integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_linha_producao'),
    codigo_empresa               integer NOT NULL REFERENCES vegra_fis.empresa,
    descricao                    varchar(100) NOT NULL,
    ativa                        smallint NOT NULL DEFAULT 1,
    codigo_almoxarifado_producao integer REFERENCES vegra_mat.almoxarifado, -- where its carcasses go
    id_endereco_almoxarifado     integer REFERENCES vegra_mat.endereco_almoxarifado,
    utiliza_plano_armazenagem    smallint NOT NULL DEFAULT 0,
    utiliza_integ_api_korbanel   smallint NOT NULL DEFAULT 0, -- 1: the plant integration is in use
    modo_operacao_integracao     smallint NOT NULL DEFAULT 0  -- 0 online, other offline
);
CREATE INDEX linha_producao_codigo_empresa ON vegra_pcp.linha_producao (codigo_empresa);

CREATE TABLE vegra_pcp.tabela_pcp (
    id_tabela_pcp  integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_tabela_pcp'),
    codigo_empresa integer NOT NULL REFERENCES vegra_fis.empresa,
    descricao      varchar(100),
    origem         varchar(1) NOT NULL -- T: "Tendal" (quarters hung at slaughter)
);
CREATE INDEX tabela_pcp_empresa ON vegra_pcp.tabela_pcp (codigo_empresa, origem);

CREATE TABLE vegra_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_historico_horas_tabela_pcp'),
    id_tabela_pcp                 integer NOT NULL REFERENCES vegra_pcp.tabela_pcp,
    id_linha_producao             integer NOT NULL REFERENCES vegra_pcp.linha_producao,
    situacao                      varchar(1) NOT NULL, -- A active
    data_inicio                   timestamp NOT NULL DEFAULT localtimestamp,
    data_fim                      timestamp
);
CREATE INDEX historico_horas_tabela_pcp_tabela ON vegra_pcp.historico_horas_tabela_pcp (id_tabela_pcp);
CREATE INDEX historico_horas_tabela_pcp_linha ON vegra_pcp.historico_horas_tabela_pcp (id_linha_producao);

-- A period in which a line works with the plant integration offline; open while data_fim is null.
CREATE TABLE vegra_pcp.korbanelapi_contingencia (
    id_korbanelapi_contingencia integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_korbanelapi_contingencia'),
    id_linha_producao           integer NOT NULL REFERENCES vegra_pcp.linha_producao,
    data_inicio                 timestamp NOT NULL DEFAULT localtimestamp,
    data_fim                    timestamp
);
CREATE INDEX korbanelapi_contingencia_linha ON vegra_pcp.korbanelapi_contingencia (id_linha_producao, data_fim);
