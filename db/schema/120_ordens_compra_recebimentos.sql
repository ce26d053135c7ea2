-- Cattle purchase orders and the receipts of the bought cattle at the plant: the weighbridge
-- weighing of the trucks, the receipts, their items (quantity per species) and the producers'
-- invoices.
--
-- Join keys used by the lot list, the weighing screen, the reports and the integrations:
--   ordem_compra_gado.id_entidade_proprietario = entidade.id_entidade (the cattle owner, "Pecuarista")
--   ordem_compra_gado.id_entidade_acessor      = entidade.id_entidade (livestock advisor; outer)
--   ordem_compra_gado.id_propriedade_rural     = propriedade_rural.id_propriedade_rural (the order's farm)
--   ordem_compra_gado.codigo_empresa           = empresa.codigo_empresa, = parametros.codigo_empresa
--   recebimento_gado.id_ordem_compra_gado      = ordem_compra_gado.id_ordem_compra_gado
--   item_recebimento_gado.id_recebimento_gado  = recebimento_gado.id_recebimento_gado
--   item_recebimento_gado.id_especie_gado      = especie_gado.id_especie_gado
-- A receipt names its own owner and farm (normally the order's).

CREATE SEQUENCE vegra_pec.sq_ordem_compra_gado;
CREATE SEQUENCE vegra_pec.sq_pesagem_gado;
CREATE SEQUENCE vegra_pec.sq_recebimento_gado;
CREATE SEQUENCE vegra_pec.sq_item_recebimento_gado;
CREATE SEQUENCE vegra_pec.sq_nota_fiscal_produtor;
CREATE SEQUENCE vegra_pec.sq_item_nota_fiscal_produtor;

CREATE TABLE vegra_pec.ordem_compra_gado (
    id_ordem_compra_gado       integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_ordem_compra_gado'),
    codigo_empresa             integer NOT NULL REFERENCES vegra_fis.empresa,
    id_linha_producao          integer NOT NULL REFERENCES vegra_pcp.linha_producao,
    id_entidade_proprietario   integer NOT NULL REFERENCES vegra_ven.entidade,
    id_propriedade_rural       integer NOT NULL REFERENCES vegra_pec.propriedade_rural,
    id_entidade_acessor        integer REFERENCES vegra_ven.entidade,
    tipo_abate                 varchar(1),  -- N normal, E emergency...
    data_emissao               date NOT NULL DEFAULT current_date,
    data_abate                 date,
    cabecas_negociadas         integer,
    observacao                 varchar(500),
    situacao                   varchar(1) NOT NULL DEFAULT 'A',
    id_ordem_compra_integracao integer -- the order's key in the plant integration
);
CREATE INDEX ordem_compra_gado_empresa ON vegra_pec.ordem_compra_gado (codigo_empresa, data_abate);
CREATE INDEX ordem_compra_gado_linha ON vegra_pec.ordem_compra_gado (id_linha_producao);
CREATE INDEX ordem_compra_gado_proprietario ON vegra_pec.ordem_compra_gado (id_entidade_proprietario);
CREATE INDEX ordem_compra_gado_acessor ON vegra_pec.ordem_compra_gado (id_entidade_acessor);
CREATE INDEX ordem_compra_gado_propriedade ON vegra_pec.ordem_compra_gado (id_propriedade_rural);

-- Weighbridge weighing of a truck (gross in, tare out).
CREATE TABLE vegra_pec.pesagem_gado (
    id_pesagem_gado integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_pesagem_gado'),
    data_entrada    timestamp,
    peso_entrada    numeric(9, 1),
    data_saida      timestamp,
    peso_saida      numeric(9, 1),
    placa_caminhao  varchar(10)
);

CREATE TABLE vegra_pec.recebimento_gado (
    id_recebimento_gado      integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_recebimento_gado'),
    id_ordem_compra_gado     integer NOT NULL REFERENCES vegra_pec.ordem_compra_gado,
    id_entidade_proprietario integer NOT NULL REFERENCES vegra_ven.entidade,
    id_propriedade_rural     integer NOT NULL REFERENCES vegra_pec.propriedade_rural,
    id_pesagem_gado          integer REFERENCES vegra_pec.pesagem_gado,
    data_emissao             date NOT NULL DEFAULT current_date,
    conferente               varchar(60),
    observacao               varchar(500),
    meio_transporte          varchar(1),
    pecuarista_principal     smallint NOT NULL DEFAULT 1,
    km_recebimento           numeric(9, 1),
    km_negociado             numeric(9, 1),
    km_negociado_terra       numeric(9, 1),
    data_embarque            timestamp,
    data_chegada             timestamp,
    tempo_viagem             numeric(7, 2),
    placa_caminhao           varchar(10),
    uf_placa                 varchar(2),
    valor_frete              numeric(12, 2),
    cabecas_negociada        integer,
    usuario_fechamento       varchar(60),
    data_fechamento          timestamp
);
CREATE INDEX recebimento_gado_ordem ON vegra_pec.recebimento_gado (id_ordem_compra_gado);
CREATE INDEX recebimento_gado_proprietario ON vegra_pec.recebimento_gado (id_entidade_proprietario);
CREATE INDEX recebimento_gado_propriedade ON vegra_pec.recebimento_gado (id_propriedade_rural);
CREATE INDEX recebimento_gado_pesagem ON vegra_pec.recebimento_gado (id_pesagem_gado);

CREATE TABLE vegra_pec.item_recebimento_gado (
    id_item_recebimento_gado integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_item_recebimento_gado'),
    id_recebimento_gado      integer NOT NULL REFERENCES vegra_pec.recebimento_gado,
    id_especie_gado          integer NOT NULL REFERENCES vegra_pec.especie_gado,
    id_raca                  integer REFERENCES vegra_pec.raca,
    quantidade               integer NOT NULL CHECK (quantidade >= 0)
);
CREATE INDEX item_recebimento_gado_recebimento ON vegra_pec.item_recebimento_gado (id_recebimento_gado);
CREATE INDEX item_recebimento_gado_especie ON vegra_pec.item_recebimento_gado (id_especie_gado);

CREATE TABLE vegra_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor     integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_nota_fiscal_produtor'),
    id_ordem_compra_gado        integer NOT NULL REFERENCES vegra_pec.ordem_compra_gado,
    id_recebimento_gado         integer REFERENCES vegra_pec.recebimento_gado,
    numero_nota_fiscal_produtor varchar(20) NOT NULL,
    serie                       varchar(5),
    chave_acesso                varchar(44),
    data_emissao                date,
    valor_total                 numeric(14, 2)
);
CREATE INDEX nota_fiscal_produtor_ordem ON vegra_pec.nota_fiscal_produtor (id_ordem_compra_gado);
CREATE INDEX nota_fiscal_produtor_recebimento ON vegra_pec.nota_fiscal_produtor (id_recebimento_gado);

CREATE TABLE vegra_pec.item_nota_fiscal_produtor (
    id_item_nota_fiscal_produtor integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_item_nota_fiscal_produtor'),
    id_nota_fiscal_produtor      integer NOT NULL REFERENCES vegra_pec.nota_fiscal_produtor,
    id_especie_gado              integer REFERENCES vegra_pec.especie_gado,
    quantidade                   integer,
    valor_unitario               numeric(14, 2)
);
CREATE INDEX item_nota_fiscal_produtor_nota ON vegra_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);
CREATE INDEX item_nota_fiscal_produtor_especie ON vegra_pec.item_nota_fiscal_produtor (id_especie_gado);
